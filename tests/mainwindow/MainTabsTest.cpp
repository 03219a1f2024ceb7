#include "MainWindowSuite.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/Main.h"
#include "platform/IniFile.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// One demo database for the suite; each test starts its own main window on it.
class MainTabs : public WithMainWindow<MainTabs> {
protected:
    // Each test starts its window itself and holds it.
    void SetUp() override { prepare(); }
    std::unique_ptr<Tfrm_Main> start()
    {
        WithMainWindow::start();
        return std::move(w);
    }
    static QStringList column(TDataSet *ds, const QString &field)
    {
        QStringList out;
        if (!ds->Active())
            return out;
        for (int r = 0; r < ds->RecordCount(); ++r)
            out << ds->CellValue(r, ds->FieldByName(field)->Index()).toString();
        return out;
    }
    // Articles not deleted, as the server counts them.
    static int articles(Tfrm_Main &w)
    {
        QSqlQuery q(w.mySQLDatabase1->Db());
        q.exec("SELECT COUNT(*) FROM cikkszam WHERE torolve = 'N'");
        q.next();
        return q.value(0).toInt();
    }
    static QString current(TDataSet *ds, const QString &field) { return ds->FieldByName(field)->AsString(); }
    // Typing, then the pause after which the filter runs.
    static void type(Tfrm_Main &w, QLineEdit *e, const QString &text)
    {
        e->setText(text);
        w.FlushQuickSearch();
    }
    static void show(Tfrm_Main &w, int index)
    {
        if (w.TabControl1->currentIndex() == index)
            w.ShowTab(index);
        else
            w.TabControl1->setCurrentIndex(index);
    }
};
} // namespace

TEST_F(MainTabs, EveryTabShowsItsRowsWithThreeSqlLinesAndOnlyItsListsOpen)
{
    auto w = start();
    ASSERT_EQ(w->TabControl1->count(), 11);
    struct Tab {
        int index;
        TQuery *ds;
        QWidget *panel;
        const char *action;
        TQuery *lastOpened; // the tab's dataset opened last, whose SQL is kept
    };
    // The articles tab comes last: its first showing keeps the list the start-up read.
    const Tab tabs[] = {
        {1, w->TblVevo, w->pVevo, "aVevok", w->TblVevo},
        {2, w->TblSzallito, w->pSzallito, "aBeszallito", w->TblSzallito},
        {3, w->TblMozgas, w->pMozgas, "aMozgas", w->TblMozgas},
        {4, w->TblMozgas, w->pArajanlat, "aArajanl", w->TblMozgas},
        {5, w->TblMozgas, w->pRendel, "aRendeles", w->TblMozgas},
        {6, w->TblSzla, w->pSzla, "aSzlaNyit", w->TblSzla},
        {7, w->TblSzlaB, w->pSzlaB, "aSzlaBNyit", w->TblSzlaB},
        {8, w->TblMozgas, w->pFoglal, "aFoglal", w->TblMozgas},
        {9, w->TblVevo, w->pBizomany, "aBizo", w->QryBizomany},
        {10, w->TblGyartas, w->pGyartas, "aGyartas", w->TblGyartas_Sorok},
        {0, w->TblCikkszam, w->pCikkszam, "aCikktorzs", w->TblCikkszam},
    };
    for (const Tab &t : tabs) {
        SCOPED_TRACE(t.index);
        LastSql.clear();
        show(*w, t.index);
        ASSERT_TRUE(t.ds->Active());
        EXPECT_GT(t.ds->RecordCount(), 0);
        EXPECT_EQ(t.ds->SQL.size(), 3);
        ASSERT_TRUE(t.lastOpened->Active());
        // The invoice lists are followed by the VAT balance of their pane.
        const bool vatBalance = t.ds == w->TblSzla || t.ds == w->TblSzlaB;
        if (vatBalance) {
            EXPECT_TRUE(LastSql.contains("FROM vw_afaegyenleg")) << LastSql.toStdString();
        } else {
            EXPECT_EQ(LastSql, t.lastOpened->ExpandedSql());
        }
        if (t.lastOpened == t.ds && !vatBalance) {
            EXPECT_EQ(LastSql, t.ds->SQL.join("\r\n")) << "the whole SQL text";
        }
        EXPECT_TRUE(w->pCikkszam->isEnabled() == (t.index == 0));
        EXPECT_TRUE(t.panel->isEnabled());
        EXPECT_TRUE(w->findChild<QAction *>(t.action)->isChecked());
        EXPECT_TRUE(w->StatusPanel1->text().contains(QString::number(t.ds->RecordCount())));
        int open = 0;
        for (TDataSet *ds : std::initializer_list<TDataSet *>{w->TblCikkszam, w->TblVevo, w->TblSzallito, w->TblMozgas,
                                                               w->TblSzla, w->TblSzlaB, w->TblGyartas})
            open += ds->Active();
        EXPECT_EQ(open, 1);
    }
    // Quotes list open reservations only of its own kind.
    show(*w, 4);
    for (const QString &k : column(w->TblMozgas, "prntip"))
        EXPECT_EQ(k, "A");
    // The consignment condition does not carry over to the customers tab.
    show(*w, 9);
    EXPECT_EQ(w->TblVevo->RecordCount(), 1);
    EXPECT_TRUE(w->QryBizomany->Active());
    EXPECT_EQ(w->QryBizomany->RecordCount(), 2) << "zero stock is left out";
    show(*w, 1);
    EXPECT_GT(w->TblVevo->RecordCount(), 1);
}

