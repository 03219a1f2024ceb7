/*
 * Checks the rules, dialogs and stored procedures behind an invoice-modifying document, against a
 * test database and with real dialogs. Each database test calls a stored procedure for a fresh
 * document of the shared invoice 900, opens it in Tfrm_SzlaModosit where the window matters, and
 * reads the stored row back. Answers to modal dialogs are armed before the call that opens them,
 * in the order in which the dialogs come. Since invoice 900 and the settings are common to the
 * suite, a test that alters them puts them back. One plain test covers the rule functions without
 * the fixture.
 */
#include "Dialogs.h"
#include "NavFolders.h"
#include "SuiteDatabase.h"
#include "common/Datumbe.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "invoicing/InvoiceAddressDialog.h"
#include "invoicing/InvoiceModification.h"
#include "masterdata/TorzsAlap.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPreview.h"
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// GoogleTest finds this overload through the argument's namespace, so it has to stand in the
// global one, where QString lives. With it a failed comparison prints readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// A plain TEST, so these rules are checked without the fixture and its invoice.
TEST(InvoiceModificationRules, CodesTheDialogKnows)
{
    const struct {
        int code;
        TDatumKind kind;
        const char *caption, *field;
    } cases[] = {{1, TDatumKind::Text, "Vevő neve", "ugyfel_nev"},
                 {2, TDatumKind::Text, "Vevő adószáma", "adoszam"},
                 {3, TDatumKind::Text, "Vevő közösségi adószáma", "kozadoszam"},
                 {4, TDatumKind::Address, "", ""},
                 {5, TDatumKind::Date, "Teljesítés dátuma", "dat_szallhat"},
                 {6, TDatumKind::PaymentAndDate, "Fizetési határidő", "dat_fizhat"},
                 {7, TDatumKind::Date, "Fizetési határidő", "dat_fizhat"},
                 {8, TDatumKind::Text, "Megjegyzés", "megjegyzes"}};
    for (const auto &c : cases) {
        const TDatumRule *r = DatumRuleOf(c.code);
        // The lines below dereference r, so a missing rule has to end the test here; the streamed
        // code tells which row failed.
        ASSERT_NE(r, nullptr) << c.code;
        EXPECT_EQ(r->Kind, c.kind) << c.code;
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(r->Caption, c.caption);
        EXPECT_STREQ(r->Field, c.field);
    }
    // The neighbours of the known range 1 to 8 have no rule. A null result is a normal answer:
    // code 9 is used further down as a code without a column of its own.
    EXPECT_EQ(DatumRuleOf(0), nullptr);
    EXPECT_EQ(DatumRuleOf(9), nullptr);
    EXPECT_EQ(DatumDateText(QDate(2026, 3, 5)), "2026.03.05");
    EXPECT_EQ(PaymentDatumText("Átutalás", QDate(2026, 12, 31)), "Átutalás (2026.12.31)");
    // Closing needs both an unfinished document ("N") and a recorded code. Code 0 means that no
    // datum was chosen yet, and a finished document ("I") is refused whatever its code is.
    EXPECT_TRUE(ModificationMayClose("N", 1));
    EXPECT_FALSE(ModificationMayClose("N", 0));
    EXPECT_FALSE(ModificationMayClose("I", 3));
}

