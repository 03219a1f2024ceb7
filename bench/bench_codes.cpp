// Taking an automatic article code with 100 000 articles in a scratch database: the code counter
// must not read every article while it holds the counter row.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "TestDatabase.h"
#include "platform/MySqlDatabase.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void exec(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
}

// Milliseconds of one run of f.
template <class F> double ms(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}
} // namespace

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
    exec(q, "SELECT COUNT(*) FROM cikkszam");
    q.next();
    std::printf("articles: %d\n", q.value(0).toInt());

    auto takeCode = [&] {
        exec(q, "CALL sp_ujkod('cikkszam6', @k)");
        q.finish();
        exec(q, "SELECT @k");
        q.next();
        const qint64 k = q.value(0).toLongLong();
        q.finish();
        return k;
    };
    const int runs = BenchRuns(200);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(ms(takeCode));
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
        times.push_back(ms([&] {
            exec(q, "START TRANSACTION");
            const qint64 k = takeCode();
            exec(q, QString("INSERT INTO cikkszam (cikkszam, cikkszam_nev) VALUES (LPAD(%1, 6, '0'), 'Új')").arg(k));
            exec(q, "COMMIT");
        }));
    std::sort(times.begin(), times.end());
    std::printf("take a code and save the article, median: %.3f ms\n", times[runs / 2]);

    // What reading every code for its digits costs, for comparison.
    const double scan = ms([&] {
        exec(q, "SELECT COALESCE(MAX(fn_csakszam(cikkszam)), 0) FROM cikkszam WHERE CHAR_LENGTH(cikkszam) = 6");
        q.next();
        q.finish();
    });
    std::printf("largest code by reading every article: %.3f ms\n", scan);
    std::printf("reading every article against taking a code: ratio %.1f\n", scan / mean);
    conn.Close();
    return 0;
}
