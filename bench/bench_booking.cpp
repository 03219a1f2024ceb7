// Booking a 1 000-line delivery note, taking the booking back and reversing a 1 000-line invoice
// on a scratch demo database, each one server call. Goal: at most 200 ms each.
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
    // The stock of 5000 is far above what any line below takes, which is at most 7 pieces of its
    // article.
    TimedExec(q, "INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) "
            "SELECT CONCAT('BENCH', seq), CONCAT('Mérés ', seq), 5000, 27 FROM seq_1_to_1000");
    TimedExec(q, "INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum) VALUES (9000, 'S', 9000, 41, CURDATE())");
    TimedExec(q, "INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, meret, db, ar, afakulcs) "
            "SELECT 9000, seq, CONCAT('BENCH', seq), 'Mérés', IF(seq % 10 = 0, 'M', ''), 1 + seq % 7, 100 + seq, 27 "
            "FROM seq_1_to_1000");
    TimedExec(q, "INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, kesz) "
            "VALUES (9000, 'S', 'B', 9000, 41, CURDATE(), CURDATE(), CURDATE(), 'I')");
    // The stored totals must agree with quantity, price and rate: 2 × 100 gives 200 net, which is
    // 254 gross at 27 % and 210 at 5 %.
    TimedExec(q, "INSERT INTO szla_sor (szla, sor, cikkszam, db, ar, afakulcs, netto, brutto) "
            "SELECT 9000, seq, CONCAT('BENCH', seq), 2, 100, IF(seq % 2, 27, 5), 200, IF(seq % 2, 254, 210) "
            "FROM seq_1_to_1000");
    // These two calls must stay in this order, as the second undoes what the first booked. Each
    // changes the data it works on, so it is timed once and not repeated for a median.
    const double book = TimedExec(q, "CALL sp_konyveles(9000,'N')");
    const double back = TimedExec(q, "CALL sp_konyveles(9000,'I')");
    const double storno = TimedExec(q, "CALL sp_szlasztorno(9000,'','bench')");
    std::printf("booking a 1000-line delivery note: %.1f ms\n", book);
    std::printf("taking its booking back: %.1f ms\n", back);
    std::printf("reversing a 1000-line invoice: %.1f ms\n", storno);
    // The goal is only printed; a slower run still returns 0.
    std::printf("goal each: 200 ms\n");
    return 0;
}
