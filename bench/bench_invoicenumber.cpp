// Taking the next invoice number at 200 000 invoices in a scratch database: the series' largest
// number must come from an index while the series counter is held, never from reading the series.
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
    const int outgoing = BenchSize(180000, 1800), incoming = BenchSize(20000, 200);
    std::printf("filling %s ...\n", qPrintable(db.name()));
    // 180 000 outgoing invoices of one series and 20 000 incoming ones under the same letters, whose
    // numbers are the suppliers' and must not move the series.
    db.exec(QString("INSERT INTO szla (szlatip, betujel, szlaszam, bejovo, ugyfel, datum, dat_kiadva) "
                    "SELECT 'S', 'B', seq, 'N', 41, CURDATE(), CURDATE() FROM seq_1_to_%1;"
                    "INSERT INTO szla (szlatip, betujel, szlaszam, bejovo, ugyfel, datum, dat_kiadva) "
                    "SELECT 'S', 'B', 500000 + seq, 'I', 41, CURDATE(), CURDATE() FROM seq_1_to_%2;"
                    "ANALYZE TABLE szla;")
                .arg(outgoing)
                .arg(incoming));
    TMySQLDatabase conn;
    conn.SetParams(db.params());
    conn.Open();
    QSqlQuery q(conn.Db());
    ExecOrExit(q, "SELECT COUNT(*) FROM szla");
    q.next();
    std::printf("invoices: %d\n", q.value(0).toInt());
    q.finish();

    // As an invoice is written: the number taken inside its transaction (rolled back here, so
    // every run takes the same number).
    qint64 number = 0;
    auto take = [&] {
        ExecOrExit(q, "START TRANSACTION");
        ExecOrExit(q, "CALL sp_ujszlaszam('S', 'B', @n)");
        q.finish();
        ExecOrExit(q, "SELECT @n");
        q.next();
        number = q.value(0).toLongLong();
        q.finish();
        ExecOrExit(q, "ROLLBACK");
    };
    const int runs = BenchRuns(200);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(OnceMs(take));
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("number taken: %lld\n", number);
    std::printf("taking an invoice number at %d invoices, mean: %.3f ms\n", outgoing + incoming, sum / runs);
    std::printf("taking an invoice number at %d invoices, median: %.3f ms\n", outgoing + incoming, times[runs / 2]);
    std::printf("taking an invoice number at %d invoices, slowest: %.3f ms\n", outgoing + incoming, times.back());

    // What reading the whole series costs, for comparison.
    const double scan = OnceMs([&] {
        ExecOrExit(q, "SELECT MAX(szlaszam + 0) FROM szla IGNORE INDEX (sorozat, egyedi_szam) "
                "WHERE szlatip = 'S' AND betujel = 'B' AND bejovo = 'N'");
        q.next();
        q.finish();
    });
    std::printf("largest number by reading the series: %.3f ms\n", scan);
    std::printf("reading the series against taking a number: ratio %.1f\n", scan / times[runs / 2]);
    conn.Close();
    return number == outgoing + 1 ? 0 : 1;
}