namespace {
// The class passes itself to its base as template argument. The seeded rows are made once for the
// suite, while document() gives each caller its own row to change, so changes to one document do
// not reach the next test.
class InvoiceModification : public WithWriterSuite<InvoiceModification> {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base, so the base set-up runs only because it
        // is called here.
        WithWriterSuite<InvoiceModification>::SetUpTestSuite();
        // no online report here; the failed report has a test of its own
        ExecSql("UPDATE beallit SET nuvecutvonal = '', nuvecserver = 'N', pdfszla = 'N';");
        // a finished invoice with its buyer as it stood, and a payment type to change to
        ExecSql("INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, "
                "dat_fizhat, fiztip, fiztip_nev, netto, brutto, kesz, vat, vatszorzo, ugyfel_nev, adoszam, kozadoszam, "
                "szla_irsz, szla_varos, szla_cim, szla_kozterulet, szla_hazszam, megjegyzes) VALUES "
                "(900, 'S', 'M', 1, 4, '2026-03-02', '2026-03-02', '2026-03-01', '2026-03-10', 2, 'Átutalás', 1000, "
                "1270, 'I', 'HUF', 1, 'Eredeti Kft.', '11111111-2-41', 'HU11111111', '6720', 'Szeged', 'Fő', 'tér', "
                "'1.', 'Régi megjegyzés');"
                "INSERT INTO fiztip (fiztip, fiztip_nev, fizhat) VALUES (90, 'Csekk 15', 15);");
    }
    // A new modifying document of invoice 900.
    static int document()
    {
        // The procedure both inserts the document and returns its key, so each call leaves one
        // more row and uses up one more number of type X.
        return SelectInt(QStringLiteral("CALL sp_szlamodosit(900, 'teszt');"));
    }
    // The column text goes into the SQL as it stands, so callers can also pass an expression such
    // as CONCAT_WS(...) and compare several columns at once. It must hold no %1 or %2 of its own,
    // because the second arg() would fill that in.
    static QString col(int id, const QString &column)
    {
        return SelectStr(QString("SELECT %1 FROM szla WHERE szla = %2;").arg(column).arg(id));
    }
    static std::unique_ptr<Tfrm_SzlaModosit> open(int id)
    {
        auto f = std::make_unique<Tfrm_SzlaModosit>(id);
        // An ASSERT macro cannot be used here, since it returns without a value; a failed opening
        // is noted and the dialog is handed over all the same. The caller owns it through the
        // pointer.
        EXPECT_TRUE(f->OpenDocument());
        return f;
    }
    // The value dialogs answered: a text, a date, a payment type.
    static void typeText(const QString &expectedStart, const QString &text)
    {
        // The lambda runs later, when the dialog is up and this function has returned, hence the
        // capture by copy. expectedStart proves that the dialog was filled from the document's
        // current value before it is overwritten.
        OnModal([=](QDialog *d) {
            auto *f = qobject_cast<Tfrm_InpStr *>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->eSzoveg->text(), expectedStart);
            f->eSzoveg->setText(text);
            f->bOK->click();
        });
    }
    static void typeDate(const QString &caption, const QDate &expectedStart, const QDate &date)
    {
        OnModal([=](QDialog *d) {
            auto *f = qobject_cast<Tfrm_Datumbe *>(d);
            ASSERT_NE(f, nullptr);
            // The caption tells the two date questions apart, delivery date and due date, as both
            // use the same dialog class.
            EXPECT_EQ(f->windowTitle(), caption);
            EXPECT_EQ(f->dtpDatum->date(), expectedStart);
            f->dtpDatum->setDate(date);
            f->bOK->click();
        });
    }
    static void pickPayment(int expectedStart, int fiztip)
    {
        OnModal([=](QDialog *d) {
            auto *f = qobject_cast<TTorzsLista *>(d);
            ASSERT_NE(f, nullptr);
            // Read before Locate moves the row: the list has to open on the document's present
            // payment type.
            EXPECT_EQ(f->Qry->FieldByName("fiztip")->AsInteger(), expectedStart);
            ASSERT_TRUE(f->Qry->Locate("fiztip", fiztip));
            f->ElfogadClick();
        });
    }
};
} // namespace

