// A token exchange against the local fake tax authority: request filled and signed, curl run and
// waited for, answer stored in the exchange log. Goal 0.6 s.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "FakeNav.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/Config.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "interfaces/Nuvec.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

// Points the settings, program folders and curl at a local fake server, then times
// NavTokenExchange in a loop and prints the median in seconds. The curl command goes into beallit
// before LoadSettings runs, and the program folders are redirected before templates are copied
// under ProgramDir. A failed exchange ends the run with exit code 1, while a median over the goal
// only shows in the printed ratio.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitSegedUnit();
    TestDatabase db(true);
    db.openMain();
    QTemporaryDir dir;
    TFakeNav fake(dir.filePath("cert"), {"mintatechuser01", "Minta-Jelszo-1", "ab-cd12-3456789abcdef1MINTA",
                                         "1234MINTAKULCS99", "12345678"});
    db.exec("UPDATE beallit SET curlindit = '" + fake.curlCommand() + "';");
    LoadSettings();
    UseTempProgramFolders(dir);
    QDir().mkpath(ProgramDir + "/XML");
    for (const QString &f : QDir(TFakeNav::TemplateDir()).entryList({"*.xml"}))
        QFile::copy(TFakeNav::TemplateDir() + '/' + f, ProgramDir + "/XML/" + f);
    // Set after LoadSettings, so the loop works with these values. findExecutable returns an empty
    // string when curl is not on the PATH.
    Beall.ProgramSettings.nuvecexe = QStandardPaths::findExecutable("curl");
    Beall.ProgramSettings.nuvecutvonal = dir.filePath("work");
    for (const char *sub : {"In", "Out", "Tmp"})
        QDir().mkpath(dir.filePath("work/") + sub);
    std::vector<double> ms;
    for (int i = 0; i < BenchRuns(15); ++i) {
        QElapsedTimer t;
        t.start();
        QString token;
        if (!NavTokenExchange(-1, token)) {
            std::fprintf(stderr, "token exchange failed: %s\n", qPrintable(token));
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(ms.begin(), ms.end());
    // With 15 times the index is 7, the middle one. A median of 0.3 s prints ratio 0.50, and a
    // value above 1 misses the goal.
    std::printf("token exchange against the fake: %.3f s (goal 0.6 s)  ratio %.2f\n", ms[ms.size() / 2],
                ms[ms.size() / 2] / 0.6);
    return 0;
}
