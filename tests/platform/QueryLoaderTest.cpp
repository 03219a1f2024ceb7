/*
 * Runs TQueryLoader against a live test database and checks what reaches the target dataset and in
 * which order the callbacks come. The callbacks built by request() write into a string list, so
 * after WaitIdle a test can compare the whole sequence at once. The suite shares one database with
 * a table of 50 rows, which the tests only read. Tests that need a statement to be running already
 * watch the server's process list through the main connection before they go on.
 */
#include "FreezingProxy.h"
#include "TestDatabase.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/QueryLoader.h"
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QSqlQuery>
#include <gtest/gtest.h>

// GoogleTest finds PrintTo through the namespace of its argument, so it must be in the global one,
// where QString is. It is inline because another test source defines the same function.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class QueryLoader : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase(false);
        main = db->openMain();
        // seq_1_to_50 is a virtual table of MariaDB's Sequence engine, so this needs a MariaDB
        // server. It gives ids 1 to 50.
        db->exec("CREATE TABLE l_cikk (id INT PRIMARY KEY, nev VARCHAR(40) NOT NULL) "
                 "DEFAULT CHARSET latin2 COLLATE latin2_hungarian_ci;"
                 "INSERT INTO l_cikk SELECT seq, CONCAT('cikk ', seq) FROM seq_1_to_50;");
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    // The values of one field in row order. A dataset that is not open gives an empty list, so a
    // failed load shows up as a difference and not as a crash.
    static QStringList column(TDataSet &ds, const QString &field)
    {
        QStringList out;
        for (int r = 0; ds.Active() && r < ds.RecordCount(); ++r)
            out << ds.CellValue(r, ds.FieldByName(field)->Index()).toString();
        return out;
    }
    // The callbacks keep the log by pointer, so the list must live until the loader has no request
    // left.
    static TQueryLoader::TRequest request(const QString &sql, QStringList *log)
    {
        TQueryLoader::TRequest r;
        r.Sql = sql;
        r.Adopting = [log](bool whole) { *log << (whole ? "adopting whole" : "adopting first"); };
        r.Done = [log](bool whole) { *log << (whole ? "whole" : "first"); };
        r.Failed = [log](const EDatabaseError &e) { *log << "failed: " + e.message(); };
        return r;
    }
    static TestDatabase *db;
    static TMySQLDatabase *main;
};
TestDatabase *QueryLoader::db = nullptr;
TMySQLDatabase *QueryLoader::main = nullptr;
} // namespace

TEST_F(QueryLoader, ReadsOnAConnectionSetUpLikeTheMainOne)
{
    TQueryLoader loader(main);
    TQuery target;
    QStringList log;
    loader.Load(&target, request("SELECT DATABASE() AS db, @@collation_connection AS coll, CONNECTION_ID() AS id;", &log));
    EXPECT_TRUE(loader.Pending(&target));
    loader.WaitIdle();
    // FirstRows was not set, so the rows are adopted once, as a whole: Adopting comes before the
    // dataset changes hands and Done after it.
    EXPECT_EQ(log, (QStringList{"adopting whole", "whole"}));
    ASSERT_TRUE(target.Active());
    EXPECT_EQ(target.FieldByName("db")->AsString(), db->name());
    // The collation belongs to the session, so the loader has to set it on its own connection as
    // well.
    EXPECT_EQ(target.FieldByName("coll")->AsString(), "utf8mb4_hungarian_ci");
    QSqlQuery q(main->Db());
    ASSERT_TRUE(q.exec("SELECT CONNECTION_ID()") && q.next());
    EXPECT_NE(target.FieldByName("id")->AsLargeInt(), q.value(0).toLongLong()) << "a connection of its own";
}