TEST_F(InvoiceModification, TheDocumentIsMadeFromTheFinishedInvoice)
{
    // Taken before document() is called, because that call uses the number up. Other tests of the
    // suite may have made X documents already, so the number cannot be a constant; with none at
    // all COALESCE turns the NULL into 0 and the result is 1.
    const int next =
        SelectInt("SELECT COALESCE(MAX(szlaszam), 0) + 1 FROM szla WHERE szlatip = 'X' AND betujel = 'M';");
    const int id = document();
    ASSERT_GT(id, 900);
    const QSqlRecord r = SelectRecord(QString("SELECT * FROM szla WHERE szla = %1;").arg(id));
    EXPECT_EQ(r.value("szlatip").toString(), "X");
    EXPECT_EQ(r.value("szlaszam").toInt(), next);
    EXPECT_EQ(r.value("eredeti").toInt(), 900);
    EXPECT_EQ(r.value("eredetistr").toString(), "SM000001");
    EXPECT_EQ(r.value("kesz").toString(), "N");
    EXPECT_EQ(r.value("felhasznalo").toString(), "teszt");
    EXPECT_EQ(r.value("ugyfel_nev").toString(), "Eredeti Kft.");
    EXPECT_EQ(r.value("adoszam").toString(), "11111111-2-41");
    EXPECT_EQ(r.value("kozadoszam").toString(), "HU11111111");
    EXPECT_EQ(r.value("szla_varos").toString(), "Szeged");
    EXPECT_EQ(r.value("szlamodadat").toInt(), 0);
    // the view reads the document's own buyer, not the customer card
    auto f = open(id);
    EXPECT_EQ(f->eUgyfelNev->text(), "Eredeti Kft.");
    EXPECT_EQ(f->eCimstr->text(), "6720 Szeged, Fő tér 1.");
    EXPECT_EQ(f->eEredetistr->text(), "SM000001");
    // no datum yet: nothing to close
    EXPECT_FALSE(f->bOkLezar->isEnabled());
    EXPECT_FALSE(f->bOkNyomtat->isEnabled());
    // isHidden reads the button's own state, so the answer does not depend on the window being on
    // screen.
    EXPECT_FALSE(f->bAdat->isHidden());

    MessageBoxScript boxes;
    // The states are refused one at a time: first an unfinished invoice, then one that is finished
    // again but of type E, so the second refusal can only be due to the type.
    for (const char *refused :
         {"UPDATE szla SET kesz = 'N' WHERE szla = 900;", "UPDATE szla SET kesz = 'I', szlatip = 'E' WHERE szla = 900;"}) {
        ExecSql(refused);
        EXPECT_THROW(document(), EAppError) << refused;
    }
    // The other tests of the suite start from invoice 900, so it becomes a finished S invoice
    // again before this test ends.
    ExecSql("UPDATE szla SET kesz = 'I', szlatip = 'S' WHERE szla = 900;");
    EXPECT_THROW(SelectInt(QString("CALL sp_szlamodosit(%1, 'x');").arg(id)), EAppError); // not of an X
}

