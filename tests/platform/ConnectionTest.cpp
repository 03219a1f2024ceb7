/*
 * Kills, freezes, locks and deadlocks real server connections and checks that the database layer
 * reconnects, times out or repeats the work without losing or doubling a change. main is the
 * shared connection under test. admin is a separate connection, opened anew for each test, which
 * empties the tables, kills main and reads the results, so it sees what was committed and not what
 * main has pending. Deadlocks come from an outside client: startLockingClient returns once its
 * locks are held, and finish has to be called after the statement under test.
 */
#include "FailingCommits.h"
#include "FreezingProxy.h"
#include "TestDatabase.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QTcpServer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Waits until cond holds; false when it never does (the test then fails instead of hanging).
bool waitUntil(const std::function<bool()> &cond)
{
    // 3000 rounds of 10 ms give up after about 30 seconds, plus the time cond itself takes.
    for (int i = 0; i < 3000; ++i) {
        if (cond())
            return true;
        QThread::msleep(10);
    }
    return false;
}

int selectInt(TMySQLDatabase *c, const QString &sql)
{
    QSqlQuery q = c->Exec(sql);
    // -1 stands for no row at all, which keeps it apart from a count of 0. A NULL value reads as
    // 0.
    return q.next() ? q.value(0).toInt() : -1;
}
} // namespace

class Connection : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase(false);
        db->openMain();
        // c_sor collects inserted rows, so its count tells how many times an insert took effect;
        // c_zar has rows to lock. Both need InnoDB, because the tests rely on rollback and row
        // locks.
        db->exec("CREATE TABLE c_sor (id INT AUTO_INCREMENT PRIMARY KEY, n INT NOT NULL) ENGINE=InnoDB;\n"
                 "CREATE TABLE c_zar (id INT PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB;\n"
                 "CREATE PROCEDURE c_sp(IN p INT) INSERT INTO c_sor (n) VALUES (p);\n");
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        // The tables live as long as the suite, so each test empties them first and starts from
        // the same content.
        main = MainConnection();
        admin = std::make_unique<TMySQLDatabase>();
        admin->SetParams(db->params());
        admin->Open();
        admin->Exec("DELETE FROM c_sor");
        admin->Exec("DELETE FROM c_zar");
        // seq_1_to_50 is a virtual table of MariaDB's sequence engine: it gives ids 1 to 50, each
        // with v = 0.
        admin->Exec("INSERT INTO c_zar (id, v) SELECT seq, 0 FROM seq_1_to_50");
    }
    // Ends the main connection from the server's side, as a restart or an administrator would.
    void killMain()
    {
        // Has to be asked on main itself and before the KILL, since a reconnected session has
        // another id.
        const int id = selectInt(main, "SELECT CONNECTION_ID()");
        admin->Exec(QString("KILL %1").arg(id));
        // KILL returns before the session is really gone. Waiting for it to leave the process list
        // makes sure that the next statement on main meets a dead connection. The question goes
        // through admin, because asking on main would already reconnect it.
        ASSERT_TRUE(waitUntil([&] {
            return selectInt(admin.get(), QString("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1")
                                              .arg(id)) == 0;
        }));
    }
    int count(const QString &table) { return selectInt(admin.get(), "SELECT COUNT(*) FROM " + table); }

    // A second client that takes rows 2..50 of c_zar, waits until another connection's UPDATE of
    // c_zar has been waiting a while (for one of those rows), then asks for row 1: a deadlock when the
    // other holds row 1. Having changed more rows, it is not the one the server rolls back.
    std::unique_ptr<QProcess> startLockingClient()
    {
        // Runs as a process of its own, so it can wait on a lock while the test's only thread is
        // busy in a statement.
        auto p = std::make_unique<QProcess>();
        p->start("mariadb", {"--no-defaults", "-S", TestDatabase::socket(), "-uroot", db->name()});
        EXPECT_TRUE(p->waitForStarted(10000));
        // The named lock is taken after the UPDATE, so whoever sees it in use knows that rows 2 to
        // 50 are locked. The loop waits for at most 600 times 0.05, about 30 seconds. It
        // recognises the other side by a statement text that begins with "UPDATE c_zar", so the
        // tests have to write their updates that way. DELIMITER keeps the client from cutting the
        // block at its inner semicolons.
        p->write("START TRANSACTION;\n"
                 "UPDATE c_zar SET v = v + 1 WHERE id BETWEEN 2 AND 50;\n"
                 "DO GET_LOCK(CONCAT(DATABASE(), '.c_zar'), 10);\n"
                 "DELIMITER //\n"
                 "BEGIN NOT ATOMIC\n"
                 "  DECLARE i INT DEFAULT 0;\n"
                 "  WHILE i < 600 AND (SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID()\n"
                 "         AND DB = DATABASE() AND INFO LIKE 'UPDATE c_zar%' AND TIME_MS > 100) = 0 DO\n"
                 "    SET i = i + 1;\n"
                 "    DO SLEEP(0.05);\n"
                 "  END WHILE;\n"
                 "END//\n"
                 "DELIMITER ;\n"
                 "UPDATE c_zar SET v = v + 1 WHERE id = 1;\n"
                 "DO RELEASE_LOCK(CONCAT(DATABASE(), '.c_zar'));\n"
                 "COMMIT;\n");
        // Nothing reaches the client before the data is written out: this test runs no event loop.
        EXPECT_TRUE(p->waitForBytesWritten(10000));
        // The end of input makes the client exit after its last statement, which finish waits for.
        p->closeWriteChannel();
        // Returning earlier would let the test lock row 2 first, and then no deadlock would arise.
        EXPECT_TRUE(waitUntil([&] {
            return selectInt(admin.get(), "SELECT IS_USED_LOCK(CONCAT(DATABASE(), '.c_zar')) IS NOT NULL") == 1;
        }));
        return p;
    }
    void finish(QProcess &p)
    {
        // Longer than the 30 seconds the client's own loop may take.
        ASSERT_TRUE(p.waitForFinished(60000));
        // The client stops with an error code at the first failing statement, so 0 also shows that
        // it was not the side rolled back.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    int value(int id) { return selectInt(admin.get(), QString("SELECT v FROM c_zar WHERE id = %1").arg(id)); }

    static inline TestDatabase *db = nullptr;
    TMySQLDatabase *main = nullptr;
    std::unique_ptr<TMySQLDatabase> admin;
};

