/*
 * Checks the taxpayer query from the typed tax number to the customer record.
 * NavQueryTaxpayerOnline reduces the number to its eight digits, asks the fake server and fills a
 * TAdoszam with a shortened name and an address. The first tests call it directly; later ones go
 * through the customer card and the customer picker, which use the same answer in different ways.
 * Message boxes are captured by a script object, and the exchange log is read from szla_nuvec.
 */
#include "interfaces/Nuvec.h"

#include "Dialogs.h"
#include "NavFolders.h"
#include "FakeNavSuite.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "masterdata/TorzsUgyfel.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/MemTable.h"
#include "stockdocs/Kozos.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QSqlRecord>
#include <QStandardPaths>

// Prints a QString as text in googletest's failure messages; being in the global namespace, beside
// QString, is what lets googletest find it.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const TFakeNavAccount &Demo = FakeNavDemoAccount;
const QString ErrorText = QString::fromUtf8("Hibás adószám, vagy hiba a lekérdezés közben.\r\n");

// Puts the record into a list in a fixed order, so one comparison covers the whole answer. The
// expected lists below follow this order, and a new field has to be added to them as well.
QStringList Fields(const TAdoszam &d)
{
    return {d.nev, d.orszag, d.irsz, d.varos, d.cim, d.kozterulet, d.hazszam, d.epulet, d.lepcsohaz, d.szint, d.ajto};
}
} // namespace

// Fixture for the taxpayer tests. It resets the program-wide query settings before each test and
// holds the script that records the message boxes a test causes.
class NuvecTaxpayer : public WithFakeNavSuite<NuvecTaxpayer> {
protected:
    void SetUp() override
    {
        WithFakeNavSuite<NuvecTaxpayer>::SetUp();
        const QString work = UseTempNavFolders(dir, "nav work");
        // Host settings and the waiting time are globals that other tests change, so they start
        // from known values here. 70 * 333 is 23310 milliseconds.
        NavHost = TNavHost();
        NavAnswerWaitMs = 70 * 333;
        fake->setMode(TFakeNav::Answer);
        InstallNavTaxpayerQuery();
    }
    void TearDown() override
    {
        // The hook is global too; clearing it keeps this fixture's query out of tests that run
        // later in the same process.
        NavQueryTaxpayerHook = nullptr;
        EXPECT_EQ(fake->problems(), QStringList());
    }
    // Taxpayer queries belong to no invoice, so they are logged with szla = -1, and with tipus 0.
    int LogRows() { return SelectInt("SELECT COUNT(*) FROM szla_nuvec WHERE szla = -1 AND tipus = 0;"); }
    QString Asked() { return QString::fromUtf8(fake->lastRequest("queryTaxpayer")); }

    MessageBoxScript boxes;
};

