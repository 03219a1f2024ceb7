// "Összes könyvel, nyomtat" over 1 000 unbooked delivery notes of 5 lines, without printing and with
// the pause after each document set to 0, beside BookMovement alone on as many equal notes: what the
// run adds per document (goal: at most 2 ms). Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT.
#include "BenchMode.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "stockdocs/BookAllDialog.h"
#include "stockdocs/Kozos.h"
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// count unbooked delivery notes of 5 lines with keys and numbers from base on.
void fillNotes(int base, int count)
{
    ExecSql(QString("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, vat, vatszorzo, afas) "
                    "SELECT %1 + seq, 'S', %1 + seq, 41, CURDATE(), 'N', 'HUF', 1, 'I' FROM seq_1_to_%2;")
                .arg(base)
                .arg(count));
    ExecSql(QString("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, "
                    "nyilv_ar, afakulcs) SELECT %1 + d.seq, l.seq, CONCAT('BENCH', l.seq), 'Mérés', 1 + l.seq, 1, "
                    "100, 1000, 600, 27 FROM seq_1_to_%2 d JOIN seq_1_to_5 l;")
                .arg(base)
                .arg(count));
}

int unbooked(int base, int count)
{
    return SelectInt(QString("SELECT COUNT(*) FROM mozgas WHERE mozgas BETWEEN %1 AND %2 AND konyvelve='N';")
                         .arg(base + 1)
                         .arg(base + count));
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FillMessageList();
    QTemporaryDir folder;
    IniPath = folder.filePath("Tarnix.ini");
    TestDatabase db(true);
    db.openMain();
    // the stock check before each issue runs, as where negative stock is not allowed
    ExecSql("UPDATE beallit SET lehetnegativ = 'N', vankltellenor = 'I';");
    LoadSettings();
    Beall.UserRights.ReadOnly = false;
    const int n = BenchSize(1000, 20);
    // only the measured notes wait for booking
    ExecSql("UPDATE mozgas SET konyvelve = 'I' WHERE konyvelve = 'N';");
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) "
            "SELECT CONCAT('BENCH', seq), CONCAT('Mérés ', seq), 1000000, 27 FROM seq_1_to_5");

    const int runBase = 8000000, aloneBase = 8100000;
    fillNotes(runBase, n);
    BookAllPauseMs = 0;
    double runMs = 0;
    {
        Tfrm_OsszesKonyvel f(true);
        f.CountWork();
        f.cbNyomtat->setChecked(false);
        QElapsedTimer t;
        t.start();
        f.KonyvelClick();
        runMs = t.nsecsElapsed() / 1e6;
    }
    fillNotes(aloneBase, n);
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= n; ++i)
        BookMovement(QStringLiteral("S"), aloneBase + i, false);
    const double aloneMs = t.nsecsElapsed() / 1e6;
    if (unbooked(runBase, n) != 0 || unbooked(aloneBase, n) != 0) {
        std::fprintf(stderr, "not every note was booked\n");
        return 1;
    }
    std::printf("book-all run over %d notes of 5 lines: %.3f ms per document\n", n, runMs / n);
    std::printf("BookMovement alone: %.3f ms per document\n", aloneMs / n);
    std::printf("added per document: %.3f ms ratio %.2f\n", (runMs - aloneMs) / n, runMs / aloneMs);
    std::printf("goal: 2 ms added per document\n");
    return 0;
}
