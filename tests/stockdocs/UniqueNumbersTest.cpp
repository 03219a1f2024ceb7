/*
 * Checks that numbers handed out for documents, invoices, addresses and lines stay unique when
 * several writers work at once. The tests go from the unique keys in the database, through the
 * version columns that make locks visible to other cluster nodes and the cost of finding the next
 * invoice number, to a save that collides with a second connection. The key rules come first
 * because the last case depends on them: the database refuses the duplicate, and the save answers
 * with a fresh number.
 */
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "stockdocs/Kozos.h"
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Turns a database refusal into its number, so a table of statements can list the expected outcome
// as plain data. Other kinds of exception pass through and fail the test.
class UniqueNumbers : public WithSuiteDatabase<UniqueNumbers> {
protected:
    // The server's error number of the statement, 0 when it went through.
    static int refusal(const QString &sql)
    {
        try {
            ExecSql(sql);
            return 0;
        } catch (const EDatabaseError &e) {
            return e.code();
        }
    }
    // Tries up to 1000 times with 10 ms between tries, so it gives up after about 10 seconds plus
    // the time the condition itself takes.
    static bool waitUntil(const std::function<bool()> &cond)
    {
        for (int i = 0; i < 1000; ++i) {
            if (cond())
                return true;
            QThread::msleep(10);
        }
        return false;
    }
};
} // namespace

TEST_F(UniqueNumbers, TheDatabaseRefusesASecondNumberButLeavesUnnumberedAndIncomingRowsFree)
{
    struct Case {
        const char *what;
        const char *sql;
        int code; // 1062: refused as a duplicate
    };
    const Case cases[] = {
        {"document", "INSERT INTO mozgas (prntip, mozgaz) VALUES ('S', 900001)", 0},
        {"the same kind and number", "INSERT INTO mozgas (prntip, mozgaz) VALUES ('S', 900001)", 1062},
        {"another kind, same number", "INSERT INTO mozgas (prntip, mozgaz) VALUES ('V', 900001)", 0},
        {"an unnumbered head", "INSERT INTO mozgas (prntip, mozgaz) VALUES ('S', 0)", 0},
        {"another unnumbered head", "INSERT INTO mozgas (prntip, mozgaz) VALUES ('S', 0)", 0},
        {"numbered later to a taken number", "UPDATE mozgas SET mozgaz = 900001 WHERE prntip = 'S' AND mozgaz = 0 LIMIT 1",
         1062},
        {"invoice", "INSERT INTO szla (szlatip, betujel, szlaszam) VALUES ('S', 'Q', 7)", 0},
        {"the same type, series and number", "INSERT INTO szla (szlatip, betujel, szlaszam) VALUES ('S', 'Q', 7)", 1062},
        {"another series", "INSERT INTO szla (szlatip, betujel, szlaszam) VALUES ('S', 'R', 7)", 0},
        {"another type", "INSERT INTO szla (szlatip, betujel, szlaszam) VALUES ('W', 'Q', 7)", 0},
        {"incoming invoice", "INSERT INTO szla (szlatip, betujel, szlaszam, bejovo) VALUES ('S', 'Q', 7, 'I')", 0},
        {"another incoming one", "INSERT INTO szla (szlatip, betujel, szlaszam, bejovo) VALUES ('S', 'Q', 7, 'I')", 0},
        {"unnumbered invoice", "INSERT INTO szla (szlatip, betujel, szlaszam) VALUES ('S', 'Q', 0)", 0},
        {"another unnumbered one", "INSERT INTO szla (szlatip, betujel, szlaszam) VALUES ('S', 'Q', 0)", 0},
        {"shipping address", "INSERT INTO ugyfel_cim (ugyfel, cimkod) VALUES (41, '77')", 0},
        {"the same customer and code", "INSERT INTO ugyfel_cim (ugyfel, cimkod) VALUES (41, '77')", 1062},
        {"another customer", "INSERT INTO ugyfel_cim (ugyfel, cimkod) VALUES (42, '77')", 0},
        {"production line", "INSERT INTO gyartas_sorok (gyartas, sor, cikkszam) VALUES (2, 1, 'A001')", 1062},
        {"document line", "INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam) VALUES (3, 1, 'A001')", 1062},
    };
    // EXPECT and not ASSERT, so one wrong outcome does not hide the results of the cases after it.
    for (const Case &c : cases)
        EXPECT_EQ(refusal(QString::fromLatin1(c.sql)), c.code) << c.what;
}

