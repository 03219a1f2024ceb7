// Stocktaking: a 10 000-line count file loaded with sp_leltarbetolt (goal: at most 2 s); "Módosít"
// over 10 000 differing articles (goal: at most 1 ms per article); the window's grid over 100 000
// articles beside the raw query (goal: at most 1.5 times). Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT.
#include "BenchMode.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "stockdocs/KeszletModosit.h"
#include "stockdocs/Stocktaking.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

// Measures stocktaking in three steps on one scratch database. New articles are inserted with a
// stock of 5, a generated count file is parsed and loaded for the first of them, and the
// corrections are then applied. Last, the opening of the window's grid is set beside a plain
// query. The order matters, as the corrections work on the counts stored before them, and an
// incomplete load or correction ends the run before any figure is printed.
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
    const int lines = BenchSize(10000, 100), articles = BenchSize(100000, 1000);
    ExecSql(QString("INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, db) SELECT CONCAT('LB', seq), "
                    "CONCAT('Leltár mérés ', seq), 'SZERSZ', 5 FROM seq_1_to_%1;")
                .arg(articles));

    QString file;
    for (int i = 1; i <= lines; ++i)
        file += QString("LB%1;%2\r\n").arg(i).arg(i % 7);
    QElapsedTimer t;
    t.start();
    const QStringList unknown = LoadCounts(ParseCountFile(file), TCountSource::CountFile, TCountStart::Cleared);
    const double loadMs = t.nsecsElapsed() / 1e6;

    // A loaded count can equal the stock of 5, as for LB5 and LB12; setting 6 makes each of these
    // articles differ by 1. The cast compares numbers, since as text LB10000 would sort before
    // LB2.
    ExecSql(QString("UPDATE cikkszam SET ujdb = 6 WHERE cikkszam LIKE 'LB%' AND CAST(SUBSTRING(cikkszam, 3) AS UNSIGNED) <= %1;")
                .arg(lines));
    t.restart();
    const int booked = ApplyCounts("bench");
    const double applyMs = t.nsecsElapsed() / 1e6;
    // More corrections than file lines are accepted, so the time per article is divided by the
    // number booked.
    if (!unknown.isEmpty() || booked < lines) {
        std::fprintf(stderr, "load or corrections incomplete\n");
        return 1;
    }

    auto raw = [] {
        TQuery q;
        q.SetSql("SELECT cikkszam,cikkszam_nev,kategoria,mert,db,ujdb,ujdb-db elteres FROM cikkszam WHERE "
                 "(torolve = 'N') AND (fiktiv = 'N') AND (vanmeret='N') ORDER BY cikkszam;");
        QElapsedTimer r;
        r.start();
        q.Open();
        return r.nsecsElapsed() / 1e6;
    };
    // Unlike the raw query, this timing includes building the window; its destruction falls
    // outside.
    auto grid = [] {
        QElapsedTimer r;
        r.start();
        Tfrm_KeszletModosit f;
        f.OpenGrid();
        return r.nsecsElapsed() / 1e6;
    };
    // The best of three runs counts, and the huge start values give way to the first.
    double rawMs = 1e18, gridMs = 1e18;
    for (int i = 0; i < 3; ++i) {
        rawMs = std::min(rawMs, raw());
        gridMs = std::min(gridMs, grid());
    }
    std::printf("count file of %d lines loaded: %.1f ms\n", lines, loadMs);
    std::printf("Módosít per article over %d articles: %.3f ms\n", booked, applyMs / booked);
    std::printf("grid over %d articles versus raw query: %.1f ms ratio %.2f\n", articles, gridMs, gridMs / rawMs);
    std::printf("goal: 2000 ms load, 1 ms per article, ratio 1.5\n");
    return 0;
}
