#include "BenchMode.h"
// The editor's line import of 10 000 lines ("code;quantity", codes and size barcodes, prices by the
// kind) into one delivery note of a scratch demo database: each article is looked up before its line
// is written. Goal: at most 0.5 ms per line (5 s in all).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "stockdocs/Mozgas.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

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
    const int doc = SelectInt("CALL sp_ujmozgas('S',41);");
    const char *codes[] = {"A001", "a002", "A003", "A004", "A010", "5990000000011", "A009"};
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QString("%1;%2").arg(codes[i % 7]).arg(1 + i % 4);

    auto f = std::make_unique<Tfrm_Mozgas>();
    f->OpenDocument("S", doc, -1, 0, QString());
    f->PrepareShow();
    QElapsedTimer t;
    t.start();
    f->ImportLinesText(text.join('\n'), 1, true, false);
    const double ms = t.nsecsElapsed() / 1e6;
    const int made = SelectInt(QString("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=%1").arg(doc));
    if (made != lines) {
        std::fprintf(stderr, "%d lines written of %d\n", made, lines);
        return 1;
    }
    std::printf("line import of %d lines: %.0f ms\n", lines, ms);
    std::printf("line import per line: %.3f ms\n", ms / lines);
    return 0;
}