// A number is accepted when eleven digits remain after spaces, hyphens and the HU prefix are
// ignored. "24681357" has only eight and "24681357-2-4" ten, so both are turned down with a
// message box and no request is sent.
TEST_F(NuvecTaxpayer, FormatOfTheNumber)
{
    const struct {
        const char *typed;
        bool asked;
    } cases[] = {
        {"24681357-2-41", true}, {"24681357241", true}, {"2468 1357-2-41", true}, {"HU 24681357-2-41", true},
        {"24681357", false},     {"24681357-2-4", false}, {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.shown.clear();
        const int before = fake->requests();
        TAdoszam d;
        // Starts with a leftover text so the test can see that it is emptied, also when the number
        // is refused before any request.
        QString message = "x";
        const bool ok = NavQueryTaxpayerOnline(QString::fromUtf8(c.typed), d, message);
        EXPECT_EQ(ok, c.asked);
        EXPECT_EQ(message, "");
        EXPECT_EQ(fake->requests(), before + (c.asked ? 1 : 0));
        if (c.asked) {
            // The eight digits, never the first eight characters as typed.
            EXPECT_TRUE(Asked().contains("<taxNumber>24681357</taxNumber>")) << Asked().toStdString();
            EXPECT_TRUE(boxes.shown.isEmpty());
        } else {
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Hibás adószám formátum.")});
        }
    }
}

// Compares the raw, upper-case answer of the service with the record the program makes of it.
// Names and most address parts get a capital at each word, while the kind of street and the
// building become lower case. Long company forms shrink to Kft, Zrt or Bt.
TEST_F(NuvecTaxpayer, AnswerFillsTheRecord)
{
    const TFakeTaxpayerAddress full{"HQ",   "HU",  "1117", "BUDAPEST XI. KERÜLET", "HUNYADI JÁNOS", "ÚT", "12/A",
                                    "B ÉP", "II",  "FSZ",  "3A"};
    const TFakeTaxpayerAddress second{"SITE", "HU", "6720", "SZEGED", "KÁRÁSZ", "UTCA", "5", "", "", "", ""};
    const TFakeTaxpayerAddress bare{"HQ", "HU", "9021", "GYŐR", "BARTÓK BÉLA", "ÚT", "", "", "", "", ""};
    // Longer than the columns on purpose: 80 characters of city are expected back as 50, and 40 of
    // staircase as 15.
    const TFakeTaxpayerAddress wide{"HQ", "HU", "1111", QString(80, 'X'), "A", "UTCA", "1", "", QString(40, 'L'), "", ""};
    const struct {
        const char *name;
        TFakeTaxpayerAddress address;
        QStringList expected;
    } cases[] = {
        {"MINTA ÉS TÁRSA KORLÁTOLT FELELŐSSÉGŰ TÁRSASÁG", full,
         {"Minta És Társa Kft", "HU", "1117", "Budapest Xi. Kerület", "Hunyadi János", "út", "12/A", "b ép", "Ii",
          "Fsz", "3A"}},
        {"ALFA ZÁRTKÖRŰEN MŰKÖDŐ RÉSZVÉNYTÁRSASÁG", bare,
         {"Alfa Zrt", "HU", "9021", "Győr", "Bartók Béla", "út", "", "", "", "", ""}},
        {"BÉTA BETÉTI TÁRSASÁG", bare, {"Béta Bt", "HU", "9021", "Győr", "Bartók Béla", "út", "", "", "", "", ""}},
        {"GAMMA KORLÁTOLT FELELÖSSÉGÜ TÁRSASÁG", bare,
         {"Gamma Kft", "HU", "9021", "Győr", "Bartók Béla", "út", "", "", "", "", ""}},
        {"DELTA SZOLGÁLTATÓ ÉS KERESKEDELMI KFT", bare,
         {"Delta  Kft", "HU", "9021", "Győr", "Bartók Béla", "út", "", "", "", "", ""}},
        {"EPSZILON KERESKEDELMI ÉS SZOLGÁLTATÓ BT", bare,
         {"Epszilon  Bt", "HU", "9021", "Győr", "Bartók Béla", "út", "", "", "", "", ""}},
        {"ZÉTA IPARI SZOLGÁLTATÓ KFT", bare, {"Zéta  Kft", "HU", "9021", "Győr", "Bartók Béla", "út", "", "", "", "", ""}},
        {"KOVÁCS & FIA <ÉPÍTŐ> BT", bare,
         {"Kovács & Fia <építő> Bt", "HU", "9021", "Győr", "Bartók Béla", "út", "", "", "", "", ""}},
        // Longer than the card's columns: cut to them.
        {"", wide,
         {"N" + QString(149, 'n'), "HU", "1111", "X" + QString(49, 'x'), "A", "utca", "1", "", "L" + QString(14, 'l'), "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TFakeTaxpayer t;
        // An empty name in the table stands for 200 letters N, of which the record is expected to
        // keep 150.
        t.name = *c.name ? QString::fromUtf8(c.name) : QString(200, 'N');
        // The second address is there to be ignored: none of the expected records contains any
        // part of it.
        t.addresses = {c.address, second};
        fake->setTaxpayer("13572468", t);
        TAdoszam d;
        QString message;
        ASSERT_TRUE(NavQueryTaxpayerOnline("13572468-2-42", d, message));
        EXPECT_EQ(message, "");
        EXPECT_EQ(Fields(d), c.expected);
        // The answer is what the service would send, prefixes and all.
        const QByteArray answer = fake->lastAnswer("queryTaxpayer");
        EXPECT_TRUE(answer.contains("<ns2:taxpayerValidity>true</ns2:taxpayerValidity>"));
        EXPECT_EQ(TFakeNav::Validate(answer), "");
    }
    // The record takes a customer's and an invoice's columns without a database error.
    TAdoszam d;
    QString message;
    // The fake still holds the taxpayer of the last case, the one with the overlong texts. The
    // record therefore carries the longest values it can, which makes the two updates below a real
    // test of the column widths.
    ASSERT_TRUE(NavQueryTaxpayerOnline("13572468-2-42", d, message));
    ExecSql("UPDATE ugyfel SET ugyfel_nev = " + VarToSqlStr(d.nev) + ", szla_varos = " + VarToSqlStr(d.varos) +
            ", szla_lepcsohaz = " + VarToSqlStr(d.lepcsohaz) + " WHERE ugyfel = 3;");
    ExecSql("UPDATE szla SET ugyfel_nev = " + VarToSqlStr(d.nev) + ", szla_varos = " + VarToSqlStr(d.varos) +
            ", szla_lepcsohaz = " + VarToSqlStr(d.lepcsohaz) + " WHERE szla = 2;");
}

// Shows how the outcomes differ for the caller. An invalid or unknown taxpayer and an HTTP error
// return false with an empty message, while an unreadable or missing answer also sets one.
// Whatever arrives is logged, even a page that is no answer; only silence leaves no row.
TEST_F(NuvecTaxpayer, ResultsOfTheAnswers)
{
    // The name is set before the query and the other ten fields are empty. After a false result
    // the record must still look exactly like this, so a failed query never leaves half-filled
    // data.
    const QStringList sentinel = {"régi", "", "", "", "", "", "", "", "", "", ""};
    const struct {
        const char *what;
        TFakeNav::Mode mode;
        const char *number;
        bool result, logged;
        QString message;
    } cases[] = {
        {"valid", TFakeNav::Answer, "24681357-2-41", true, true, ""},
        {"invalid", TFakeNav::Answer, "11223344-2-41", false, true, ""},
        {"unknown", TFakeNav::Answer, "99887766-2-41", false, true, ""},
        {"error", TFakeNav::HttpError, "24681357-2-41", false, true, ""},
        {"malformed", TFakeNav::HtmlPage, "24681357-2-41", false, true,
         QString::fromUtf8("Hiba: NAV Online szerver nem értelmezhető választ adott (-1)")},
        {"no answer", TFakeNav::NoAnswer, "24681357-2-41", false, false,
         QString::fromUtf8("Hiba: NAV Online szerver nem válaszol (-1)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fake->setMode(c.mode);
        const int logged = LogRows();
        TAdoszam d;
        d.nev = sentinel[0];
        // A leftover text again, to show that the query sets the message itself in each outcome.
        QString message = "x";
        EXPECT_EQ(NavQueryTaxpayerOnline(QString::fromLatin1(c.number), d, message), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(LogRows(), logged + (c.logged ? 1 : 0));
        if (c.result)
            EXPECT_EQ(Fields(d), (QStringList{"Demo Építő & Szerelő Kft", "HU", "1117", "Budapest", "Hunyadi János",
                                               "út", "12", "b", "Ii", "3", "14"}));
        else
            EXPECT_EQ(Fields(d), sentinel);
    }
    EXPECT_EQ(TFakeNav::Validate(fake->lastAnswer("queryTaxpayer")), "");
}

// Presses the check button on the customer card. A confirmed company replaces name and address and
// gets a check date. A VAT group's number shows the same friendly message but changes nothing, and
// an invalid number shows the error and changes nothing either.
TEST_F(NuvecTaxpayer, CustomerCardTakesTheAddress)
{
    const struct {
        int customer;
        QStringList boxes;
        QString city, name;
        bool checked;
    } cases[] = {
        {750, {QString::fromUtf8("Adószám rendben.")}, "Budapest", QString::fromUtf8("Demo Építő & Szerelő Kft"), true},
        // A VAT group's own number is confirmed, nothing is taken.
        {752, {QString::fromUtf8("Adószám rendben.")}, QString::fromUtf8("Győr"), QString::fromUtf8("Délibáb Áfacsoport"), false},
        {751, {ErrorText}, "Miskolc", QString::fromUtf8("Megszűnt Kereskedő Bt."), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.customer);
        boxes.shown.clear();
        Tfrm_TorzsUgyfel card;
        ASSERT_TRUE(card.OpenCustomer(c.customer, false, true, -1, "", ""));
        // Remembered before the click, because the cases that take nothing must still show this
        // same street afterwards.
        const QString street = card.Tbl->FieldByName("szla_cim")->AsString();
        // Clicking a disabled button does nothing in Qt, so without this check a disabled button
        // would only show up as a missing message box.
        ASSERT_TRUE(card.bAdoszam->isEnabled());
        card.bAdoszam->click();
        EXPECT_EQ(boxes.texts(), c.boxes);
        EXPECT_EQ(card.Tbl->FieldByName("szla_varos")->AsString(), c.city);
        EXPECT_EQ(card.Tbl->FieldByName("ugyfel_nev")->AsString(), c.name);
        EXPECT_EQ(card.Tbl->FieldByName("szla_cim")->AsString(),
                  c.checked ? QString::fromUtf8("Hunyadi János") : street);
        EXPECT_EQ(!card.Tbl->FieldByName("adoszamellenorizve")->IsNull(), c.checked);
    }
    // Nothing reaches the database before the card is accepted.
    EXPECT_EQ(SelectStr("SELECT szla_varos FROM ugyfel WHERE ugyfel = 750;"), QString::fromUtf8("Kecskemét"));
}

// Covers the two other places that use the answer. Unlike the card, the picker's action writes
// straight to the customer table. A new customer is queried before its card opens, so the answer
// decides whether the card opens at all.
TEST_F(NuvecTaxpayer, PickerAndNewCustomerUseTheAnswer)
{
    Tfrm_UgyfelValaszt f;
    f.OpenList(750);
    ASSERT_EQ(f.CurrentKey(), 750);
    f.aAdoszam->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Adószám rendben.")});
    const QSqlRecord r = SelectRecord("SELECT ugyfel_nev, szla_irsz, szla_varos, szla_cim, szla_ajto, "
                                      "adoszamellenorizve FROM ugyfel WHERE ugyfel = 750;");
    EXPECT_EQ(r.value("szla_varos").toString(), "Budapest");
    EXPECT_EQ(r.value("szla_cim").toString(), QString::fromUtf8("Hunyadi János"));
    EXPECT_EQ(r.value("szla_ajto").toString(), "14");
    // The check date is compared with the database server's date, not the local clock, which may
    // differ around midnight.
    EXPECT_EQ(r.value("adoszamellenorizve").toDate(), ServerDate().date());
    EXPECT_EQ(r.value("ugyfel_nev").toString(), QString::fromUtf8("Demo Építő & Szerelő Kft"));

    // A number the service rejects keeps the card closed. A silent server does not: the card opens
    // without a name, with a message asking the user to type the data in.
    const struct {
        const char *number;
        TFakeNav::Mode mode;
        bool opens;
        QString box, name;
    } cases[] = {
        {"24681357-2-41", TFakeNav::Answer, true, "", QString::fromUtf8("Demo Építő & Szerelő Kft")},
        {"11223344-2-41", TFakeNav::Answer, false, ErrorText, ""},
        {"24681357-2-41", TFakeNav::NoAnswer, true,
         QString::fromUtf8("NAV Online szerver nem válaszol, adatlekérés sikertelen.\r\nRögzítsd az ügyfél adatait."),
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        fake->setMode(c.mode);
        boxes.shown.clear();
        Tfrm_TorzsUgyfel card;
        // The key -1 asks for a new customer, and the tax number to query is passed along with the
        // country.
        EXPECT_EQ(card.OpenCustomer(-1, true, true, 0, QString::fromLatin1(c.number), "HU"), c.opens);
        EXPECT_EQ(boxes.texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        if (c.opens) {
            EXPECT_EQ(card.Tbl->FieldByName("ugyfel_nev")->AsString(), c.name);
            EXPECT_EQ(card.Tbl->FieldByName("szla_irsz")->AsString(), c.name.isEmpty() ? "" : "1117");
        }
    }
}

TEST_F(NuvecTaxpayer, TheExchangeLogKeepsWhatTheAuthoritySent)
{
    // Typographic quotes and dashes lie outside the database's own character set.
    TFakeTaxpayer t;
    t.name = QString::fromUtf8("„Idézőjel” – Kft — 2024");
    t.addresses = {TFakeTaxpayerAddress{}};
    // Only the postal code and city are set, so the query also has to succeed with an address that
    // lacks street and number.
    t.addresses[0].postalCode = "1011";
    t.addresses[0].city = "Budapest";
    fake->setTaxpayer("10203040", t);
    TAdoszam d;
    QString message;
    ASSERT_TRUE(NavQueryTaxpayerOnline("10203040-2-41", d, message));
    // The newest row for this kind of query is the one the call above has just written.
    const QString logged =
        SelectStr("SELECT xmltext FROM szla_nuvec WHERE szla = -1 AND tipus = 0 ORDER BY szla_nuvec DESC LIMIT 1;");
    EXPECT_TRUE(logged.contains(QString::fromUtf8("„Idézőjel” – Kft — 2024"))) << logged.toStdString();
    // A character the database cannot hold is typically replaced by a question mark, so "?Id"
    // would mean the opening quote was lost on the way in.
    EXPECT_FALSE(logged.contains(QStringLiteral("?Id"))) << logged.toStdString();
}