TEST_F(MainTabs, RememberedRowSurvivesTabSwitchesAndSorting)
{
    auto w = start();
    show(*w, 0);
    EXPECT_EQ(current(w->TblCikkszam, "cikkszam"), "6401-SZERSZ") << "the first showing does not relocate";
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A005"));
    show(*w, 1);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 4));
    show(*w, 8);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 13));
    show(*w, 0);
    EXPECT_EQ(current(w->TblCikkszam, "cikkszam"), "A005");
    w->SortTab(0, "cikkszam_nev");
    EXPECT_EQ(current(w->TblCikkszam, "cikkszam"), "A005");
    EXPECT_EQ(w->TblCikkszam->SQL.last(), "ORDER BY cikkszam_nev;");
    EXPECT_EQ(w->TabSortColumn[0], "cikkszam_nev");
    EXPECT_EQ(w->DBGrid1->ColumnColor(2), HighlightColor);
    show(*w, 1);
    EXPECT_EQ(current(w->TblVevo, "ugyfel"), "4");
    w->SortTab(1, "szla_varos");
    EXPECT_EQ(current(w->TblVevo, "ugyfel"), "4");
    show(*w, 8);
    EXPECT_EQ(current(w->TblMozgas, "mozgas"), "13");
    // Movements by date go by date, then by key.
    show(*w, 3);
    Q_EMIT w->DBGridMozgas->TitleClick(5); // the date column's title
    EXPECT_EQ(w->TblMozgas->SQL.last(), "ORDER BY datum,mozgas;");
    EXPECT_EQ(w->TabSortColumn[3], "datum");
    w->SortTab(3, "mozgas");
    EXPECT_EQ(w->TblMozgas->SQL.last(), "ORDER BY mozgas DESC;");
    // A name that is no field name never reaches the SQL.
    w->SortTab(3, "datum; DROP TABLE mozgas");
    EXPECT_EQ(w->TblMozgas->SQL.last(), "ORDER BY mozgas DESC;");
    // A key that is gone leaves the cursor on the first row.
    w->RememberedKeys[0] = "NINCS";
    show(*w, 0);
    EXPECT_EQ(w->TblCikkszam->RecNo(), 1);
}

