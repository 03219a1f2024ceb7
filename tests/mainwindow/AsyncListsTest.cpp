/*
 * Checks the window while its tab lists are read on a worker thread and delivered through the
 * event loop. A test changes a tab, a filter or a sort order, looks at what is shown while the
 * request is pending, then calls WaitForLists() and checks the rows, the selected record and the
 * remembered key. Most tests use the fixture's start(), which waits for the first lists; the tests
 * about starting up create the window themselves to see the state before the rows arrive.
 */
#include "MainWindowSuite.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/ListModel.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/QueryLoader.h"
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The running program's way: the tab lists are read on the worker thread and arrive through the
// event loop. The demo database with 150 more articles, so that the start shows a first part.
class AsyncLists : public WithMainWindow<AsyncLists> {
protected:
    static void SetUpTestSuite()
    {
        WithMainWindow::SetUpTestSuite();
        // The sequence table yields Z001 to Z150, so number 7 becomes article Z007 named "Zörgő
        // 7". A001 gets the price 12 so that the money format has a known value to show.
        db->exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev, kisker_ar) "
                 "SELECT CONCAT('Z', LPAD(seq, 3, '0')), CONCAT('Zörgő ', seq), 12 FROM seq_1_to_150;"
                 "UPDATE cikkszam SET kisker_ar = 12 WHERE cikkszam = 'A001';"
                 "UPDATE beallit SET formatft = '### ### ##0.00';");
    }
    // Each test starts the window when it wants to.
    void SetUp() override
    {
        // Only the preparation runs here, not the base SetUp, so w must not be used until a test
        // has created the window.
        prepare();
        Tfrm_Main::AsyncLists = true;
    }
    void TearDown() override
    {
        WithMainWindow::TearDown();
        // Reset after the base TearDown, so the flag does not change while that is still running.
        Tfrm_Main::AsyncLists = false;
    }
    void start()
    {
        WithMainWindow::start();
        // A fatal assertion inside the base start() leaves only that function, so without this
        // check the lines below could use a window that was never created.
        if (HasFatalFailure())
            return;
        w->resize(1000, 700);
        w->show();
        w->WaitForLists();
    }
    void type(QLineEdit *e, const QString &text)
    {
        e->setText(text);
        // Puts the request under way before returning, so a test can check Pending() right after
        // typing.
        w->FlushQuickSearch();
    }
    static QString current(TDataSet *ds, const QString &field) { return ds->FieldByName(field)->AsString(); }
    static QString shown(TThemeDBGrid *grid, const QString &field)
    {
        auto *m = qobject_cast<TListModel *>(grid->model());
        // RecNo counts from 1 and model rows from 0, so record 1 is row 0. The text comes from the
        // model and therefore carries the display format, unlike that of current().
        const int row = m->DataSet()->RecNo() - 1;
        return m->data(m->index(row, m->ColumnOf(field))).toString();
    }
    void clickTitle(TThemeDBGrid *grid, const QString &field)
    {
        QHeaderView *h = grid->horizontalHeader();
        const int column = qobject_cast<TListModel *>(grid->model())->ColumnOf(field);
        // The click goes to the header's viewport, at the middle of the section: one that starts
        // at 100 and is 80 wide is clicked at 140.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
    }
};
} // namespace

TEST_F(AsyncLists, TheWindowShowsFirstThenFillsKeepingTheRowChosenMeanwhile)
{
    // The base start() is called directly because the fixture's own version would already wait for
    // the lists.
    ASSERT_NO_FATAL_FAILURE(WithMainWindow::start());
    EXPECT_TRUE(w->ListLoader->Pending(w->TblCikkszam)) << "the window does not wait for its first list";
    QList<int> counts;
    // AfterOpen fires once for the first part and once for the whole list, so counts ends up with
    // two entries.
    QObject::connect(w->TblCikkszam, &TDataSet::AfterOpen, w.get(), [&] {
        counts << w->TblCikkszam->RecordCount();
        // The user moves in the first part before the whole list is in.
        if (counts.size() == 1)
            w->TblCikkszam->Locate("cikkszam", "Z050");
    });
    w->show();
    w->WaitForLists();
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[0], 100);
    // The whole list holds the 150 added articles and the demo's own.
    EXPECT_GT(counts[1], 150);
    // The second open replaces the rows, so the choice made in the first part has to be found
    // again by its key.
    EXPECT_EQ(current(w->TblCikkszam, "cikkszam"), "Z050");
    // The panel shows the row count and then the position, such as "170: 65".
    EXPECT_EQ(w->StatusPanel1->text(), QString("%1: %2").arg(counts[1]).arg(w->TblCikkszam->RecNo()));
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A001"));
    EXPECT_EQ(shown(w->DBGrid1, "kisker_ar"), "12,00") << "formats after an open on the worker";
}

