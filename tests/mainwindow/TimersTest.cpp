/*
 * These tests cover the main window's timed work: polling the status of online invoices,
 * announcing web orders and messages, showing the message panel, and fetching version history and
 * news. They mostly call the timer handlers directly instead of waiting for a tick, then check the
 * widgets, the timers' state and the database flags. Hooks record calls that would otherwise leave
 * the window, and a small local HTTP server plays the maker's service. The fixture resets the rows
 * and settings that the tests change, because they share one database.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "interfaces/Nuvec.h"
#include "interfaces/WebShop.h"
#include "mainwindow/Hirfolyam.h"
#include "mainwindow/Main.h"
#include "mainwindow/Shape.h"
#include "mainwindow/Verziokovetes.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The expected texts hold accented Hungarian letters, so they are decoded explicitly as UTF-8.
QString u(const char *s) { return QString::fromUtf8(s); }

// The maker's services: answers every GET with the body set for its page ("verziokovetes.php", ...).
class FakeMakerService {
public:
    FakeMakerService()
    {
        // Port 0 lets the system pick a free port, which base() reads back, so parallel runs do
        // not collide on a fixed number.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // emptied.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                auto *buffer = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    *buffer += s->readAll();
                    // TCP may deliver a request in pieces. The answer waits for the blank line
                    // that ends the headers; a GET has no body after it.
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    const QString line = QString::fromLatin1(buffer->left(buffer->indexOf("\r\n")));
                    delete buffer;
                    requests << line;
                    // From "GET /svc/verziokovetes.php?prg=35 HTTP/1.1" the second word is taken,
                    // then the part after the last slash, then the part before the question mark,
                    // which leaves "verziokovetes.php".
                    const QString page = line.section(' ', 1, 1).section('/', -1).section('?', 0, 0);
                    // A page with no body set is answered with an empty one, still with status
                    // 200.
                    const QByteArray body = bodies.value(page).toUtf8();
                    // The length is taken after the conversion to UTF-8, because Content-Length
                    // counts bytes and an accented letter takes more than one.
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
                    // Qt sends what is still waiting to be written before it closes the socket, so
                    // the body is not cut off.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString base() const { return QString("http://127.0.0.1:%1/svc").arg(m_server.serverPort()); }
    QHash<QString, QString> bodies;
    // Whole request lines in order of arrival, query included, so that tests can check the
    // parameters sent.
    QStringList requests;

private:
    QTcpServer m_server;
};

class Timers : public WithMainWindow<Timers> {
protected:
    void SetUp() override
    {
        WithMainWindow::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so this has to stop
        // before the SQL below runs without a working base.
        if (HasFatalFailure())
            return;
        // Each test starts from the demo's notifications and no pending online invoices.
        ExecSql("UPDATE mozgas SET jelezve = 'N', nyugtazva = NULL, felh_nyugtazva = NULL WHERE mozgas = 301;");
        ExecSql("DELETE FROM webuzenet;");
        // Invoice numbers from 900 up belong to the tests; addPending creates them there, clear of
        // the demo's own.
        ExecSql("DELETE FROM szla WHERE szla >= 900;");
        ExecSql("DELETE FROM uzenet WHERE uzenet > 1;");
        // Message 1 becomes unread and repeatable again, with its link restored, since the panel
        // tests below rewrite all of these.
        ExecSql("UPDATE uzenet SET olvasva = 'N', dat_olvasva = NULL, csakegyszer = 'N', "
                "link = 'https://www.example.com/leltar' WHERE uzenet = 1;");
        ExecSql("UPDATE beallit SET verzioelfogadva = NULL, hirelfogadva = 0;");
        // The acknowledgement columns record this name, which the tests then expect in their
        // results.
        Beall.CurrentUser = "kovacs";
    }
    void TearDown() override
    {
        // The hooks hold lambdas that capture a test's local variables by reference, so they must
        // be gone before anything can call them after the test has ended.
        NavQueryTransactionStatusHook = nullptr;
        ShowWebMessagesHook = nullptr;
        EditMovementHook = nullptr;
        WithMainWindow::TearDown();
    }
    // The keys run upwards from 900 and the transaction id repeats the key: addPending(2) makes
    // 900 with TR900 and 901 with TR901. An accepted nav1 with an empty nav2 is what makes an
    // invoice pending.
    void addPending(int n)
    {
        for (int i = 0; i < n; ++i)
            ExecSql(QString("INSERT INTO szla (szla, nav1, nav2, trid) VALUES (%1, 'OK', '', 'TR%1');").arg(900 + i));
    }
    QString str(const QString &sql) { return SelectStr(sql); }
};

// The suite's demo has online invoicing set up, so the start switches the status polling on.
TEST_F(Timers, AreMadeWithTheirIntervalsAndOnlyTheStartUpOnesRun)
{
    // Looked up by object name, so renaming a timer breaks this test even if its behaviour stays
    // the same.
    const struct {
        const char *name;
        int interval;
        bool running;
    } cases[] = {{"Timer1", 60000, true},      {"Timer2", 100, false},      {"TimerWebFigy", 60000, true},
                 {"NuvecTimer", 30000, true},  {"TimerVerzio", 2000, false}, {"TimerHirek", 10000, false},
                 {"TimerSec", 1000, false}};
    for (const auto &c : cases) {
        auto *t = w->findChild<QTimer *>(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->interval(), c.interval) << c.name;
        EXPECT_EQ(t->isActive(), c.running) << c.name;
    }
    EXPECT_FALSE(w->PanelWebJelez->isVisibleTo(w.get()));
    EXPECT_FALSE(w->pUzenet->isVisibleTo(w.get()));
}

// The demo's invoice accepted by the tax authority (nav2 empty, as the demo loads it) waits for its
// processing result: a tick asks for it by its transaction id.
TEST_F(Timers, DemoInvoiceAwaitsItsProcessingResult)
{
    ExecSql("UPDATE szla SET nav2 = '' WHERE szla = 2;");
    // The view must list invoice 2 and nothing else; a second pending invoice would add a comma
    // and another pair.
    EXPECT_EQ(str("SELECT GROUP_CONCAT(szla, ':', trid) FROM vw_nuvecstatusz;"), "2:DEMO00000000000002");
    QStringList asked;
    NavQueryTransactionStatusHook = [&](int invoice, const QString &trid, QString &, bool) {
        asked << QString("%1:%2").arg(invoice).arg(trid);
    };
    w->NuvecTimerTimer();
    EXPECT_EQ(asked, QStringList{"2:DEMO00000000000002"});
    // The tick leaves the timer running, so it is stopped here before the hook's captured list
    // goes out of scope.
    w->NuvecTimer->stop();
}

TEST_F(Timers, StatusPollingAsksOnePendingInvoiceAndSetsItsPace)
{
    // Only the test's own invoices are pending.
    ExecSql("UPDATE szla SET nav2 = 'DONE' WHERE szla < 900 AND nav1 = 'OK';");
    // With nothing pending the pace is 30 seconds, with one invoice 60, and with two or more 5, so
    // that a queue empties faster. In relay mode nothing is asked, although three invoices wait,
    // and the interval stays at 30 seconds.
    const struct {
        bool relay;
        int pending;
        int interval; // after the tick
        bool asks;
        // The row that fails expects the same 5 seconds and a running timer: an error in the
        // request must neither escape the tick nor end the polling.
        bool fails;
    } cases[] = {{false, 0, 30000, false, false}, {false, 1, 60000, true, false}, {false, 2, 5000, true, false},
                 {false, 5, 5000, true, true},     {true, 3, 30000, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "relay " << c.relay << " pending " << c.pending);
        ExecSql("DELETE FROM szla WHERE szla >= 900;");
        addPending(c.pending);
        // A program-wide setting, put back to false after the loop so that later tests do not
        // start in relay mode.
        Beall.ProgramSettings.nuvecserver = c.relay;
        // Each case starts from the same pace, so an interval left over from the previous one
        // cannot pass for a result.
        w->NuvecTimer->setInterval(30000);
        w->NuvecTimer->start();
        QList<int> asked;
        // Starts as true, so the check below passes only if the hook really saw the timer stopped.
        bool runningDuringRequest = true;
        NavQueryTransactionStatusHook = [&](int invoice, const QString &trid, QString &, bool inRelay) {
            asked << invoice;
            // The timer has to stand still while a request is under way; otherwise a slow answer
            // could be overtaken by the next tick.
            runningDuringRequest = w->NuvecTimer->isActive();
            EXPECT_EQ(trid, QString("TR%1").arg(invoice));
            EXPECT_FALSE(inRelay);
            if (c.fails)
                throw EAppError("NAV hiba");
        };
        w->NuvecTimerTimer();
        EXPECT_EQ(w->NuvecTimer->interval(), c.interval);
        EXPECT_TRUE(w->NuvecTimer->isActive());
        // Must stop the test on a wrong count, because asked[0] is read below.
        ASSERT_EQ(asked.size(), c.asks ? 1 : 0);
        if (c.asks) {
            // Which pending invoice is asked is left open; it only has to be one of the test's
            // own. With five pending that means 900 to 904.
            EXPECT_GE(asked[0], 900);
            EXPECT_LT(asked[0], 900 + c.pending);
            EXPECT_FALSE(runningDuringRequest);
        }
    }
    Beall.ProgramSettings.nuvecserver = false;
    w->NuvecTimer->stop();
}

TEST_F(Timers, ScheduledInvoiceRefreshRunsOnce)
{
    // The argument is in seconds, the timer's interval in milliseconds: 3 gives 3000. The handler
    // is then called directly instead of waiting for it.
    ArmOneShotTimer(3);
    EXPECT_TRUE(w->TimerSec->isActive());
    EXPECT_EQ(w->TimerSec->interval(), 3000);
    w->TimerSecTimer();
    EXPECT_FALSE(w->TimerSec->isActive());
}

TEST_F(Timers, WebOrderComesBeforeMessageAndButtonsAcknowledge)
{
    // Now both a web order, demo document 301, and this message are waiting, so the first check
    // has to choose between them.
    ExecSql(u("INSERT INTO webuzenet (webuzenet, nev, szoveg) VALUES (7, 'Nagy Anna', 'Van raktáron?');"));
    QList<int> opened;
    ShowWebMessagesHook = [&](int m) { opened << m; };
    w->CheckWebNotifications();
    ASSERT_TRUE(w->PanelWebJelez->isVisibleTo(w.get()));
    EXPECT_TRUE(w->LabelWebJelez->text().startsWith(u("Új megrendelés érkezett: ")));
    // The label carries the key of the record it announces, here the document number.
    EXPECT_EQ(w->LabelWebJelez->property("Tag").toInt(), 301);
    EXPECT_EQ(w->Shape1->Brush, QColor(251, 82, 0));
    // Checking pauses while a notification is on the panel and starts again when a button closes
    // it.
    EXPECT_FALSE(w->TimerWebFigy->isActive());
    // An order is flagged only by a button; the waiting message is not touched yet.
    EXPECT_EQ(str("SELECT jelezve FROM mozgas WHERE mozgas = 301;"), "N");
    EXPECT_EQ(str("SELECT jelezve FROM webuzenet WHERE webuzenet = 7;"), "N");
    // A later check while showing leaves the timer off.
    w->CheckWebNotifications();
    EXPECT_FALSE(w->TimerWebFigy->isActive());

    // Closes the panel and acknowledges the order. The result "Ikovacs1" reads as flagged I, by
    // user kovacs, with a time of acknowledgement present.
    w->Button2->click();
    EXPECT_FALSE(w->PanelWebJelez->isVisibleTo(w.get()));
    EXPECT_TRUE(w->TimerWebFigy->isActive());
    EXPECT_EQ(str("SELECT CONCAT(jelezve, felh_nyugtazva, nyugtazva IS NOT NULL) FROM mozgas WHERE mozgas = 301;"),
              "Ikovacs1");

    // With order 301 flagged, the next check reaches the message.
    w->CheckWebNotifications();
    ASSERT_TRUE(w->PanelWebJelez->isVisibleTo(w.get()));
    EXPECT_EQ(w->LabelWebJelez->text(), u("Új üzenet érkezett: Nagy Anna Van raktáron?"));
    EXPECT_EQ(w->Shape1->Brush, QColor(255, 0, 128));
    // A message is flagged as soon as it shows.
    EXPECT_EQ(str("SELECT jelezve FROM webuzenet WHERE webuzenet = 7;"), "I");
    // Being shown sets the flag but not the acknowledgement; that takes a button.
    EXPECT_TRUE(str("SELECT nyugtazva FROM webuzenet WHERE webuzenet = 7;").isEmpty());

    // The other button also opens what was announced: the hook receives message key 7, and the
    // same click records the user and the time.
    w->Button3->click();
    EXPECT_EQ(opened, QList<int>{7});
    EXPECT_EQ(str("SELECT CONCAT(felh_nyugtazva, nyugtazva IS NOT NULL) FROM webuzenet WHERE webuzenet = 7;"),
              "kovacs1");
    EXPECT_TRUE(w->TimerWebFigy->isActive());
    // Both items are dealt with, so a further check finds nothing to show.
    w->CheckWebNotifications();
    EXPECT_FALSE(w->PanelWebJelez->isVisibleTo(w.get()));
}

TEST_F(Timers, LookingAtAWebReservationOpensItOnItsTab)
{
    QStringList edited;
    // Takes the place of the editing window and notes what it was asked to open. The expected "F
    // 301 -1" is the kind, the document and a partner of -1.
    EditMovementHook = [&](const QString &kind, int doc, int partner, double, const QString &) {
        edited << QString("%1 %2 %3").arg(kind).arg(doc).arg(partner);
    };
    w->CheckWebNotifications();
    w->Button3->click();
    EXPECT_EQ(currentTab(), Tfrm_Main::tReservations);
    // The list behind the editor must stand on the document too, not just show the right tab.
    EXPECT_EQ(w->TblMozgas->FieldByName("mozgas")->AsInteger(), 301);
    EXPECT_EQ(edited, QStringList{"F 301 -1"});
    EXPECT_EQ(str("SELECT jelezve FROM mozgas WHERE mozgas = 301;"), "I");
}

TEST_F(Timers, MalformedNotificationIsShownAndAcknowledgesNothing)
{
    // The test replaces the view, so its definition is saved first and put back at the end. The
    // assertion stops the test while the view is still intact if the definition cannot be read.
    const QString original = str("SELECT VIEW_DEFINITION FROM information_schema.VIEWS WHERE TABLE_SCHEMA = "
                                 "DATABASE() AND TABLE_NAME = 'vw_webjelez';");
    ASSERT_FALSE(original.isEmpty());
    // A regular entry has a key, a kind and a text separated by bars. These have a key that is no
    // number, lack one or two parts, or carry a negative or zero key.
    const char *texts[] = {"abc|F|Rossz kulcs", "12", "12|F", "-5|S|Negatív", "0|S|Nulla"};
    for (const char *t : texts) {
        SCOPED_TRACE(t);
        ExecSql(QString("CREATE OR REPLACE VIEW vw_webjelez AS SELECT '%1' AS jelezstr;").arg(u(t)));
        // Joins the flags of the documents in key order into one string, so a changed flag shows
        // wherever it happens.
        const QString before = str("SELECT GROUP_CONCAT(jelezve ORDER BY mozgas SEPARATOR '') FROM mozgas;");
        w->CheckWebNotifications();
        // The last part is what the label must end with: "Rossz kulcs" for the first entry, "F"
        // for "12|F", and for "12", which has no bar, the whole text.
        EXPECT_TRUE(w->LabelWebJelez->text().endsWith(QString(u(t)).section('|', -1)));
        w->Button2->click();
        // The first button closes the panel, so the notification is brought up again to try the
        // second button on it as well.
        w->CheckWebNotifications();
        w->Button3->click();
        EXPECT_EQ(str("SELECT GROUP_CONCAT(jelezve ORDER BY mozgas SEPARATOR '') FROM mozgas;"), before);
    }
    ExecSql("CREATE OR REPLACE VIEW vw_webjelez AS " + original);
}

TEST_F(Timers, MessagePanelByItsKind)
{
    const struct {
        const char *once;
        const char *link;
        QColor colour;
        // A message marked to appear once has no second button, since there is no choice left
        // about its coming back.
        bool secondButton;
    } cases[] = {{"N", "https://www.example.com/leltar", QColor(0, 128, 192), true},
                 {"I", "", QColor(255, 128, 128), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.once);
        ExecSql(QString("UPDATE uzenet SET csakegyszer = '%1', link = '%2' WHERE uzenet = 1;").arg(c.once, c.link));
        w->ShowUnreadMessage();
        ASSERT_TRUE(w->pUzenet->isVisibleTo(w.get()));
        EXPECT_EQ(w->MessageKey, 1);
        EXPECT_EQ(w->ShpUzenet->Brush, c.colour);
        EXPECT_EQ(w->BtnUzenet2->isVisibleTo(w.get()), c.secondButton);
        EXPECT_EQ(w->LblUzLink->isVisibleTo(w.get()), QString(c.link) != "");
        // Plain text keeps markup in a message from being interpreted; it appears as typed.
        EXPECT_EQ(w->LblUzenet->textFormat(), Qt::PlainText);
        EXPECT_TRUE(w->LblUzenet->text().startsWith(u("Kedves Kollégák!")));
        // Hidden again so that the next case's visibility comes from its own call.
        w->pUzenet->hide();
    }
}

// A message's link opens only as a web page or a mail; a path or any other link is plain text and
// starts nothing when clicked.
TEST_F(Timers, MessageLinkOpensOnlyWebAndMail)
{
    QStringList started;
    // Records the program or address that would be started, so the test launches nothing.
    OutsideProgramHook = [&started](const QString &c, const QStringList &) { started << c; };
    const struct {
        const char *link;
        bool opens;
    } cases[] = {{"https://www.example.com/leltar", true},
                 {"HTTP://example.com/a", true},
                 {"mailto:info@example.com", true},
                 {"/usr/bin/xterm", false},
                 {"C:\\Windows\\System32\\calc.exe", false},
                 {"calc.exe", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"www.example.com", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        started.clear();
        // Goes through VarToSqlStr because the Windows path has backslashes, which must reach the
        // column unchanged for the text check below.
        ExecSql("UPDATE uzenet SET link = " + VarToSqlStr(QString(c.link)) + " WHERE uzenet = 1;");
        w->ShowUnreadMessage();
        ASSERT_TRUE(w->LblUzLink->isVisibleTo(w.get()));
        EXPECT_EQ(w->LblUzLink->text(), QString(c.link));
        EXPECT_EQ(w->LblUzLink->font().underline(), c.opens);
        EXPECT_EQ(w->LblUzLink->cursor().shape(), c.opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Called for the plain texts as well: the handler itself must refuse them, not only the
        // look of the label.
        w->LblUzLinkClick();
        EXPECT_EQ(started, c.opens ? QStringList{c.link} : QStringList{});
        w->pUzenet->hide();
    }
    // The fixture's TearDown does not reset this hook, and it refers to the local list above.
    OutsideProgramHook = nullptr;
}

TEST_F(Timers, MessageButtonsDecideWhetherItComesBack)
{
    w->ShowUnreadMessage();
    w->BtnUzenet1->click();
    EXPECT_FALSE(w->pUzenet->isVisibleTo(w.get()));
    EXPECT_EQ(str("SELECT CONCAT(olvasva, dat_olvasva IS NOT NULL) FROM uzenet WHERE uzenet = 1;"), "N1");
    w->ShowUnreadMessage();
    EXPECT_TRUE(w->pUzenet->isVisibleTo(w.get()));
    w->BtnUzenet2->click();
    EXPECT_EQ(str("SELECT olvasva FROM uzenet WHERE uzenet = 1;"), "I");
    // Hides the panel first, so that a visible one afterwards could only come from the next call.
    w->pUzenet->hide();
    w->ShowUnreadMessage();
    EXPECT_FALSE(w->pUzenet->isVisibleTo(w.get()));
}

TEST_F(Timers, VersionHistoryOnlyForANewerBuild)
{
    FakeMakerService service;
    {
        // The address is written and the ini object closed in its own block, before the call under
        // test needs the setting.
        TIniFile ini(IniPath);
        ini.WriteString(MakerServiceSection, MakerServiceKey, service.base());
        ini.UpdateFile();
    }
    const struct {
        const char *accepted; // NULL: none
        const char *answer;
        bool shown;
    } cases[] = {{nullptr, "24.0.0.1000|Új funkciók", true},
                 {"24.0.0.1000", "24.0.1.999|Régi", false},
                 {"24.0.0.1000", "24.0.0.1001|Még újabb", true},
                 {nullptr, "24.0.0.998|Régebbi a programnál", false},
                 {nullptr, "értelmetlen válasz", false},
                 {nullptr, "24.0|Hiányos", false},
                 {nullptr, "", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        ExecSql(c.accepted ? QString("UPDATE beallit SET verzioelfogadva = '%1';").arg(c.accepted)
                           : QString("UPDATE beallit SET verzioelfogadva = NULL;"));
        service.bodies["verziokovetes.php"] = u(c.answer);
        bool shown = false;
        OnModal(
            [&](QDialog *d) {
                shown = true;
                auto *f = qobject_cast<Tfrm_Verziokovetes *>(d);
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->windowTitle(), u("Verziókövetés: ") + QString(u(c.answer)).section('|', 0, 0));
                EXPECT_EQ(f->Label2->textFormat(), Qt::PlainText);
                // Ticking the box before the button is what stores the version as accepted; the
                // query below reads it back.
                f->CheckBox1->setChecked(true);
                f->Button1->click();
            },
            c.shown ? -1 : 300);
        ShowVersionHistory();
        // A window that was not shown must not take the next case's.
        if (!c.shown)
            QTest::qWait(400);
        EXPECT_EQ(shown, c.shown);
        if (c.shown) {
            EXPECT_EQ(str("SELECT verzioelfogadva FROM beallit;"), QString(u(c.answer)).section('|', 0, 0));
        }
    }
    EXPECT_TRUE(service.requests.last().contains("verziokovetes.php?prg=35"));
}

TEST_F(Timers, NewsShownWithoutWaitingAndDismissalNeverLowers)
{
    FakeMakerService service;
    {
        TIniFile ini(IniPath);
        ini.WriteString(MakerServiceSection, MakerServiceKey, service.base());
        ini.UpdateFile();
    }
    // The stored number is the highest news item dismissed. Dismissing item 5 raises 0 to 5 but
    // leaves 7 as it is. An item numbered 0, an empty answer, a key that is no number, or an
    // answer without its third part opens no window.
    const struct {
        int stored;
        const char *answer;
        bool shown;
        int after; // hirelfogadva after ticking and OK
    } cases[] = {{0, "5|Újdonság|<b>Szöveg</b>", true, 5},
                 {7, "5|Régi hír|Szöveg", true, 7},
                 {3, "0|Nincs|Semmi", false, 3},
                 {3, "", false, 3},
                 {3, "hír|Cím|Szöveg", false, 3},
                 {3, "6|Csak cím", false, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        ExecSql(QString("UPDATE beallit SET hirelfogadva = %1;").arg(c.stored));
        service.bodies["hirfolyam.php"] = u(c.answer);
        // The call returns while the window is open, unlike the modal version history, so the test
        // can work on the window directly. QPointer turns null once the window is deleted.
        QPointer<Tfrm_Hirfolyam> f = ShowNewsFeed();
        EXPECT_TRUE(service.requests.last().contains(QString("hirfolyam.php?prg=35&hir=%1").arg(c.stored)));
        ASSERT_EQ(f != nullptr, c.shown);
        if (f) {
            EXPECT_EQ(f->LblCim->text(), QString(u(c.answer)).section('|', 1, 1));
            EXPECT_EQ(f->LblSzoveg->textFormat(), Qt::PlainText);
            EXPECT_EQ(f->LblLink->text(), service.base() + "/hirek.php?hir=5");
            f->CheckBox1->setChecked(true);
            f->Button1->click();
            // Closing only schedules the deletion, and no event loop is running here to carry it
            // out. Sending the deferred deletes by hand lets the next line prove that the window
            // frees itself.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(f.isNull());
        }
        EXPECT_EQ(SelectInt("SELECT hirelfogadva FROM beallit;"), c.after);
    }
}

// News that arrive while a modal dialog is open wait for it to close: shown over it they could not
// be used anyway.
TEST_F(Timers, NewsWaitForAnOpenModalDialog)
{
    FakeMakerService service;
    {
        TIniFile ini(IniPath);
        ini.WriteString(MakerServiceSection, MakerServiceKey, service.base());
        ini.UpdateFile();
    }
    service.bodies["hirfolyam.php"] = u("5|Újdonság|Szöveg");
    QPointer<Tfrm_Hirfolyam> f;
    // Starts as true, so that the test fails if the handler never runs.
    bool shownOverDialog = true;
    // Runs inside the exec() below, while the dialog is still open. The news window is already
    // created then, but even after pending events are processed it must stay hidden.
    OnModal([&](QDialog *d) {
        f = ShowNewsFeed();
        QCoreApplication::processEvents();
        shownOverDialog = f && f->isVisible();
        d->accept();
    });
    QDialog dialog(w.get());
    dialog.exec();
    ASSERT_FALSE(f.isNull());
    EXPECT_FALSE(shownOverDialog);
    // The window appears some time after the dialog has closed, hence the wait of up to five
    // seconds. The pointer is tested again on each try, as the window could be deleted meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f && f->isVisible(); }, 5000));
    if (f)
        f->close();
}

TEST_F(Timers, NoServiceAddressFetchesNothing)
{
    // No address is written to the ini here, so both calls have to return without a window and
    // without leaving a downloaded file in the data directory.
    ShowVersionHistory();
    EXPECT_EQ(ShowNewsFeed(), nullptr);
    EXPECT_FALSE(QFile::exists(DataDir + "/Verkov.txt"));
    EXPECT_FALSE(QFile::exists(DataDir + "/hirkov.txt"));
}
} // namespace