TEST_F(MainTabs, QuickSearchFindsWhatTheTextSaysAndNeverBreaksTheSql)
{
    auto w = start();
    show(*w, 0);
    struct Case {
        QString text;
        QStringList codes;
    };
    for (const Case &c : {Case{"O'Brien", {"A010"}}, Case{"50%", {"A009"}}, Case{"_", {"A009"}},
                          Case{"kábel", {"A005"}}, Case{"\\", {}}, Case{"' OR 1=1 --", {}},
                          Case{"hossz, 5", {"A003"}}}) {
        type(*w, w->Edit1, c.text);
        EXPECT_EQ(column(w->TblCikkszam, "cikkszam"), c.codes) << c.text.toStdString();
    }
    type(*w, w->Edit1, "");
    EXPECT_EQ(w->TblCikkszam->RecordCount(), articles(*w));
    EXPECT_TRUE(w->TblCikkszam->SQL[1].startsWith("WHERE (torolve = 'N')"));
    // Two words on the customers tab: both must occur.
    show(*w, 1);
    type(*w, w->Edit2, "kis kft");
    EXPECT_EQ(column(w->TblVevo, "ugyfel_nev"), QStringList{"Kis Kft."});
    type(*w, w->Edit2, "");
    EXPECT_GT(w->TblVevo->RecordCount(), 1);
    EXPECT_EQ(w->TblVevo->RecNo(), 1);
    // Search mode only moves the cursor, in any letter case.
    w->findChild<QAction *>("aKeresV1")->trigger();
    const int all = w->TblVevo->RecordCount();
    type(*w, w->Edit2, "TÓ");
    EXPECT_EQ(w->TblVevo->RecordCount(), all);
    EXPECT_EQ(current(w->TblVevo, "ugyfel_nev"), "Tóth János");
    // Typing in a grid starts the search of its field.
    show(*w, 9);
    QTest::keyClick(w->DBGrid8, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(w->Edit9->text(), "b");
    EXPECT_EQ(current(w->TblVevo, "ugyfel_nev"), "Bizományos Bolt Kft.");
}

TEST_F(MainTabs, FiltersAndTheBarcodeSearch)
{
    auto w = start();
    show(*w, 0);
    w->findChild<QAction *>("aCikkszur2")->trigger();
    EXPECT_EQ(column(w->TblCikkszam, "cikkszam"), (QStringList{"A006", "A007"}));
    EXPECT_EQ(w->TblCikkszam->SQL[1], "WHERE (db < minkeszlet)");
    w->findChild<QAction *>("aCikkszur0")->trigger();
    EXPECT_TRUE(column(w->TblCikkszam, "cikkszam").contains("A008")) << "fictitious articles stay";
    // A cancelled supplier picker leaves the filter as it was.
    OnModal([](QDialog *d) { d->reject(); });
    w->findChild<QAction *>("aCikkszur3")->trigger();
    EXPECT_TRUE(w->findChild<QAction *>("aCikkszur0")->isChecked());
    EXPECT_TRUE(column(w->TblCikkszam, "cikkszam").contains("A008"));
    w->findChild<QAction *>("aCikkszur1")->trigger();
    // Enter mode: nothing on typing, the code or a size barcode on Enter.
    w->findChild<QAction *>("aKeres2")->trigger();
    struct Case {
        QString text;
        QString at;
        bool error;
    };
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A002"));
    for (const Case &c : {Case{"A004", "A004", false}, Case{"5998877665544", "A006", false},
                          Case{"0000", "A006", true}}) {
        MessageBoxScript boxes;
        type(*w, w->Edit1, c.text);
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        EXPECT_EQ(current(w->TblCikkszam, "cikkszam"), c.at);
        EXPECT_EQ(boxes.anyContains("Ismeretlen vonalkód."), c.error);
    }
    // Movement filters keep the search text; invoice filters empty it.
    show(*w, 3);
    w->findChild<QAction *>("aMozgszur4")->trigger();
    // with the purchase from a private person and the two receipts of the partner windows' demo supplier
    EXPECT_EQ(column(w->TblMozgas, "prntip"), (QStringList{"B", "B", "B", "B", "B"}));
    show(*w, 6);
    type(*w, w->Edit8, "Kovács");
    w->findChild<QAction *>("aSzurSzla1")->trigger();
    EXPECT_TRUE(w->Edit8->text().isEmpty());
    // with the unpaid and reversed invoices of the partner windows' demo customer
    EXPECT_EQ(column(w->TblSzla, "szla"),
              (QStringList{"7004", "7003", "7002", "7001", "724", "721", "720", "80", "64", "63", "62", "5", "2", "1"}));
    // Category filter on the client side.
    show(*w, 0);
    Beall.WorkstationSettings.KatSzur = true;
    w->ApplyCategoryFilter();
    ASSERT_TRUE(w->TblKatSzur->Locate("kategoria", "ELEK"));
    for (const QString &k : column(w->TblCikkszam, "kategoria"))
        EXPECT_EQ(k, "ELEK");
    EXPECT_EQ(w->CategoryFilter, "kategoria='ELEK'");
    Beall.WorkstationSettings.KatSzur = false;
    w->ApplyCategoryFilter();
    EXPECT_EQ(w->TblCikkszam->RecordCount(), articles(*w));
}

TEST_F(MainTabs, CopyAndPreviewPane)
{
    auto w = start();
    w->show();
    show(*w, 3);
    QApplication::clipboard()->setText("régi");
    w->DBGridMozgas->setFocus();
    QApplication::setActiveWindow(w.get());
    w->findChild<QAction *>("aMasol")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "régi") << "nothing clicked yet";
    w->RememberClickedColumn(w->DBGridMozgas, 4);
    if (QApplication::focusWidget() == w->DBGridMozgas) {
        w->findChild<QAction *>("aMasol")->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), current(w->TblMozgas, "ugyfel_nev"));
    }
    w->findChild<QAction *>("aBetekinto")->trigger();
    EXPECT_TRUE(w->SpSor->Active());
    EXPECT_TRUE(w->SpMozg->Active());
    w->findChild<QAction *>("aBetekinto")->trigger();
    EXPECT_FALSE(w->SpSor->Active());
    EXPECT_FALSE(w->SpMozg->Active());
    // The fixture's documents and invoices are unbooked: the close questions are answered yes.
    MessageBoxScript boxes;
    for (int i = 0; i < 3; ++i)
        boxes.answer(QMessageBox::Yes);
    w->close();
}

TEST_F(MainTabs, AbsentModulesHaveNoTabsAndIncomingNeedsTheRight)
{
    db->exec("INSERT INTO modul (modul, arajanlat, rendeles, szamlazas, foglalas, bizomany, gyartas) "
             "VALUES (1, 'N', 'N', 'N', 'N', 'N', 'N');");
    {
        auto w = start();
        ASSERT_EQ(w->TabControl1->count(), 4);
        for (int i = 4; i <= 10; ++i) {
            w->ShowTab(i);
            EXPECT_FALSE(w->TblMozgas->Active() || w->TblSzla->Active() || w->TblGyartas->Active());
        }
        w->LayoutGridColumns();
    }
    db->exec("UPDATE modul SET szamlazas = 'I', foglalas = 'I';");
    {
        auto w = start();
        ASSERT_EQ(w->TabControl1->count(), 7);
        EXPECT_EQ(w->TabControl1->tabText(6), "Foglalás");
        Beall.UserRights.CanSeeIncomingInvoices = false;
        show(*w, 5);
        EXPECT_FALSE(w->TblSzlaB->Active());
        EXPECT_FALSE(w->pSzlaB->isEnabled());
    }
    db->exec("DELETE FROM modul;");
}
