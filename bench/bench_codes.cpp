// Taking an automatic article code with 100 000 articles in a scratch database: the code counter
// must not read every article while it holds the counter row.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "TestDatabase.h"
#include "TimedExec.h"
#include "platform/MySqlDatabase.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>


int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestDatabase db(true);
    std::printf("filling %s ...\n", qPrintable(db.name()));
    // Six-digit automatic codes, and as many other codes of other shapes and lengths.
    db.exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev) SELECT LPAD(seq, 6, '0'), CONCAT('Cikk ', seq) "
            "FROM seq_1_to_" + QString::number(BenchSize(50000, 500)) + ";"
            "INSERT INTO cikkszam (cikkszam, cikkszam_nev) SELECT CONCAT('B-', seq), CONCAT('Más ', seq) "
            "FROM seq_1_to_" + QString::number(BenchSize(50000, 500)) + ";"
            "ANALYZE TABLE cikkszam;");
    TMySQLDatabase conn;
    conn.SetParams(db.params());
    conn.Open();
    QSqlQuery q(conn.Db());
    ExecOrExit(q, "SELECT COUNT(*) FROM cikkszam");
    q.next();
    std::printf("articles: %d\n", q.value(0).toInt());

    auto takeCode = [&] {
        ExecOrExit(q, "CALL sp_ujkod('cikkszam6', @k)");
        q.finish();
        ExecOrExit(q, "SELECT @k");
        q.next();
        const qint64 k = q.value(0).toLongLong();
        q.finish();
        return k;
    };
    const int runs = BenchRuns(200);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(OnceMs(takeCode));
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    const double mean = sum / runs;
    std::printf("take a code, mean: %.3f ms\n", mean);
    std::printf("take a code, median: %.3f ms\n", times[runs / 2]);
    std::printf("take a code, slowest: %.3f ms\n", times.back());

    // The way a card saves: code and article in one transaction.
    times.clear();
    for (int i = 0; i < runs; ++i)
        times.push_back(OnceMs([&] {
            ExecOrExit(q, "START TRANSACTION");
            const qint64 k = takeCode();
            ExecOrExit(q, QString("INSERT INTO cikkszam (cikkszam, cikkszam_nev) VALUES (LPAD(%1, 6, '0'), 'Új')").arg(k));
            ExecOrExit(q, "COMMIT");
        }));
    std::sort(times.begin(), times.end());
    std::printf("take a code and save the article, median: %.3f ms\n", times[runs / 2]);

    // What reading every code for its digits costs, for comparison.
    const double scan = OnceMs([&] {
        ExecOrExit(q, "SELECT COALESCE(MAX(fn_csakszam(cikkszam)), 0) FROM cikkszam WHERE CHAR_LENGTH(cikkszam) = 6");
        q.next();
        q.finish();
    });
    std::printf("largest code by reading every article: %.3f ms\n", scan);
    std::printf("reading every article against taking a code: ratio %.1f\n", scan / mean);
    conn.Close();
    return 0;
}
