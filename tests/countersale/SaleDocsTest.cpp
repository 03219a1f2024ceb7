/*
 * Checks the till's sale routines against a database and a fake tax service: the day's exchange
 * rate, payment types, new customers and suppliers, booking, invoicing and error texts. SetUp
 * resets the settings and installs the routines behind hooks. Where a routine asks the cashier
 * something, the answer is queued before the call. Stored results are then read back with SQL, so
 * the checks do not rest on return values alone.
 */
#include "Dialogs.h"
#include "NavFolders.h"
#include "FakeNavSuite.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "countersale/Nyomtato.h"
#include "countersale/SaleDocs.h"
#include "countersale/SaleSettings.h"
#include "interfaces/Nuvec.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include "common/uEditEx.h"
#include "platform/AppError.h"
#include <QDir>
#include <QStandardPaths>

using namespace Sorbel;

namespace {
const TFakeNavAccount &Demo = FakeNavDemoAccount;
}

class SaleDocs : public WithFakeNavSuite<SaleDocs> {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so the base one has to be called by hand.
        WithFakeNavSuite<SaleDocs>::SetUp();
        const QString work = UseTempNavFolders(dir, "nav");
        NavHost = TNavHost();
        InstallNavTaxpayerQuery();
        SaleSettings = TSaleSettings();
        InstallSaleDocRoutines();
    }
    void TearDown() override
    {
        // The hooks are shared by the whole program; cleared here, they cannot carry over into a
        // later test.
        NavQueryTaxpayerHook = nullptr;
        SaleDocHooks = TSaleDocHooks();
    }
    // A new row of the customer card's kind.
    void newCardRow(TMemTable &t)
    {
        TQuery q;
        // The query is there for its columns and not for rows: CopyStructure hands them to the
        // memory table. Append then leaves a new row open for the routine under test to fill.
        q.SetSql("SELECT * FROM ugyfel WHERE ugyfel = -1;");
        q.Open();
        t.CopyStructure(q);
        t.CreateTable();
        t.Append();
    }
    QString v(TMemTable &t, const char *f) { return t.FieldByName(f)->AsString(); }
    QTemporaryDir dir;
};

TEST_F(SaleDocs, TodayRate)
{
    MessageBoxScript boxes;
    // With no rate stored for today a foreign currency has to be asked for. The program's own
    // currency gives 1 without a question, so no dialog is queued for it.
    db->exec("DELETE FROM vat_napi WHERE datum = CURDATE();");
    EXPECT_EQ(GetTodayRate(Beall.ProgramSettings.vat), 1);
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->windowTitle().startsWith("Árfolyam megadás: EUR"));
        f->reject();
    });
    // Cancel gives 0 and stores nothing, so the next call asks again.
    EXPECT_EQ(GetTodayRate("EUR"), 0);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vat_napi WHERE datum = CURDATE();"), 0);
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_NE(f, nullptr);
        // The rate is typed with a decimal comma and comes back as 401.5.
        f->eErtek->setText("401,5");
        f->Elfogad();
    });
    EXPECT_EQ(GetTodayRate("EUR"), 401.5);
    EXPECT_EQ(GetTodayRate("EUR"), 401.5) << "stored: no second question";
    EXPECT_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE datum = CURDATE() AND vat = 'EUR';", 0), 401.5);
}

TEST_F(SaleDocs, TodayRateOfZeroStaysInThePromptAndAStoredZeroIsReplaced)
{
    MessageBoxScript boxes;
    // A row of rate 0, as an older till left it when the cashier pressed Enter on the 0 offered.
    db->exec("DELETE FROM vat_napi WHERE datum = CURDATE() AND vat = 'EUR';"
             "INSERT INTO vat_napi (vat, datum, szorzo) VALUES ('EUR', CURDATE(), 0);");
    // Four answers in turn: 0, an empty text and 1-2 are each refused with a message, and 398,25
    // is accepted. That makes the three messages counted below.
    for (const char *typed : {"0", "", "1-2", "398,25"})
        OnModal([typed](QDialog *d) {
            auto *f = qobject_cast<Tfrm_Inp *>(d);
            ASSERT_NE(f, nullptr);
            // For 0 nothing is typed, so the check below sees the text the prompt itself starts
            // with.
            if (QString(typed) != "0")
                f->eErtek->setText(typed);
            EXPECT_EQ(f->eErtek->text(), QString(typed)) << "the prompt starts at 0 and keeps what was typed";
            f->Elfogad();
        });
    EXPECT_EQ(GetTodayRate("EUR"), 398.25);
    EXPECT_EQ(boxes.shown.size(), 3) << boxes.texts().join(" | ").toStdString();
    for (const QString &t : boxes.texts())
        EXPECT_TRUE(t.startsWith("Az árfolyam") || t == "Add meg az árfolyamot!") << t.toStdString();
    // The row inserted with rate 0 now holds the accepted rate.
    EXPECT_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE datum = CURDATE() AND vat = 'EUR';", 0), 398.25);
    EXPECT_EQ(GetTodayRate("EUR"), 398.25) << "stored: no second question";
}