TEST_F(InvoiceModification, EachCodeAsksFromTheCurrentValueAndChangesItsColumns)
{
    // Each answer is kept as a function and run just before its own ChangeDatum, so that it meets
    // the right dialog. "shown" is the text recorded in helyesertek, "value" what the column
    // holds: the same date is 2026.02.27 in one and 2026-02-27 in the other. Code 4 has a test of
    // its own, as its dialog edits several fields.
    const struct {
        int code;
        std::function<void()> answer;
        QString shown;
        QString column, value;
    } cases[] = {
        {1, [] { typeText("Eredeti Kft.", "Új Név Kft."); }, "Új Név Kft.", "ugyfel_nev", "Új Név Kft."},
        {2, [] { typeText("11111111-2-41", "22222222-2-42"); }, "22222222-2-42", "adoszam", "22222222-2-42"},
        {3, [] { typeText("HU11111111", "HU22222222"); }, "HU22222222", "kozadoszam", "HU22222222"},
        {5, [] { typeDate("Teljesítés dátuma", QDate(2026, 3, 1), QDate(2026, 2, 27)); }, "2026.02.27", "dat_szallhat",
         "2026-02-27"},
        {6,
         [] {
             // Code 6 asks twice, first for the payment type and then for the date. Picking type
             // 90 does not move the date's starting value, which is still the document's
             // 2026-03-10.
             pickPayment(2, 90);
             typeDate("Fizetési határidő", QDate(2026, 3, 10), QDate(2026, 3, 17));
         },
         "Csekk 15 (2026.03.17)", "CONCAT(fiztip, ' ', fiztip_nev, ' ', dat_fizhat)", "90 Csekk 15 2026-03-17"},
        {7, [] { typeDate("Fizetési határidő", QDate(2026, 3, 10), QDate(2026, 4, 1)); }, "2026.04.01", "dat_fizhat",
         "2026-04-01"},
        {8, [] { typeText("Régi megjegyzés", "Új megjegyzés"); }, "Új megjegyzés", "megjegyzes", "Új megjegyzés"},
    };
    MessageBoxScript boxes;
    // Indexed by code, so the unused entry 0 must stay. Entry 6 is longer than the caption in the
    // rule of code 6: the caption titles the date dialog, while the name given here is what the
    // document records.
    const QString names[] = {"", "Vevő neve", "Vevő adószáma", "Vevő közösségi adószáma", "Vevő címe",
                             "Teljesítés dátuma", "Fizetési mód és fizetési határidő", "Fizetési határidő", "Megjegyzés"};
    for (const auto &c : cases) {
        // A fresh document for each code keeps the expected starting values those of invoice 900;
        // on a reused one the previous code would have left its own.
        const int id = document();
        auto f = open(id);
        c.answer();
        ASSERT_TRUE(f->ChangeDatum(c.code, names[c.code])) << c.code;
        EXPECT_EQ(col(id, c.column), c.value) << c.code;
        EXPECT_EQ(col(id, "szlamodadat"), QString::number(c.code));
        EXPECT_EQ(col(id, "szlamodadat_nev"), names[c.code]);
        EXPECT_EQ(col(id, "helyesertek"), c.shown) << c.code;
        EXPECT_EQ(f->eSzlamodadatNev->text(), names[c.code]);
        EXPECT_EQ(f->eHelyesertek->text(), c.shown);
        // Recording a datum is what enables both closing buttons; they were disabled on a new
        // document.
        EXPECT_TRUE(f->bOkLezar->isEnabled() && f->bOkNyomtat->isEnabled()) << c.code;
    }
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
    // the code picker lists the codes read-only and starts on the recorded one
    const int id = document();
    auto f = open(id);
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(d->windowTitle(), "Módosítandó adat");
        // The count relies on the table holding just the eight known codes, so a test that adds a
        // code has to delete it.
        EXPECT_EQ(l->Qry->RecordCount(), 8);
        ASSERT_TRUE(l->Qry->Locate("szlamodadat", 8));
        l->ElfogadClick();
    });
    // Armed second, for the text dialog that follows the picker: AdatClick goes on from the chosen
    // row, code 8, to the question of that code.
    typeText("Régi megjegyzés", "Harmadik");
    f->AdatClick();
    EXPECT_EQ(col(id, "megjegyzes"), "Harmadik");
}

TEST_F(InvoiceModification, TheAddressDatumSavesTheAddressAndShowsItsText)
{
    MessageBoxScript boxes;
    const int id = document();
    auto f = open(id);
    OnModal([](QDialog *d) {
        auto *a = qobject_cast<Tfrm_SzlaCimadat *>(d);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->windowTitle(), "Cím adat módosítás");
        EXPECT_EQ(a->lblUgyfelNev->text(), "Eredeti Kft.");
        // The edit fields carry the column names as object names, which is how findChild reaches
        // them without a public member.
        auto *city = a->findChild<QLineEdit *>("szla_varos");
        EXPECT_EQ(city->text(), "Szeged");
        city->setText("Szentes");
        a->findChild<QLineEdit *>("szla_hazszam")->setText("2/b");
        a->bOK->click();
    });
    ASSERT_TRUE(f->ChangeDatum(4, "Vevő címe"));
    EXPECT_EQ(col(id, "szla_varos"), "Szentes");
    // The fields that were not touched come from the document: postcode and town, a comma, then
    // street, its kind and the new house number.
    EXPECT_EQ(col(id, "helyesertek"), "6720 Szentes, Fő tér 2/b");
    EXPECT_EQ(f->eCimstr->text(), "6720 Szentes, Fő tér 2/b");
    // the invoice itself keeps its address
    EXPECT_EQ(col(900, "szla_varos"), "Szeged");
}

