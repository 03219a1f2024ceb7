#include "FreezingProxy.h"
#include "MainWindowSuite.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/Main.h"
#include "platform/Application.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QDir>
#include <QSqlQuery>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
const char *const ConnectionLost = "Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges.";

// A started main window whose connection runs through a relay that can freeze, with a short
// time-out setting.
class Reconnect : public WithMainWindow<Reconnect> {
protected:
    void SetUp() override
    {
        proxy = std::make_unique<FreezingProxy>(TestDatabase::port());
        prepare();
        WriteRelayedConnectionEntry(db->name(), proxy->port(), 2);
        start();
        if (HasFatalFailure())
            return;
        w->show();
        ASSERT_TRUE(w->TblCikkszam->Active());
        rows = w->TblCikkszam->RecordCount();
        ASSERT_GT(rows, 0);
    }
    void TearDown() override
    {
        WithMainWindow::TearDown();
        proxy.reset();
    }
    // As a menu click or shortcut runs it: an error goes to the program's error handler.
    void refresh() { GuardedCall([this] { w->findChild<QAction *>("aFrissit")->trigger(); }); }
    void killConnection()
    {
        TMySQLDatabase admin;
        admin.SetParams(db->params());
        admin.Open();
        QSqlQuery q = w->mySQLDatabase1->Exec("SELECT CONNECTION_ID()");
        ASSERT_TRUE(q.next());
        const int id = q.value(0).toInt();
        admin.Exec(QString("KILL %1").arg(id));
        for (int i = 0; i < 3000; ++i) {
            QSqlQuery p = admin.Exec(QString("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id));
            if (p.next() && p.value(0).toInt() == 0)
                return;
            QThread::msleep(10);
        }
        FAIL() << "the connection was not ended";
    }
    std::unique_ptr<FreezingProxy> proxy;
    int rows = 0;
};
} // namespace

TEST_F(Reconnect, FrissitesAfterTheServerCameBackShowsTheRowsAgain)
{
    // Ended connection (server restarted): the next action reconnects at once and says nothing.
    killConnection();
    {
        MessageBoxScript boxes;
        refresh();
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
        ASSERT_TRUE(w->TblCikkszam->Active());
        EXPECT_EQ(w->TblCikkszam->RecordCount(), rows);
    }
    // Server that stops answering: after the time-out the user is told, the window is free again.
    proxy->freeze(true);
    {
        MessageBoxScript boxes;
        refresh();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(ConnectionLost)});
    }
    proxy->freeze(false);
    {
        MessageBoxScript boxes;
        refresh();
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
        ASSERT_TRUE(w->TblCikkszam->Active());
        EXPECT_EQ(w->TblCikkszam->RecordCount(), rows);
        EXPECT_EQ(w->DBGrid1->model()->rowCount(), rows);
    }
}

TEST_F(Reconnect, TheKeepAliveReconnectsAndTheEmptiedListIsShownAgain)
{
    proxy->freeze(true);
    {
        MessageBoxScript boxes;
        refresh();
        EXPECT_TRUE(boxes.anyContains(QString::fromUtf8(ConnectionLost)));
    }
    EXPECT_FALSE(w->TblCikkszam->Active());
    proxy->freeze(false);
    MessageBoxScript boxes;
    w->Timer1->start(0);
    for (int i = 0; i < 500 && !w->TblCikkszam->Active(); ++i)
        QTest::qWait(20);
    w->Timer1->stop();
    ASSERT_TRUE(w->TblCikkszam->Active());
    EXPECT_EQ(w->TblCikkszam->RecordCount(), rows);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
    QSqlQuery q = w->mySQLDatabase1->Exec("SELECT @@collation_connection");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "utf8mb4_hungarian_ci");
}

TEST_F(Reconnect, AServerThatIsDownGivesTheConnectionLostMessage)
{
    // The relay gone: the connection is closed and the port refuses new ones.
    proxy.reset();
    MessageBoxScript boxes;
    refresh();
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(ConnectionLost)});
}