TEST_F(SaleDocs, CustomerAndPaymentType)
{
    Sorbel::TFizTip f;
    // Filled beforehand, so that the checks after the unknown number 999 can show that the record
    // was left as it was.
    f.fiztip = 7;
    f.fiztip_nev = "régi";
    EXPECT_EQ(Sorbel::LoadPaymentType(999, f), "");
    EXPECT_EQ(f.fiztip, 7);
    EXPECT_EQ(f.fiztip_nev, "régi");
    EXPECT_EQ(Sorbel::LoadPaymentType(1, f), "Készpénz");
    EXPECT_EQ(f.fizetve, "I");
    EXPECT_EQ(f.vanpenztarbiz, "I");

    TUgyfel u;
    EXPECT_EQ(Sorbel::LoadCustomerData(999999, u), "");
    EXPECT_EQ(u.vat, "");
    EXPECT_EQ(u.arkat, 0);
    // The expected name is read from the table, so the test does not depend on the wording of the
    // demo data.
    const QString name = SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 41;");
    EXPECT_EQ(Sorbel::LoadCustomerData(41, u), name);
    EXPECT_EQ(u.ugyfel, 41);
    // A customer without a payment type counts as 0.
    EXPECT_EQ(u.fiztip, SelectInt("SELECT COALESCE(fiztip, 0) FROM ugyfel WHERE ugyfel = 41;"));
}

TEST_F(SaleDocs, NewCustomerKinds)
{
    MessageBoxScript boxes;
    Beall.ProgramSettings.alaporszag = "HU";
    Beall.ProgramSettings.def_maganszemely = "I";
    const struct {
        int kind;
        const char *country, *private_, *orszag;
    } cases[] = {{-1, "", "I", "HU"}, {1, "AT", "N", "AT"}, {2, "", "I", "HU"}};
    for (const auto &c : cases) {
        TMemTable t;
        newCardRow(t);
        ASSERT_TRUE(Sorbel::InitNewCustomer(t, c.kind, "", c.country)) << c.kind;
        EXPECT_EQ(v(t, "maganszemely"), c.private_) << c.kind;
        EXPECT_EQ(v(t, "orszag"), c.orszag) << c.kind;
        EXPECT_EQ(v(t, "vevo"), "I");
        EXPECT_EQ(v(t, "webpwd"), "") << "no built-in password";
        EXPECT_EQ(v(t, "adoszam"), "");
    }
    // This has to stand before the call with kind 0 below, which does send a request.
    EXPECT_TRUE(fake->lastRequest("queryTaxpayer").isEmpty()) << "only kind 0 asks";

    // Through the customer card's entry, against the fake service.
    SaleSettings.WebJelszo = "titok";
    TMemTable t;
    newCardRow(t);
    ASSERT_TRUE(::InitNewCustomer(t, 0, "24681357-2-41", ""));
    EXPECT_EQ(v(t, "maganszemely"), "N");
    EXPECT_FALSE(v(t, "ugyfel_nev").isEmpty());
    // The password from the settings reaches the card only as its MD5 digest. In the cases above
    // WebJelszo was at its default and the field stayed empty.
    EXPECT_EQ(v(t, "webpwd"), Md5Hex("titok"));
    // The one address in the answer goes into both groups of fields. The joined name lives until
    // the end of the whole expression, so constData stays valid during the call to v.
    for (const char *pre : {"szla_", "cim_"}) {
        EXPECT_EQ(v(t, (QByteArray(pre) + "irsz").constData()), "1117");
        EXPECT_EQ(v(t, (QByteArray(pre) + "hazszam").constData()), "12");
    }
    TMemTable bad;
    newCardRow(bad);
    // A tax number the service does not accept gives false and a message, so a caller has to check
    // the result before using the row.
    EXPECT_FALSE(::InitNewCustomer(bad, 0, "11223344-2-41", ""));
    EXPECT_EQ(boxes.shown.last().text, "Hibás adószám, vagy hiba a lekérdezés közben.");
    EXPECT_FALSE(::CustomerWantsDocStore(41));
}

