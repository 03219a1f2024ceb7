/*
 * Loads invoices into the test database and pictures into a temporary folder, then drives a
 * ready-made main window the way a user would and prints two timings. The first part brings the
 * article list to a known sort order and starting row, then sends Down keys to the grid. The
 * second calls the VAT balance directly. The order matters, because each list change must be
 * waited for before the cursor is placed and timing starts. A setup that cannot be reached ends
 * the program with code 1.
 */
#pragma once
// The detail panes on real data sizes: moving the current row of the 100 000 articles with the
// article pane and the picture pane shown, and the VAT balance pair over 100 000 invoices spread over
// four years. The pictures are camera-sized (1600 × 1200).
#include "BenchMode.h"
#include "TestDatabase.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

inline void BenchPanes(Tfrm_Main &w, TestDatabase &db, QApplication &app)
{
    // The day offset seq % 1461 runs from 0 to 1460, which is four years with one leap day, so a
    // full run puts 68 or 69 invoices on each day. A smoke run's 1 000 rows reach only the latest
    // 1 000 days.
    const int invoices = BenchSize(100000, 1000);
    // Numbered above the demo's invoices.
    db.exec("INSERT INTO szla (szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, netto, "
            "brutto, fizetve, bejovo) SELECT IF(seq % 5 = 0, 'B', 'S'), 'A', 1000000 + seq, 1 + seq % 6, CURDATE() - INTERVAL "
            "(seq % 1461) DAY, CURDATE() - INTERVAL (seq % 1461) DAY, CURDATE() - INTERVAL (seq % 1461) DAY, "
            "CURDATE() - INTERVAL (seq % 1461) DAY + INTERVAL 8 DAY, seq % 100000, ROUND((seq % 100000) * 1.27), "
            "'I', IF(seq % 5 = 0, 'I', 'N') FROM seq_1_to_" + QString::number(invoices) + "; ANALYZE TABLE szla;");

    // A picture for every article the cursor passes.
    QTemporaryDir pictures;
    // The folder is deleted when this function returns, while the setting keeps its path.
    Beall.WorkstationSettings.PictureFolder = pictures.path();
    const int rows = BenchSize(300, 20);
    QImage img(1600, 1200, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&img);
        QLinearGradient g(0, 0, 1600, 1200);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(img.rect(), g);
        p.drawEllipse(200, 200, 900, 600);
    }
    // One picture more than there are key presses, since the starting row has one too: 300 steps
    // from B000001 end on B000301. The number is padded to six digits, so 7 gives B000007.jpg.
    for (int i = 1; i <= rows + 1; ++i)
        if (!img.save(QString("%1/B%2.jpg").arg(pictures.path()).arg(i, 6, 10, QChar('0')), "JPG", 85)) {
            std::fprintf(stderr, "could not write the pictures\n");
            std::exit(1);
        }

    // The lists are read on the worker thread: each step waits for its rows.
    w.TabControl1->setCurrentIndex(0);
    app.processEvents();
    w.WaitForLists();
    w.Edit1->clear();
    w.FlushQuickSearch();
    w.WaitForLists();
    // Sorting by code makes the Down keys follow the order in which the picture files are
    // numbered.
    w.SortTab(0, "cikkszam");
    w.WaitForLists();
    if (!w.TblCikkszam->Active() || !w.TblCikkszam->Locate("cikkszam", "B000001")) {
        std::fprintf(stderr, "the articles list has no B000001\n");
        std::exit(1);
    }
    w.DBGrid1->setFocus();
    app.processEvents();
    // With a pane hidden, its work would be missing from the figure, so the run stops instead.
    if (!w.Panel24->isVisible() || !w.Panel1->isVisible()) {
        std::fprintf(stderr, "the article panes are not shown\n");
        std::exit(1);
    }
    double worst = 0;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < rows; ++i) {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(w.DBGrid1, Qt::Key_Down);
        // Handling the pending events inside the timed step counts the work the key press has
        // queued, not just the key handler.
        app.processEvents();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
    }
    const double perRow = all.nsecsElapsed() / 1e6 / rows;
    std::printf("article row move with the article and picture panes: %.2f ms per row (longest %.2f ms, now on %s)\n",
                perRow, worst, qPrintable(w.TblCikkszam->FieldByName("cikkszam")->AsString()));

    // This figure is a mean over the runs, so a slow first call raises it.
    const int runs = BenchRuns(20);
    QElapsedTimer vat;
    vat.start();
    for (int i = 0; i < runs; ++i)
        w.ShowVatBalance();
    std::printf("VAT balance pair over %d invoices: %.2f ms (Havi %s, Idén %s)\n", invoices, vat.nsecsElapsed() / 1e6 / runs,
                qPrintable(w.Afa1->text()), qPrintable(w.Afa2->text()));
}
