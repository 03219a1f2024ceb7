// Opens a 100 000-row article list into a dataset and a grid model and sets the time beside the time
// the mariadb client needs for the same SELECT over the same kind of connection.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests), user root without password.
#include "BenchMode.h"
#include "ClientTiming.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace {
// Rows are inserted in batches of 2000 and the dataset's row count is checked against this value
// after each run, so fill and check have to use the same constant.
const int RowCount = BenchSize(100000, 2000);
// The dataset, the bare driver and the mariadb client all get this same text, which is what makes
// their times comparable.
const char *const Select =
    "SELECT cikk, cikkszam, nev, egyseg, ar, beszar, afakod, vonalkod, datum, megj, torolve FROM b_cikk ORDER BY cikk";

// Runs one statement and turns a failure into EAppError, which ends up in main's handler where the
// scratch database is dropped. The statement is cut to 200 characters because an INSERT here
// carries up to 2000 rows and would bury the server's message.
void exec(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        throw EAppError(q.lastError().text() + "\n" + sql.left(200));
}

double clientSeconds(const QString &db, int port, bool compress)
{
    QStringList args{"--no-defaults", "-h", "127.0.0.1", "-P", QString::number(port), "-uroot", "--batch", db, "-e", Select};
    // The client accepts --no-defaults only as its first argument, so the compression switch goes
    // in at index 1, right behind it.
    if (compress)
        args.insert(1, "--compress");
    bool ok = false;
    QByteArray error;
    const double s = TimeMariadbClient(args, &ok, &error);
    if (!ok)
        throw EAppError("mariadb client failed: " + QString::fromUtf8(error));
    return s;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An unset or non-numeric variable reads as 0, so both cases stop below with exit code 2,
    // apart from the 1 of a failed run.
    const int port = qEnvironmentVariableIntValue("TARNIX_TEST_PORT");
    if (port == 0) {
        std::fprintf(stderr, "Set TARNIX_TEST_PORT (and the server running) first.\n");
        return 2;
    }
    // The process id keeps two runs on the same server from sharing a database.
    const QString dbName = QString("bench_dataset_%1").arg(QCoreApplication::applicationPid());
    // Declared outside the try block so that the handler still has a connection for dropping the
    // database. The connection conn lives inside the block and is already destroyed when the
    // handler runs.
    TMySQLDatabase admin;
    try {
        // No database name is given, because the scratch database is created through this
        // connection.
        admin.SetParams({QString(), "127.0.0.1", port, "root", QString()});
        admin.Open();
        QSqlQuery a(admin.Db());
        exec(a, "CREATE DATABASE " + dbName + " CHARACTER SET latin2 COLLATE latin2_hungarian_ci");
        TMySQLDatabase conn;
        conn.SetParams({dbName, "127.0.0.1", port, "root", QString()});
        conn.Open();
        // The TQuery measured below is handed no connection, so the main one has to be set before
        // it opens.
        SetMainConnection(&conn);
        QSqlQuery q(conn.Db());
        exec(q, "CREATE TABLE b_cikk (cikk INT AUTO_INCREMENT PRIMARY KEY, cikkszam VARCHAR(30), nev VARCHAR(100), "
                "egyseg VARCHAR(10), ar DECIMAL(15,2), beszar DECIMAL(15,2), afakod INT, vonalkod VARCHAR(20), "
                "datum DATE, megj TEXT, torolve CHAR(1) NOT NULL DEFAULT 'N')");
        QElapsedTimer fill;
        fill.start();
        // One INSERT per 2000 rows: 100000 rows take 50 statements. The second condition of the
        // inner loop cuts the last batch short when RowCount is not a multiple of 2000.
        for (int base = 0; base < RowCount; base += 2000) {
            QStringList rows;
            // Row 5 becomes C000005 with prices 1005.25 and 705.5, afakod 1, barcode
            // 5990000000005, date 2024-01-06 and a NULL megj. The day runs from 1 to 28, valid in
            // every month, and each tenth row has a text in megj.
            for (int i = base; i < base + 2000 && i < RowCount; ++i)
                rows << QString("('C%1','Árvíztűrő tükörfúrógép %1. típus','db',%2,%3,%4,'599%5','2024-01-%6',%7,'N')")
                            .arg(i, 6, 10, QChar('0'))
                            .arg(1000 + i % 977 + 0.25)
                            .arg(700 + i % 613 + 0.5)
                            .arg(i % 4)
                            .arg(i, 10, 10, QChar('0'))
                            .arg(1 + i % 28, 2, 10, QChar('0'))
                            .arg(i % 10 ? "NULL" : "'megjegyzés a cikkhez'");
            exec(q, "INSERT INTO b_cikk (cikkszam,nev,egyseg,ar,beszar,afakod,vonalkod,datum,megj,torolve) VALUES " +
                        rows.join(','));
        }
        std::printf("filled %d rows in %.2f s\n", RowCount, fill.nsecsElapsed() / 1e9);

        // Warm the server's cache once, then take the best of three runs of each side.
        clientSeconds(dbName, port, true);
        // Far above any real time in seconds, so the first run always replaces it.
        double best = 1e9, bestClient = 1e9, bestPlain = 1e9;
        // Each pass measures the dataset and then both client variants, so a change in the
        // machine's load during the bench touches all three and not just one side.
        for (int run = 0; run < BenchRuns(3); ++run) {
            QElapsedTimer t;
            // The clock starts before the dataset is built, so construction, opening, the model's
            // refresh and the first screen of cells all count.
            t.start();
            TQuery ds;
            ds.SetSql(Select);
            ds.Open();
            // Declared after ds and therefore destroyed before it, so the model does not outlive
            // the dataset it points to.
            TDataSetModel model(&ds);
            ds.FieldByName("ar")->DisplayFormat = "### ### ##0.00";
            model.Refresh();
            // The first screen of the grid.
            for (int r = 0; r < 40; ++r)
                for (int c = 0; c < model.columnCount(); ++c)
                    model.data(model.index(r, c));
            // Read before the row check and the client runs, which must not count towards the
            // dataset's time.
            const double s = t.nsecsElapsed() / 1e9;
            // A result cut short would look fast, so a wrong row count ends the bench instead of
            // giving a time.
            if (model.rowCount() != RowCount)
                throw EAppError(QString("rows: %1").arg(model.rowCount()));
            best = std::min(best, s);
            bestClient = std::min(bestClient, clientSeconds(dbName, port, true));
            bestPlain = std::min(bestPlain, clientSeconds(dbName, port, false));
        }
        // The driver alone: the same rows read through a bare query, values taken and dropped.
        double bestRaw = 1e9;
        for (int run = 0; run < BenchRuns(3); ++run) {
            QElapsedTimer t;
            t.start();
            QSqlQuery raw(conn.Db());
            // Has to be set before exec. A forward-only result lets the driver hand rows over as
            // they are read instead of keeping the whole result for moving back.
            raw.setForwardOnly(true);
            // The DECIMAL columns come as double instead of the driver's default for high
            // precision, text.
            raw.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            exec(raw, Select);
            const int n = raw.record().count();
            while (raw.next())
                for (int i = 0; i < n; ++i)
                    raw.value(i);
            bestRaw = std::min(bestRaw, t.nsecsElapsed() / 1e9);
        }
        std::printf("bare Qt driver read, %d rows: %.3f s\n", RowCount, bestRaw);
        {
            // The same over a connection without protocol compression.
            QSqlDatabase plain = QSqlDatabase::addDatabase("QMYSQL", "bench_plain");
            plain.setHostName("127.0.0.1");
            plain.setPort(port);
            plain.setUserName("root");
            plain.setDatabaseName(dbName);
            // This connection bypasses TMySQLDatabase, so its failure has to be turned into
            // EAppError here to reach the cleanup below.
            if (!plain.open())
                throw EAppError(plain.lastError().text());
            TMySQLDatabase *keep = MainConnection();
            double bestUncompressed = 1e9;
            for (int run = 0; run < BenchRuns(3); ++run) {
                QElapsedTimer t;
                t.start();
                QSqlQuery raw(plain);
                raw.setForwardOnly(true);
                raw.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
                exec(raw, Select);
                const int n = raw.record().count();
                while (raw.next())
                    for (int i = 0; i < n; ++i)
                        raw.value(i);
                bestUncompressed = std::min(bestUncompressed, t.nsecsElapsed() / 1e9);
            }
            SetMainConnection(keep);
            plain.close();
            std::printf("bare Qt driver read without compression: %.3f s\n", bestUncompressed);
        }
        // Done after the block has closed, because Qt warns that a connection is still in use
        // while a QSqlDatabase or query on it exists.
        QSqlDatabase::removeDatabase("bench_plain");
        std::printf("dataset + grid model, %d rows: %.3f s\n", RowCount, best);
        // The ratio is the dataset's time over the client's: 0.60 s against 0.40 s prints 1.50,
        // and a value below 1 means the dataset was faster.
        std::printf("mariadb client, same SELECT, compressed TCP as the program: %.3f s (ratio %.2f)\n", bestClient,
                    best / bestClient);
        std::printf("mariadb client, same SELECT, plain TCP: %.3f s (ratio %.2f)\n", bestPlain, best / bestPlain);
        // Cleared while conn still exists, so the main connection never points to a destroyed
        // object. The database is then dropped through admin's query.
        SetMainConnection(nullptr);
        exec(a, "DROP DATABASE " + dbName);
    } catch (const EAppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        SetMainConnection(nullptr);
        // The failure may have come before admin was connected or before the database was created,
        // hence the check and IF EXISTS. The result is ignored, since a throw from here would
        // leave main uncaught.
        if (admin.Connected())
            QSqlQuery(admin.Db()).exec("DROP DATABASE IF EXISTS " + dbName);
        return 1;
    }
    return 0;
}
