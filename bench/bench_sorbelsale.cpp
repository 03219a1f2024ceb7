// A counter sale of 100 lines on the demo database: each scan with the grid refresh (goal 30 ms) and
// the close with booking and receipt (goal 300 ms). The change dialog is closed at once; the receipt
// hook stands for the printer.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "TestDatabase.h"
#include "TillFolders.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "countersale/Main.h"
#include "countersale/SaleSettings.h"
#include "platform/IniFile.h"
#include "platform/MsgBox.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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
    int receipts = 0;
    Sorbel::SaleHooks().BuildTextReceipt = [&](Sorbel::Tfrm_Main &) { ++receipts; };
    Sorbel::Tfrm_Main w;
    if (w.StartFailed) {
        std::fprintf(stderr, "start failed\n");
        return 1;
    }
    w.show();
    Sorbel::SaleSettings.AutoNyomtat = true;
    const char *codes[] = {"5990000009500", "5990000009517", "5990000009524", "5990000009531"};
    std::vector<double> scans, closes;
    for (int sale = 0; sale < BenchRuns(3); ++sale) {
        w.aUj->trigger();
        for (int i = 0; i < 100; ++i) {
            QElapsedTimer t;
            t.start();
            w.Edit1->setText(codes[i % 4]);
            QTest::keyClick(w.Edit1, Qt::Key_Return);
            scans.push_back(t.nsecsElapsed() / 1e6);
        }
        // The change dialog closes as soon as it shows.
        QTimer::singleShot(0, [] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(top); d && d->isVisible())
                    d->accept();
        });
        QElapsedTimer t;
        t.start();
        w.aKesz1->trigger();
        closes.push_back(t.nsecsElapsed() / 1e6);
    }
    if (receipts != BenchRuns(3) || w.SaleState != 2) {
        std::fprintf(stderr, "sale did not close\n");
        return 1;
    }
    std::sort(scans.begin(), scans.end());
    std::sort(closes.begin(), closes.end());
    const double scan = scans[scans.size() / 2], scanMax = scans.back(), close = closes[closes.size() / 2];
    std::printf("scan with grid refresh (median of 300): %.1f ms\n", scan);
    std::printf("scan with grid refresh (slowest): %.1f ms\n", scanMax);
    std::printf("close with booking and receipt (median of 3): %.1f ms\n", close);
    std::printf("ratio %.3f\n", scanMax / 30.0);
    std::printf("ratio %.3f\n", close / 300.0);
    w.close();
    return 0;
}