TEST_F(InvoiceModification, ASecondDatumPutsTheFirstOnesColumnsBack)
{
    MessageBoxScript boxes;
    const int id = document();
    auto f = open(id);
    typeText("Eredeti Kft.", "Tévedés Kft.");
    ASSERT_TRUE(f->ChangeDatum(1, "Vevő neve"));
    ASSERT_EQ(col(id, "ugyfel_nev"), "Tévedés Kft.");
    // Type 2 and 2026-03-10 are still the starting values, because code 1 changed the name alone.
    pickPayment(2, 90);
    typeDate("Fizetési határidő", QDate(2026, 3, 10), QDate(2026, 3, 25));
    ASSERT_TRUE(f->ChangeDatum(6, "Fizetési mód és fizetési határidő"));
    // the name is the invoice's again: the document states only the datum it declares
    EXPECT_EQ(col(id, "ugyfel_nev"), "Eredeti Kft.");
    EXPECT_EQ(f->eUgyfelNev->text(), "Eredeti Kft.");
    EXPECT_EQ(col(id, "fiztip"), "90");
    // then the due date alone: payment type and name return, the new date stays
    typeDate("Fizetési határidő", QDate(2026, 3, 25), QDate(2026, 3, 30));
    ASSERT_TRUE(f->ChangeDatum(7, "Fizetési határidő"));
    // Code 6 left type 90 and 2026-03-25. Code 7 asks from that 25th and stores the 30th, but the
    // payment type is not part of its datum and goes back to the invoice's 2.
    EXPECT_EQ(col(id, "CONCAT(fiztip, ' ', fiztip_nev, ' ', dat_fizhat)"), "2 Átutalás 2026-03-30");
    // the same code again starts on its own new value and keeps the rest
    typeDate("Fizetési határidő", QDate(2026, 3, 30), QDate(2026, 3, 31));
    ASSERT_TRUE(f->ChangeDatum(7, "Fizetési határidő"));
    EXPECT_EQ(col(id, "dat_fizhat"), "2026-03-31");
}

TEST_F(InvoiceModification, ALongValueIsRecordedCutWhileTheColumnTakesItWhole)
{
    MessageBoxScript boxes;
    const int id = document();
    auto f = open(id);
    // Forty times four characters. The recorded text ends after 99: 24 whole repeats make 96 and
    // "Áfa" the last three, so the cut does not fall on a blank. CHAR_LENGTH counts characters,
    // where the accented letter would count twice in UTF-8 bytes.
    const QString text = QString("Áfa ").repeated(40); // 160 characters
    typeText("Régi megjegyzés", text);
    ASSERT_TRUE(f->ChangeDatum(8, "Megjegyzés"));
    EXPECT_EQ(col(id, "megjegyzes"), text);
    EXPECT_EQ(col(id, "helyesertek"), text.left(99));
    EXPECT_EQ(col(id, "CHAR_LENGTH(helyesertek)"), "99");
}