TEST_F(QueryLoader, TheNewestLoadWinsAndTheStaleStatementIsStopped)
{
    TQueryLoader loader(main);
    TQuery target;
    QSignalSpy opened(&target, &TDataSet::AfterOpen);
    QStringList log;
    loader.Load(&target, request("SELECT SLEEP(60) AS id;", &log));
    // The worker is inside the slow statement before the next load comes.
    for (int i = 0; i < 500; ++i) {
        QSqlQuery q(main->Db());
        // The pattern is anchored at the start, so this query, which begins with SELECT COUNT,
        // does not match itself. The wait gives up after 500 rounds of 10 ms, about five seconds.
        q.exec("SELECT COUNT(*) FROM information_schema.processlist WHERE info LIKE 'SELECT SLEEP(60)%'");
        if (q.next() && q.value(0).toInt() > 0)
            break;
        QThread::msleep(10);
    }
    loader.Load(&target, request("SELECT id FROM l_cikk WHERE id <= 3 ORDER BY id;", &log));
    loader.WaitIdle();
    EXPECT_EQ(loader.KilledCount(), 1);
    // Both entries belong to the second load. The replaced one calls nothing, not even Failed,
    // although its statement was killed.
    EXPECT_EQ(log, (QStringList{"adopting whole", "whole"}));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(column(target, "id"), (QStringList{"1", "2", "3"}));

    // The next statement on the same connection is not hit by the stop.
    loader.Load(&target, request("SELECT id FROM l_cikk WHERE id = 7;", &log));
    loader.WaitIdle();
    EXPECT_EQ(column(target, "id"), QStringList{"7"});
}

TEST_F(QueryLoader, CancelAndFailureLeaveTheListAsItWas)
{
    TQueryLoader loader(main);
    TQuery target;
    target.SQL << "SELECT id FROM l_cikk WHERE id <= 2 ORDER BY id;";
    target.Open();
    QStringList log;
    loader.Load(&target, request("SELECT id FROM l_cikk ORDER BY id;", &log));
    loader.Cancel(&target);
    EXPECT_FALSE(loader.Busy());
    loader.Load(&target, request("SELECT nincs_ilyen FROM l_cikk;", &log));
    loader.WaitIdle();
    // The only entry is the failure of the second request: the cancelled one stays silent, and no
    // Adopting is logged, so the two rows opened before are still in place.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("nincs_ilyen")) << log[0].toStdString();
    EXPECT_EQ(column(target, "id"), (QStringList{"1", "2"}));
}

TEST_F(QueryLoader, FirstRowsComeBeforeTheWholeList)
{
    TQueryLoader loader(main);
    TQuery target;
    QStringList log;
    QList<int> counts;
    TQueryLoader::TRequest r = request("SELECT id FROM l_cikk ORDER BY id;\r\n", &log);
    r.FirstRows = 10;
    // Replaces the logging Done with one that also notes the row count at that moment, since after
    // WaitIdle only the final count could be seen.
    r.Done = [&](bool whole) {
        log << (whole ? "whole" : "first");
        counts << target.RecordCount();
    };
    loader.Load(&target, r);
    loader.WaitIdle();
    EXPECT_EQ(log, (QStringList{"adopting first", "first", "adopting whole", "whole"}));
    EXPECT_EQ(counts, (QList<int>{10, 50}));
}

TEST_F(QueryLoader, StoppingAStaleStatementNeverWaitsOnAFrozenServer)
{
    FreezingProxy proxy(TestDatabase::port());
    TConnParams p = db->params();
    // The copied parameters lead through the proxy, while the main connection still reaches the
    // server directly and can watch the process list.
    p.host = "127.0.0.1";
    p.port = proxy.port();
    p.timeout = 2;
    TMySQLDatabase like;
    like.SetParams(p);
    like.Open();
    TQuery target;
    QStringList log;
    {
        TQueryLoader loader(&like);
        loader.Load(&target, request("SELECT SLEEP(20) AS id;", &log));
        for (int i = 0; i < 500; ++i) {
            QSqlQuery q(main->Db());
            q.exec("SELECT COUNT(*) FROM information_schema.processlist WHERE info LIKE 'SELECT SLEEP(20)%'");
            if (q.next() && q.value(0).toInt() > 0)
                break;
            QThread::msleep(10);
        }
        proxy.freeze(true);
        QElapsedTimer t;
        t.start();
        loader.Load(&target, request("SELECT 1 AS id;", &log));
        loader.Cancel(&target);
        // Covers both calls: Load, which has to stop the running SLEEP, and Cancel. Had either
        // waited for an answer, the frozen proxy would have held it past 200 ms.
        EXPECT_LT(t.elapsed(), 200) << "the stop was sent from the calling thread";
        // Thawed before the block ends, so the loader is destroyed while the server can answer
        // again.
        proxy.freeze(false);
    }
    // One request was replaced and the other cancelled, so neither may call back, not even while
    // the loader is being destroyed.
    EXPECT_TRUE(log.isEmpty()) << log.join(" | ").toStdString();
}
