/*
 * These tests drive the main window's list tabs against a demo database that the fixture extends
 * once for the suite. They type into the grids and search fields, switch tabs, sort, filter and
 * save a card, then read the result from the datasets or, for formatted text, from the grid's
 * model. The window's search step is flushed after typing, so the assertions can follow directly.
 * Keys of the demo records, such as article A001 or partner 8, tie the expected values to the
 * fixture's SQL.
 */
#include "MainWindowSuite.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/ListModel.h"
#include "mainwindow/Main.h"
#include "masterdata/TorzsCikkszam.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// GoogleTest looks PrintTo up through the argument's own namespace, which for QString is the
// global one. Inside the anonymous namespace below it would not be found, and a failed comparison
// would not print readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The demo database with a second consignment partner, a price of 12 and settings whose formats
// and masks show in the lists.
class TabLists : public WithMainWindow<TabLists> {
protected:
    // Runs once for the whole suite, so the tests share these rows and a test that changes them
    // changes them for the next one too.
    static void SetUpTestSuite()
    {
        // The base set-up has to come first, since the statements below already use db.
        WithMainWindow::SetUpTestSuite();
        db->exec("INSERT INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, bizomanyos) "
                 "VALUES (8, 8, 'Zsolt Bizományos Bt.', 'I', 'N', 'I');"
                 "INSERT INTO keszlet (keszlet, ugyfel, cikkszam, ar, db) VALUES (4, 8, 'A005', 349, 7);"
                 "UPDATE cikkszam SET kisker_ar = 12 WHERE cikkszam = 'A001';"
                 "UPDATE ugyfel SET adoszam = '45678901242' WHERE ugyfel = 4;"
                 "UPDATE beallit SET formatft = '### ### ##0.00', adoszammaszk = '00000000-0-00;0;_';");
    }
    // Reads the column in the dataset's current order without moving its cursor. A closed dataset
    // gives an empty list, because Active is tested before each row is counted.
    static QStringList column(TDataSet *ds, const QString &field)
    {
        QStringList out;
        for (int r = 0; ds->Active() && r < ds->RecordCount(); ++r)
            out << ds->CellValue(r, ds->FieldByName(field)->Index()).toString();
        return out;
    }
    static QString current(TDataSet *ds, const QString &field) { return ds->FieldByName(field)->AsString(); }
    // What a grid shows in a field's column on its current row.
    static QString shown(TThemeDBGrid *grid, const QString &field)
    {
        auto *m = qobject_cast<TListModel *>(grid->model());
        // RecNo counts from 1 and the model's rows from 0, so record 1 is row 0.
        const int row = m->DataSet()->RecNo() - 1;
        return m->data(m->index(row, m->ColumnOf(field))).toString();
    }
    void type(QLineEdit *e, const QString &text)
    {
        // The flush makes the search take effect before this returns, so a caller can count the
        // filtered rows on its next line.
        e->setText(text);
        w->FlushQuickSearch();
    }
};
} // namespace

TEST_F(TabLists, TypingInAGridKeepsEveryLetterWithTheCaretAfterThem)
{
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    struct Case {
        Tfrm_Main::TTab tab;
        TThemeDBGrid *grid;
        QLineEdit *field;
        const char *keys;
        QString found; // the row the search stands on, in the sort column
    };
    // The first letter of the keys goes to the grid, the rest to whatever then has the focus.
    const Case cases[] = {{Tfrm_Main::tArticles, w->DBGrid1, w->Edit1, "hossz", "A003"},
                          {Tfrm_Main::tCustomers, w->DBGrid2, w->Edit2, "kis", "Kis Kft."},
                          {Tfrm_Main::tConsignment, w->DBGrid8, w->Edit9, "zs", "Zsolt Bizományos Bt."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        show(c.tab);
        c.grid->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(c.grid, c.keys[0]);
        // The remaining letters go to the focused widget, so going on with the wrong one would
        // test nothing.
        ASSERT_EQ(QApplication::focusWidget(), c.field);
        // The user's next keys come after the window has handled the first one.
        for (const char *k = c.keys + 1; *k; ++k) {
            QCoreApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), *k);
        }
        w->FlushQuickSearch();
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.keys));
        // If taking over the focus selected the first letter, the second would replace it. For
        // "hossz" the field must hold all five letters and the caret must stand at 5.
        EXPECT_EQ(c.field->cursorPosition(), int(qstrlen(c.keys)));
        TDataSet *ds = w->DataSetOf(c.tab);
        EXPECT_EQ(current(ds, c.tab == Tfrm_Main::tArticles ? "cikkszam" : "ugyfel_nev"), c.found);
        c.field->clear();
        w->FlushQuickSearch();
    }
    // The fixture's documents and invoices are unbooked: the close questions are answered yes.
    MessageBoxScript boxes;
    for (int i = 0; i < 3; ++i)
        boxes.answer(QMessageBox::Yes);
    w->close();
}

