#include "FreezingProxy.h"
#include "MainWindowSuite.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/Main.h"
#include "platform/Application.h"
#include "platform/ServerProbe.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const char *const ConnectionLost = "Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges.";
constexpr int TimeoutSeconds = 2;

// The running program's window (lists read on the worker thread) over a relay that can freeze, with
// a short time-out setting, and a heartbeat on the window's thread: the longest gap between its beats
// is the longest time the thread could not have answered a key.
class FrozenServer : public WithMainWindow<FrozenServer> {
protected:
    void SetUp() override
    {
        proxy = std::make_unique<FreezingProxy>(TestDatabase::port());
        prepare();
        WriteRelayedConnectionEntry(db->name(), proxy->port(), TimeoutSeconds);
        Tfrm_Main::AsyncLists = true;
        start();
        if (HasFatalFailure())
            return;
        w->show();
        w->WaitForLists();
        ASSERT_TRUE(w->TblCikkszam->Active());
        rows = w->TblCikkszam->RecordCount();
        ASSERT_GT(rows, 0);
        heart.setInterval(10);
        QObject::connect(&heart, &QTimer::timeout, [this] {
            longest = std::max(longest, beat.elapsed());
            beat.restart();
        });
    }
    void TearDown() override
    {
        proxy->freeze(false);
        WithMainWindow::TearDown();
        Tfrm_Main::AsyncLists = false;
        proxy.reset();
    }
    // Runs the event loop for ms milliseconds, or until done says so, with the heartbeat on.
    void run(int ms, const std::function<bool()> &done = {})
    {
        QElapsedTimer t;
        t.start();
        beat.start();
        heart.start();
        while (t.elapsed() < ms && !(done && done()))
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        heart.stop();
    }
    std::unique_ptr<FreezingProxy> proxy;
    int rows = 0;
    QTimer heart;
    QElapsedTimer beat;
    qint64 longest = 0;
};
} // namespace

TEST_F(FrozenServer, TimersAndFrissitesNeverHoldTheWindowAndOneMessageIsShown)
{
    // Filter mode: a keystroke reads the list again.
    w->findChild<QAction *>("aKeres3")->trigger();
    w->WaitForLists();
    // Every timer that reads the server ticks several times within one time-out.
    for (QTimer *t : {w->Timer1, w->TimerWebFigy, w->NuvecTimer})
        t->start(200);
    proxy->freeze(true);
    MessageBoxScript boxes;
    QElapsedTimer click;
    click.start();
    GuardedCall([this] { w->findChild<QAction *>("aFrissit")->trigger(); });
    EXPECT_LT(click.elapsed(), 300) << "the click waits for nothing";
    // A keystroke meanwhile: its reload stops the refresh's read through a connection and thread
    // of their own, never through the window's.
    QElapsedTimer typing;
    typing.start();
    w->Edit1->setFocus();
    QTest::keyClicks(w->Edit1, "a");
    w->FlushQuickSearch();
    EXPECT_LT(typing.elapsed(), 300) << "the keystroke waited for the server";
    // The refresh's time-out comes (the client tries a read a few times), then some more ticks.
    run(8 * TimeoutSeconds * 1000, [&] { return !boxes.shown.isEmpty(); });
    // The refresh's read holds the loader one time-out and the keystroke's read one more; a read
    // that waited out its time-out is not followed by a new connection to a server that hangs.
    EXPECT_LT(click.elapsed(), qint64(TimeoutSeconds) * 2500) << "the message waited for a reconnect too";
    run(3 * TimeoutSeconds * 1000);
    EXPECT_LT(longest, 500) << "the window's thread was held";
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(ConnectionLost)});
    EXPECT_TRUE(w->ServerProbe->Away());
    // The rows of before stay on show.
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), rows);

    // The server back: the probe sees it, and "Frissítés" reads the list again without a word.
    proxy->freeze(false);
    run(6 * TimeoutSeconds * 1000, [this] { return !w->ServerProbe->Away() && !w->ServerProbe->Asking(); });
    EXPECT_FALSE(w->ServerProbe->Away());
    for (QTimer *t : {w->Timer1, w->TimerWebFigy, w->NuvecTimer})
        t->stop();
    MessageBoxScript after;
    w->Edit1->clear();
    w->FlushQuickSearch();
    GuardedCall([this] { w->findChild<QAction *>("aFrissit")->trigger(); });
    w->WaitForLists();
    EXPECT_TRUE(after.shown.isEmpty()) << after.texts().join(" | ").toStdString();
    ASSERT_TRUE(w->TblCikkszam->Active());
    EXPECT_EQ(w->TblCikkszam->RecordCount(), rows);
}
