// Start-up of the main window on the demo database: the time to make every action with its menus,
// tool bars and grid pop-ups (goal 50 ms), beside the whole start until the window is shown (goal 1 s),
// and the counts behind the close questions on a large file (goal 30 ms).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests). Offscreen unless QT_QPA_PLATFORM
// says otherwise.
#include "BenchMode.h"
#include "TestDatabase.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "mainwindow/ModuleConfig.h"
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
    for (int run = 0; run < BenchRuns(5); ++run) {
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
        // The demo's open documents would ask at closing; the questions are timed on their own below.
        Beall.ProgramSettings.vankilepkerdez = Beall.ProgramSettings.vankilepkerdezszla = false;
        ModuleConfiguration.Invoicing = false;
        w->close();
        delete w;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The close questions' counts on a large file: 200 000 movements and 100 000 invoices, of which
    // only older ones are open, so no question comes and every count runs to its end. Their numbers
    // lie above the demo's; the invoices' reports are processed.
    db.exec("UPDATE mozgas SET konyvelve = 'I'; UPDATE szla SET kesz = 'I', nav1 = 'OK', nav2 = 'DONE';");
    db.exec("INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, konyvelve) SELECT ELT(1 + seq % 6, 'S', 'B', "
            "'E', 'A', 'R', 'V'), 1000000 + seq, 1 + seq % 6, CURDATE() - INTERVAL (seq % 365) DAY, IF(seq % 1000 = 0 AND "
            "seq % 365 > 10, 'N', 'I') FROM seq_1_to_" + QString::number(BenchSize(200000, 2000)) + ";");
    db.exec("INSERT INTO szla (szlaszam, betujel, dat_kiadva, kesz, kellnuvec, nav1, trid, nav2) SELECT 1000000 + seq, "
            "'B', CURDATE() - INTERVAL (seq % 365) DAY, IF(seq % 1000 = 0 AND seq % 365 > 40, 'N', 'I'), 'I', 'OK', "
            "CONCAT('T', seq), 'DONE' "
            "FROM seq_1_to_" + QString::number(BenchSize(100000, 1000)) + ";");
    std::vector<double> closes;
    {
        Beall = TBeall();
        auto *w = new Tfrm_Main;
        Beall.ProgramSettings.vankilepkerdez = Beall.ProgramSettings.vankilepkerdezszla = true;
        Beall.ProgramSettings.nuvecserver = false;
        ModuleConfiguration.Invoicing = true;
        for (int run = 0; run < BenchRuns(7); ++run) {
            QElapsedTimer t;
            t.start();
            if (!w->FormCloseQuery()) {
                std::fprintf(stderr, "a close question came\n");
                return 1;
            }
            closes.push_back(t.nsecsElapsed() / 1e6);
        }
        Beall.ProgramSettings.vankilepkerdez = Beall.ProgramSettings.vankilepkerdezszla = false;
        ModuleConfiguration.Invoicing = false;
        delete w;
    }
    const double c = median(closes);
    std::printf("close-question counts (200 000 movements, 100 000 invoices): %.1f ms ratio %.2f (goal 30 ms)\n",
                c, c / 30.0);
    const double a = median(actions), s = median(starts);
    std::printf("actions, menus, tool bars and pop-ups: %.1f ms ratio %.2f (goal 50 ms)\n", a, a / 50.0);
    std::printf("start-up to the shown main window: %.1f ms ratio %.2f (goal 1000 ms)\n", s, s / 1000.0);
    return 0;
}