TEST_F(TabLists, PanesFollowTheSelectedRowAlsoWhenTheTabIsShown)
{
    // Consignment: the stock of the partner the list stands on.
    show(Tfrm_Main::tConsignment);
    // Partner 5 is the demo's own consignment partner, 8 the one the fixture adds with seven
    // pieces of A005.
    ASSERT_EQ(column(w->TblVevo, "ugyfel"), (QStringList{"5", "8"}));
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 8));
    EXPECT_EQ(column(w->QryBizomany, "cikkszam"), QStringList{"A005"});
    show(Tfrm_Main::tArticles);
    show(Tfrm_Main::tConsignment);
    // Going to the articles and back must leave the list on partner 8, with the stock pane still
    // filled for that partner.
    EXPECT_EQ(current(w->TblVevo, "ugyfel"), "8");
    EXPECT_EQ(column(w->QryBizomany, "cikkszam"), QStringList{"A005"});
    EXPECT_EQ(column(w->QryBizomany, "ugyfel"), QStringList{"8"});

    // Production: the lines of the selected order, from the first showing on.
    show(Tfrm_Main::tProduction);
    // The list opens on order 2, whose lines are 5 and 20. Moving to order 1 must replace them
    // with 10 and 40, and that choice must outlast a visit to another tab.
    ASSERT_EQ(current(w->TblGyartas, "gyartas"), "2");
    EXPECT_EQ(column(w->TblGyartas_Sorok, "db"), (QStringList{"5", "20"}));
    ASSERT_TRUE(w->TblGyartas->Locate("gyartas", 1));
    EXPECT_EQ(column(w->TblGyartas_Sorok, "db"), (QStringList{"10", "40"}));
    show(Tfrm_Main::tCustomers);
    show(Tfrm_Main::tProduction);
    EXPECT_EQ(current(w->TblGyartas, "gyartas"), "1");
    EXPECT_EQ(column(w->TblGyartas_Sorok, "gyartas"), (QStringList{"1", "1"}));
}

TEST_F(TabLists, ChoosingASearchModeLiftsTheFilterOfTheEmptiedField)
{
    struct Case {
        Tfrm_Main::TTab tab;
        QLineEdit *field;
        QString filter;
        const char *mode, *back;
    };
    const Case cases[] = {{Tfrm_Main::tArticles, w->Edit1, "hossz", "aKeres2", "aKeres3"},
                          {Tfrm_Main::tArticles, w->Edit1, "hossz", "aKeres1", "aKeres3"},
                          {Tfrm_Main::tCustomers, w->Edit2, "kis", "aKeresV1", "aKeresV2"},
                          {Tfrm_Main::tMovements, w->Edit5, "SZL-2", "aKeresM1", "aKeresM2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        show(c.tab);
        TDataSet *ds = w->DataSetOf(c.tab);
        // Counted before the filter, so that the same number after the mode change proves the
        // whole list is back.
        const int all = ds->RecordCount();
        type(c.field, c.filter);
        ASSERT_EQ(ds->RecordCount(), 1);
        action(c.mode)->trigger();
        EXPECT_TRUE(c.field->text().isEmpty());
        EXPECT_TRUE(action(c.mode)->isChecked());
        EXPECT_EQ(ds->RecordCount(), all);
        // Leaves the mode just tested, so that the next case switches modes again instead of
        // choosing the one already set.
        action(c.back)->trigger();
    }
    // A barcode in Enter mode right after a filter.
    show(Tfrm_Main::tArticles);
    type(w->Edit1, "hossz");
    action("aKeres2")->trigger();
    MessageBoxScript boxes;
    // The filter before it leaves a single article, and the first test shows "hossz" standing on
    // A003. Landing on A006 therefore needs the full list, not the filtered one.
    type(w->Edit1, "5998877665544");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(current(w->TblCikkszam, "cikkszam"), "A006");
}

TEST_F(TabLists, ListsKeepTheirNumberFormatsAndMasksAfterEveryReopen)
{
    show(Tfrm_Main::tArticles);
    struct Case {
        const char *reopen;
        std::function<void()> run;
    };
    // Each step makes the list reload or reorder in its own way; "start" does nothing and checks
    // the state right after the tab is shown.
    const Case cases[] = {
        {"start", [] {}},
        {"tab switch", [this] {
             show(Tfrm_Main::tCustomers);
             show(Tfrm_Main::tArticles);
         }},
        {"sort", [this] { w->SortTab(0, "cikkszam_nev"); }},
        {"filter", [this] {
             type(w->Edit1, "csavar");
             type(w->Edit1, "");
         }},
        {"article filter", [this] { action("aCikkszur1")->trigger(); }},
        {"card saved", [this] {
             bool saved = false;
             // The handler is registered before the trigger, because the card is modal and the
             // trigger returns only after it closes. If the save is refused the card is rejected,
             // so the test fails with the message texts instead of hanging.
             OnModal([&saved](QDialog *d) {
                 qobject_cast<Tfrm_TorzsCikkszam *>(d)->OkButtons.front()->click();
                 saved = d->result() == QDialog::Accepted;
                 if (!saved)
                     d->reject();
             });
             MessageBoxScript boxes;
             action("aSzerkeszt")->trigger();
             EXPECT_TRUE(saved) << boxes.texts().join(" | ").toStdString();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reopen);
        // The card step edits the row the list stands on, so A001 is selected before the step, and
        // looked up again after it because a reopen may move the cursor.
        ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A001"));
        c.run();
        ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A001"));
        // The format's two zeros after the point force two decimals: the price 12 becomes "12,00"
        // and the quantity 250.5 of A005 becomes "250,50".
        EXPECT_EQ(shown(w->DBGrid1, "kisker_ar"), "12,00");
        ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A005"));
        EXPECT_EQ(shown(w->DBGrid1, "db"), "250,50");
    }
    // The customers list shows the tax number through the settings' mask.
    show(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 4));
    // The mask 00000000-0-00 cuts the eleven digits into eight, one and two: 45678901, 2 and 42.
    EXPECT_EQ(shown(w->DBGrid2, "adoszam"), "45678901-2-42");
    EXPECT_EQ(current(w->TblVevo, "adoszam"), "45678901242") << "the value itself is unchanged";
}
