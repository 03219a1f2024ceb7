/*
 * Checks what the main window does when it is shown and closed: the questions before closing, the
 * outside programs it starts and the stop file it leaves, and also the update download and the
 * splash picture. OutsideProgramHook records each start in started, together with the chat token
 * found in the environment at that moment. Tests set flags in the shared Beall settings first,
 * then call the window and compare the recorded starts, message boxes and files.
 */
#include "common/ChatStart.h"
#include "common/KozosDB.h"
#include "common/Logo.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "mainwindow/ModuleConfig.h"
#include "MainWindowSuite.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>

namespace {
struct Started {
    QString command;
    QStringList arguments;
    QString token; // the chat start token in the environment at the start
};
} // namespace

class ShowClose : public WithMainWindow<ShowClose> {
protected:
    void SetUp() override
    {
        WithMainWindow::SetUp();
        // The token is read inside the hook because it has to be seen as it stands at the start
        // itself, not after show has returned.
        OutsideProgramHook = [this](const QString &c, const QStringList &a) {
            started.append({c, a, QString::fromLatin1(qgetenv(ChatStartTokenVariable))});
        };
    }
    void TearDown() override
    {
        // The hook captures this, so it must be gone before the fixture is.
        OutsideProgramHook = nullptr;
        // The splash is a top-level widget that the fixture holds no pointer to, so it is looked
        // up by type. topLevelWidgets returns its own list, which lets the loop delete while
        // walking.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<Tfrm_Logo *>(t))
                delete t;
        w.reset();
    }
    // Settings without any close question, so a test switches on only what it looks at.
    void quiet()
    {
        Beall.ProgramSettings.vankilepkerdez = false;
        Beall.ProgramSettings.vankilepkerdezszla = false;
        Beall.ProgramSettings.nuvecserver = true;
    }
    // Lists all text files of the data folder, so a file left by one case would show up in the
    // next.
    QStringList stopFiles() const { return QDir(DataDir).entryList({"*.txt"}, QDir::Files); }
    QList<Started> started;
};

