/*
 * Checks three parts of invoicing against a real test database: numbering and printing cash
 * vouchers, booking a payment, and listing unpaid invoices. One database is built for the whole
 * Payments suite and its rows are shared, so a change made by one test is seen by those after it.
 * Code that opens a modal dialog blocks until the dialog closes, so a test first hands OnModal the
 * handler that will work the dialog, then makes the call. The results are read back with SQL or
 * from the text items of the prepared report.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "invoicing/KiNemFizet.h"
#include "invoicing/Kifizet.h"
#include "invoicing/rptFolyoszamla.h"
#include "invoicing/rptPenztarbiz.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPreview.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <thread>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Amounts go to the nearest five, with the same distance below zero as above it. 12347 drops to
// 12345 and 12348 climbs to 12350. 12347.5 lies exactly halfway between the two and has to end at
// 12350, while 0.4 becomes 0.
TEST(CashVoucherRules, AmountRoundsToWholeThenToFive)
{
    const struct {
        double gross, amount;
    } cases[] = {{12347, 12345}, {12348, 12350}, {-12347, -12345}, {12347.5, 12350}, {12346.5, 12345},
                 {12345, 12345},  {-12348, -12350}, {0.4, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(CashVoucherAmount(c.gross), c.amount) << c.gross;
}

// Each order ends with the invoice number, so rows with equal names or dates still come out in a
// fixed sequence. Without the overdue restriction the limit is a far date instead of no date,
// which lets one query serve both cases.
TEST(AccountStatementRules, OrdersAndDueLimit)
{
    EXPECT_EQ(AccountStatementSql(0).last(), "ORDER BY ugyfel.ugyfel_nev, szla.szlaszam;");
    EXPECT_EQ(AccountStatementSql(1).last(), "ORDER BY szla.dat_fizhat, szla.szlaszam;");
    EXPECT_EQ(AccountStatementSql(2).last(), "ORDER BY uzletkoto.uzletkoto_nev,ugyfel.ugyfel_nev,szla.szlaszam;");
    const QDate today(2026, 5, 4);
    EXPECT_EQ(StatementDueLimit(true, today), today);
    EXPECT_EQ(StatementDueLimit(false, today), QDate(2050, 12, 31));
}

namespace {
// A database without demo rows, so the first voucher is the database's first.
class Payments : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase(false);
        db->openMain();
        // Invoices 1 to 4 are paid and give the voucher amounts to round. 10 to 15 feed the
        // statement: 10 is partly paid (4000 of 10000), 13 is reversed and 14 has type J, so those
        // last two must stay out. Their dates hang on CURDATE(), except the fixed 2050 one, so
        // that the days overdue come out the same whenever the tests run. 101 to 117 exist for the
        // concurrent numbering.
        db->exec(R"(
INSERT INTO ugyfel (ugyfel, ugyfel_nev, telefon, emil) VALUES (1, 'Alfa Kft', '+36 1 111', 'alfa@example.hu'),
  (2, 'Béta Bt', '', '');
INSERT INTO uzletkoto (uzletkoto, uzletkoto_nev) VALUES (1, 'Kiss Péter');
INSERT INTO tulajdonos (tulajdonos) VALUES ('Próba Bolt Kft');
INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, dat_kiadva, dat_fizhat, fiztip, netto, brutto, fizetve,
                  storno, dat_fizetve, penzfizetve, uzletkoto) VALUES
  (1, 'S', 'A', 1, 1, '2026-01-05', '2026-01-05', 1, 9722, 12347, 'I', 'N', '2026-01-05', 12347, NULL),
  (2, 'S', 'A', 2, 2, '2026-01-06', '2026-01-06', 1, 9723, 12348, 'I', 'N', '2026-01-06', 12348, NULL),
  (3, 'S', 'A', 3, 1, '2026-01-07', '2026-01-07', 1, -9722, -12347, 'I', 'N', '2026-01-07', -12347, NULL),
  (4, 'S', 'A', 4, 1, '2026-01-08', '2026-01-08', 1, 9722, 12347.5, 'I', 'N', '2026-01-08', 12347.5, NULL),
  (10, 'S', 'B', 1, 1, CURDATE() - INTERVAL 9 DAY, CURDATE() - INTERVAL 5 DAY, 2, 7874, 10000, 'N', 'N', NULL, 4000, 1),
  (11, 'V', 'B', 2, 2, CURDATE(), CURDATE(), 2, 1000, 1270, 'N', 'N', NULL, 0, NULL),
  (12, 'S', 'B', 3, 1, CURDATE(), CURDATE() + INTERVAL 1 DAY, 2, 2000, 2540, 'N', 'N', NULL, 0, 1),
  (13, 'S', 'B', 4, 2, CURDATE(), CURDATE() - INTERVAL 1 DAY, 2, 500, 635, 'N', 'I', NULL, 0, NULL),
  (14, 'J', 'B', 5, 2, CURDATE(), CURDATE() - INTERVAL 1 DAY, 2, 500, 635, 'N', 'N', NULL, 0, NULL),
  (15, 'S', 'B', 6, 1, CURDATE(), '2050-12-31', 2, 100, 127, 'N', 'N', NULL, 0, NULL);
INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, fizetve, brutto)
  SELECT 100 + seq, 'S', 'C', seq, 1, 'I', 1000 FROM seq_1_to_17;
)");
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        // The global settings are rebuilt for each test, so nothing set by an earlier one remains.
        // The number mask comes after LoadSettings so that it has the last word; expected texts
        // such as "12 345" depend on its grouping.
        Beall = TBeall();
        LoadSettings();
        Beall.ProgramSettings.formatft = "### ### ##0";
    }
    static void closePreviews()
    {
        // collected first: deleting a window deletes the windows it owns from the same list
        QList<QPointer<QWidget>> previews;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<TReportPreview *>(t))
                previews << t;
        ASSERT_FALSE(previews.isEmpty());
        // A window that went away with its owner has left a null pointer here, and deleting null
        // does nothing.
        for (const QPointer<QWidget> &p : previews)
            delete p.data();
    }
    static inline TestDatabase *db = nullptr;
    MessageBoxScript boxes;
};
} // namespace

// Has to run before any other test of this fixture gives a number: it expects the very first
// voucher to be 1 and exactly two numbered invoices at the end.
TEST_F(Payments, VoucherNumbersFromOneAndKeptOnReprint)
{
    EXPECT_EQ(GiveCashVoucherNumber(1), 1);
    EXPECT_EQ(GiveCashVoucherNumber(1), 1) << "a reprint keeps its number";
    // the preview already gives the number, for the invoice given
    PrintCashVoucher(2, false);
    closePreviews();
    EXPECT_EQ(SelectInt("SELECT penztarbiz FROM szla WHERE szla = 2;"), 2);
    EXPECT_EQ(GiveCashVoucherNumber(999), 0) << "no invoice, no number";
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla WHERE penztarbiz > 0;"), 2);
}

TEST_F(Payments, VoucherShowsBothHalvesWithRoundedAmountAndWords)
{
    const struct {
        int invoice;
        const char *figures;
        double amount;
    } cases[] = {{1, "12 345", 12345}, {2, "12 350", 12350}, {3, "-12 345", -12345}, {4, "12 350", 12350}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.invoice);
        // The number must be stored before the report reads its data, since the printed number is
        // compared below. An invoice numbered by an earlier test simply keeps what it has.
        GiveCashVoucherNumber(c.invoice);
        TqrPenztarbiz report(c.invoice);
        report.OpenData();
        ASSERT_EQ(report.Prepare(), 1);
        const TReportDocument &doc = report.Document();
        for (const char *text : {"1. példány", "2. példány", "Bevételi pénztárbizonylat", "Forintot", "Próba Bolt Kft"})
            EXPECT_TRUE(doc.Contains(text)) << text;
        // The two halves use the same item names with 1 or 2 at the end, so one loop checks both.
        for (int copy = 1; copy <= 2; ++copy) {
            const QString n = QString::number(copy);
            for (const char *name : {"qrOsszegFej", "qrOsszeg", "qrOsszesen"})
                EXPECT_EQ(doc.Find(name + n)->Text, c.figures) << name;
            EXPECT_EQ(doc.Find("qrBetuvel" + n)->Text, AmountToWords(c.amount));
            EXPECT_EQ(doc.Find("qrPenztarbiz" + n)->Text, QString::number(report.VoucherNumber));
            // The text starts with type, series letter and the number padded to six digits, so
            // invoice 1 reads "SA000001, ". The key can stand in for the number because they are
            // equal for these four invoices.
            EXPECT_TRUE(doc.Find("qrSzoveg" + n)->Text.startsWith(QString("SA00000%1, ").arg(c.invoice)));
        }
    }
}

TEST_F(Payments, SixteenConnectionsGetDistinctConsecutiveNumbers)
{
    // Earlier tests may have used some numbers, so the expected run starts after the highest one
    // present.
    const int before = SelectInt("SELECT COALESCE(MAX(penztarbiz), 0) FROM szla;");
    int got[16] = {};
    int same[2] = {};
    // Each thread opens its own connection, because a Qt database connection belongs to the thread
    // that made it. The procedure's result is in @b, a variable of the session, so it has to be
    // read back on the same connection. On failure *out stays 0.
    auto give = [](const TConnParams &p, int invoice, int *out) {
        TMySQLDatabase conn;
        conn.SetParams(p);
        conn.Open();
        QSqlQuery q(conn.Db());
        if (q.exec(QString("CALL sp_penztarbiz(%1, @b)").arg(invoice))) {
            q.finish();
            if (q.exec("SELECT @b") && q.next())
                *out = q.value(0).toInt();
        }
        q.finish();
        conn.Close();
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i)
        threads.emplace_back(give, db->params(), 101 + i, &got[i]);
    for (auto &t : threads)
        t.join();
    QSet<int> all(std::begin(got), std::end(got));
    EXPECT_EQ(all.size(), 16);
    // One failed call would leave a single 0, and the set would still hold 16 different values.
    // Looking for each number from before + 1 to before + 16 catches that, and gaps as well.
    for (int i = 1; i <= 16; ++i)
        EXPECT_TRUE(all.contains(before + i)) << before + i;

    // Two connections ask for the same invoice at once: the later one has to find the number
    // already stored, not take a new one.
    std::thread a(give, db->params(), 117, &same[0]), b(give, db->params(), 117, &same[1]);
    a.join();
    b.join();
    EXPECT_GT(same[0], 0);
    EXPECT_EQ(same[0], same[1]);
    EXPECT_EQ(SelectInt("SELECT penztarbiz FROM szla WHERE szla = 117;"), same[0]);
}

TEST_F(Payments, PaymentBooksTheOutstandingAmountOnce)
{
    db->exec("UPDATE szla SET fizetve = 'N', penzfizetve = 4000, dat_fizetve = NULL, fizbiz = '' WHERE szla = 10;"
             "DELETE FROM kifizet;");
    {
        // cancelled: nothing changes, not even the preset date
        OnModal([](QDialog *d) {
            auto *f = static_cast<Tfrm_Kifizet *>(d);
            EXPECT_EQ(f->lblHatralek->text(), "6 000");
            EXPECT_EQ(f->lblBrutto->text(), "10 000");
            EXPECT_EQ(f->lblPenzfizetve->text(), "4 000");
            EXPECT_TRUE(f->cbFizetve->isChecked());
            EXPECT_EQ(f->dtpDatum->date(), QDate::currentDate());
            f->bMegsem->click();
        });
        // The cancel handler runs inside this call, which returns false because nothing was
        // booked.
        EXPECT_FALSE(RecordInvoicePayment(10));
        // CONCAT gives NULL as soon as one part is NULL, so the empty date is turned into '-'.
        EXPECT_EQ(SelectStr("SELECT CONCAT(fizetve, '/', COALESCE(dat_fizetve, '-'), '/', penzfizetve) FROM szla "
                            "WHERE szla = 10;"),
                  "N/-/4000.00");
    }
    {
        // "Fizetve" unticked: the invoice stays unpaid and no payment is booked
        Tfrm_Kifizet f(10);
        f.cbFizetve->setChecked(false);
        EXPECT_FALSE(f.Store());
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM kifizet;"), 0);
    }
    // The quote, the semicolon and the backslash would break the statement or come back changed if
    // the text were pasted into SQL as it is.
    const QString doc = "KP-1'; x\\y";
    OnModal([&doc](QDialog *d) {
        auto *f = static_cast<Tfrm_Kifizet *>(d);
        f->dtpDatum->setDate(QDate(2026, 2, 3));
        f->eFizbiz->setText(doc);
        f->bOK->click();
    });
    EXPECT_TRUE(RecordInvoicePayment(10));
    // The invoice's paid sum rises to the full 10000, while the payment row checked below holds
    // just the missing 6000. GROUP_CONCAT would also show a second row, had one been booked.
    EXPECT_EQ(SelectStr("SELECT CONCAT(fizetve, '/', dat_fizetve, '/', penzfizetve) FROM szla WHERE szla = 10;"),
              "I/2026-02-03/10000.00");
    EXPECT_EQ(SelectStr("SELECT fizbiz FROM szla WHERE szla = 10;"), doc);
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CONCAT(datum, '/', osszeg, '/', fizbiz)) FROM kifizet WHERE szla = 10;"),
              "2026-02-03/6000.00/" + doc);

    // a paid invoice only shows its figures; OK books nothing
    OnModal([](QDialog *d) {
        auto *f = static_cast<Tfrm_Kifizet *>(d);
        EXPECT_FALSE(f->WasUnpaid());
        EXPECT_EQ(f->dtpDatum->date(), QDate(2026, 2, 3));
        EXPECT_EQ(f->lblHatralek->text(), "0");
        f->bOK->click();
    });
    EXPECT_FALSE(RecordInvoicePayment(10));
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM kifizet;"), 1);
    // the server refuses a second payment too
    EXPECT_ANY_THROW(ExecSql("CALL sp_kifizet(10, '2026-02-04', '');"));
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM kifizet;"), 1);
    // Invoice 10 goes back to 6000 outstanding, which the statement totals in a later test count
    // on.
    db->exec("UPDATE szla SET fizetve = 'N', penzfizetve = 4000, dat_fizetve = NULL, fizbiz = '' WHERE szla = 10;"
             "DELETE FROM kifizet;");
}

namespace {
// Reads the field from first row to last, leaving the query at its end; an empty result gives an
// empty list.
QStringList column(TQuery &q, const char *field)
{
    QStringList out;
    for (q.First(); !q.Eof(); q.Next())
        out << q.FieldByName(field)->AsString();
    return out;
}
} // namespace

TEST_F(Payments, StatementListsUnpaidOrdinaryInvoicesByDueDate)
{
    const QDate today = QDate::currentDate();
    {
        TqrFolyoszamla r(-1, true, soCustomer);
        r.OpenData(today);
        // The column holds invoice numbers, not keys: 10 is number 1 and 11 is number 2. An
        // invoice due today is already listed, with 0 days of delay.
        EXPECT_EQ(column(*r.Qry, "mozgaz"), (QStringList{"1", "2"})) << "overdue 10 and due today 11";
        EXPECT_EQ(column(*r.Qry, "kesnap"), (QStringList{"5", "0"}));
    }
    {
        TqrFolyoszamla r(-1, false, soCustomer);
        r.OpenData(today);
        EXPECT_EQ(column(*r.Qry, "mozgaz"), (QStringList{"1", "3", "6", "2"})) << "no reversed, no J";
        r.Prepare();
        const TReportDocument &doc = r.Document();
        for (const char *text : {"Ügyfél folyószámla", "Nem teljesült kifizetések", "Alfa Kft", "alfa@example.hu",
                                 "Mindösszesen", "összesen", "Kés.nap"})
            EXPECT_TRUE(doc.Contains(text)) << text;
        QStringList groupSums;
        for (const TRenderItem *i : doc.TextItems("qrCshatralek"))
            groupSums << i->Text;
        // The first customer owes 6000 + 2540 + 127 = 8667 and the second 1270, together 9937. The
        // gross total is 4000 higher because of the part already paid on invoice 10.
        EXPECT_EQ(groupSums, (QStringList{"8 667", "1 270"}));
        EXPECT_EQ(doc.Find("qrMindhatralek")->Text, "9 937");
        EXPECT_EQ(doc.Find("qrMindbrutto")->Text, "13 937");
    }
    {
        TqrFolyoszamla r(2, false, soDueDate);
        r.OpenData(today);
        EXPECT_EQ(column(*r.Qry, "mozgaz"), QStringList{"2"}) << "one customer";
    }
    {
        TqrFolyoszamla r(-1, false, soAgent);
        r.OpenData(today);
        // MySQL sorts NULL first, so the invoices without an agent (6 and 2, by customer name)
        // come before the agent's own 1 and 3.
        EXPECT_EQ(column(*r.Qry, "mozgaz"), (QStringList{"6", "2", "1", "3"}));
        r.Prepare();
        EXPECT_TRUE(r.Document().Contains("Kiss Péter"));
        EXPECT_TRUE(r.Document().Contains("ügyfél"));
        EXPECT_EQ(r.Document().Find("qrTelefon"), nullptr) << "only the customer order shows the phone";
    }
    {
        TqrFolyoszamla r(-1, false, soDueDate);
        r.OpenData(today);
        r.Prepare();
        QStringList groups;
        for (const TRenderItem *i : r.Document().TextItems("qrCsoportNev"))
            groups << i->Text;
        // One group for each due date: five days ago, today, tomorrow and the limit date itself,
        // which is still included.
        EXPECT_EQ(groups.size(), 4);
        EXPECT_EQ(groups.last(), "2050.12.31");
    }
}

TEST_F(Payments, StatementDialogWithoutChosenCustomerListsEveryone)
{
    Tfrm_KiNemFizet f;
    EXPECT_EQ(f.Order(), 0);
    f.cbEgyUgyfel->setChecked(true);
    // Ticking the box without choosing a customer must not filter on a missing key; -1 still means
    // everyone. Unticking it later has the same effect even though a customer is chosen.
    EXPECT_EQ(f.StatementCustomer(), -1);
    f.SetCustomer(2, "Béta Bt");
    EXPECT_EQ(f.StatementCustomer(), 2);
    EXPECT_EQ(f.eUgyfel->text(), "Béta Bt");
    f.cbEgyUgyfel->setChecked(false);
    EXPECT_EQ(f.StatementCustomer(), -1);
    f.rbUzletkoto->setChecked(true);
    EXPECT_EQ(f.Order(), 2);
}

TEST(CashVoucherRules, WordsNameTheCurrencyAndItsHundredths)
{
    const struct {
        double amount;
        const char *currency, *words;
    } cases[] = {{43.26, "EUR", "negyvenhárom egész huszonhat század"},
                 {100, "EUR", "egyszáz"},
                 {0.05, "USD", "nulla egész öt század"},
                 {-12.5, "EUR", "mínusz tizenkettő egész ötven század"},
                 {12345, "HUF", "tizenkettőezer háromszáznegyvenöt"},
                 {25, "", "huszonöt"}};
    // The words need UTF-8 because Latin-1 has no ő; the currency codes are plain ASCII.
    for (const auto &c : cases)
        EXPECT_EQ(CashVoucherWords(c.amount, QString::fromLatin1(c.currency)), QString::fromUtf8(c.words)) << c.amount;
}

// An amount in a foreign currency is neither rounded to five nor multiplied by the rate: 43.26 at
// 395.5 prints as 43,26 EUR. The invoice stays in the shared database, but as a paid one it
// doesn't enter the statement.
TEST_F(Payments, VoucherOfAForeignCurrencyInvoiceNamesItsCurrency)
{
    db->exec("INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, dat_kiadva, fiztip, netto, brutto, fizetve, "
             "storno, dat_fizetve, vat, vatszorzo) VALUES "
             "(20, 'S', 'D', 1, 1, '2026-02-02', 1, 34.06, 43.26, 'I', 'N', '2026-02-02', 'EUR', 395.5);");
    GiveCashVoucherNumber(20);
    TqrPenztarbiz report(20);
    report.OpenData();
    ASSERT_EQ(report.Prepare(), 1);
    const TReportDocument &doc = report.Document();
    EXPECT_FALSE(doc.Contains("Forintot"));
    for (int copy = 1; copy <= 2; ++copy) {
        const QString n = QString::number(copy);
        for (const char *name : {"qrOsszegFej", "qrOsszeg", "qrOsszesen"})
            EXPECT_EQ(doc.Find(name + n)->Text, "43,26 EUR") << name;
        EXPECT_EQ(doc.Find("qrBetuvel" + n)->Text, QString::fromUtf8("negyvenhárom egész huszonhat század"));
        // The label that otherwise names the forint carries the currency code here.
        EXPECT_EQ(doc.Find("lblForintot" + n)->Text, "EUR");
    }
}
