#include "BenchMode.h"
// The movement import of a 10 000-line file: 1 000 delivery notes of one head and 9 lines, none
// booked, into a scratch demo database. Goals: the check at most 0.5 s, the generation at most 1 ms
// per line (10 s in all).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/GetMemo.h"
#include "stockdocs/MozgBetolt.h"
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
    const int documents = argc > 1 ? QString(argv[1]).toInt() : BenchSize(1000, 50);
    const char *codes[] = {"A001", "A003", "A004", "A005", "A010", "A009", "A011", "A002", "A003"};
    QStringList text;
    for (int d = 0; d < documents; ++d) {
        text << QString("1;S;6101;BENCH-%1;;").arg(d);
        for (int l = 0; l < 9; ++l)
            text << QString("2;%1;%2,5;%3;").arg(codes[l]).arg(1 + l % 3).arg(100 + l);
    }
    const int lines = int(text.size());
    Tfrm_MozgBetolt f;
    f.Memo1->setPlainText(text.join('\n'));
    QElapsedTimer t;
    t.start();
    f.CheckClick();
    const double checkMs = t.nsecsElapsed() / 1e6;
    if (!f.Memo2->toPlainText().endsWith("*** Nincs hiba.")) {
        std::fprintf(stderr, "check: %s\n", qPrintable(f.Memo2->toPlainText().left(300)));
        return 1;
    }
    t.restart();
    f.Generate();
    const double genMs = t.nsecsElapsed() / 1e6;
    if (f.Movements().size() != documents) {
        std::fprintf(stderr, "%d documents made of %d\n", int(f.Movements().size()), documents);
        return 1;
    }
    std::printf("movement import check of %d lines: %.3f s\n", lines, checkMs / 1000);
    std::printf("movement import generation of %d lines: %.3f s\n", lines, genMs / 1000);
    std::printf("movement import generation per line: %.3f ms\n", genMs / lines);
    return 0;
}