TEST_F(Connection, TheNextStatementAfterAKillReconnectsWithTheHungarianCollation)
{
    struct Case {
        const char *what;
        std::function<void()> statement;
        int rows; // rows of c_sor afterwards
    };
    // The order matters: c_sor is not emptied between the cases, so each writing case adds one row
    // to those before it and the expected counts run 0, 1, 2, 3. A statement sent twice after the
    // reconnect would show as one row too many.
    const Case cases[] = {
        {"query", [] { TQuery q; q.SetSql("SELECT * FROM c_sor"); q.Open(); }, 0},
        {"statement", [] { TQuery q; q.SetSql("INSERT INTO c_sor (n) VALUES (1)"); q.ExecSQL(); }, 1},
        {"posted row",
         [] {
             TTable t;
             t.TableName = "c_sor";
             t.Open();
             t.Append();
             t.FieldByName("n")->SetValue(2);
             t.Post();
         },
         2},
        {"procedure call",
         [] {
             TStoredProc p;
             p.StoredProcName = "c_sp";
             p.AddParam("p", TParamDirection::In, 3);
             p.ExecProc();
         },
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = selectInt(main, "SELECT CONNECTION_ID()");
        killMain();
        // Created after the kill, so it counts just the reconnect caused by the statement.
        QSignalSpy reconnected(main, &TMySQLDatabase::Reconnected);
        ASSERT_NO_THROW(c.statement());
        EXPECT_EQ(reconnected.count(), 1);
        EXPECT_EQ(count("c_sor"), c.rows);
        // The collation belongs to the session, so a new connection has to set it again. The new
        // id proves that the session really is another one.
        QSqlQuery q = main->Exec("SELECT CONNECTION_ID(), @@collation_connection");
        ASSERT_TRUE(q.next());
        EXPECT_NE(q.value(0).toInt(), before);
        EXPECT_EQ(q.value(1).toString(), "utf8mb4_hungarian_ci");
    }
}

TEST_F(Connection, ALostTransactionIsNotFinishedAloneAndTheNextStatementReconnects)
{
    try {
        RunInTransaction([&] {
            main->Exec("INSERT INTO c_sor (n) VALUES (1)");
            // The server rolls back the first insert together with the session. If the second one
            // quietly reconnected, it would be committed alone, as half a unit.
            killMain();
            main->Exec("INSERT INTO c_sor (n) VALUES (2)");
        });
        FAIL() << "the unit went on after its connection was lost";
    } catch (const EDatabaseError &e) {
        // 2013 is the client library's code for a connection lost during a query.
        EXPECT_EQ(e.code(), 2013);
    }
    EXPECT_EQ(count("c_sor"), 0);
    // Asked on main this time: outside the lost unit the connection comes back by itself.
    EXPECT_EQ(selectInt(main, "SELECT COUNT(*) FROM c_sor"), 0);
}

TEST_F(Connection, AServerThatNeverAnswersGivesALostConnectionErrorAfterTheTimeout)
{
    // Accepts connections (the system does it for the listener) and never sends a byte.
    QTcpServer silent;
    // No port is given, so the system picks a free one.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    TConnParams p = db->params();
    p.port = silent.serverPort();
    p.timeout = 2;
    TMySQLDatabase c;
    c.SetParams(p);
    try {
        c.Open();
        FAIL() << "connected to a server that never answered";
    } catch (const EDatabaseError &e) {
        // Which code comes depends on whether the client counts the silence as a failed connect
        // (2002, 2003) or as a connection lost during the handshake (2013).
        EXPECT_TRUE(e.code() == 2013 || e.code() == 2003 || e.code() == 2002) << e.code();
    }
    QString error;
    // The same failure arrives here as a return value and a text, not as an exception.
    EXPECT_FALSE(TMySQLDatabase::TestConnection(p, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Connection, AStatementOnAFrozenServerEndsWithTheTimeoutAndTheConnectionComesBack)
{
    // Stands between client and server, so the answers can be held back while the server itself
    // keeps running for the other connections.
    FreezingProxy proxy(TestDatabase::port());
    TConnParams p = db->params();
    p.port = proxy.port();
    p.timeout = 2;
    TMySQLDatabase c;
    c.SetParams(p);
    c.Open();
    // Proves that the way through the proxy works before it is frozen.
    EXPECT_EQ(selectInt(&c, "SELECT 7"), 7);

    proxy.freeze(true);
    // A read and a write: both have to end with the timeout, the second one on a connection that
    // has already failed once.
    for (const char *sql : {"SELECT COUNT(*) FROM c_sor", "INSERT INTO c_sor (n) VALUES (1)"}) {
        SCOPED_TRACE(sql);
        try {
            c.Exec(sql);
            FAIL() << "a frozen server answered";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.code(), 2013) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(c.EnsureConnected());

    proxy.freeze(false);
    QSignalSpy reconnected(&c, &TMySQLDatabase::Reconnected);
    // The count of 0 also shows that the INSERT that timed out has left no row.
    EXPECT_EQ(selectInt(&c, "SELECT COUNT(*) FROM c_sor"), 0);
    EXPECT_EQ(reconnected.count(), 1);
    QSqlQuery q = c.Exec("SELECT @@collation_connection");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "utf8mb4_hungarian_ci");
}

TEST_F(Connection, AUnitOfWorkEndedByADeadlockRunsAgainWholeAndCompletesOnce)
{
    // From here the other client holds rows 2 to 50. The unit locks row 1 and waits for row 2; the
    // client then asks for row 1, the circle is closed and the server rolls back the unit, which
    // has changed fewer rows.
    auto other = startLockingClient();
    int runs = 0;
    RunInTransaction([&] {
        ++runs;
        main->Exec("UPDATE c_zar SET v = v + 1 WHERE id = 1");
        main->Exec("UPDATE c_zar SET v = v + 1 WHERE id = 2");
        // Stores the number of the run. The first run fails at row 2 and never gets here, so the
        // single row has to hold 2.
        main->Exec(QString("INSERT INTO c_sor (n) VALUES (%1)").arg(runs));
    });
    finish(*other);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(count("c_sor"), 1);
    EXPECT_EQ(selectInt(admin.get(), "SELECT n FROM c_sor"), 2);
    // Each row changed once by each side.
    EXPECT_EQ(value(1), 2);
    EXPECT_EQ(value(2), 2);
    // Row 3 was changed by the other client alone.
    EXPECT_EQ(value(3), 1);
}

TEST_F(Connection, ASingleAutocommitStatementEndedByADeadlockIsSentAgain)
{
    auto other = startLockingClient();
    TQuery q;
    // ORDER BY makes the statement lock row 1 before it waits for row 2, which the deadlock needs.
    // In autocommit the statement is a whole transaction, so sending it again loses no earlier
    // work.
    q.SetSql("UPDATE c_zar SET v = v + 1 WHERE id IN (1, 2) ORDER BY id");
    EXPECT_NO_THROW(q.ExecSQL());
    finish(*other);
    EXPECT_EQ(value(1), 2);
    EXPECT_EQ(value(2), 2);
}

TEST_F(Connection, AUnitStillInConflictAfterTheRetriesChangesNothingAndSaysSo)
{
    int runs = 0;
    try {
        RunInTransaction([&] {
            ++runs;
            main->Exec("INSERT INTO c_sor (n) VALUES (1)");
            // As the server reports a conflict on a cluster node.
            throw EDatabaseError("Deadlock found when trying to get lock; try restarting transaction", "COMMIT", 1213);
        });
        FAIL() << "no error after the last attempt";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.code(), 1213);
        // The central error table's advice, never the server's English text.
        EXPECT_EQ(e.message(), "Adatbázis elérés probléma (1213 - Deadlock found...), a program újraindítása szükséges.");
    }
    // The first attempt plus the retries.
    EXPECT_EQ(runs, 1 + TMySQLDatabase::DeadlockRetries);
    EXPECT_EQ(count("c_sor"), 0);
    // The connection is out of the transaction: a plain statement stays.
    main->Exec("INSERT INTO c_sor (n) VALUES (5)");
    EXPECT_EQ(count("c_sor"), 1);
}


TEST_F(Connection, ARowPostedInAUnitWhoseCommitFailsIsPostedAgainByTheRetry)
{
    // 1213 is a deadlock, 1205 a lock wait timeout; both have to lead to a retry.
    for (const int code : {1213, 1205}) {
        SCOPED_TRACE(code);
        // The pass before left 42 in the row, which would hide a change that was not sent.
        admin->Exec("UPDATE c_zar SET v = 0 WHERE id = 1");
        TTable t;
        t.TableName = "c_zar";
        t.KeyField = "id";
        t.Where = "id = 1";
        t.Open();
        // The edit starts outside the unit, so the second run does not repeat it. Its Post can
        // send 42 again only if the failed commit puts the dataset back into edit state with the
        // typed value.
        t.Edit();
        t.FieldByName("v")->SetValue(42);
        TTable added;
        added.TableName = "c_sor";
        added.Open();
        int runs = 0;
        {
            // Makes one commit fail. The inner block ends its life before the results are checked.
            FailingCommits once(1, code);
            RunInTransaction([&] {
                ++runs;
                t.Post();
                added.Append();
                added.FieldByName("n")->SetValue(7);
                added.Post();
            });
        }
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(value(1), 42) << "the retry sent the change again";
        EXPECT_EQ(t.State(), TDataSetState::Browse);
        EXPECT_EQ(t.FieldByName("v")->AsInteger(), 42);
        // count appends its argument after FROM, so a condition can be passed along with the table
        // name.
        EXPECT_EQ(count("c_sor WHERE n = 7"), 1);
        EXPECT_EQ(added.RecordCount(), 1) << "the rolled-back row is not kept beside the committed one";
        admin->Exec("DELETE FROM c_sor");
    }
}

TEST_F(Connection, AUnitThatNeverCommitsLeavesTheDataSetAsTypedForAnotherSave)
{
    TTable t;
    t.TableName = "c_zar";
    t.KeyField = "id";
    t.Where = "id <= 2";
    t.OrderBy = "id";
    t.Open();
    t.Edit();
    t.FieldByName("v")->SetValue(42);
    try {
        // More failures than there are retries, so no attempt gets through.
        FailingCommits always(100);
        RunInTransaction([&] {
            t.Post();
            // A value taken inside the unit (as a document number) is forgotten with it.
            t.Next();
            t.Edit();
            t.FieldByName("v")->SetValue(99);
            t.Post();
        });
        FAIL() << "the unit committed";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.code(), 1213);
        EXPECT_EQ(e.message(), "Adatbázis elérés probléma (1213 - Deadlock found...), a program újraindítása szükséges.");
    }
    EXPECT_EQ(value(1), 0);
    EXPECT_EQ(value(2), 0);
    // The dataset is back where it stood before the unit: on row 1, in edit state, with 42 typed
    // in.
    ASSERT_EQ(t.State(), TDataSetState::Edit);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.FieldByName("v")->AsInteger(), 42) << "the typed value waits for another save";
    // CellValue counts rows from 0, so this is the second row. The 99 set inside the unit is gone.
    EXPECT_EQ(t.CellValue(1, t.FieldByName("v")->Index()).toInt(), 0);
    RunInTransaction([&] { t.Post(); });
    EXPECT_EQ(value(1), 42);
    EXPECT_EQ(value(2), 0);
}

