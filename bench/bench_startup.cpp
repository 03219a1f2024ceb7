// Start-up of the main window on the demo database: the time to make every action with its menus,
// tool bars and grid pop-ups (goal 50 ms), beside the whole start until the window is shown (goal 1 s).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests). Offscreen unless QT_QPA_PLATFORM
// says otherwise.
#include "TestDatabase.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "platform/IniFile.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnix");
    InitSegedUnit();
    FillMessageList();
    TestDatabase db(true);

    QTemporaryDir dir;
    ProgramDir = dir.filePath("prog");
    DataDir = dir.filePath("data");
    IniPath = DataDir + "/Tarnix.ini";
    QDir().mkpath(DataDir);
    {
        TIniFile ini(IniPath);
        ini.WriteString("Adatbazis", "ConStr1", EncodeConnectionEntry(db.entry()));
        ini.UpdateFile();
    }
    std::vector<double> actions, starts;
    for (int run = 0; run < 5; ++run) {
        Beall = TBeall();
        QElapsedTimer t;
        t.start();
        auto *w = new Tfrm_Main;
        if (w->StartFailed) {
            std::fprintf(stderr, "start failed\n");
            return 1;
        }
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            app.processEvents();
        starts.push_back(t.nsecsElapsed() / 1e6);
        actions.push_back(w->ActionBuildNs / 1e6);
        w->close();
        delete w;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double a = median(actions), s = median(starts);
    std::printf("actions, menus, tool bars and pop-ups: %.1f ms ratio %.2f (goal 50 ms)\n", a, a / 50.0);
    std::printf("start-up to the shown main window: %.1f ms ratio %.2f (goal 1000 ms)\n", s, s / 1000.0);
    return 0;
}
