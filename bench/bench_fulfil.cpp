// The partial fulfilment of a 1 000-line quotation on a scratch demo database: the marked quantities
// copied to a delivery note and the lines left numbered 1, 2, 3 ... again, one server call. Goal: at
// most 300 ms. Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "TestDatabase.h"
#include "TimedExec.h"
#include "platform/MySqlDatabase.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestDatabase db(true);
    TMySQLDatabase conn;
    conn.SetParams(db.params());
    conn.Open();
    QSqlQuery q(conn.Db());
    TimedExec(q, "INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) "
                 "SELECT CONCAT('BENCH', seq), CONCAT('Mérés ', seq), 5000, 27 FROM seq_1_to_1000");
    std::vector<double> times;
    for (int doc = 9000; doc < 9030; doc += 10) {
        TimedExec(q, QStringLiteral("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum) "
                                    "VALUES (%1, 'A', %1, 41, CURDATE())")
                         .arg(doc));
        // Every third line delivered wholly, every other one in part: most lines move up.
        TimedExec(q, QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, teljdb, ar, "
                                    "afakulcs) SELECT %1, seq, CONCAT('BENCH', seq), 'Mérés', 4, "
                                    "IF(seq % 3 = 0, 4, seq % 2), 100 + seq, 27 FROM seq_1_to_1000")
                         .arg(doc));
        times.push_back(TimedExec(q, QStringLiteral("CALL sp_ajanlatteljesit(%1,'S','I','bench')").arg(doc)));
        ExecOrExit(q, QStringLiteral("SELECT COUNT(*), MAX(sor) FROM mozgas_sorok1 WHERE mozgas=%1").arg(doc));
        if (!q.next() || q.value(0).toInt() != 667 || q.value(1).toInt() != 667) {
            std::fprintf(stderr, "the lines left are not numbered 1..667\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("partial fulfilment of a 1000-line quotation: %.1f ms\n", times[1]);
    std::printf("goal: 300 ms\n");
    return 0;
}
