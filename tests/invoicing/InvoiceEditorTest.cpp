/*
 * Checks invoice editing from the bare rule functions up to saving, closing and uploading the PDF.
 * The plain tests pass values to the rules without a form; the fixture tests insert an invoice,
 * open a form on it, change widgets, then save with BezarClick or finish with CloseInvoice and
 * read the row back. DocStore extends that fixture with a fake FTP and HTTP server whose addresses
 * are written into the settings table. The taxpayer query, the PDF wait and the print job are
 * global hooks that tests replace, so a hook set inside a test is cleared there again.
 */
#include "Dialogs.h"
#include "FakeDocStore.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "invoicing/DokuFeltolt.h"
#include "invoicing/Szla.h"
#include "invoicing/SzlaRules.h"
#include "invoicing/TorzsSzlaMegj.h"
#include "invoicing/Zaradek.h"
#include "invoicing/rptSzla.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TEST(InvoiceEditorRules, PaymentTypeChange)
{
    const QDate today(2026, 3, 10);
    // Paid at once: the three dates all become the given day and the whole gross counts as paid.
    // The day is an argument, so the expected dates do not depend on the clock.
    const TPaymentChange paid = PaymentTypeChange(true, 0, today, 12700);
    EXPECT_EQ(paid.fizetve, "I");
    EXPECT_EQ(paid.dat_fizetve, today);
    EXPECT_EQ(paid.dat_fizhat, today);
    EXPECT_EQ(paid.dat_szallhat, today);
    EXPECT_EQ(paid.penzfizetve, 12700);
    // On credit the 8 days move only the due date, from 10 to 18 March; there is no paid date and
    // the paid amount is 0.
    const TPaymentChange credit = PaymentTypeChange(false, 8, today, 12700);
    EXPECT_EQ(credit.fizetve, "N");
    EXPECT_FALSE(credit.dat_fizetve.isValid());
    EXPECT_EQ(credit.dat_fizhat, QDate(2026, 3, 18));
    EXPECT_EQ(credit.dat_szallhat, today);
    EXPECT_EQ(credit.penzfizetve, 0);
}

TEST(InvoiceEditorRules, CloseRefusals)
{
    // The first three rows show that a tax number is refused only together with the private flag.
    // The last three show that a zero rate is refused for EUR but accepted for HUF.
    const struct {
        const char *priv, *tax, *vat;
        double rate;
        QString expected;
    } cases[] = {{"I", "12345678-2-41", "HUF", 1, PrivateWithTaxNumberText},
                 {"I", "", "HUF", 1, QString()},
                 {"N", "12345678-2-41", "HUF", 1, QString()},
                 {"N", "", "EUR", 0, MissingRateText},
                 {"N", "", "EUR", 390.5, QString()},
                 {"N", "", "HUF", 0, QString()}};
    for (const auto &c : cases)
        EXPECT_EQ(InvoiceCloseRefusal(c.priv, c.tax, c.vat, c.rate), c.expected) << c.priv << c.tax << c.vat;
}

TEST(InvoiceEditorRules, AHungarianTaxNumberIsWholeOrNone)
{
    // A number is accepted when it is empty or has all eleven digits, with or without hyphens. An
    // empty country is held to the same rule as HU: "12345676-2-4" lacks one digit and is refused.
    // The AT number is not measured against this form.
    const struct {
        const char *tax, *country;
        bool refused;
    } cases[] = {{"", "HU", false},           {"12345676-2-41", "HU", false}, {"12345676241", "", false},
                 {"1234", "HU", true},        {"1234--", "HU", true},         {"12345676-2-4", "", true},
                 {"ATU12345678", "AT", false}};
    for (const auto &c : cases)
        EXPECT_EQ(InvoiceTaxNumberRefusal(c.tax, c.country), c.refused ? "Érvénytelen adószám." : "")
            << c.tax << " " << c.country;
}