TEST_F(ShowClose, CloseQuestionsInOrderAndAnyNoKeepsTheWindow)
{
    // One invoice is put into the state the second and third questions look for. The ORDER BY
    // makes LIMIT 1 pick the same row on each run.
    ExecSql("UPDATE szla SET kesz = 'N', dat_kiadva = CURDATE(), kellnuvec = 'I', nav1 = '' ORDER BY szla LIMIT 1;");
    const char *q1 = "Van még könyveletlen bizonylat. Mégis kilépsz?";
    const char *q2 = "Van még könyveletlen számla. Mégis kilépsz?\r\nA kiadott bizonylatot mindig aznap kell lezárni.";
    const char *q3 = "FONTOS: Van még fel nem töltött számla a rendszerben, melyet fel KELLETT volna tölteni. "
                     "Biztosan kilépsz?";
    using B = QMessageBox::StandardButton;
    // The answers are given in the order of the questions, and asked lists the ones that must
    // appear. In "first No second Yes" the Yes stays unused: the first No already ends the chain,
    // so only q1 is seen. In "first Yes second No" q3 is not reached, although relay is off and
    // invoicing is on.
    const struct {
        const char *name;
        bool ask1, ask2, relay, invoicing;
        QList<B> answers;
        QStringList asked;
        bool closes;
    } cases[] = {
        {"all off", false, false, true, true, {}, {}, true},
        {"first No", true, true, false, true, {B::No}, {q1}, false},
        {"first No second Yes", true, true, false, true, {B::No, B::Yes}, {q1}, false},
        {"first Yes second No", true, true, false, true, {B::Yes, B::No}, {q1, q2}, false},
        {"all Yes", true, true, false, true, {B::Yes, B::Yes, B::Yes}, {q1, q2, q3}, true},
        {"third No", false, false, false, true, {B::No}, {q3}, false},
        {"relay: no third", true, true, true, true, {B::Yes, B::Yes}, {q1, q2}, true},
        {"no invoicing: no third", false, true, false, false, {B::Yes}, {q2}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Beall.ProgramSettings.vankilepkerdez = c.ask1;
        Beall.ProgramSettings.vankilepkerdezszla = c.ask2;
        Beall.ProgramSettings.nuvecserver = c.relay;
        // The module flag is global, so it is put back right after the call, before any check can
        // fail.
        const bool invoicing = ModuleConfiguration.Invoicing;
        ModuleConfiguration.Invoicing = c.invoicing;
        MessageBoxScript boxes;
        for (B b : c.answers)
            boxes.answer(b);
        const bool may = w->FormCloseQuery();
        ModuleConfiguration.Invoicing = invoicing;
        QStringList asked;
        for (const TMsgRequest &r : boxes.shown) {
            asked << r.text;
            EXPECT_EQ(r.caption, "Megerősítés");
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(may, c.closes);
        // The third question is the last in the chain, so its box is the last one shown. Answering
        // No to it must also leave the user on the invoices tab, where the work is waiting.
        if (c.asked.contains(q3)) {
            EXPECT_EQ(boxes.shown.last().icon, TMsgIcon::Question);
            if (!c.closes) {
                EXPECT_EQ(currentTab(), Tfrm_Main::tInvoices);
            }
        }
    }
}

TEST_F(ShowClose, OldDocumentsAndZeroCountsAskNothing)
{
    quiet();
    // quiet leaves the relay on, which rules out the third question. The first two are switched on
    // again, so their silence can only come from the counts being zero.
    Beall.ProgramSettings.vankilepkerdez = true;
    Beall.ProgramSettings.vankilepkerdezszla = true;
    ExecSql("UPDATE mozgas SET datum = CURDATE() - INTERVAL 7 DAY WHERE konyvelve = 'N';");
    ExecSql("UPDATE szla SET dat_kiadva = CURDATE() - INTERVAL 30 DAY WHERE kesz = 'N';");
    MessageBoxScript boxes;
    EXPECT_TRUE(w->FormCloseQuery());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
}

TEST_F(ShowClose, ShowStartsWatcherAndChatAndCloseStopsTheWatcherOnce)
{
    quiet();
    // The relay case asks for the watcher too, yet no program may start: the relay wins. The last
    // case wants the chat without logins, which gives a refusal message in place of a start.
    const struct {
        const char *name;
        bool watcher, relay, autochat, logins;
        QStringList programs;
        bool chatRefused;
    } cases[] = {
        {"watcher and chat", true, false, true, true, {"NuvecFigyelo", "palvo"}, false},
        {"relay: no watcher", true, true, false, true, {}, false},
        {"logins off", false, false, true, false, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a window that has not been shown yet, and the TearDown at the end of the
        // loop takes the last one away.
        prepare();
        start();
        // Cleared after start, so the list holds just what show launches.
        started.clear();
        Beall.WorkstationSettings.KellNuvecFigyelo = c.watcher;
        Beall.ProgramSettings.nuvecserver = c.relay;
        Beall.ProgramSettings.autochat = c.autochat;
        Beall.ProgramSettings.vanbelep = c.logins;
        Beall.ProgramSettings.vankilepkerdez = false;
        Beall.ProgramSettings.vankilepkerdezszla = false;
        Beall.CurrentUser = "Kovács Anna";
        MessageBoxScript boxes;
        w->show();
        QStringList programs;
        for (const Started &s : started)
            programs << QFileInfo(s.command).fileName();
        EXPECT_EQ(programs, c.programs);
        for (const Started &s : started) {
            // The name x is a dummy: absolutePath drops the last part, which leaves the program
            // folder in the same normalized form as on the left side.
            EXPECT_EQ(QFileInfo(s.command).absolutePath(), QFileInfo(ProgramDir + "/x").absolutePath());
            if (s.command.endsWith("palvo")) {
                // The token must not appear among the arguments. As a QString contains the empty
                // string, that check also fails when no token was set at all.
                EXPECT_EQ(s.arguments, QStringList({"con=" + QString::number(Beall.ConnectionNo), "felh=Kovács Anna"}));
                // Only Palvo gets the token, for this user, once.
                EXPECT_FALSE(s.arguments.join(' ').contains(s.token));
                // The first take uses the token up, so the same call right after it must fail.
                EXPECT_TRUE(TakeChatStartToken(s.token, "Kovács Anna"));
                EXPECT_FALSE(TakeChatStartToken(s.token, "Kovács Anna"));
            } else {
                // The watcher gets its connection and stop number in one argument: connection 1
                // and stop number 57 give "1-57", and the file that ends it is then 57.txt.
                EXPECT_TRUE(s.token.isEmpty());
                EXPECT_EQ(s.arguments, QStringList(QString::number(Beall.ConnectionNo) + '-' +
                                                   QString::number(w->WatcherStopNumber)));
            }
        }
        EXPECT_EQ(boxes.anyContains("Chat program csak felhasználó belépéssel indítható."), c.chatRefused);
        bool splash = false;
        for (QWidget *t : QApplication::topLevelWidgets())
            splash = splash || qobject_cast<Tfrm_Logo *>(t);
        EXPECT_TRUE(splash);
        // Noted before the close, as the name of the stop file is checked after it.
        const int number = w->WatcherStopNumber;
        // Switched off during the run: the started watcher is still told to stop.
        Beall.WorkstationSettings.KellNuvecFigyelo = false;
        EXPECT_TRUE(w->close());
        const QStringList expected =
            c.programs.contains("NuvecFigyelo") ? QStringList(QString::number(number) + ".txt") : QStringList();
        EXPECT_EQ(stopFiles(), expected);
        // The stop file is removed so that a second close would give itself away by writing it
        // again.
        for (const QString &f : stopFiles())
            QFile::remove(DataDir + '/' + f);
        w->close();
        EXPECT_TRUE(stopFiles().isEmpty());
        // Called by hand so the next case does not find this case's splash or window. It also
        // clears the hook, which is why the hook is set again below. The framework's own call at
        // the end then finds nothing left to delete.
        TearDown();
        OutsideProgramHook = [this](const QString &cm, const QStringList &a) {
            started.append({cm, a, QString::fromLatin1(qgetenv(ChatStartTokenVariable))});
        };
    }
}

TEST_F(ShowClose, ProgramUpdateCopiesThePasswordAndOpensOnlyAWebAddress)
{
    quiet();
    // Only the first link may start a program. The others cover an empty link, a plain path and a
    // scheme that is not a web address.
    const struct {
        const char *link;
        bool opens;
    } cases[] = {{"https://example.com/telepito.zip", true}, {"", false}, {"/bin/sh", false},
                 {"file:///etc/passwd", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        started.clear();
        Beall.ProgramSettings.letolteslink = c.link;
        Beall.ProgramSettings.letoltesjelszo = "Titok-42";
        MessageBoxScript boxes;
        RunInstaller();
        // The password reaches the clipboard in all four cases, even when the link is not opened.
        EXPECT_EQ(QApplication::clipboard()->text(), "Titok-42");
        // One message tells the user about the update, and the password must not be readable in
        // it.
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_FALSE(boxes.shown[0].text.contains("Titok-42"));
        EXPECT_EQ(started.size(), c.opens ? 1 : 0);
    }
}

TEST(Splash, FadesInTwentyThreeTicksAndShowsTheSeasonalPictureLateDecember)
{
    // The steps go down by ten: 245 - 22 * 10 = 25, which makes 23 values with both ends counted.
    const std::vector<int> s = Tfrm_Logo::FadeSequence();
    ASSERT_EQ(s.size(), 23u);
    EXPECT_EQ(s.front(), 245);
    EXPECT_EQ(s[1], 235);
    EXPECT_EQ(s.back(), 25);
    // The season runs from 15 to 31 December, both included, with the days just outside it on
    // either side. 20 November has a day number inside the range, so it catches a check that
    // forgets the month.
    const struct {
        QDate day;
        bool seasonal;
    } cases[] = {{QDate(2024, 12, 14), false}, {QDate(2024, 12, 15), true}, {QDate(2024, 12, 31), true},
                 {QDate(2025, 1, 1), false},   {QDate(2024, 11, 20), false}};
    for (const auto &c : cases) {
        EXPECT_EQ(Tfrm_Logo::Seasonal(c.day), c.seasonal) << c.day.toString().toStdString();
        // The day is passed in, so the result does not depend on when the test runs.
        Tfrm_Logo f(nullptr, c.day);
        if (c.seasonal) {
            EXPECT_EQ(f.size(), QSize(300, 300));
        }
        // A new splash is fully opaque; the fade has not begun yet.
        EXPECT_EQ(f.windowOpacity(), 1.0);
        EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    }
}
