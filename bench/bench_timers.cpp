// The online-invoice status tick of the main window with 10 000 invoices waiting for their
// processing status, on the user-interface thread; the status request itself is left out.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "MedianTime.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "interfaces/Nuvec.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

// The program starts the real main window on a temporary database and times its tick handler by
// calling it directly, so no timer interval enters the figure.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnix");
    InitSegedUnit();
    FillMessageList();
    TestDatabase db(true);
    // The sequence table yields one row per number, with the issue date running back over 400
    // days; ANALYZE then refreshes the optimizer's statistics after the bulk insert.
    db.exec("INSERT INTO szla (szla, szlatip, dat_kiadva, kesz, nav1, nav2, trid) "
            "SELECT 100000 + seq, 'S', CURDATE() - INTERVAL seq % 400 DAY, 'I', 'OK', '', CONCAT('TR', seq) "
            "FROM seq_1_to_10000;"
            "ANALYZE TABLE szla;");

    QTemporaryDir dir;
    UseTempProgramFolders(dir);
    WriteConnectionEntry(1, db.entry());
    Tfrm_Main w;
    if (w.StartFailed) {
        std::fprintf(stderr, "start failed\n");
        return 1;
    }
    int asked = 0;
    // The hook takes the place of the request and only counts its calls, leaving its output text
    // untouched.
    NavQueryTransactionStatusHook = [&](int, const QString &, QString &, bool) { ++asked; };
    const int pending = SelectInt("SELECT COUNT(*) FROM vw_nuvecstatusz");
    const double tick = medianMs(25, [&] { w.NuvecTimerTimer(); });
    std::printf("status tick with %d pending invoices: %.2f ms (goal 20 ms)\n", pending, tick);
    // Sorting by RAND() makes the server produce and order every row, giving a yardstick: a 5 ms
    // tick against a 50 ms read prints ratio 0.10.
    const double whole = medianMs(5, [&] {
        TQuery q;
        q.SetSql("SELECT * FROM vw_nuvecstatusz ORDER BY RAND();");
        q.Open();
        q.Close();
    });
    std::printf("reading the whole view in random order: %.2f ms  ratio %.2f\n", whole, whole > 0 ? tick / whole : 0.0);
    std::printf("requests asked: %d\n", asked);
    // The hook refers to a local counter that is destroyed before the window, so it is cleared
    // first.
    NavQueryTransactionStatusHook = nullptr;
    return 0;
}
