// Invoicing a 1 000-line delivery note and a combined invoice of 50 notes of 20 lines, each one
// server call on a scratch demo database. Goal: at most 300 ms each.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "TestDatabase.h"
#include "TimedExec.h"
#include "platform/MySqlDatabase.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>


int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestDatabase db(true);
    TMySQLDatabase conn;
    conn.SetParams(db.params());
    conn.Open();
    QSqlQuery q(conn.Db());
    TimedExec(q, "INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, vat, afas) "
            "VALUES (9000, 'S', 9000, 600, CURDATE(), 'I', 'HUF', 'I')");
    TimedExec(q, "INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) "
            "SELECT 9000, seq, 'A001', 'Mérés', 1 + seq % 7, 100.33 + seq, IF(seq % 3, 27, 5) FROM seq_1_to_1000");
    TimedExec(q, "INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, vat, afas, szamlazni, ar) "
            "SELECT 9000 + seq, 'S', 9000 + seq, 600, CURDATE(), 'I', 'HUF', 'I', 'I', 1 FROM seq_1_to_50");
    TimedExec(q, "INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) "
            "SELECT 9000 + d.seq, l.seq, 'A001', 'Mérés', 2, 10.5 * l.seq, 27 FROM seq_1_to_50 d, seq_1_to_20 l");
    const double one = TimedExec(q, "CALL sp_szlakeszit(9000,'N')");
    const double combined = TimedExec(q, "CALL sp_szlakeszit2(600,'N')");
    std::printf("invoicing a 1000-line delivery note: %.1f ms\n", one);
    std::printf("combined invoice of 50 notes of 20 lines: %.1f ms\n", combined);
    std::printf("goal each: 300 ms\n");
    return 0;
}