TEST_F(InvoiceModification, CancellingChangesNothing)
{
    MessageBoxScript boxes;
    const int id = document();
    auto f = open(id);
    // A datum is recorded first, so the test also notices a cancelled change that takes an earlier
    // one back.
    typeText("Eredeti Kft.", "Első Kft.");
    ASSERT_TRUE(f->ChangeDatum(1, "Vevő neve"));
    // One string over the recorded datum and columns of the different kinds; comparing it at the
    // end shows a change in any of them.
    const QString before = col(id, "CONCAT_WS('|', szlamodadat, szlamodadat_nev, helyesertek, ugyfel_nev, megjegyzes, "
                                   "szla_varos, fiztip, dat_fizhat)");
    // the code picker, the text dialog, the payment type, its date, the address dialog
    OnModal([](QDialog *d) { d->reject(); });
    f->AdatClick();
    // The text is altered before the rejection, so an unchanged column proves that the typed value
    // is dropped.
    OnModal([](QDialog *d) {
        qobject_cast<Tfrm_InpStr *>(d)->eSzoveg->setText("Más");
        d->reject();
    });
    EXPECT_FALSE(f->ChangeDatum(8, "Megjegyzés"));
    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_FALSE(f->ChangeDatum(6, "Fizetési mód és fizetési határidő"));
    // Here the payment type is accepted and only the date is cancelled. Nothing may be stored
    // between the two dialogs, or type 90 would show up in the comparison.
    pickPayment(2, 90);
    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_FALSE(f->ChangeDatum(6, "Fizetési mód és fizetési határidő"));
    OnModal([](QDialog *d) {
        d->findChild<QLineEdit *>("szla_varos")->setText("Máshol");
        qobject_cast<Tfrm_SzlaCimadat *>(d)->bMegsem->click();
    });
    EXPECT_FALSE(f->ChangeDatum(4, "Vevő címe"));
    EXPECT_EQ(col(id, "CONCAT_WS('|', szlamodadat, szlamodadat_nev, helyesertek, ugyfel_nev, megjegyzes, szla_varos, "
                      "fiztip, dat_fizhat)"),
              before);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(InvoiceModification, ACodeOfTheSitesOwnRecordsOnlyTheShownValue)
{
    MessageBoxScript boxes;
    // IGNORE lets the test run even if the row is there already.
    ExecSql("INSERT IGNORE INTO szlamodadat (szlamodadat, szlamodadat_nev) VALUES (9, 'Egyéb');");
    const int id = document();
    auto f = open(id);
    typeText("Eredeti Kft.", "Név Kft.");
    ASSERT_TRUE(f->ChangeDatum(1, "Vevő neve"));
    ASSERT_TRUE(f->ChangeDatum(9, "Egyéb"));
    // No answer is armed for code 9, which has no rule. The shown value stays the "Név Kft." that
    // code 1 recorded, while the name column goes back to the invoice's, as with any second datum.
    EXPECT_EQ(col(id, "CONCAT_WS('|', szlamodadat, szlamodadat_nev, helyesertek)"), "9|Egyéb|Név Kft.");
    EXPECT_EQ(col(id, "ugyfel_nev"), "Eredeti Kft.");
    // The picker test counts exactly eight codes, so the ninth must not outlive this test.
    ExecSql("DELETE FROM szlamodadat WHERE szlamodadat = 9;");
}

TEST_F(InvoiceModification, AnInvalidDateKeepsTheDateDialogOpen)
{
    MessageBoxScript boxes;
    const int id = document();
    auto f = open(id);
    // Capture by reference works here because the test is still waiting inside ChangeDatum while
    // the dialog runs, so dd's checks can read boxes directly.
    OnModal([&](QDialog *d) {
        auto *dd = qobject_cast<Tfrm_Datumbe *>(d);
        ASSERT_NE(dd, nullptr);
        // the day typed away: no whole date
        dd->dtpDatum->setFocus();
        // The day stands last in the field, so End and two Backspaces remove its two digits and
        // leave a date that is not complete.
        QTest::keyClick(dd->dtpDatum, Qt::Key_End);
        QTest::keyClick(dd->dtpDatum, Qt::Key_Backspace);
        QTest::keyClick(dd->dtpDatum, Qt::Key_Backspace);
        ASSERT_FALSE(dd->dtpDatum->hasAcceptableInput());
        dd->bOK->click();
        EXPECT_TRUE(dd->isVisible());
        EXPECT_EQ(boxes.shown.size(), 1);
        // OK left the dialog open, so it has to be rejected here; otherwise ChangeDatum would go
        // on waiting for it.
        d->reject();
    });
    EXPECT_FALSE(f->ChangeDatum(5, "Teljesítés dátuma"));
    // Still one message, so the rejection added none. The size is asserted because first() needs a
    // list that is not empty.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.first().text, InvalidDateText);
    EXPECT_EQ(col(id, "szlamodadat"), "0");
}

TEST_F(InvoiceModification, ADocumentFinishedMeanwhileRefusesEveryChange)
{
    MessageBoxScript boxes;
    const int id = document();
    auto f = open(id);
    // finished from another window while this one still shows it open
    OnModal([&](QDialog *d) {
        d->findChild<QLineEdit *>("szla_varos")->setText("Máshol");
        // The document is finished while the address dialog is open, after any check made at
        // opening. The save itself therefore has to look at the state again, and neither the town
        // nor the code may be stored.
        ExecSql(QString("UPDATE szla SET kesz = 'I' WHERE szla = %1;").arg(id));
        qobject_cast<Tfrm_SzlaCimadat *>(d)->bOK->click();
    });
    EXPECT_FALSE(f->ChangeDatum(4, "Vevő címe"));
    EXPECT_EQ(boxes.shown.last().text, ModificationFinishedText);
    EXPECT_EQ(col(id, "CONCAT_WS('|', szla_varos, szlamodadat)"), "Szeged|0");
    // Made open again so that the second window loads it as unfinished; it is then finished behind
    // that window's back before a text datum is tried.
    ExecSql(QString("UPDATE szla SET kesz = 'N' WHERE szla = %1;").arg(id));
    auto g = open(id);
    typeText("Eredeti Kft.", "Később Kft.");
    ExecSql(QString("UPDATE szla SET kesz = 'I' WHERE szla = %1;").arg(id));
    EXPECT_FALSE(g->ChangeDatum(1, "Vevő neve"));
    EXPECT_EQ(boxes.shown.last().text, ModificationFinishedText);
    EXPECT_EQ(col(id, "CONCAT_WS('|', ugyfel_nev, szlamodadat)"), "Eredeti Kft.|0");
    // the window now shows it finished
    EXPECT_TRUE(g->bAdat->isHidden());
    // and the server refuses it whatever the program sends
    EXPECT_THROW(ExecSql(QString("CALL sp_szlamodadat(%1, 8, 'Megjegyzés', 'x', 'x', NULL, NULL, '');").arg(id)),
                 EAppError);
    // the datum button checks before it asks
    const int shown = boxes.shown.size();
    // No dialog answer is armed for this click: the one new message is all that may appear.
    g->AdatClick();
    EXPECT_EQ(boxes.shown.size(), shown + 1);
    EXPECT_EQ(boxes.shown.last().text, ModificationFinishedText);
}

TEST_F(InvoiceModification, ClosingFinishesTheDocumentAndAFinishedOneOnlyShows)
{
    MessageBoxScript boxes;
    const int id = document();
    {
        // closed without finishing: the document stays
        auto f = open(id);
        f->bBezar->click();
    }
    // The row is still there after the window was closed with bBezar.
    ASSERT_EQ(col(id, "szlatip"), "X");
    auto f = open(id);
    typeText("Eredeti Kft.", "Lezárt Kft.");
    ASSERT_TRUE(f->ChangeDatum(1, "Vevő neve"));
    EXPECT_TRUE(f->CloseDocument(false));
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(col(id, "kesz"), "I");
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();

    auto g = open(id);
    EXPECT_TRUE(g->bAdat->isHidden());
    // Either state will do: what matters is that a finished document cannot be finished again, not
    // how the button shows it.
    EXPECT_TRUE(g->bOkLezar->isHidden() || !g->bOkLezar->isEnabled());
    EXPECT_TRUE(g->bOkNyomtat->isHidden() || !g->bOkNyomtat->isEnabled());
    EXPECT_EQ(g->eHelyesertek->text(), "Lezárt Kft.");
    EXPECT_TRUE(g->bMegnez->isEnabled());
    // the preview shows the document with its new name
    g->MegnezClick();
    // MegnezClick returns while the preview is open and gives no pointer to it, so it is looked up
    // among the application's top-level windows.
    TReportPreview *preview = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TReportPreview *>(t))
            preview = p;
    ASSERT_NE(preview, nullptr);
    const TRenderItem *name = preview->Document().Find("ugyfel_nev");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text, "Lezárt Kft.");
    preview->close();
    // Removed from the application, as a preview left behind could be found by a later search of
    // the same kind.
    preview->deleteLater();
}