TEST_F(UniqueNumbers, EveryLockThatMustHoldOnAClusterWritesTheRowItLocks)
{
    // On a multi-master cluster a row lock is known only to the node that took it, and conflicts
    // between nodes are found by comparing the rows written. A lock that has to hold there must
    // therefore change its row. The version columns grow by one per such write, which makes it
    // measurable.
    const int head = SelectInt("CALL sp_ujmozgas('S', 41);");
    auto version = [](const QString &sql) { return SelectInt(sql, -1); };
    const QString headVersion = QString("SELECT valtozat FROM mozgas WHERE mozgas = %1").arg(head);
    const int h0 = version(headVersion);
    // A line without a price changes no total, yet the head is written.
    ExecSql(QString("CALL sp_sorhozzamegj(%1, 'A001', 1, 0, '', '');").arg(head));
    // The total stays 0, so the raised version is the only sign that the head was written.
    EXPECT_EQ(version(headVersion), h0 + 1);
    EXPECT_EQ(SelectInt(QString("SELECT ar FROM mozgas WHERE mozgas = %1").arg(head), -1), 0);

    const QString orderVersion = "SELECT valtozat FROM gyartas WHERE gyartas = 2";
    const int g0 = version(orderVersion);
    ExecSql("CALL sp_gyartsoradd(2, 'A001', 3);");
    EXPECT_EQ(version(orderVersion), g0 + 1);
    const int line = SelectInt("SELECT MAX(gyartas_sorok) FROM gyartas_sorok WHERE gyartas = 2");
    ExecSql(QString("CALL sp_gyartsormodosit(2, %1, 'A001', 4);").arg(line));
    ExecSql(QString("CALL sp_gyartsortorol(2, %1);").arg(line));
    // Adding the line made it g0 + 1; changing and deleting the line each add one more.
    EXPECT_EQ(version(orderVersion), g0 + 3);

    const QString customerVersion = "SELECT cimvaltozat FROM ugyfel WHERE ugyfel = 41";
    const int c0 = version(customerVersion);
    ExecSql("INSERT INTO ugyfel_cim (ugyfel, nev) VALUES (41, 'Telephely')");
    EXPECT_EQ(version(customerVersion), c0 + 1);
    // The insert gave no cimkod. The largest group of equal codes must be 1, so the new address
    // shares its code with no other address of this customer.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel_cim WHERE ugyfel = 41 GROUP BY cimkod ORDER BY 1 DESC LIMIT 1"), 1);
}

TEST_F(UniqueNumbers, TheNextInvoiceNumberIsReadFromAnIndexNotFromTheSeries)
{
    // 3000 outgoing and 1000 incoming invoices of one series.
    db->exec("INSERT INTO szla (szlatip, betujel, szlaszam, bejovo) SELECT 'S', 'TX', seq, 'N' FROM seq_1_to_3000;"
             "INSERT INTO szla (szlatip, betujel, szlaszam, bejovo) SELECT 'S', 'TX', 10000 + seq, 'I' "
             "FROM seq_1_to_1000;");
    // Resets the session's counters, so the thousands of rows stepped through while filling the
    // table are not charged to the lookup.
    ExecSql("FLUSH STATUS");
    // The incoming invoices reach 11000, so counting them would give 11001; the outgoing ones end
    // at 3000.
    EXPECT_EQ(NextInvoiceNumber("S", "TX"), 3001) << "incoming invoices do not move the series";
    // Rows the server stepped through to find it (a scan of the series steps through thousands).
    const int stepped = SelectInt("SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS "
                                  "WHERE VARIABLE_NAME IN ('HANDLER_READ_NEXT', 'HANDLER_READ_PREV', "
                                  "'HANDLER_READ_RND_NEXT')");
    // The bound leaves room for a few incidental steps, yet lies far below the 3000 outgoing rows
    // a scan would touch.
    EXPECT_LT(stepped, 100);
}

TEST_F(UniqueNumbers, AHeadWhoseNumberMeetsOneStoredMeanwhileTakesAFreshOne)
{
    const int head = SelectInt("CALL sp_ujmozgas('S', 41);");
    // Works out the number the save will try first: one more than the higher of the stored counter
    // and the highest number in use. COALESCE covers a kind that has no counter row yet.
    const int next = SelectInt("SELECT GREATEST((SELECT COALESCE(MAX(ertek), 0) FROM kodszamlalo "
                               "WHERE kodszamlalo = 'mozgazS'), (SELECT MAX(mozgaz) FROM mozgas WHERE prntip = 'S')) + 1");
    // Another writer stores the number the counter hands out next without taking it from the
    // counter (an import), and commits while this save waits for it.
    QProcess other;
    // A separate client process has its own connection and transaction, so its uncommitted row can
    // block the save in this process.
    other.start("mariadb", {"--no-defaults", "-S", TestDatabase::socket(), "-uroot", db->name()});
    ASSERT_TRUE(other.waitForStarted(10000));
    other.write(QString("START TRANSACTION;\nINSERT INTO mozgas (prntip, mozgaz) VALUES ('S', %1);\nDO SLEEP(1.2);\n"
                        "COMMIT;\n")
                    .arg(next)
                    .toUtf8());
    ASSERT_TRUE(other.waitForBytesWritten(10000));
    // Closing the input lets the client end by itself once it has run the COMMIT.
    other.closeWriteChannel();
    // The client runs its statements in order, so once it sleeps the INSERT is done but not
    // committed. Saving earlier could take the number first and meet no conflict. The pattern
    // cannot match this query itself, whose text starts with SELECT.
    ASSERT_TRUE(waitUntil([] {
        return SelectInt("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'DO SLEEP(1.2)%'") == 1;
    }));
    TTable t;
    t.TableName = "mozgas";
    t.KeyField = "mozgas";
    t.Where = QString("mozgas = %1").arg(head);
    t.Open();
    t.Edit();
    // The save tries next, waits on the other transaction's row and is refused once that commits.
    // It then has to take another number without letting the error out: if next is 5, the other
    // row keeps 5 and this head gets 6.
    ASSERT_NO_THROW(RunInTransaction([&] { PostNumberedHead(&t, "S"); }));
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(SelectInt(QString("SELECT mozgaz FROM mozgas WHERE mozgas = %1").arg(head)), next + 1);
    // The open dataset must show the number finally stored, not the refused one, since the program
    // goes on working with this record.
    EXPECT_EQ(t.FieldByName("mozgaz")->AsInteger(), next + 1);
    // The single row is the other writer's, so nothing was overwritten or stored twice.
    EXPECT_EQ(SelectInt(QString("SELECT COUNT(*) FROM mozgas WHERE prntip = 'S' AND mozgaz = %1").arg(next)), 1);
}
