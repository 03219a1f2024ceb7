/*
 * Runs the stock document helpers against a MySQL database and compares what they return with the
 * rows they leave behind. A test usually inserts rows under high fixed keys, calls a helper, then
 * reads the tables back through SelectInt, SelectStr or SelectFloat. Where a helper opens a
 * dialog, its answer has to be registered through OnModal before the call, because the call does
 * not return until the dialog closes. Message boxes are collected by a MessageBoxScript and
 * compared as texts. The settings live in the global Beall, which the fixture resets before each
 * test, so a test may change them freely.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "interfaces/DocumentServices.h"
#include "masterdata/TorzsAlap.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "stockdocs/Kozos.h"
#include "common/uEditEx.h"
#include <QDialog>
#include <QLabel>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <thread>

// GoogleTest calls this overload when it prints a QString in a failed comparison, so the message
// shows the text and not a dump of the object.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class DocumentFlow : public WithSuiteDatabase<DocumentFlow> {
protected:
    // GoogleTest calls this once, before the first test of the fixture. It hides the function of
    // the same name in the base class, so the base has to be called by hand; without that call its
    // set-up would not run.
    static void SetUpTestSuite()
    {
        WithSuiteDatabase<DocumentFlow>::SetUpTestSuite();
        FillMessageList();
    }
    // The reset comes before LoadSettings, so rights and switches changed by an earlier test are
    // gone and the loaded values win over the defaults.
    void SetUp() override
    {
        Beall = TBeall();
        LoadSettings();
        // Windows keep their placement there.
        IniPath = dir.filePath("Tarnix.ini");
    }
    // GoogleTest builds a new fixture object for each test, so each test gets an empty folder,
    // which is removed with the object.
    QTemporaryDir dir;
    // Answers the next number dialog with the text, or cancels it when the text is empty.
    static void answerRate(const QString &typed, QString *prompt = nullptr)
    {
        // The handler runs after answerRate has returned, so the text is captured by value. The
        // prompt is only a pointer: the string behind it must outlive the dialog.
        OnModal([typed, prompt](QDialog *d) {
            auto *f = qobject_cast<Tfrm_Inp *>(d);
            // A failed ASSERT leaves only this handler, not the test that registered it.
            ASSERT_TRUE(f);
            if (prompt)
                *prompt = d->windowTitle() + " | " + f->lPrompt->text();
            if (typed.isEmpty()) {
                d->reject();
                return;
            }
            // Clicking the button runs the dialog's own OK handling, so a refused text is refused
            // here just as it is for a typed one.
            f->eErtek->setText(typed);
            f->bOK->click();
        });
    }
    // Runs fn and fails the test when it shows a dialog.
    static void withoutDialog(const char *what, const std::function<void()> &fn)
    {
        OnModal(
            [what](QDialog *d) {
                ADD_FAILURE() << what << ": a dialog showed";
                // Without the reject the modal loop would go on and the test would hang instead of
                // failing.
                d->reject();
            },
            200);
        fn();
        // Lets the watch end before the next dialog is expected.
        QTest::qWait(300);
    }
    // A movement that does not exist counts 0 lines, so the refusals below can compare before and
    // after for it too.
    static int lineCount(int movement)
    {
        return SelectInt(QString("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(movement));
    }
};
} // namespace

// A number text is the kind letter and the number filled with zeros to six digits: kind E with 12
// gives E000012. Seven digits stay whole, so B with 1234567 gives B1234567. A proforma uses the
// movement's own number with P in front, and an invoice puts its type and series letter first, as
// in SA000007. An unknown key gives an empty text.
TEST_F(DocumentFlow, NumberTextsArePaddedToSixAndNeverCut)
{
    db->exec("INSERT INTO mozgas (mozgas, prntip, mozgaz) VALUES (901, 'E', 12), (902, 'B', 1234567);"
             "INSERT INTO szla (szla, szlatip, betujel, szlaszam) VALUES (901, 'S', 'A', 7), (902, 'S', 'A', 7654321);");
    Beall.WorkstationSettings.PdfFolder = "/tmp/pdf";
    struct Case {
        std::function<QString(int, bool)> text;
        int key;
        QString expected;
    } cases[] = {
        {GetMovementNumberText, 901, "E000012"},   {GetProformaNumberText, 901, "P000012"},
        {GetInvoiceNumberText, 901, "SA000007"},   {GetMovementNumberText, 902, "B1234567"},
        {GetProformaNumberText, 902, "P1234567"},  {GetInvoiceNumberText, 902, "SA7654321"},
        {GetMovementNumberText, 99999, ""},        {GetInvoiceNumberText, 99999, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.text(c.key, false), c.expected) << c.key;
        // With true the same text becomes a path in the PDF folder, here /tmp/pdf/E000012.pdf. The
        // unknown key 99999 still gives a path, /tmp/pdf/.pdf, so a caller cannot tell a missing
        // document by testing the path for empty.
        EXPECT_EQ(c.text(c.key, true), QDir("/tmp/pdf").filePath(c.expected + ".pdf")) << c.key;
    }
    // The lists and the invoice search read the same texts.
    EXPECT_EQ(SelectStr("SELECT mozgazstr FROM vw_mozgas WHERE mozgas=902;"), "B1234567");
    EXPECT_EQ(SelectStr("SELECT szlastr FROM vw_szla WHERE szla=901;"), "SA000007");
    MessageBoxScript boxes;
    EXPECT_EQ(FindOriginalInvoice("SA000007"), 901);
    EXPECT_TRUE(boxes.shown.isEmpty());
    // The quotes are taken as part of the searched text, so no invoice matches. A miss returns 0
    // and shows one message; the list holds only that one because the hit before it showed none.
    EXPECT_EQ(FindOriginalInvoice("SA' OR '1'='1"), 0);
    EXPECT_EQ(boxes.texts(), QStringList{"Eredeti - hivatkozott - számla száma hiányzik."});
}

TEST_F(DocumentFlow, PriceChangeRightFollowsTheKind)
{
    const QString sale = "AEFJSXZ", purchase = "BRVY";
    // The last row has the admin flag alone. It proves that being an administrator gives no right
    // to change prices by itself; only the sale and purchase flags count.
    struct Rights {
        bool sale, purchase, admin;
    } rights[] = {{true, false, false}, {false, true, false}, {true, true, true}, {false, false, true}};
    for (const Rights &r : rights) {
        Beall.UserRights.CanChangeSalePrice = r.sale;
        Beall.UserRights.CanChangePurchasePrice = r.purchase;
        Beall.UserRights.IsAdmin = r.admin;
        for (const QString kind : {"A", "B", "E", "F", "G", "J", "L", "O", "R", "S", "T", "V", "X", "Y", "Z", "K", "", "SS"}) {
            // The length test is needed because QString::contains is true for an empty text, which
            // would make "" count as a sale kind. Kinds in neither list, such as G or K, are
            // refused even with both rights: for G both contains calls are false, so the result is
            // false.
            const bool expected = kind.size() == 1 && (sale.contains(kind) ? r.sale : purchase.contains(kind) && r.purchase);
            EXPECT_EQ(MayChangePrice(kind), expected) << kind.toStdString() << r.sale << r.purchase;
        }
    }
}

TEST_F(DocumentFlow, ExchangeRateIsAskedOnceAndStored)
{
    // USD gets no row at all, EUR a usable one for a fixed day, and CHF one for today that is too
    // small to be believed. These are the three states the rate functions have to tell apart.
    db->exec("DELETE FROM vat_napi WHERE vat IN ('EUR', 'USD', 'CHF');"
             "INSERT INTO vat_napi (vat, datum, szorzo) VALUES ('EUR', '2026-03-02', 391.5),"
             " ('CHF', CURDATE(), 0.4);");
    // HUF is answered with 1 without a prompt, both for a given day and for today.
    withoutDialog("HUF", [] {
        EXPECT_EQ(GetExchangeRate("HUF", QDate(2026, 3, 1)), 1);
        EXPECT_EQ(GetTodayExchangeRate("HUF"), 1);
    });
    withoutDialog("stored", [] { EXPECT_DOUBLE_EQ(GetExchangeRate("EUR", QDate(2026, 3, 2)), 391.5); });

    QString prompt;
    // A cancelled prompt gives 0 when no rate is stored, so callers must treat 0 as no rate and
    // not multiply by it.
    answerRate("", &prompt);
    EXPECT_EQ(GetExchangeRate("USD", QDate(2026, 3, 3)), 0) << "cancelled";
    EXPECT_EQ(prompt, "Árfolyam megadás: USD | 2026.03.03");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vat_napi WHERE vat='USD';"), 0) << "a cancel stores nothing";

    // The decimal comma is accepted: "362,25" is read as 362.25. The call stores it, which is why
    // the same day is answered without a dialog next time.
    answerRate("362,25");
    EXPECT_DOUBLE_EQ(GetExchangeRate("USD", QDate(2026, 3, 3)), 362.25);
    withoutDialog("second call", [] { EXPECT_DOUBLE_EQ(GetExchangeRate("USD", QDate(2026, 3, 3)), 362.25); });

    // A stored rate of at most a half is asked again; the stored row stays as it was.
    answerRate("380", &prompt);
    // The typed 380 serves this call only. As the row still holds 0.4, the next call has to ask
    // once more.
    EXPECT_DOUBLE_EQ(GetTodayExchangeRate("CHF"), 380);
    EXPECT_EQ(prompt, "Valuta árfolyam megadás | Add meg a CHF valuta árfolyamát!");
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='CHF' AND datum=CURDATE();"), 0.4);
    // Cancelling here returns the stored 0.4, unlike the cancelled USD prompt above, which had no
    // row to fall back on and gave 0.
    answerRate("");
    EXPECT_DOUBLE_EQ(GetTodayExchangeRate("CHF"), 0.4) << "cancel gives the read value";
}

TEST_F(DocumentFlow, ARateOfZeroIsRefusedAndAStoredZeroIsReplaced)
{
    MessageBoxScript boxes;
    db->exec("DELETE FROM vat_napi WHERE vat IN ('GBP', 'USD');"
             "INSERT INTO vat_napi (vat, datum, szorzo) VALUES ('GBP', '2026-03-04', 0), ('USD', CURDATE(), 0);");
    // 0 and a text that is no number keep the prompt open; the third answer is taken.
    answerRate("0");
    answerRate("abc");
    answerRate("455,5");
    // One call uses up all three answers, since it returns only after a usable number. The two
    // refusals leave two messages in the order of the answers.
    EXPECT_DOUBLE_EQ(GetExchangeRate("GBP", QDate(2026, 3, 4)), 455.5);
    EXPECT_EQ(boxes.texts(), (QStringList{"Az árfolyam 0-nál nagyobb szám legyen.", "Az árfolyam nem szám: \"abc\""}));
    // A stored zero counts as no rate and is overwritten. That differs from the 0.4 in the test
    // before, which is asked again but kept in the table.
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='GBP' AND datum='2026-03-04';"), 455.5);
    withoutDialog("stored", [] { EXPECT_DOUBLE_EQ(GetExchangeRate("GBP", QDate(2026, 3, 4)), 455.5); });

    answerRate("362");
    EXPECT_DOUBLE_EQ(GetTodayExchangeRate("USD"), 362);
    withoutDialog("today's", [] { EXPECT_DOUBLE_EQ(GetTodayExchangeRate("USD"), 362); });

    // A real rate is never replaced.
    StoreDayRate("USD", QDate(), 999);
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='USD' AND datum=CURDATE();"), 362);
}

TEST_F(DocumentFlow, CustomerRecordsAndSwitches)
{
    // Customer 1 is a private person with no choice about net prices, customer 2 a firm that chose
    // gross. The movements vary one condition at a time: 911 is a purchase from customer 1, 912
    // has another kind, 913 another customer.
    db->exec("UPDATE ugyfel SET afas = 'I', nettoalap = '', maganszemely = 'I' WHERE ugyfel = 1;"
             "UPDATE ugyfel SET nettoalap = 'N', maganszemely = 'N' WHERE ugyfel = 2;"
             "INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel) VALUES (911, 'B', 9001, 1), (912, 'S', 9001, 1),"
             " (913, 'B', 9002, 2);");
    TUgyfel u;
    // Filled beforehand to show which fields a failed load touches. The key becomes -1 and
    // currency, price category and the two flags get defaults, while the phone number stays, so a
    // reused record can still carry the previous customer's data.
    u.telefon = "kept";
    EXPECT_EQ(LoadCustomer(99999, u), "");
    EXPECT_EQ(u.ugyfel, -1);
    EXPECT_EQ(u.vat, "HUF");
    EXPECT_EQ(u.arkat, 1);
    EXPECT_EQ(u.afas, "N");
    EXPECT_EQ(u.maganszemely, "N");
    EXPECT_EQ(u.telefon, "kept") << "an unknown customer leaves the other fields alone";

    for (const bool am : {false, true}) {
        Beall.ProgramSettings.am = am;
        TUgyfel c;
        EXPECT_EQ(LoadCustomer(1, c), GetCustomerName(1));
        EXPECT_EQ(c.ugyfel, 1);
        EXPECT_EQ(c.afas, am ? "N" : "I");
    }

    // Customer 2 has an explicit N, which holds whichever way the general setting stands.
    for (const bool setting : {false, true}) {
        Beall.ProgramSettings.nettoalap = setting;
        EXPECT_EQ(CustomerPricesNet(1), setting) << "an empty choice follows the setting";
        EXPECT_FALSE(CustomerPricesNet(2));
    }
    SetCustomerPricesNet(2, true);
    EXPECT_TRUE(CustomerPricesNet(2));

    // A purchase ticket needs the setting, kind B and a private person together. Each refused row
    // lacks one of them: the first the setting, 912 the kind, 913 the private person; 99999 does
    // not exist.
    struct Case {
        bool setting;
        int movement;
        bool expected;
    } tickets[] = {{false, 911, false}, {true, 911, true}, {true, 912, false}, {true, 913, false}, {true, 99999, false}};
    for (const Case &c : tickets) {
        Beall.ProgramSettings.vanvetelijegy = c.setting;
        EXPECT_EQ(IsPurchaseTicket(c.movement), c.expected) << c.movement << c.setting;
    }
    EXPECT_TRUE(IsPrivatePerson(1));
    EXPECT_FALSE(IsPrivatePerson(2));
}

TEST_F(DocumentFlow, HeadsAndLinesOnTheServer)
{
    int number = 0;
    // Numbers run separately for each kind, so the expected one is the highest R number plus one.
    // It is read before the head is created, since afterwards the maximum would include it.
    const int next = SelectInt("SELECT MAX(mozgaz) FROM mozgas WHERE prntip='R';") + 1;
    const int doc = CreateMovementHead("R", 3, "REF-77", 8, number);
    EXPECT_EQ(number, next);
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT_WS('|', prntip, ugyfel, arajanlat, bizonylat, datum = CURDATE()) "
                                "FROM mozgas WHERE mozgas=%1;").arg(doc)),
              "R|3|8|REF-77|1");
    EXPECT_EQ(NextDocumentNumber("R"), next + 1);

    // The head totals follow from the two lines: 2 × 100 + 1.5 × 1000 = 1700 net, and with 27
    // percent VAT 1700 × 1.27 = 2159 gross. Lines are numbered from 1 in the order they are added.
    AddMovementLineWithRemark(doc, "A001", "első", "XL", 2, 100);
    AddMovementLineWithRemark(doc, "A002", "O'Brien", "", 1.5, 1000);
    EXPECT_EQ(SelectStr(QString("SELECT GROUP_CONCAT(CONCAT_WS('|', sor, cikkszam, cikkszam_nev <> '', meret, db, "
                                "vkod, ar, kisker_ar > 0, afakulcs, megjegyzes) ORDER BY sor SEPARATOR ';') "
                                "FROM mozgas_sorok1 WHERE mozgas=%1;").arg(doc)),
              "1|A001|1|XL|2.0000|2|100.0000|1|27.00|első;2|A002|1||1.5000|2|1000.0000|1|27.00|O'Brien");
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(ar, '|', brutto) FROM mozgas WHERE mozgas=%1;").arg(doc)),
              "1700.00|2159.00");

    // Totals again from the lines; a typed line price stays.
    db->exec(QString("UPDATE mozgas SET ar = 0, brutto = 0 WHERE mozgas=%1;").arg(doc));
    // The head totals were set to zero first, so the right values can only come from adding up the
    // lines again.
    RepriceMovement(doc);
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(ar, '|', brutto) FROM mozgas WHERE mozgas=%1;").arg(doc)),
              "1700.00|2159.00");
    EXPECT_EQ(SelectStr(QString("SELECT ar FROM mozgas_sorok1 WHERE mozgas=%1 AND sor=1;").arg(doc)), "100");

    // Refusals change nothing.
    struct Refusal {
        // The refusals cover an unknown article on an open document, a document that is already
        // booked and one that does not exist. They arrive as database exceptions, and the text is
        // searched with contains because the driver may add its own words around it.
        int movement;
        QString article;
        QString message;
    } refusals[] = {{doc, "NINCS-ILYEN", "Ismeretlen cikkszám: NINCS-ILYEN"},
                    {1, "A001", "A bizonylat már könyvelve lett, nem módosítható."},
                    {99999, "A001", "Nincs ilyen bizonylat."}};
    for (const Refusal &r : refusals) {
        const int before = lineCount(r.movement);
        try {
            AddMovementLineWithRemark(r.movement, r.article, "", "", 1, 1);
            ADD_FAILURE() << r.article.toStdString() << " was added";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.message().contains(r.message)) << e.message().toStdString();
        }
        EXPECT_EQ(lineCount(r.movement), before);
    }
    // The kind must be exactly one known capital letter. The lower case s matters because MySQL's
    // usual collations treat it as equal to S, so a plain comparison on the server would let it
    // through.
    for (const QString kind : {"Q", "", "SS", "s", "S'"}) {
        const int heads = SelectInt("SELECT COUNT(*) FROM mozgas;");
        EXPECT_THROW(CreateMovementHead(kind, 1, "", 0, number), EAppError) << kind.toStdString();
        EXPECT_THROW(NextDocumentNumber(kind), EAppError) << kind.toStdString();
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgas;"), heads);
    }
}

// Sixteen workstations numbering documents of one kind and invoices of one series at once.
TEST_F(DocumentFlow, ParallelNumbersAreDistinctAndConsecutive)
{
    // This makes 16 × 5 = 80 documents and 80 invoices, enough for the workers to meet at the same
    // counter.
    constexpr int workers = 16, rounds = 5;
    const int docStart = SelectInt("SELECT MAX(mozgaz) FROM mozgas WHERE prntip='S';");
    const int invStart = SelectInt("SELECT MAX(szlaszam) FROM szla WHERE szlatip='S' AND betujel='A';");
    // The outer vectors get their full size before the threads start and each worker writes only
    // to its own index, so no lock is needed.
    std::vector<std::vector<int>> docs(workers), invoices(workers);
    std::vector<std::thread> threads;
    std::vector<QString> errors(workers);
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            // A Qt SQL connection may be used only in the thread that created it, so each worker
            // opens its own with the parameters of the suite's database.
            TMySQLDatabase conn;
            conn.SetParams(db->params());
            conn.Open();
            QSqlQuery q(conn.Db());
            // Errors are kept as text and checked after the join. A failed call also yields no
            // row, so the size check below would notice the missing number.
            auto run = [&](const QString &sql) {
                if (!q.exec(sql))
                    errors[w] += q.lastError().text() + "\n";
            };
            for (int i = 0; i < rounds; ++i) {
                run("CALL sp_mozgasfejkeszit('S', 1, 0, 'párhuzamos')");
                if (q.next())
                    docs[w].push_back(q.value("mozgaz").toInt());
                q.finish();
                // A CALL sends a further result after its row. Until that is fetched, MySQL
                // refuses the next statement on the connection.
                while (q.nextResult()) {
                }
                // Drawing the number and inserting the invoice form one transaction, so other
                // connections see both or neither.
                run("START TRANSACTION");
                run("CALL sp_ujszlaszam('S', 'A', @n)");
                run("INSERT INTO szla (szlatip, betujel, szlaszam, bejovo) VALUES ('S', 'A', @n, 'N')");
                run("COMMIT");
                // @n belongs to the connection and not to the transaction, so it can still be read
                // after the commit.
                run("SELECT @n");
                if (q.next())
                    invoices[w].push_back(q.value(0).toInt());
                q.finish();
            }
            conn.Close();
        });
    for (std::thread &t : threads)
        t.join();
    for (const QString &e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    // After sorting, the numbers must be the start plus 1, 2, 3 and so on. With a start of 12 the
    // 80 numbers run from 13 to 92; a duplicate or a gap shifts a value and fails.
    for (auto [got, start] : {std::pair{&docs, docStart}, std::pair{&invoices, invStart}}) {
        std::vector<int> all;
        for (const auto &v : *got)
            all.insert(all.end(), v.begin(), v.end());
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all.size(), size_t(workers * rounds));
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i], start + 1 + int(i));
    }
    // This looks at the stored rows, not at the collected numbers, and so also finds a clash with
    // an invoice that was there before the test.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM (SELECT szlaszam FROM szla WHERE szlatip='S' AND betujel='A' "
                        "GROUP BY szlaszam HAVING COUNT(*) > 1) d;"),
              0);
}

TEST_F(DocumentFlow, InvoiceSeriesStartAndGiveBackRolledBackNumbers)
{
    db->exec("UPDATE beallit SET szlaindul = 500;");
    // Drawing a number moves the series on even though no invoice is inserted: the second call
    // gives 501.
    EXPECT_EQ(NextInvoiceNumber("S", "Q"), 500) << "a new series starts at the first number";
    EXPECT_EQ(NextInvoiceNumber("S", "Q"), 501);
    // The transaction is opened on the main connection. The second 500 shows that the rollback
    // took back the step of the counter as well.
    auto inRollback = [] {
        TMySQLDatabase *c = MainConnection();
        c->Db().transaction();
        const int n = NextInvoiceNumber("S", "W");
        c->Db().rollback();
        return n;
    };
    EXPECT_EQ(inRollback(), 500);
    EXPECT_EQ(inRollback(), 500) << "a rolled-back invoice leaves no gap";
    // EXPECT does not leave the function, so this line is reached even when a check above has
    // failed.
    db->exec("UPDATE beallit SET szlaindul = 1;");
}

TEST_F(DocumentFlow, ClosingWithoutReportingSetUp)
{
    db->exec("INSERT INTO szla (szla, szlatip, betujel, szlaszam, kesz) VALUES (9921, 'S', 'A', 90921, 'I'),"
             " (9922, 'S', 'A', 90922, 'N'), (9923, 'S', 'A', 90923, 'N');");
    MessageBoxScript boxes;
    // Not set up for reporting: neither a work folder nor relay mode.
    const QString folder = SelectStr("SELECT COALESCE(nuvecutvonal, '') FROM beallit LIMIT 1;");
    db->exec("UPDATE beallit SET nuvecutvonal = '';");
    // 9921 is already closed and simply gives true. 9922 is open and gets closed without a report,
    // although it has no lines, so the line check does not apply when reporting is off.
    EXPECT_TRUE(NavUploadIfNeeded(9921));
    EXPECT_TRUE(NavUploadIfNeeded(9922)) << "not set up for reporting";
    EXPECT_EQ(SelectStr("SELECT kesz FROM szla WHERE szla=9922;"), "I");
    EXPECT_TRUE(boxes.shown.isEmpty());
    // Relay mode alone counts as set up for reporting, even with the work folder empty, so 9923
    // now has to pass the check.
    db->exec("UPDATE beallit SET nuvecserver = 'I';");
    EXPECT_FALSE(NavUploadIfNeeded(9923));
    db->exec("UPDATE beallit SET nuvecserver = 'N', nuvecutvonal = " + VarToSqlStr(folder) + ";");
    EXPECT_EQ(SelectStr("SELECT kesz FROM szla WHERE szla=9923;"), "N");
    // An invoice without lines fails the check before the report and stays open.
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("A számlának nincs tétele.")});
    // Starts as "x" so that the empty text afterwards proves the call cleared it.
    QString number = "x";
    EXPECT_FALSE(EkaerSendMovement(1, number, false));
    EXPECT_TRUE(number.isEmpty());
    EXPECT_EQ(boxes.texts().last(), EkaerNotBuiltText);
}

TEST_F(DocumentFlow, LookupsAndRecords)
{
    // The lookups run while the array is being filled; the loop only compares. Unknown keys, a
    // lone quote among them, give an empty name and no error.
    struct Case {
        QString got, expected;
    } cases[] = {
        {GetDocumentTypeName("S"), "Szállítólevél"},  {GetDocumentTypeName("'"), ""},
        {GetInvoiceTypeName("S"), "Számla"},          {GetInvoiceTypeName("?"), ""},
        {GetPaymentTypeName(2), "Átutalás"},          {GetAgentName(2), "Szabó Anna"},
        {GetAgentName(99), ""},                       {GetShippingAddressName(2), "Kovács és Társa Bt. bolt"},
        {GetVehiclePlate(2), "KLM-456"},              {GetPackageTypeName(1), "Karton"},
        {GetCustomerName(99999), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected);

    TFizTip f;
    EXPECT_EQ(LoadPaymentType(2, f), "Átutalás");
    EXPECT_EQ(f.fizetve, "N");
    EXPECT_EQ(f.fizhat, 8);
    EXPECT_EQ(f.vanpenztarbiz, "N");
    EXPECT_EQ(LoadPaymentType(99, f), "");
    EXPECT_EQ(f.fiztip_nev, "Átutalás") << "an unknown key leaves the record alone";

    db->exec("UPDATE ugyfel SET nyelv = 2 WHERE ugyfel = 4;"
             "INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, vat, fa, afas, orszag, storno) VALUES "
             "(9931, 'S', 'A', 90931, 4, 'EUR', 'I', 'N', 'AT', 'I');");
    TSzla s;
    LoadInvoicePrintParams(9931, s);
    EXPECT_EQ(s.szla, 9931);
    EXPECT_EQ(s.szlatip, "S");
    EXPECT_EQ(s.vat, "EUR");
    EXPECT_EQ(s.orszag, "AT");
    EXPECT_EQ(s.nyelv, 2);
    EXPECT_TRUE(s.fa);
    EXPECT_TRUE(s.storno);
    EXPECT_FALSE(s.afas);

    // The starting values are ones the function would not return, so a result of 0|0|HUF| shows
    // that all four outputs are written even for an unknown customer.
    int category = -1;
    double discount = -1;
    QString currency, name = "x";
    LoadCustomerPricing(99999, category, discount, currency, name);
    EXPECT_EQ(QString("%1|%2|%3|%4").arg(category).arg(discount).arg(currency, name), "0|0|HUF|");
    LoadCustomerPricing(1, category, discount, currency, name);
    EXPECT_EQ(name, GetCustomerName(1));
}

TEST_F(DocumentFlow, LetterTextPickerGivesTheChosenText)
{
    MessageBoxScript boxes;
    QString name = "n", subject = "s", text = "t";
    // A cancelled picker returns -1 and leaves the three texts as they were, so callers can keep
    // what they had.
    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_EQ(PickLetterTextEx(2, true, name, subject, text), -1);
    EXPECT_EQ(name + subject + text, "nst");
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->windowTitle(), "Levélszövegek");
        EXPECT_TRUE(l->aElfogad->isVisible());
        EXPECT_EQ(l->CurrentKey().toInt(), 2) << "positioned on the current key";
        l->ElfogadClick();
    });
    EXPECT_EQ(PickLetterTextEx(2, true, name, subject, text), 2);
    EXPECT_EQ(name, "Árajánlat küldése");
    EXPECT_EQ(subject, "Árajánlat");
    EXPECT_TRUE(text.startsWith("Tisztelt Partnerünk!"));
    // With false as the second argument the list is for viewing only: the accept action is hidden.
    OnModal([](QDialog *d) {
        EXPECT_FALSE(qobject_cast<TTorzsLista *>(d)->aElfogad->isVisible());
        d->reject();
    });
    EXPECT_EQ(PickLetterTextEx(-1, false, name, subject, text), -1);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join("|").toStdString();
}

// The mail client gets the parts as separate arguments; its result is the hand-over's.
TEST_F(DocumentFlow, MailGoesToTheDesktopClientAsArguments)
{
    // A small script named xdg-email stands first on the PATH and is found before a real mail
    // client, so nothing is sent.
    QTemporaryDir bin;
    const QString log = bin.filePath("args.txt");
    QFile script(bin.filePath("xdg-email"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes one argument per line, which makes the boundaries between them visible,
    // and ends with the code in XDG_TEST_RC or 0. QString::arg replaces only %1; the %s is left
    // for printf.
    script.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\nexit ${XDG_TEST_RC:-0}\n")
                     .arg(log)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);

    // No shell reads the texts, so $(...) and the backquotes arrive letter for letter and a path
    // with a space stays one argument. The three empty parameters at the end add no argument.
    EXPECT_EQ(MailFileViaMapi("Számla $(rm -rf x)", "Üdv; `id`", "/tmp/a b.pdf", "vevo@example.com", "", "", ""), 0);
    QFile got(log);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(got.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"--utf8", "--subject", "Számla $(rm -rf x)", "--body", "Üdv; `id`", "--attach",
                           "/tmp/a b.pdf", "vevo@example.com"}));
    // The script inherits this variable from the test process and returns it as its exit code,
    // which MailFileViaMapi has to pass on.
    qputenv("XDG_TEST_RC", "3");
    EXPECT_EQ(MailFileViaMapi("s", "", "", "", "", "", ""), 3) << "a failed hand-over is not 0";
    qunsetenv("XDG_TEST_RC");
    qputenv("PATH", oldPath);
}

TEST_F(DocumentFlow, CancelledKindChoiceGivesAnEmptyText)
{
    MessageBoxScript boxes;
    // The empty text is the sign for a cancelled choice, and no message goes with it.
    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_EQ(ChooseDocumentType(), "");
}