TEST_F(InvoiceModification, EditInvoiceAddressReturnsTheTextOnOkOnly)
{
    MessageBoxScript boxes;
    const int id = document();
    ExecSql(QString("UPDATE szla SET szla_hrsz = '1234/5' WHERE szla = %1;").arg(id));
    OnModal([](QDialog *d) { qobject_cast<Tfrm_SzlaCimadat *>(d)->bMegsem->click(); });
    // Filled beforehand, so the check shows that cancelling overwrites the caller's variable too
    // and does not just return nothing.
    QString text = "előző";
    EXPECT_EQ(EditInvoiceAddress(id, text), "");
    EXPECT_EQ(text, "");
    OnModal([](QDialog *d) {
        auto *a = qobject_cast<Tfrm_SzlaCimadat *>(d);
        // Each field gets three letters of its own name after the five of "szla_": szla_kerulet
        // gives "ker", szla_epulet "epu". The joined text then shows which part landed where.
        for (const char *f : {"szla_kerulet", "szla_epulet", "szla_lepcsohaz", "szla_szint", "szla_ajto"})
            a->findChild<QLineEdit *>(f)->setText(QString::fromLatin1(f).mid(5, 3));
        a->bOK->click();
    });
    EXPECT_EQ(EditInvoiceAddress(id, text), "6720 Szeged, ker Fő tér 1. epu lep szi ajt, hrsz. 1234/5");
    EXPECT_EQ(text, "6720 Szeged, ker Fő tér 1. epu lep szi ajt, hrsz. 1234/5");
    EXPECT_EQ(col(id, "szla_szint"), "szi");
    // the parts the server joins: empty parts left out
    EXPECT_EQ(SelectStr("SELECT fn_cimstr('', 'Pécs', '', '', '', '', '', '', '', '', '');"), "Pécs");
    EXPECT_EQ(SelectStr("SELECT fn_cimstr('7621', '', '', 'Király', 'utca', '3', '', '', '', '', '99');"),
              "7621, Király utca 3, hrsz. 99");
}