TEST(InvoiceEditorRules, TaxGroupsClauseNamesMailAddress)
{
    // The digit after the first hyphen decides: 5 makes it a group number, 2 does not. The first
    // eight digits may differ, and a number too short to have that digit simply gives false.
    EXPECT_TRUE(IsVatGroupTaxNumber("12345675-5-41"));
    EXPECT_TRUE(IsVatGroupTaxNumber("12345678-5-41"));
    EXPECT_FALSE(IsVatGroupTaxNumber("12345678-2-41"));
    EXPECT_FALSE(IsVatGroupTaxNumber("1234"));
    // The clause name is the field name without its closing "in"; a name without that ending comes
    // back unchanged.
    EXPECT_EQ(ClauseNameOfField("termekdij_szlas_atvallalasin"), "termekdij_szlas_atvallalas");
    EXPECT_EQ(ClauseNameOfField("reklam_papirin"), "reklam_papir");
    EXPECT_EQ(ClauseNameOfField("onszamla"), "onszamla");
    // The upload script's name is matched without regard to case and replaced by csakemil.php, and
    // its old query is dropped. Any other script keeps its name and only gets the two parameters.
    EXPECT_EQ(DocStoreMailUrl("http://h/BETOLTES.php?a=1", 7, 42), "http://h/csakemil.php?dokumentum=7&ids=42");
    EXPECT_EQ(DocStoreMailUrl("http://h/up/load.php", 8, 1), "http://h/up/load.php?dokumentum=8&ids=1");
}

namespace {
class InvoiceEditor : public WithWriterSuite<InvoiceEditor> {
protected:
    // This hides the base class's static function of the same name, so GoogleTest calls only this
    // one and the base must be called by hand, before the UPDATE that needs the suite's database.
    static void SetUpTestSuite()
    {
        WithWriterSuite<InvoiceEditor>::SetUpTestSuite();
        // With vanmervo off, closing an invoice does not go on to the upload; the one test that
        // needs it switches it on and off again.
        ExecSql("UPDATE beallit SET nuvecutvonal = '', nuvecserver = 'N', pdfszla = 'N', vanmervo = 'N';");
    }
    void SetUp() override
    {
        WithWriterSuite<InvoiceEditor>::SetUp();
        // Replaced by a function that does nothing, so tests do not wait for a PDF.
        InvoicePdfWait = [](int) {};
    }
    // A new open invoice of the demo's business customer with the demo invoice's lines.
    static int invoice(const QString &sets = QString())
    {
        // The next number is the highest of series T plus one. COALESCE covers an empty series,
        // where MAX is NULL and the number becomes 1. Issue lies two days back and the due date is
        // tomorrow, so a payment change that sets today's date is visible in each date column.
        ExecSql("INSERT INTO szla (szlatip, betujel, szlaszam, ugyfel, dat_kiadva, dat_szallhat, dat_fizhat, fiztip, "
                "netto, brutto, kesz, vat, vatszorzo, ugyfel_nev, szla_varos, szla_irsz) SELECT 'S', 'T', "
                "COALESCE(MAX(szlaszam), 0) + 1, 80, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY, "
                "CURDATE() + INTERVAL 1 DAY, 2, 20000, 25400, 'N', 'HUF', 1, 'Dokutár Kft.', 'Budapest', '1134' "
                "FROM szla WHERE betujel = 'T';");
        // The newest row has the highest key, which holds as long as nothing else inserts in
        // between.
        const int id = SelectInt("SELECT MAX(szla) FROM szla;");
        // The lines come from invoice 80, which keeps them in agreement with the 20000 net and
        // 25400 gross written in the head.
        ExecSql(QString("INSERT INTO szla_sor (szla, sor, cikkszam, db, ar, netto, brutto) SELECT %1, sor, cikkszam, "
                        "db, ar, netto, brutto FROM szla_sor WHERE szla = 80;")
                    .arg(id));
        // The text is pasted in as the SET clause. It must not contain a marker such as %1: the
        // second arg() call fills the lowest marker left and would put the id there.
        if (!sets.isEmpty())
            ExecSql(QString("UPDATE szla SET %1 WHERE szla = %2;").arg(sets).arg(id));
        return id;
    }
    // The constructor does not load the invoice by itself in these tests; OpenInvoice follows
    // before any widget is touched. The caller owns the form.
    static std::unique_ptr<Tfrm_Szla> open(int id)
    {
        auto f = std::make_unique<Tfrm_Szla>(id);
        f->OpenInvoice();
        return f;
    }
    // The column may be any SQL expression, so tests join several values with CONCAT_WS and
    // compare them as one string.
    static QString col(int id, const QString &column)
    {
        return SelectStr(QString("SELECT %1 FROM szla WHERE szla = %2;").arg(column).arg(id));
    }
};
} // namespace