TEST_F(AsyncLists, TypingKeepsTheOldRowsUntilTheNewestFilterArrives)
{
    start();
    const int all = w->TblCikkszam->RecordCount();
    // Created after start(), so the opens of the starting window are not counted.
    QSignalSpy opened(w->TblCikkszam, &TDataSet::AfterOpen);
    type(w->Edit1, "zörgő 1");
    // This filter is asked for while the first is still pending, so the result of the first must
    // never be shown.
    type(w->Edit1, "hossz");
    EXPECT_EQ(w->TblCikkszam->RecordCount(), all) << "the grid keeps its rows while the server works";
    EXPECT_TRUE(w->ListLoader->Pending(w->TblCikkszam));
    w->WaitForLists();
    EXPECT_EQ(opened.count(), 1) << "only the newest filter is shown";
    ASSERT_EQ(w->TblCikkszam->RecordCount(), 1);
    EXPECT_EQ(current(w->TblCikkszam, "cikkszam"), "A003");
    EXPECT_EQ(w->StatusPanel1->text(), "1: 1");
    // Keys are remembered by tab index, and 0 is the article list here.
    EXPECT_EQ(w->RememberedKeys.value(0).toString(), "A003");

    // A movement into the grid waits for the rows the text asks for.
    w->Edit1->setFocus();
    w->Edit1->setText("zörgő");
    QTest::keyClick(w->Edit1, Qt::Key_Down);
    // There is no WaitForLists() before this check: handling the key press must itself have waited
    // for the rows.
    EXPECT_FALSE(w->ListLoader->Busy());
    EXPECT_EQ(w->TblCikkszam->RecordCount(), 150);
}

TEST_F(AsyncLists, TitleClickSortsAndKeepsTheSelectedRow)
{
    start();
    // key and keyValue name the row that has to stay selected while the list is sorted by field.
    struct Case {
        Tfrm_Main::TTab tab;
        TThemeDBGrid *grid;
        const char *field, *key, *keyValue;
        QString order; // the ORDER BY line asked for
    };
    // Built after start() because the grids are read from the window.
    const Case cases[] = {{Tfrm_Main::tArticles, w->DBGrid1, "cikkszam_nev", "cikkszam", "Z007", "ORDER BY cikkszam_nev;"},
                          {Tfrm_Main::tCustomers, w->DBGrid2, "telefon", "ugyfel", "4", "ORDER BY telefon;"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        show(c.tab);
        w->WaitForLists();
        TQuery *ds = w->DataSetOf(c.tab);
        ASSERT_TRUE(ds->Locate(c.key, c.keyValue));
        clickTitle(c.grid, c.field);
        EXPECT_TRUE(w->ListLoader->Pending(ds));
        w->WaitForLists();
        // The sort order is the last line of the query, closing semicolon included.
        EXPECT_EQ(ds->SQL.last(), c.order);
        EXPECT_EQ(current(ds, c.key), c.keyValue);
        EXPECT_EQ(w->TabSortColumn[w->TabIndexOf(c.tab)], c.field);
        EXPECT_EQ(w->RememberedKeys.value(w->TabIndexOf(c.tab)).toString(), c.keyValue);
    }
}

TEST_F(AsyncLists, TabsComeBackToTheirRowAndPanesFollowIt)
{
    start();
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "Z120"));
    show(Tfrm_Main::tCustomers);
    // Leaving a tab closes its list, so coming back means a new read and a search for the
    // remembered key.
    EXPECT_FALSE(w->TblCikkszam->Active());
    w->WaitForLists();
    ASSERT_TRUE(w->TblVevo->Active());
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 4));
    show(Tfrm_Main::tArticles);
    w->WaitForLists();
    EXPECT_EQ(current(w->TblCikkszam, "cikkszam"), "Z120");
    show(Tfrm_Main::tCustomers);
    w->WaitForLists();
    EXPECT_EQ(current(w->TblVevo, "ugyfel"), "4");

    // The consignment stock shows the partner the list ends on.
    show(Tfrm_Main::tConsignment);
    w->WaitForLists();
    ASSERT_TRUE(w->TblVevo->Active());
    ASSERT_TRUE(w->QryBizomany->Active());
    // An empty stock list counts as partner 0, so it passes only if the partner list stands on
    // number 0 too.
    EXPECT_EQ(w->QryBizomany->IsEmpty() ? QString("0") : current(w->QryBizomany, "ugyfel"),
              current(w->TblVevo, "ugyfel"));

    // A list left before its rows came takes nothing.
    show(Tfrm_Main::tArticles);
    // Typing puts a filtered read under way, and the tab is left before its rows can arrive.
    type(w->Edit1, "zörgő");
    show(Tfrm_Main::tMovements);
    // Collects messages, so that a dropped read reported as an error would be noticed.
    MessageBoxScript boxes;
    w->WaitForLists();
    EXPECT_FALSE(w->TblCikkszam->Active());
    EXPECT_TRUE(w->TblMozgas->Active());
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
}

TEST_F(AsyncLists, AnArticlesListTheServerRefusesEndsTheStart)
{
    TestDatabase broken(true);
    // The view outlives its table, so it can still be named in a query but fails when it is read.
    broken.exec("CREATE TABLE t_eltunt (a INT PRIMARY KEY);"
                "CREATE OR REPLACE VIEW vw_cikkszam AS SELECT a AS cikkszam FROM t_eltunt;"
                "DROP TABLE t_eltunt;");
    // Written before the window is created, so that the window connects to this database.
    WriteConnectionEntry(1, broken.entry());
    MessageBoxScript boxes;
    w = std::make_unique<Tfrm_Main>();
    // The constructor does not wait for the rows, so the failure can appear only once the answer
    // is delivered below.
    ASSERT_FALSE(w->StartFailed) << "the list is still on its way";
    w->WaitForLists();
    EXPECT_TRUE(w->StartFailed);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.texts().first().startsWith("Adatbázis megnyitása sikertelen\r\n")) << boxes.texts().first().toStdString();
    // After the failed start Timer2 has to be running and TimerWebFigy must not be.
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_FALSE(w->TimerWebFigy->isActive());
}