TEST_F(SaleDocs, CodesComeFromServerCounters)
{
    // Raises the highest code in use, so the new codes have to come out above 5000.
    db->exec("UPDATE ugyfel SET ugyfelkod = 5000 WHERE ugyfel = 41;");
    TMemTable a, b, s1, s2;
    for (TMemTable *t : {&a, &b, &s1, &s2})
        newCardRow(*t);
    Sorbel::InitNewCustomer(a, 2, "", "");
    Sorbel::InitNewCustomer(b, 2, "", "");
    // Only the lower bound is checked, because the counter may already have moved further on.
    EXPECT_GT(a.FieldByName("ugyfelkod")->AsInteger(), 5000);
    EXPECT_EQ(b.FieldByName("ugyfelkod")->AsInteger(), a.FieldByName("ugyfelkod")->AsInteger() + 1)
        << "two new customers never share a code, even before either is saved";
    ::InitNewSupplier(s1);
    ::InitNewSupplier(s2);
    // Neither supplier has been saved, so this is still the highest code from before the two
    // calls.
    const int suppliers = SelectInt("SELECT COALESCE(MAX(ugyfelkod), 0) FROM vw_szallito;");
    EXPECT_GT(s1.FieldByName("ugyfelkod")->AsInteger(), suppliers);
    EXPECT_EQ(s2.FieldByName("ugyfelkod")->AsInteger(), s1.FieldByName("ugyfelkod")->AsInteger() + 1);
    EXPECT_EQ(v(s1, "vevo"), "N");
    EXPECT_EQ(v(s1, "partner"), "N");
}

TEST_F(SaleDocs, BookInvoiceAndReceiptOfASale)
{
    db->exec("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, felhasznalo, vat, vatszorzo, afas, "
             "fiztip) VALUES (945, 'S', 945, 41, CURDATE(), 'N', 'rendszergazda', 'HUF', 1, 'I', 1);");
    db->exec("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, "
             "afakulcs) VALUES (945, 1, 'A004', 'Őrölt kávé 250 g', 1, 1, 590, 590, 400, 5);");
    EXPECT_TRUE(BookSaleDocument("S", 945));
    EXPECT_EQ(SelectStr("SELECT konyvelve FROM mozgas WHERE mozgas = 945;"), "I");
    // The sale is booked first and invoiced second; the number returned is the key of the new szla
    // row.
    const int invoice = MakeInvoiceFromSale(945);
    EXPECT_GT(invoice, 0);
    EXPECT_EQ(SelectInt(QString("SELECT COUNT(*) FROM szla WHERE szla = %1;").arg(invoice)), 1);

    TQuery q;
    // Sale 940 pays 1230 after a rounding of -2, so its total is 1232. Sale 941 must not show that
    // pair of lines.
    const struct {
        int sale;
        bool rounding;
    } cases[] = {{940, true}, {941, false}};
    for (const auto &c : cases) {
        const QString text = BuildReceiptLines(LoadReceiptData(q, c.sale)).join('\n');
        // The number is padded to seven digits: 940 becomes S0000940.
        EXPECT_TRUE(text.contains(QString("No   : S%1").arg(c.sale, 7, 10, QChar('0')))) << text.toStdString();
        // Blanks and amount fill 28 places, 24 + 4 and 22 + 6, and the line break between them
        // requires the two lines to follow each other.
        EXPECT_EQ(text.contains("Kerekítés:" + QString(24, ' ') + "-2.-\nFizetendő:" + QString(22, ' ') + "1230.-"),
                  c.rounding)
            << text.toStdString();
    }
}

TEST_F(SaleDocs, ServerErrorsReachTheCashierInHungarian)
{
    QString duplicate;
    try {
        // Both rows have the same currency and date, so they clash within the one statement,
        // whatever rates are already stored.
        ExecSql("INSERT INTO vat_napi (vat, datum, szorzo) VALUES ('HUF', CURDATE(), 1), ('HUF', CURDATE(), 1);");
        ADD_FAILURE() << "the second row was stored";
    } catch (const std::exception &e) {
        duplicate = TillErrorText(e);
    }
    EXPECT_EQ(duplicate, "Ez az adat már szerepel az adatbázisban, másodszor nem tárolható. (1062)");
    // The code picks the sentence, and the server's English message is dropped; an unknown code
    // such as 9999 gets a general one. The code follows in brackets so that the cause can still be
    // looked up. 1644 is what MySQL reports for SIGNAL, and its text passes unchanged without a
    // number.
    const struct {
        QString message;
        int code;
        QString shown;
    } cases[] = {
        {"Cannot add or update a child row: a foreign key constraint fails", 1452,
         "A megadott kapcsolódó adat (ügyfél, cikk, fizetési mód...) nem létezik. (1452)"},
        {"Lost connection to server during query", 2013,
         "Megszakadt a kapcsolat az adatbázissal, a művelet nem fejeződött be. (2013)"},
        {"Something new", 9999, "Az adatbázis hibát jelzett, a művelet nem sikerült. (9999)"},
        // the database's own refusals are worded for the cashier already
        {"A szállítólevél már számlázva lett.", 1644, "A szállítólevél már számlázva lett."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TillErrorText(EDatabaseError(c.message, "SELECT 1", c.code)), c.shown) << c.code;
    EXPECT_EQ(TillErrorText(EAppError("Nincs elég készlet.")), "Nincs elég készlet.");
}