TEST_F(InvoiceEditor, TotalsComeFromTheServer)
{
    TStoredProc p;
    p.StoredProcName = "sp_szlaosszar";
    p.AddParam("pszla").SetValue(80);
    p.Open();
    // The sums of the two lines agree with each other: 20000 net plus 5400 tax is 25400 gross.
    EXPECT_EQ(p.FieldByName("netto")->AsFloat(), 20000);
    EXPECT_EQ(p.FieldByName("brutto")->AsFloat(), 25400);
    EXPECT_EQ(p.FieldByName("afa")->AsFloat(), 5400);
    EXPECT_EQ(p.FieldByName("tetel")->AsInteger(), 2);
}

TEST_F(InvoiceEditor, CashPaymentThenCloseFinishesTheInvoice)
{
    const int id = invoice();
    auto f = open(id);
    // Only the form changes here; the row is written by the CloseInvoice that follows.
    f->ApplyPaymentType(1, "Készpénz");
    ASSERT_TRUE(f->CloseInvoice(false));
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Used for three columns: payment on the spot overwrites the earlier delivery date and the
    // later due date with today.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(col(id, "CONCAT_WS('|', kesz, fizetve, fiztip, fiztip_nev, dat_fizetve, dat_fizhat, dat_szallhat, "
                      "penzfizetve)"),
              QString("I|I|1|Készpénz|%1|%1|%1|25400.00").arg(today));
    // back to a credit type on another open invoice: no paid date, due in the type's days
    const int other = invoice("fiztip = 1, fizetve = 'I', dat_fizetve = CURDATE(), penzfizetve = 25400");
    auto g = open(other);
    g->ApplyPaymentType(2, "Átutalás");
    g->BezarClick();
    // CONCAT_WS skips NULL, so without COALESCE the missing paid date would vanish and the values
    // would shift. The due date is today plus the 8 days of payment type 2.
    EXPECT_EQ(col(other, "CONCAT_WS('|', fizetve, COALESCE(dat_fizetve, '-'), dat_fizhat, penzfizetve)"),
              QString("N|-|%1|0.00").arg(QDate::currentDate().addDays(8).toString("yyyy-MM-dd")));
}

TEST_F(InvoiceEditor, PrivatePersonWithTaxNumberIsNotClosed)
{
    const int id = invoice("maganszemely = 'I', adoszam = '12345676-2-41'");
    // A refused close leaves the form usable and the row open: the buttons stay enabled, and once
    // the private flag is cleared the same form closes the invoice.
    auto f = open(id);
    EXPECT_FALSE(f->CloseInvoice(false));
    EXPECT_EQ(boxes.shown.last().text,
              "Ha adószámot ad meg, akkor a vevő adóalany, nem lehet a \"Magánszemély\" jelölőt használni.");
    EXPECT_TRUE(f->bOkLezar->isEnabled());
    EXPECT_TRUE(f->bOkNyomtat->isEnabled());
    EXPECT_EQ(col(id, "kesz"), "N");
    f->cbMaganszemely->setChecked(false);
    EXPECT_TRUE(f->CloseInvoice(false));
    EXPECT_EQ(col(id, "kesz"), "I");
}

