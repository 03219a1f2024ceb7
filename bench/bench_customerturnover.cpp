// The customer turnover browser for a customer with 50 000 document lines in the period: its four
// pages opened against the same four queries in the mariadb client (goal: ratio at most 1.5).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "ClientTiming.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "masterdata/CustomerTurnover.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FillMessageList();
    QTemporaryDir folder;
    IniPath = folder.filePath("Tarnix.ini");
    TestDatabase db(true);
    db.openMain();
    LoadSettings();

    // booked deliveries of 100 lines each, and quotations and consignment sales of 20 lines
    const int docs = BenchSize(500, 5);
    // A full run gives 500 × 100 = 50 000 delivery lines and 50 × 20 = 1 000 lines for each of the
    // two other kinds; a smoke run gives 500 and 40.
    const int side = BenchSize(50, 2);
    // Dates go back at most 24 days, so every document falls within the one-month period set
    // below, even after a 28-day month.
    ExecSql(QString("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, storno) "
                    "SELECT 100000 + seq, 'S', 100000 + seq, 7000, CURDATE() - INTERVAL seq MOD 25 DAY, 'I', 'N' "
                    "FROM seq_1_to_%1;")
                .arg(docs));
    ExecSql(QString("INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, "
                    "afakulcs) SELECT 100000 + d.seq, l.seq, CONCAT('A00', 1 + l.seq MOD 4), 'Cikk', 1 + l.seq MOD 3, 0, "
                    "100 + l.seq, 0, 0, 27 FROM seq_1_to_%1 d, seq_1_to_100 l;")
                .arg(docs));
    // The two kinds differ in more than their letter: 'A' documents stay unbooked with lines in
    // mozgas_sorok1, 'Z' ones are booked with lines in mozgas_sorok. Bases 200000 and 300000 keep
    // their keys clear of each other and of the deliveries from 100001 on.
    for (const char *kind : {"A", "Z"}) {
        const int base = QString(kind) == "A" ? 200000 : 300000;
        ExecSql(QString("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, storno) "
                        "SELECT %1 + seq, '%2', %1 + seq, 7000, CURDATE() - INTERVAL seq MOD 25 DAY, '%3', 'N' "
                        "FROM seq_1_to_%4;")
                    .arg(base)
                    .arg(kind)
                    .arg(QString(kind) == "A" ? "N" : "I")
                    .arg(side));
        ExecSql(QString("INSERT INTO %1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, "
                        "afakulcs) SELECT %2 + d.seq, l.seq, 'A001', 'Cikk', 1, 0, 100, 0, 0, 27 "
                        "FROM seq_1_to_%3 d, seq_1_to_20 l;")
                    .arg(QString(kind) == "A" ? "mozgas_sorok1" : "mozgas_sorok")
                    .arg(base)
                    .arg(side));
    }
    ExecSql("ANALYZE TABLE mozgas, mozgas_sorok, mozgas_sorok1;");

    const QDate to = QDate::currentDate(), from = to.addMonths(-1);
    Tfrm_UgyfelForgalom f;
    f.SetPeriod(from, to);
    f.SetPartner(7000, true);
    f.OpenAll(); // warms the server's caches, as the client's untimed run does
    const int lines = f.Reszletes.Qry->RecordCount();
    // Closing first makes each run open the pages anew; the time to close them is part of the
    // figure.
    const double open = medianMs(9, [&] {
        f.CloseAll();
        f.OpenAll();
    });
    QStringList sql;
    // The client gets the texts the pages have just run, with their values filled in, so both
    // sides do the same work. They are joined by a space alone, so each query must bring its own
    // closing semicolon.
    for (TPartnerPage *p : {&f.Osszesen, &f.Reszletes, &f.Ajanlat, &f.Bizomanyos})
        sql << p->Qry->ExpandedSql().replace("\r\n", " ");
    const TConnParams p = db.params();
    // The client accepts --no-defaults only as its first option; it keeps local option files from
    // changing the comparison.
    const QStringList args{"--no-defaults", "-h", "127.0.0.1", "-P", QString::number(TestDatabase::port()), "-u" + p.user,
                           "--batch", p.database, "-e", sql.join(' ')};
    bool ok = false;
    QByteArray error;
    TimeMariadbClient(args, &ok, &error);
    // Every run starts a new client process and connects again, which counts in its time, while
    // the pages use a connection that is already open. All four queries share one process.
    const double client = medianMs(9, [&] { TimeMariadbClient(args, &ok, &error); });
    if (!ok) {
        std::fprintf(stderr, "mariadb client failed: %s\n", error.constData());
        return 1;
    }
    std::printf("document lines of the partner in the period: %d\n", lines);
    std::printf("four turnover pages opened: %.1f ms\n", open);
    std::printf("the four queries in the mariadb client: %.1f ms\n", client);
    // Below 1 the pages are faster than the client; 90 ms against 60 ms gives 1.50, just at the
    // goal. The exit code does not depend on it.
    std::printf("turnover pages versus client: ratio %.2f\n", open / client);
    std::printf("goal ratio: 1.5\n");
    return 0;
}
