/*
 * Drives the customer card, the quick dialog for new customers and the customer picker as a user
 * would, then checks widgets, return values and stored rows. Modal calls block, so a test
 * registers its handlers with onModal first, in the order in which the dialogs will open, and then
 * makes the call. The boxes object records message texts and supplies answers, which must be set
 * before the click that raises the question. Beall carries module switches and user rights into
 * the dialogs.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "masterdata/TorzsAlap.h"
#include "masterdata/TorzsUgyfel.h"
#include "masterdata/UgyfelValaszt.h"
#include "masterdata/UjUgyfel.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class Customers : public WithWriterSuite<Customers> {
protected:
    // The base set-up runs first because the rows need its database. The names hold an apostrophe,
    // a percent sign and an underscore for the filter test, and 104 is a supplier. '100 Ablak
    // Kft.' is there as a near miss: a filter that took the % in "100%" as a wildcard would find
    // it too.
    static void SetUpTestSuite()
    {
        WithWriterSuite::SetUpTestSuite();
        ExecSql("INSERT INTO ugyfel (ugyfelkod, ugyfel_nev, vevo, fiztip, bizomanyos) VALUES "
                "(101, 'O''Reilly Kft.', 'I', 1, 'N'), (102, '100% Bio Bt.', 'I', 1, 'N'), "
                "(103, 'Minta_Bolt', 'I', 1, 'N'), (104, 'Kovács Szállító Kft.', 'N', 1, 'N'), "
                "(105, '100 Ablak Kft.', 'I', 1, 'N');");
    }
    void SetUp() override
    {
        WithWriterSuite::SetUp();
        // Clears a fake taxpayer answer set by an earlier test, which would otherwise still be in
        // force.
        NavQueryTaxpayerHook = nullptr;
    }
};

// Runs fn on the next modal dialog and rejects the dialog if fn leaves it open. An ASSERT that
// fails inside fn leaves just that lambda, so without the reject the modal call would go on
// waiting. The lambda holds its own copy of fn because it runs after this function has returned.
void onModal(std::function<void(QDialog *)> fn)
{
    OnModal([fn](QDialog *d) {
        fn(d);
        if (d->isVisible())
            d->reject();
    });
}

// Finds the edit by its object name. A failed ASSERT returns from this helper alone, so the caller
// carries on with its next step.
void setText(QWidget *card, const QString &field, const QString &text)
{
    auto *e = card->findChild<QLineEdit *>(field);
    ASSERT_NE(e, nullptr) << field.toStdString();
    e->setText(text);
}

// Sends the focus-out event straight to the widget, so its leave handling runs even if the window
// never had the real focus.
void leave(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// Walks the dataset from the first row to the end, so the row that was current before the call is
// no longer current afterwards.
QStringList names(TDataSet &ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName("ugyfel_nev")->AsString();
    return out;
}
} // namespace

// Opens a fresh card for each case, gives it a full address, applies the case's values and
// confirms. The table also fixes which message wins: the "XX" case lacks a tax number as well, yet
// the country code is reported, because the tax number is tested later.
TEST_F(Customers, CardChecksInOrder)
{
    struct Case {
        bool buyer;
        bool invoicing;
        QMap<QString, QVariant> values;
        QString message; // empty: accepted
    } cases[] = {
        {false, true, {{"ugyfel_nev", "Csak Szállító"}, {"fiztip", QVariant()}}, ""},
        {true, true, {{"ugyfel_nev", ""}}, "Ügyfél nevének megadása kötelező"},
        {true, true, {{"ugyfel_nev", "Cég Kft."}, {"fiztip", QVariant()}}, "Fizetési mód megadás kötelező"},
        {true, true, {{"ugyfel_nev", "Cég Kft."}, {"orszag", "XX"}}, "Érvénytelen országkód"},
        {true, true, {{"ugyfel_nev", "Cég Kft."}, {"afas", "N"}}, "Belföldi ügyfél nem lehet áfa mentes."},
        {true, true, {{"ugyfel_nev", "Cég Kft."}, {"orszag", "AT"}, {"adoszam", "12345678241"}},
         "Magyar adószám megadásakor az országkód kötelezően \"HU\""},
        {true, true, {{"ugyfel_nev", "Cég Kft."}, {"maganszemely", "I"}, {"adoszam", "12345678241"}},
         "Ha adószámot ad meg, akkor a vevő adóalany, nem lehet a \"Magánszemély\" jelölőt használni."},
        {true, true, {{"ugyfel_nev", "Cég Kft."}, {"vat", "XYZ"}}, "Hiányos, vagy érvénytelen devizakód megadás"},
        {true, true, {{"ugyfel_nev", "Cég Kft."}, {"szla_irsz", ""}}, "Irányítószám megadása kötelező"},
        {true, true, {{"ugyfel_nev", "Cég Kft."}, {"szla_cim", ""}}, "Cím megadása kötelező"},
        {true, true, {{"ugyfel_nev", "Cég Kft."}}, "Adószám megadása kötelező"},
        {true, true, {{"ugyfel_nev", "Magán Péter"}, {"maganszemely", "I"}}, ""},
        {true, true, {{"ugyfel_nev", "Adós Kft."}, {"adoszam", "12345678241"}}, ""},
        {true, false, {{"ugyfel_nev", "Modul Nélkül"}, {"szla_irsz", ""}}, ""},
        {true, false, {{"ugyfel_nev", "Deviza Nélkül"}, {"vat", ""}}, "Devizanem megadása kötelező"},
        // A Hungarian tax number is whole, with or without its dashes, for suppliers too.
        {true, true, {{"ugyfel_nev", "Csonka Kft."}, {"adoszam", "1234--"}}, "Érvénytelen adószám."},
        {true, true, {{"ugyfel_nev", "Kötőjeles Kft."}, {"adoszam", "12345678-2-41"}}, ""},
        {true, false, {{"ugyfel_nev", "Csoport Kft."}, {"adoszam2", "12345678-5"}}, "Érvénytelen adószám."},
        {false, true, {{"ugyfel_nev", "Csonka Szállító"}, {"orszag", "HU"}, {"adoszam", "1234--"}},
         "Érvénytelen adószám."},
        {false, true, {{"ugyfel_nev", "Bécsi Szállító"}, {"orszag", "AT"}, {"adoszam", "ATU1234"}}, ""},
    };
    int saved = 0;
    for (const Case &c : cases) {
        Beall.Modules.Invoicing = c.invoicing;
        Tfrm_TorzsUgyfel card;
        ASSERT_TRUE(card.OpenCustomer(-1, true, c.buyer, c.buyer ? 1 : -1, "", "HU"));
        TMemTable &t = *card.Tbl;
        // A complete address goes in first so that the case's own values decide the result. The
        // loop below may blank these fields again, as the cases with an empty postcode or street
        // do.
        t.FieldByName("szla_irsz")->SetValue("6720");
        t.FieldByName("szla_varos")->SetValue("Szeged");
        t.FieldByName("szla_cim")->SetValue("Tisza");
        for (auto it = c.values.begin(); it != c.values.end(); ++it)
            t.FieldByName(it.key())->SetValue(it.value());
        // The values were written to the table directly, so the controls are filled from it before
        // the card is confirmed.
        card.LoadControls();
        card.show();
        // The count taken here proves that a box belongs to this case; the last text alone could
        // be left over from an earlier one.
        const int before = boxes.shown.size();
        const bool ok = card.Confirm();
        card.hide();
        const QString name = c.values.value("ugyfel_nev").toString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ok) << name.toStdString() << " " << (boxes.shown.size() > before ? boxes.texts().last().toStdString() : "");
            EXPECT_EQ(SelectStr(QString("SELECT vevo FROM ugyfel WHERE ugyfel=%1;").arg(card.SavedKey)),
                      c.buyer ? "I" : "N");
            ++saved;
        } else {
            EXPECT_FALSE(ok);
            ASSERT_GT(boxes.shown.size(), before);
            EXPECT_EQ(boxes.texts().last(), c.message) << name.toStdString();
        }
    }
    // Six cases have an empty message, and each of them must have reached the save branch.
    EXPECT_EQ(saved, 6);
    // Each new customer got its own code from the server.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) - COUNT(DISTINCT ugyfelkod) FROM ugyfel;"), 0);
}

// Takes one caller's list through three calls of EditCustomer: a new customer, a cancelled one and
// an edit. The two handlers for the first call are registered together and are used in turn, quick
// dialog first.
TEST_F(Customers, SimilarNameAsksAndNewCustomerComesThroughTheQuickDialog)
{
    TQuery list;
    list.SQL = QStringList{"SELECT * FROM vw_ugyfel", "WHERE (vevo='I')", "ORDER BY ugyfel_nev;"};
    list.Open();
    // Kind 2 (private person) in the quick dialog, then the card.
    onModal([](QDialog *d) {
        auto *q = qobject_cast<Tfrm_UjUgyfel *>(d);
        ASSERT_TRUE(q);
        q->rbMagan->setChecked(true);
        q->bOK->click();
    });
    onModal([this](QDialog *d) {
        auto *card = qobject_cast<Tfrm_TorzsUgyfel *>(d);
        ASSERT_TRUE(card);
        // The kind chosen in the quick dialog has to arrive on the card, as the private mark and
        // as cash payment.
        EXPECT_EQ(card->Tbl->FieldByName("maganszemely")->AsString(), "I");
        EXPECT_EQ(card->lFiztip->text(), "Készpénz");
        setText(card, "ugyfel_nev", "Kovács Béla");
        setText(card, "szla_irsz", "1051");
        // Setting text from code does not move the focus, so the field is left by hand before the
        // town is read. Postcode 1051 gives Budapest and district 05.
        leave(card->Control("szla_irsz"));
        EXPECT_EQ(card->Tbl->FieldByName("szla_varos")->AsString(), "Budapest") << "postcode list";
        EXPECT_EQ(card->Tbl->FieldByName("szla_kerulet")->AsString(), "05");
        setText(card, "szla_cim", "Nádor");
        // Answering No must keep the card open with its data, so that the second click can answer
        // Yes and save.
        boxes.answer(QMessageBox::No);
        card->OkButtons.front()->click();
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(boxes.texts().last(), "Hasonló név már létezik: \"Kovács és Társa Bt. : \"\r\nFolytatod?");
        boxes.answer(QMessageBox::Yes);
        card->OkButtons.front()->click();
    });
    // The list was opened before the customer existed, so finding the new name in it shows that
    // the call refreshed the list as well as positioned it.
    ASSERT_TRUE(EditCustomer(-1, &list, true, true));
    EXPECT_EQ(list.FieldByName("ugyfel_nev")->AsString(), "Kovács Béla") << "caller positioned on the new row";
    EXPECT_EQ(list.FieldByName("maganszemely")->AsString(), "I");

    // Cancelling the quick dialog opens no card.
    onModal([](QDialog *d) { qobject_cast<Tfrm_UjUgyfel *>(d)->bMegsem->click(); });
    EXPECT_FALSE(EditCustomer(-1, &list, true, true));

    // Editing writes every column back, the unshown ones unchanged.
    ExecSql("UPDATE ugyfel SET figyszoveg = 'Figyelem', pont = 12.5 WHERE ugyfel = 2;");
    // Ctrl+Enter in a field accepts the card, with no click on an OK button.
    onModal([](QDialog *d) {
        auto *card = qobject_cast<Tfrm_TorzsUgyfel *>(d);
        setText(card, "telefon", "+36 62 555 0000");
        QTest::keyClick(card->Control("telefon"), Qt::Key_Return, Qt::ControlModifier);
    });
    ASSERT_TRUE(EditCustomer(2, &list, false, true));
    // Reads the row from the database instead of the card, so a column lost on writing back would
    // show. The two columns set by the UPDATE above must return as they were.
    const QSqlRecord r = SelectRecord("SELECT telefon, figyszoveg, pont, ugyfel_nev FROM ugyfel WHERE ugyfel = 2;");
    EXPECT_EQ(r.value("telefon").toString(), "+36 62 555 0000");
    EXPECT_EQ(r.value("figyszoveg").toString(), "Figyelem");
    EXPECT_DOUBLE_EQ(r.value("pont").toDouble(), 12.5);
    EXPECT_EQ(r.value("ugyfel_nev").toString(), "Nagy Éva");
}

TEST_F(Customers, ProductFeeTakeoverCodesArePickedNotEdited)
{
    Tfrm_TorzsUgyfel card;
    ASSERT_TRUE(card.OpenCustomer(1, false, true, -1, "", ""));
    // The table is dumped as an insert script before and after the choice; equal scripts mean that
    // picking changed no row.
    const QString snapshot = TableInsertScript(MainConnection(), "termdijatvallal");
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        ASSERT_TRUE(l);
        for (QAction *a : {l->aUj, l->aSzerkeszt, l->aTorol})
            EXPECT_FALSE(a->isVisible() || a->isEnabled()) << a->objectName().toStdString();
        // Accepting takes the current row, so the list has to stand on code 2 first.
        ASSERT_TRUE(l->Qry->Locate("termdijatvallal", "2"));
        l->ElfogadClick();
    });
    card.findChild<QPushButton *>("bTermdijatvallal")->click();
    EXPECT_EQ(card.Tbl->FieldByName("termdijatvallal")->AsString(), "2");
    EXPECT_EQ(card.lTermdijatvallal->text(), "A termékdíjat az eladó fizeti");
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(TableInsertScript(MainConnection(), "termdijatvallal"), snapshot);
}

TEST_F(Customers, TaxpayerAnswerIsStoredAsText)
{
    // Replaces the taxpayer query with a fixed answer; returning true reports success. The texts
    // contain place markers such as %1 and %10, a quote, a backslash and an SQL comment sign. They
    // would come out changed, or break the statement, if they were pasted into SQL or passed
    // through a further round of arg().
    NavQueryTaxpayerHook = [](const QString &, TAdoszam &d, QString &) {
        d.orszag = "HU";
        d.irsz = "1234";
        d.varos = "%1'; --";
        d.cim = "Fő %2 \\ \"x\"";
        d.kozterulet = "utca";
        d.hazszam = "%9";
        d.ajto = "%10";
        return true;
    };
    Tfrm_UgyfelValaszt f;
    f.OpenList(1);
    // The tax number action works on the current customer, so the position is checked before it is
    // triggered.
    ASSERT_EQ(f.CurrentKey(), 1);
    f.aAdoszam->trigger();
    EXPECT_EQ(boxes.texts().last(), "Adószám rendben.");
    const QSqlRecord r =
        SelectRecord("SELECT szla_varos, szla_cim, szla_hazszam, szla_ajto, adoszamellenorizve FROM ugyfel "
                     "WHERE ugyfel = 1;");
    EXPECT_EQ(r.value("szla_varos").toString(), "%1'; --");
    EXPECT_EQ(r.value("szla_cim").toString(), "Fő %2 \\ \"x\"");
    EXPECT_EQ(r.value("szla_hazszam").toString(), "%9");
    EXPECT_EQ(r.value("szla_ajto").toString(), "%10");
    // The time of the check is recorded along with the address, while the customer's own name must
    // stay as it was.
    EXPECT_FALSE(r.value("adoszamellenorizve").isNull());
    EXPECT_EQ(SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 1;"), "Kovács és Társa Bt.");
}

TEST_F(Customers, QuickDialogChecks)
{
    // An empty message means that the input is accepted. Kind 0 has a tax number, kind 1 has none
    // and kind 2 is a private person, for whom the "12" in the tax field is not checked. A
    // Hungarian number with country AT gets the same message as a missing number with HU.
    struct Case {
        int kind;
        QString tax, country, message;
    } cases[] = {{1, "", "HU", "Magyar országkód mellett adószám megadása kötelező."},
                 {0, "12345678-2-41", "AT", "Magyar országkód mellett adószám megadása kötelező."},
                 {1, "", "XX", "Érvénytelen országkód."},
                 {0, "1234567", "HU", "Érvénytelen adószám."},
                 {0, "1234--", "HU", "Érvénytelen adószám."},
                 {2, "12", "HU", ""},
                 {1, "", "AT", ""},
                 {0, "12345678-2-41", "HU", ""}};
    for (const Case &c : cases) {
        Tfrm_UjUgyfel f;
        f.eAdoszam->setText(c.tax);
        f.eOrszag->setText(c.country);
        // The kind is set after the texts, so it is the one in force when CheckOk runs.
        f.SetKind(c.kind);
        const int before = boxes.shown.size();
        EXPECT_EQ(f.CheckOk(), c.message.isEmpty()) << c.kind << " " << c.country.toStdString();
        if (!c.message.isEmpty()) {
            // Index before is the first box raised by this check. If there was none, value() gives
            // an empty string and the comparison fails without reading past the end.
            EXPECT_EQ(boxes.texts().value(before), c.message);
        }
    }
    // Starts from a foreign customer without a tax number and types a single digit. That must
    // switch both the country and the kind, so the user need not set them first.
    Tfrm_UjUgyfel f;
    f.show();
    f.eOrszag->setText("AT");
    f.SetKind(1);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f.eAdoszam, &in);
    QTest::keyClicks(f.eAdoszam, "1");
    EXPECT_EQ(f.eOrszag->text(), "HU") << "a digit of a tax number means Hungary";
    EXPECT_EQ(f.Kind(), 0) << "entering the tax number";
}

TEST_F(Customers, PickerFiltersLiterallyAndKeepsTheKind)
{
    // The text is matched literally and without regard to case: "o'r" finds O'Reilly, and "100%"
    // leaves out '100 Ablak Kft.'. As a wildcard, "_" would match each name that has a character
    // in it. "szállító" finds nothing because that customer is a supplier.
    struct Case {
        QString text;
        QStringList found;
    } cases[] = {{"o'r", {"O'Reilly Kft."}}, {"100%", {"100% Bio Bt."}}, {"_", {"Minta_Bolt"}},
                 {"szállító", {}}, {"", {}}};
    for (const Case &c : cases) {
        onModal([&c](QDialog *d) {
            auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
            ASSERT_TRUE(f);
            f->aK2->trigger();
            // QLineEdit signals a change only when the text differs. Without the "x", the empty
            // case would set empty over empty and the filter would not run.
            f->Edit1->setText("x");
            f->Edit1->setText(c.text);
            const QStringList got = names(*f->Qry);
            // A supplier never comes in through the name columns.
            if (c.text.isEmpty())
                EXPECT_EQ(got.size(), SelectInt("SELECT COUNT(*) FROM ugyfel WHERE vevo='I' AND torolve='N';"));
            else
                EXPECT_EQ(got, c.found) << c.text.toStdString();
            f->aBezar->trigger();
        });
        // Starts with a non-empty name to show that cancelling clears it instead of leaving the
        // caller's old value.
        QString name = "előző";
        EXPECT_EQ(PickCustomer(-1, true, name), -1);
        EXPECT_EQ(name, "") << "cancel gives an empty name";
    }

    // Search mode positions; Enter chooses; the record is filled.
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
        // In this mode typing moves to a matching row, here "Nagy Éva" with key 2, and Enter in
        // the edit accepts it.
        f->aK1->trigger();
        QTest::keyClicks(f->Edit1, "nagy");
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    });
    TUgyfel rec;
    EXPECT_EQ(PickCustomerRecord(-1, true, rec), 2);
    EXPECT_EQ(rec.ugyfel_nev, "Nagy Éva");
    EXPECT_EQ(rec.maganszemely, "I");
    EXPECT_EQ(rec.vat, "HUF");

    // Suppliers list only suppliers; consignees only consignees.
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
        EXPECT_TRUE(names(*f->Qry).contains("Kovács Szállító Kft."));
        EXPECT_FALSE(names(*f->Qry).contains("Nagy Éva"));
        f->reject();
    });
    QString n;
    PickCustomer(-1, false, n);
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
        EXPECT_EQ(names(*f->Qry), QStringList{"Bizományos Bolt Kft."});
        f->aK2->trigger();
        f->Edit1->setText("kft");
        // Many buyers have "Kft." in their names, yet one row remains: the typed filter narrows
        // the consignee list and does not replace its condition.
        EXPECT_EQ(names(*f->Qry), QStringList{"Bizományos Bolt Kft."});
        f->ElfogadClick();
    });
    EXPECT_EQ(PickConsignee(-1, n), 5);
    EXPECT_EQ(n, "Bizományos Bolt Kft.");
}

// Adds a customer from inside a filtered picker. "Zöld Péter" does not match "o'r" but must still
// be returned, because the filter alone hides him. "Piros Pál" is no consignee, so the consignee
// picker must stay open and not return him.
TEST_F(Customers, NewCustomerFromThePickerIsReturnedEvenWhenTheFilterHidesIt)
{
    struct Case {
        const char *name;
        bool consignees;
        bool returned; // a consignee picker offers consignees only
    } const cases[] = {{"Zöld Péter", false, true}, {"Piros Pál", true, false}};
    for (const Case &c : cases) {
        bool stayedOpen = false;
        onModal([&](QDialog *d) {
            auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
            ASSERT_TRUE(f);
            f->aK2->trigger();
            f->Edit1->setText(c.consignees ? "bolt" : "o'r");
            // One row proves that the filter is in force before the new customer is added;
            // otherwise the case would test nothing.
            ASSERT_EQ(f->Qry->RecordCount(), 1);
            // These handlers are registered from within the picker's own handler, because the
            // quick dialog and the card open one after the other during the trigger below.
            onModal([](QDialog *q) {
                qobject_cast<Tfrm_UjUgyfel *>(q)->rbMagan->setChecked(true);
                qobject_cast<Tfrm_UjUgyfel *>(q)->bOK->click();
            });
            onModal([&c](QDialog *q) {
                auto *card = qobject_cast<Tfrm_TorzsUgyfel *>(q);
                ASSERT_TRUE(card);
                setText(card, "ugyfel_nev", c.name);
                setText(card, "szla_irsz", "6720");
                setText(card, "szla_varos", "Szeged");
                setText(card, "szla_cim", "Fő");
                card->OkButtons.front()->click();
            });
            f->aUj->trigger();
            // Read as soon as the action returns, since onModal rejects a picker that is still
            // open once this handler ends.
            stayedOpen = f->isVisible();
        });
        QString name;
        const int key = c.consignees ? PickConsignee(-1, name) : PickCustomer(-1, true, name);
        // The customer is saved in both cases; what differs is whether the picker hands back the
        // key.
        const int saved = SelectInt(QString("SELECT ugyfel FROM ugyfel WHERE ugyfel_nev = '%1';").arg(c.name));
        ASSERT_GT(saved, 0) << c.name << " " << boxes.texts().join("|").toStdString();
        EXPECT_EQ(stayedOpen, !c.returned) << c.name;
        if (c.returned) {
            EXPECT_EQ(key, saved);
            EXPECT_EQ(name, c.name);
        } else {
            EXPECT_EQ(key, -1);
        }
    }
}

// Choosing customer 1 must repair the payment type of the whole table. Customers 6 and 4, with
// null and zero, are not chosen, yet the final count includes them.
TEST_F(Customers, ChoosingGivesMissingPaymentTypesTheDefault)
{
    ExecSql("UPDATE ugyfel SET fiztip = NULL WHERE ugyfel IN (1, 6); UPDATE ugyfel SET fiztip = 0 WHERE ugyfel = 4;");
    onModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
        ASSERT_TRUE(f->Qry->Locate("ugyfel", 1));
        f->ElfogadClick();
    });
    // The outputs start with values that differ from the expected ones, so "HUF", 1 and 0 must
    // have been written by the call.
    QString name, vat = "x";
    int arkat = 0;
    double kedv = -1;
    EXPECT_EQ(PickCustomerPricing(1, true, name, vat, arkat, kedv), 1);
    EXPECT_EQ(vat, "HUF");
    EXPECT_EQ(arkat, 1);
    EXPECT_EQ(kedv, 0);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel WHERE fiztip IS NULL OR fiztip = 0;"), 0);
}

// A read-only user may open the list and the card but change nothing. Each action must raise
// exactly one box, the refusal, so no confirmation question may come before it.
TEST_F(Customers, ReadOnlyUserIsRefused)
{
    Beall.UserRights.ReadOnly = true;
    Tfrm_UgyfelValaszt f;
    f.OpenList(1);
    for (QAction *a : {f.aUj, f.aSzerkeszt, f.aTorol, f.aMaganszemely, f.aAdoszam}) {
        const int before = boxes.shown.size();
        a->trigger();
        ASSERT_EQ(boxes.shown.size(), before + 1) << a->objectName().toStdString();
        EXPECT_EQ(boxes.texts().last(), "Nincs jogosultság a művelethez.");
    }
    // The delete action was among those triggered, so the stored flag is checked as well as the
    // message.
    EXPECT_EQ(SelectStr("SELECT torolve FROM ugyfel WHERE ugyfel = 1;"), "N");

    onModal([](QDialog *d) {
        auto *card = qobject_cast<Tfrm_TorzsUgyfel *>(d);
        for (QPushButton *b : card->OkButtons)
            EXPECT_FALSE(b->isEnabled());
        // The shortcut must obey the same right as the disabled buttons: the card stays open and
        // saves nothing.
        QTest::keyClick(card->Control("telefon"), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(card->isVisible());
        card->reject();
    });
    EXPECT_FALSE(EditCustomer(1, nullptr, false, true));

    // With an empty list the row test comes first.
    Beall.UserRights.ReadOnly = false;
    Tfrm_UgyfelValaszt empty;
    // The condition 1=0 holds for no row. It is set before OpenList, so the list opens empty and
    // there is no current customer to delete.
    empty.Qry->SQL = QStringList{"SELECT * FROM vw_ugyfel", "WHERE (1=0)", "ORDER BY ugyfel_nev;"};
    empty.OpenList(-1);
    empty.aTorol->trigger();
    EXPECT_EQ(boxes.texts().last(), "Nincs sor kiválasztva.");
}

// Deleting sets torolve to 'I' and keeps the row: the table still returns the flag, while the list
// no longer finds the key.
TEST_F(Customers, SoftDeleteAndPrivateMark)
{
    // A customer in the middle of the list, so that only locating its key makes it current.
    const int key = SelectInt("SELECT ugyfel FROM ugyfel WHERE ugyfelkod = 103;");
    Tfrm_UgyfelValaszt f;
    f.OpenList(-1);
    // If the list opened on this customer anyway, the next check could not show that OpenList
    // locates the key.
    ASSERT_NE(f.CurrentKey(), key) << "not the first row";
    f.OpenList(key);
    ASSERT_EQ(f.CurrentKey(), key);
    ASSERT_EQ(f.Qry->FieldByName("ugyfel_nev")->AsString(), "Minta_Bolt");
    ASSERT_EQ(SelectStr(QString("SELECT maganszemely FROM ugyfel WHERE ugyfel=%1;").arg(key)), "N");
    f.aMaganszemely->trigger();
    EXPECT_EQ(SelectStr(QString("SELECT maganszemely FROM ugyfel WHERE ugyfel=%1;").arg(key)), "I");
    // The delete action asks for confirmation while it runs, so the answer is put in place first.
    boxes.answer(QMessageBox::Yes);
    f.aTorol->trigger();
    EXPECT_EQ(SelectStr(QString("SELECT torolve FROM ugyfel WHERE ugyfel=%1;").arg(key)), "I");
    EXPECT_FALSE(f.Qry->Locate("ugyfel", key)) << "the view leaves deleted customers out";
}
