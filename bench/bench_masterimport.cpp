#include "BenchMode.h"
// The customer and the article import of 10 000 lines each (half of them new rows, half updates of
// rows stored before) into a scratch demo database. Goal: at most 2 s each.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "masterdata/MasterImport.h"
#include <QApplication>
#include <QElapsedTimer>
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
    Beall.UserRights.ReadOnly = false;
    const int lines = argc > 1 ? QString(argv[1]).toInt() : BenchSize(10000, 500);
    const int half = lines / 2;
    // The rows the updates meet, stored before the clock starts.
    ExecSql(QString("INSERT INTO ugyfel (ugyfelkod, ugyfel_nev, vevo, fiztip, bizomanyos) "
                    "SELECT 500000 + seq, CONCAT('Régi ', seq), 'I', 1, 'N' FROM seq_1_to_%1;").arg(half));
    ExecSql(QString("INSERT INTO cikkszam (cikkszam, cikkszam_nev) "
                    "SELECT CONCAT('BI', seq), CONCAT('Régi ', seq) FROM seq_1_to_%1;").arg(half));
    QStringList cust{"ugyfelkod;ugyfel_nev;szla_varos;kedvezmeny"}, art{"cikkszam;cikkszam_nev;kisker_ar;sorszam"};
    for (int i = 1; i <= lines; ++i) {
        cust << QString("%1;Ügyfél %2;Győr;%3,5").arg(500000 + i).arg(i).arg(i % 10);
        art << QString("BI%1;Cikk %1;%2,25;%3").arg(i).arg(100 + i % 50).arg(i % 7);
    }
    struct Run {
        const char *what;
        QString text;
        TImportOptions o;
    } runs[] = {{"customer", cust.join('\n'), {"ugyfel", "ugyfelkod", TImportMethod::LoadAndUpdate, true}},
                {"article", art.join('\n'), {"cikkszam", "cikkszam", TImportMethod::LoadAndUpdate, false}}};
    for (const Run &r : runs) {
        QElapsedTimer t;
        t.start();
        const TImportResult res = RunMasterImport(r.text, ReadImportHeader(r.text), r.o);
        const double s = t.nsecsElapsed() / 1e9;
        if (res.Added != lines - half || res.Updated != half || !res.StopMessage.isEmpty()) {
            std::fprintf(stderr, "%s: %d added, %d updated, %s\n", r.what, res.Added, res.Updated,
                         res.StopMessage.toUtf8().constData());
            return 1;
        }
        std::printf("%s import of %d lines: %.2f s\n", r.what, lines, s);
    }
    return 0;
}
