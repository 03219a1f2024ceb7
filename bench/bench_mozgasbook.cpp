// "Könyvel" of a 1 000-line delivery note from the stock-document editor, with the head, list and
// grid read again afterwards (goal: at most 500 ms), beside the server's own booking call on an
// equal document. Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "stockdocs/Mozgas.h"
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>
#include <cstdio>
#include <memory>

namespace {
// A numbered unbooked delivery note of 1 000 lines.
int bigDocument()
{
    const int doc = SelectInt("CALL sp_ujmozgas('S',41);");
    ExecSql(QString("UPDATE mozgas SET mozgaz = 90000 + mozgas WHERE mozgas=%1").arg(doc));
    ExecSql(QString("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, "
                    "nyilv_ar, afakulcs) SELECT %1, seq, CONCAT('BENCH', seq), 'Mérés', 1 + seq %% 7, 1, 100 + seq, "
                    "1000, 600, 27 FROM seq_1_to_1000")
                .arg(doc)
                .replace("%%", "%"));
    ExecSql(QString("CALL sp_mozgarbeallit(%1);").arg(doc));
    return doc;
}

// The median of five runs of a step that times itself.
double median5(const std::function<double()> &run)
{
    std::vector<double> ms;
    for (int i = 0; i < BenchRuns(5); ++i)
        ms.push_back(run());
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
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
    LoadSettings();
    Beall.UserRights.ReadOnly = false;
    Beall.ProgramSettings.lehetnegativ = false;
    Beall.ProgramSettings.vankltellenor = true;
    // the server checks the stock again inside the booking
    ExecSql("UPDATE beallit SET lehetnegativ = 'N', vankltellenor = 'I';");
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) "
            "SELECT CONCAT('BENCH', seq), CONCAT('Mérés ', seq), 100000, 27 FROM seq_1_to_1000");

    const double editor = median5([&] {
        const int doc = bigDocument();
        auto f = std::make_unique<Tfrm_Mozgas>();
        f->OpenDocument("S", doc, -1, 0, QString());
        f->PrepareShow();
        QElapsedTimer t;
        t.start();
        f->aKonyvel->trigger();
        const double ms = t.nsecsElapsed() / 1e6;
        if (SelectStr(QString("SELECT konyvelve FROM mozgas WHERE mozgas=%1").arg(doc)) != "I") {
            std::fprintf(stderr, "not booked\n");
            std::exit(1);
        }
        return ms;
    });
    const double server = median5([&] {
        const int doc = bigDocument();
        QElapsedTimer t;
        t.start();
        ExecSql(QString("CALL sp_konyveles(%1,'N');").arg(doc));
        return t.nsecsElapsed() / 1e6;
    });
    std::printf("booking a 1000-line document from the editor: %.1f ms\n", editor);
    std::printf("the server's booking call alone: %.1f ms\n", server);
    std::printf("ratio %.2f\n", editor / server);
    std::printf("goal: 500 ms\n");
    return 0;
}