TEST_F(Connection, ALockWaitTimeOutIsRetriedAndTheLastOneSaysSoInHungarian)
{
    // One second keeps the vain waits short. main is shared with the other tests, so the value is
    // raised again at the end.
    main->Exec("SET SESSION innodb_lock_wait_timeout = 1");
    auto holder = std::make_unique<TMySQLDatabase>();
    holder->SetParams(db->params());
    holder->Open();
    holder->Exec("START TRANSACTION");
    holder->Exec("UPDATE c_zar SET v = 5 WHERE id = 3");
    // Held for good: every try of the statement and of the unit waits in vain.
    try {
        main->Exec("UPDATE c_zar SET v = v + 1 WHERE id = 3");
        FAIL() << "the locked row was changed";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.code(), 1205);
        EXPECT_EQ(e.message(), "Adatbázis elérés probléma (1205 - Lock wait timeout exceeded), hívja rendszergazdáját.");
    }
    int runs = 0;
    EXPECT_THROW(RunInTransaction([&] {
        ++runs;
        main->Exec("INSERT INTO c_sor (n) VALUES (1)");
        main->Exec("UPDATE c_zar SET v = v + 1 WHERE id = 3");
    }),
                 EDatabaseError);
    // A lock wait timeout gets as many attempts as a deadlock.
    EXPECT_EQ(runs, 1 + TMySQLDatabase::DeadlockRetries);
    EXPECT_EQ(count("c_sor"), 0);
    // Releases row 3 and drops the 5, so the next part starts from 0 again.
    holder->Exec("ROLLBACK");
    // Released while the statement waits: a later try gets through.
    QProcess briefly;
    briefly.start("mariadb", {"--no-defaults", "-S", TestDatabase::socket(), "-uroot", db->name()});
    ASSERT_TRUE(briefly.waitForStarted(10000));
    // Holds the row for 1.6 seconds, longer than the one second a try may wait: the first try can
    // time out while a later one finds the row free.
    briefly.write("START TRANSACTION;\nUPDATE c_zar SET v = 5 WHERE id = 3;\nDO SLEEP(1.6);\nCOMMIT;\n");
    ASSERT_TRUE(briefly.waitForBytesWritten(10000));
    briefly.closeWriteChannel();
    // When the sleep shows up in the process list, the UPDATE before it has already locked the
    // row. The pattern is tied to the start of the text, so this query does not find itself.
    ASSERT_TRUE(waitUntil([&] {
        return selectInt(admin.get(), "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'DO SLEEP(1.6)%'") == 1;
    }));
    main->Exec("UPDATE c_zar SET v = v + 1 WHERE id = 3");
    finish(briefly);
    // 5 from the other client plus 1 from the repeated statement, which therefore took effect
    // once.
    EXPECT_EQ(value(3), 6);
    main->Exec("SET SESSION innodb_lock_wait_timeout = 20");
}
