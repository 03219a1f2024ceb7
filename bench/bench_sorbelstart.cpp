// Start-up of the till on the demo database until its window is shown (goal 1 s). The payment types
// are set and every message box is answered at once, so no time is spent in dialogs.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "TestDatabase.h"
#include "TillFolders.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "countersale/Main.h"
#include "platform/IniFile.h"
#include "platform/MsgBox.h"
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
    QApplication::setApplicationName("Sorbel");
    InitSegedUnit();
    SetMessageBoxHandler([](const TMsgRequest &r) { return r.defaultButton; });
    TestDatabase db(true);
    QTemporaryDir dir;
    PrepareTillFolders(dir, db);
    std::vector<double> starts;
    for (int run = 0; run < BenchRuns(5); ++run) {
        Beall = TBeall();
        QElapsedTimer t;
        t.start();
        auto *w = new Sorbel::Tfrm_Main;
        if (w->StartFailed) {
            std::fprintf(stderr, "start failed\n");
            return 1;
        }
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            app.processEvents();
        starts.push_back(t.nsecsElapsed() / 1e6);
        w->close();
        delete w;
    }
    std::sort(starts.begin(), starts.end());
    std::printf("till start-up to the shown window: %.1f ms\n", starts[starts.size() / 2]);
    std::printf("ratio %.3f\n", starts[starts.size() / 2] / 1000.0);
    return 0;
}
