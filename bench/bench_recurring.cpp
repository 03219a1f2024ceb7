// The generation of a month's recurring items: 1 000 customers with 5 due items each on a scratch demo
// database, run as the recurring-items list runs it once the period and the kind are chosen (the
// customer query, then one sp_genrendszeres call a customer). Goal: at most 5 ms per customer.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "Figures.h"
#include "TestDatabase.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "invoicing/RecurringItems.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitSegedUnit();
    FillMessageList();
    const int customers = BenchSize(1000, 20);
    TestDatabase db(true);
    db.openMain();
    const QString range = QStringLiteral("seq_100001_to_%1").arg(100000 + customers);
    db.exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo) SELECT seq, CONCAT('Előfizető ', seq), 'I' "
                           "FROM %1;"
                           "INSERT INTO rendszeres (ugyfel, cikkszam, netto, db, kovetkezo, reszlet, uzletkoto, jutalek) "
                           "SELECT c.seq, ELT(i.seq, 'A001', 'A002', 'A003', 'R165A', 'R165C'), 1000 * i.seq, i.seq, "
                           "'204001', IF(i.seq = 5, 2, 0), IF(i.seq = 4, 1, NULL), IF(i.seq = 4, 100, 0) "
                           "FROM %1 c, seq_1_to_5 i;")
                .arg(range));
    QElapsedTimer t;
    t.start();
    const int called = RunRecurringGeneration("204001", "S");
    const double ms = t.nsecsElapsed() / 1e6;
    const int made = SelectInt("SELECT COUNT(*) FROM rendszeres_gen WHERE idoszak = '204001';");
    if (called != customers || made != 5 * customers) {
        std::fprintf(stderr, "%d calls made %d items of %d customers\n", called, made, customers);
        return 1;
    }
    figure(QStringLiteral("generating a month for %1 customers with %2 due items, per customer")
               .arg(customers)
               .arg(5 * customers),
           ms / customers, "ms");
    std::printf("goal: 5 ms per customer\n");
    return 0;
}