TEST_F(InvoiceEditor, MaskedNumbersAreKeptAsTypedAndAnIncompleteTaxNumberIsRefused)
{
    // The blank pattern expected below follows from this mask, so the test stops here if the
    // setting is different.
    ASSERT_EQ(Beall.ProgramSettings.adoszammaszk, "00000000-0-00;1;_");
    const int id = invoice("adoszam = '', tbank = ''");
    auto f = open(id);
    // The edit is found by its object name, which equals the column name. displayText() includes
    // the mask's blanks and hyphens, which must not reach the database.
    auto *tax = f->findChild<QLineEdit *>("adoszam");
    EXPECT_EQ(tax->displayText(), "________-_-__");
    // nothing typed: nothing stored, in neither masked field
    f->BezarClick();
    // Leaving an unchanged form ends as Rejected. The brackets make the two empty values visible
    // in the comparison.
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(col(id, "CONCAT('[', adoszam, '|', tbank, ']')"), "[|]");
    // Four and ten digits are incomplete and refused; eleven are stored with the hyphens put in,
    // so 12345676241 becomes 12345676-2-41.
    const struct {
        const char *typed, *stored;
        bool saved;
    } cases[] = {{"1234", "", false}, {"1234567624", "", false}, {"12345676241", "12345676-2-41", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const int other = invoice("adoszam = ''");
        auto g = open(other);
        // A second field is changed as well, to show that a refused save writes nothing at all:
        // the town stays Budapest.
        g->findChild<QLineEdit *>("szla_varos")->setText("Szeged");
        g->findChild<QLineEdit *>("adoszam")->setText(c.typed);
        // boxes collects over the whole loop, so each case counts only what it added.
        const qsizetype shown = boxes.shown.size();
        g->BezarClick();
        EXPECT_EQ(boxes.shown.size() - shown, c.saved ? 0 : 1);
        if (!c.saved) {
            EXPECT_EQ(boxes.shown.last().text, "Érvénytelen adószám.");
            // Finishing is refused for the same reason as saving, and the button stays enabled for
            // another try.
            EXPECT_FALSE(g->CloseInvoice(false));
            EXPECT_TRUE(g->bOkLezar->isEnabled());
        }
        EXPECT_EQ(col(other, "CONCAT(adoszam, '|', szla_varos, '|', kesz)"),
                  QString(c.stored) + (c.saved ? "|Szeged|N" : "|Budapest|N"));
    }
}

TEST_F(InvoiceEditor, ForeignInvoiceWithoutRateStaysOpen)
{
    const int id = invoice("vat = 'XEU', vatszorzo = 0");
    auto f = open(id);
    // Closing without a rate opens a modal dialog; rejecting it leaves the rate at 0, so the
    // invoice stays open.
    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_FALSE(f->CloseInvoice(false));
    EXPECT_EQ(boxes.shown.last().text, MissingRateText);
    EXPECT_TRUE(f->bOkLezar->isEnabled());
    EXPECT_EQ(col(id, "CONCAT(kesz, vatszorzo)"), "N0");
    // a HUF invoice saved with 0 gets 1
    const int huf = invoice("vatszorzo = 0");
    // The temporary form lives until the end of this statement, long enough to save.
    open(huf)->BezarClick();
    EXPECT_EQ(col(huf, "vatszorzo"), "1");
}

TEST_F(InvoiceEditor, CloseKeepsEditsAndFinishedInvoiceOnlyShows)
{
    const int id = invoice();
    auto f = open(id);
    // BezarClick stores the edit without finishing the invoice, hence Szeged with kesz still N.
    f->findChild<QLineEdit *>("szla_varos")->setText("Szeged");
    f->BezarClick();
    EXPECT_EQ(col(id, "CONCAT(szla_varos, kesz)"), "SzegedN");

    const int done = invoice("kesz = 'I'");
    auto g = open(done);
    EXPECT_TRUE(g->findChild<QLineEdit *>("szla_irsz")->isReadOnly());
    EXPECT_TRUE(g->mMegjegyzes->isReadOnly());
    // The list type is spelled out because the members point to different widget classes, from
    // which no common type could be deduced. These controls would change the finished invoice and
    // are disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{g->bOkLezar, g->bOkNyomtat, g->bFiztip, g->bUgyfel, g->bAdoszam})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // These stay enabled on a finished invoice.
    for (QWidget *w : std::initializer_list<QWidget *>{g->cbUzletkotonek, g->bZaradek, g->bMegnez, g->bMervo, g->bTermdij})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(InvoiceEditor, ReadOnlyUserOnlyLooks)
{
    // Set before the form is opened, since the test expects its widgets to come up locked.
    Beall.UserRights.ReadOnly = true;
    const int id = invoice();
    auto f = open(id);
    EXPECT_FALSE(f->bOkLezar->isEnabled());
    EXPECT_TRUE(f->findChild<QLineEdit *>("szla_varos")->isReadOnly());
    f->FiztipClick();
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    // setText() works on a read-only edit, which blocks only the user's typing. That lets the test
    // check that rejecting the form does not store a changed value.
    f->findChild<QLineEdit *>("szla_varos")->setText("Szeged");
    f->reject();
    EXPECT_EQ(col(id, "szla_varos"), "Budapest");
}

TEST_F(InvoiceEditor, TaxNumberQueryCopiesAddressUnlessVatGroup)
{
    // Stands in for the online query: it fills the answer and returns true for success, so no
    // network is needed.
    NavQueryTaxpayerHook = [](const QString &, TAdoszam &d, QString &) {
        d.nev = "NAV Név";
        d.orszag = "HU";
        d.irsz = "7621";
        d.varos = "Pécs";
        d.cim = "Király";
        d.kozterulet = "utca";
        d.hazszam = "1";
        d.ajto = "%1"; // answer text, never a placeholder of the statement
        return true;
    };
    // A 5 after the first hyphen marks a group number. The check itself succeeds, but the returned
    // address is copied neither to the invoice nor to customer 80.
    const int group = invoice("adoszam = '12345675-5-41'");
    auto g = open(group);
    g->AdoszamClick();
    EXPECT_EQ(boxes.shown.last().text, "Adószám rendben.");
    g->BezarClick();
    EXPECT_EQ(col(group, "szla_varos"), "Budapest");
    EXPECT_EQ(SelectStr("SELECT szla_varos FROM ugyfel WHERE ugyfel = 80;"), "Szeged");

    // With an ordinary number the address goes to both the invoice and the customer, while the
    // invoice keeps its own customer name in place of the one in the answer.
    const int id = invoice("adoszam = '12345676-2-41'");
    auto f = open(id);
    f->AdoszamClick();
    f->BezarClick();
    EXPECT_EQ(col(id, "CONCAT_WS('|', ugyfel_nev, szla_irsz, szla_varos, szla_cim)"), "Dokutár Kft.|7621|Pécs|Király");
    // The comparison with CURDATE() yields 1 when the check date was set today.
    EXPECT_EQ(SelectStr("SELECT CONCAT_WS('|', szla_varos, szla_ajto, adoszamellenorizve = CURDATE()) FROM ugyfel "
                        "WHERE ugyfel = 80;"),
              "Pécs|%1|1");
    // Puts customer 80 back, because the first half of this test expects Szeged there.
    ExecSql("UPDATE ugyfel SET szla_varos = 'Szeged', szla_irsz = '6720', szla_cim = 'Kárász', szla_ajto = NULL "
            "WHERE ugyfel = 80;");
    NavQueryTaxpayerHook = nullptr;
}

TEST_F(InvoiceEditor, StoredRemarkFilledFromTheInvoice)
{
    const int id = invoice("rendelesszam = 'R-7', kapcsstr = 'Szabó Éva'");
    auto f = open(id);
    // The callback works the list while SzlaMegjClick waits for it: it searches, accepts the row
    // found, and the form then fills the remark with the order number and contact set on this
    // invoice.
    OnModal([](QDialog *d) {
        auto *list = qobject_cast<Tfrm_TorzsSzlaMegj *>(d);
        ASSERT_NE(list, nullptr);
        list->Search("Rendelés");
        list->aElfogad->trigger();
    });
    f->SzlaMegjClick();
    f->BezarClick();
    EXPECT_EQ(col(id, "megjegyzes"), "Rendelésszám: R-7, kapcsolattartó: Szabó Éva");
}

TEST_F(InvoiceEditor, PreviewOfAnInvoiceWhoseOriginalIsUnknownShowsNothing)
{
    const int id = invoice("szlatip = 'W', eredetistr = 'NINCS-1'");
    auto f = open(id);
    // A preview would be a new top-level window, so an unchanged count together with a message
    // shows that none was left open.
    const int before = QApplication::topLevelWidgets().size();
    f->MegnezClick();
    EXPECT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

TEST_F(InvoiceEditor, RemarksSearchWithQuoteAndGoneKey)
{
    // The doubled quote is SQL escaping for a single one. The search then uses a text with a quote
    // in it, which would break a statement that pasted it in unescaped.
    ExecSql("INSERT INTO szlamegj (rovid, szlamegj_nev) VALUES ('O''Brien', 'Fizetve: <brutto>');");
    Tfrm_TorzsSzlaMegj list(true);
    list.OpenList(QVariant());
    list.Search("O'Bri");
    ASSERT_TRUE(list.HasRow());
    EXPECT_EQ(list.CurrentValue("rovid").toString(), "O'Brien");
    // A key that has no row gives -1 and a message.
    EXPECT_EQ(EditInvoiceRemark(99999), -1);
    EXPECT_EQ(boxes.shown.last().text, RemarkGoneText);
}

TEST_F(InvoiceEditor, ClauseDialogSavesFieldsAndKeepsRemark)
{
    const int id = invoice("megjegyzes = 'Marad'");
    {
        // The block ends the dialog before the row is read and before the next one is made.
        Tfrm_Zaradek z(id);
        ASSERT_TRUE(z.Editable());
        // Touching a field makes its clause the current one, by the rule that cuts the closing
        // "in" off the field name.
        z.FieldTouched("reklam_papirin");
        EXPECT_EQ(z.CurrentClause(), "reklam_papir");
        z.findChild<QCheckBox *>("onszamla")->setChecked(true);
        z.findChild<QLineEdit *>("eng_szam")->setText("E-12");
        z.KeszClick();
    }
    EXPECT_EQ(col(id, "CONCAT_WS('|', onszamla, eng_szam, megjegyzes)"), "I|E-12|Marad");
    // On a finished invoice the dialog opens for reading only, without its save button.
    const int done = invoice("kesz = 'I'");
    Tfrm_Zaradek z(done);
    EXPECT_FALSE(z.Editable());
    EXPECT_TRUE(z.bKesz->isHidden());
}

TEST_F(InvoiceEditor, ClauseDialogRefusesADateThatIsNoDate)
{
    const int id = invoice();
    // The stored text is eng_szam and the date with a bar between. A refused date also keeps E-7
    // from being stored, hence the bare "|"; an empty date is allowed and is stored as no date.
    const struct {
        const char *typed, *message, *stored;
    } cases[] = {{"2026.13.45", "Számla kelte: \"2026.13.45\" nem érvényes dátum.", "|"},
                 {"tegnap", "Számla kelte: \"tegnap\" nem érvényes dátum.", "|"},
                 {"2026.02.03", nullptr, "E-7|2026-02-03"},
                 {"", nullptr, "E-7|"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // One script for each case, so its texts are compared with this case's message alone.
        MessageBoxScript shown;
        Tfrm_Zaradek z(id);
        z.findChild<QLineEdit *>("eng_szam")->setText("E-7");
        z.findChild<QLineEdit *>("kot_szla_kelte")->setText(QString::fromUtf8(c.typed));
        z.KeszClick();
        EXPECT_EQ(shown.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // 0 is the result of a dialog that has not been accepted: the refusal leaves it open for
        // correction.
        EXPECT_EQ(z.result(), c.message ? 0 : int(QDialog::Accepted));
        // Cancelling comes after the check and must not change what was or was not stored.
        z.bMegsem->click();
        EXPECT_EQ(col(id, "CONCAT(COALESCE(eng_szam, ''), '|', COALESCE(kot_szla_kelte, ''))"), QString::fromLatin1(c.stored));
        // The cases share one invoice, so a successful save is undone before the next.
        if (!c.message)
            ExecSql(QString("UPDATE szla SET eng_szam = '', kot_szla_kelte = NULL WHERE szla = %1;").arg(id));
    }
}

namespace {
// Adds a fake server and a small PDF to the invoice fixture. The server's ports are known only
// once it exists, so SetUp writes them into the settings for each test.
class DocStore : public InvoiceEditor {
protected:
    void SetUp() override
    {
        InvoiceEditor::SetUp();
        DocStoreGraceMs = 0;
        TQuery q;
        // The list holds the lines of one statement; the values that vary are bound as parameters.
        q.SQL = QStringList{"UPDATE mervo_beallit SET ftp_host = :h, ftp_username = 'mervo', ftp_password = :p,",
                            "ftp_mappa = 'szamlak', betoltphp = :b;"};
        q.ParamByName("h").SetValue(QString("127.0.0.1:%1").arg(store.ftpPort()));
        q.ParamByName("p").SetValue(QString(password));
        q.ParamByName("b").SetValue(QString("http://127.0.0.1:%1/mervo/betoltes.php").arg(store.httpPort()));
        q.ExecSQL();
        // Starts each test with no documents, so counts and the lowest key refer only to its own
        // uploads.
        ExecSql("DELETE FROM dokumentum;");
        path = dir.filePath("T000001.pdf");
        // The content is 13 bytes long, the filemeret expected later. The file is flushed and
        // closed when this object goes out of scope at the end of SetUp.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4 demo");
    }
    // Uploads for customer 80 and invoice 80 with -1 as the movement, which is stored as such. An
    // empty file name means the PDF made in SetUp. Upload() is called directly, without showing
    // the dialog.
    bool upload(bool email, const QString &file = QString())
    {
        Tfrm_DokuFeltolt d(80, 80, -1, "I", "N", "Számla", file.isEmpty() ? path : file, email);
        return d.Upload();
    }
    static inline const char *password = "titkos-Jelszo";
    TFakeDocStore store{"mervo", password};
    QString path;
};
} // namespace

TEST_F(DocStore, SameInvoiceTwiceReplacesFileAndAddsRow)
{
    ASSERT_TRUE(upload(true));
    ASSERT_TRUE(upload(true));
    // The second upload replaces the file of the same name, so one key is left although two
    // transfers, two rows and two mail calls took place.
    EXPECT_EQ(store.files().keys(), QStringList{"szamlak/T000001.pdf"});
    EXPECT_EQ(store.files().value("szamlak/T000001.pdf"), "%PDF-1.4 demo");
    EXPECT_EQ(store.uploads(), 2);
    // No order is given for the rows, which does no harm because the expected halves are
    // identical. One arg() call fills both places of %1.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CONCAT_WS('|', ugyfel, leiras, ujfilenev, teljesfilenev, tipus, filemeret, "
                        "szla, mozgas, ezszamla, ezmozgas) SEPARATOR ';') FROM dokumentum;"),
              QString("80|Számla|T000001.pdf|%1|application/pdf|13|80|-1|I|N;80|Számla|T000001.pdf|%1|application/pdf|"
                      "13|80|-1|I|N")
                  .arg(path));
    const QStringList calls = store.httpRequests();
    ASSERT_EQ(calls.size(), 2);
    const int first = SelectInt("SELECT MIN(dokumentum) FROM dokumentum;");
    EXPECT_TRUE(calls[0].startsWith(QString("/mervo/csakemil.php?dokumentum=%1&ids=").arg(first))) << calls[0].toStdString();
}

TEST_F(DocStore, UntickedMailCallsNoScriptAndFailedMailIsReported)
{
    ASSERT_TRUE(upload(false));
    EXPECT_TRUE(store.httpRequests().isEmpty());
    // The failure concerns only the mail: the file and its row are already stored, so Upload()
    // still returns true and the user gets a message.
    store.setHttpFailing(true);
    ASSERT_TRUE(upload(true));
    EXPECT_TRUE(boxes.anyContains("e-mail küldés nem sikerült"));
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM dokumentum;"), 2);
}

TEST_F(DocStore, MissingFileAndUnreachableServerLeaveNoRow)
{
    // The local file is checked before the server is contacted, and the message names its full
    // path.
    const QString missing = dir.filePath("nincs.pdf");
    EXPECT_FALSE(upload(true, missing));
    EXPECT_EQ(boxes.shown.last().text, "File nem létezik: \n" + missing);
    // The server's refusal and a server that is not there, in Hungarian sentences.
    ExecSql("UPDATE mervo_beallit SET ftp_password = 'rossz';");
    EXPECT_FALSE(upload(true));
    EXPECT_EQ(boxes.shown.last().text,
              QString::fromUtf8("Az FTP szerver nem fogadta el a belépést (127.0.0.1:%1). A szerver válasza: 530 login "
                                "incorrect")
                  .arg(store.ftpPort()));
    // Nothing is expected to listen on port 1, so the connection is refused at once.
    ExecSql("UPDATE mervo_beallit SET ftp_host = '127.0.0.1:1';");
    EXPECT_FALSE(upload(true));
    EXPECT_EQ(boxes.shown.last().text,
              QString::fromUtf8("Az FTP szerver nem érhető el (127.0.0.1:1): a kapcsolatot elutasította."));
    EXPECT_FALSE(boxes.texts().join(' ').contains(password));
    // No failure left a row behind: a document is recorded only when its file was transferred.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM dokumentum;"), 0);
    EXPECT_EQ(store.uploads(), 0);
}

TEST_F(DocStore, CloseWithPrintingUploadsForDocStoreCustomer)
{
    // The switch is set in the table and in the settings already loaded into Beall, since changing
    // the table alone does not alter the values in memory.
    ExecSql("UPDATE beallit SET vanmervo = 'I', nyomtatokerdezszla = 'N';");
    Beall.ProgramSettings.vanmervo = true;
    Beall.ProgramSettings.nyomtatokerdezszla = false;
    Beall.WorkstationSettings.PdfPrinterName = "PDF";
    Beall.WorkstationSettings.PdfFolder = dir.path();
    int paperJobs = 0;
    // Counts the paper jobs and reports success, because the count is above zero after the
    // increment.
    InvoicePrintJob = [&](const TReportDocument &, const QString &, int) { return ++paperJobs > 0; };
    const int id = invoice();
    auto f = open(id);
    // Runs inside CloseInvoice. If the upload fails the dialog stays visible, and rejecting it
    // ends the modal call that would otherwise never return.
    OnModal([](QDialog *d) {
        auto *up = qobject_cast<Tfrm_DokuFeltolt *>(d);
        ASSERT_NE(up, nullptr);
        EXPECT_TRUE(up->cbEmail->isChecked());
        up->bOK->click();
        if (up->isVisible())
            up->reject();
    });
    ASSERT_TRUE(f->CloseInvoice(true));
    // The hook holds a reference to the local paperJobs, so it must not outlive this test.
    InvoicePrintJob = nullptr;
    ExecSql("UPDATE beallit SET vanmervo = 'N';");
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(paperJobs, 1);
    // The PDF is named after the invoice number, and the same name is expected on the server and
    // in ujfilenev.
    const QString name = GetInvoiceNumberText(id) + ".pdf";
    EXPECT_EQ(store.files().keys(), QStringList{"szamlak/" + name});
    EXPECT_EQ(SelectStr("SELECT CONCAT_WS('|', szla, ujfilenev, ezszamla, leiras) FROM dokumentum;"),
              QString("%1|%2|I|Számla").arg(id).arg(name));
    EXPECT_EQ(store.httpRequests().size(), 1);
    EXPECT_EQ(col(id, "kesz"), "I");
}