TEST_F(InvoiceModification, TheRecordAndItsColumnStandOrFallTogether)
{
    const int id = document();
    // a tax number longer than its column: the column refuses it, so nothing is declared either
    EXPECT_THROW(ExecSql(QString("CALL sp_szlamodadat(%1, 2, 'Vevő adószáma', '123456789012345678901234', "
                                 "'123456789012345678901234', NULL, NULL, '');")
                             .arg(id)),
                 EAppError);
    // Code 0, two empty texts and the old tax number. CONCAT_WS skips NULL values, so the three
    // bars also show that the two texts are empty and not NULL.
    EXPECT_EQ(col(id, "CONCAT_WS('|', szlamodadat, szlamodadat_nev, helyesertek, adoszam)"), "0|||11111111-2-41");
}

TEST_F(InvoiceModification, AFailedReportKeepsTheDialogOpenWithBothButtons)
{
    MessageBoxScript boxes;
    // the tax authority cannot be reached
    const QString work = UseTempNavFolders(dir);
    // No answer will come, so the wait is cut to 300 ms.
    NavAnswerWaitMs = 300;
    // Rejects the dialogs that have no answer of their own; the one armed by typeText below still
    // gets its text, or ChangeDatum would not succeed.
    OnEveryModal([](QDialog *d) { d->reject(); });
    // the invoice reported already, then not yet (it goes first and fails)
    for (const char *nav1 : {"OK", ""}) {
        // kesz is set in each round because document() accepts a finished invoice only.
        ExecSql(QString("UPDATE szla SET nav1 = '%1', kesz = 'I' WHERE szla = 900;").arg(nav1));
        const int id = document();
        auto f = open(id);
        typeText("Eredeti Kft.", "Jelentett Kft.");
        ASSERT_TRUE(f->ChangeDatum(1, "Vevő neve"));
        ExecSql("UPDATE beallit SET nuvecutvonal = " + VarToSqlStr(work) + ";");
        // The result is kept and the setting put back before anything is checked, so the reporting
        // path is in force for this one call.
        const bool closed = f->CloseDocument(true);
        ExecSql("UPDATE beallit SET nuvecutvonal = '';");
        EXPECT_FALSE(closed) << nav1;
        EXPECT_NE(f->result(), QDialog::Accepted);
        EXPECT_TRUE(f->bOkLezar->isEnabled() && f->bOkNyomtat->isEnabled()) << nav1;
        // counted among the unsent; a document that failed itself stays open, so that closing it
        // again reports it (one whose original failed waits, finished, for the resending)
        EXPECT_EQ(col(id, "kellnuvec"), "I") << nav1;
        // Compared as strings, since == on two char pointers would compare addresses.
        if (QLatin1String(nav1) == QLatin1String("OK")) {
            EXPECT_EQ(col(id, "kesz"), "N");
        }
        EXPECT_TRUE(boxes.anyContains("a számla nincs feltöltve")) << boxes.texts().join(" | ").toStdString();
    }
    // The suite's invoice returns to its finished, unreported state for the other tests.
    ExecSql("UPDATE szla SET nav1 = '', kesz = 'I' WHERE szla = 900;");
}
