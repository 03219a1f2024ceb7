/*
 * Runs the chat client against a test database: first the line count and box height arithmetic,
 * then the main window's start, polling, drawing and sending. The database tests share a fixture
 * that empties the chat table and gives the users a known password. A test writes connection
 * entries, builds the main window with command line arguments, stores messages by SQL and calls
 * the window's methods directly, so it need not wait for the timer. Results are read back from the
 * widgets, the read flags in the chat table and the global Beall, which is reset before a start is
 * judged.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "chatclient/Ablak.h"
#include "chatclient/ChatText.h"
#include "chatclient/Main.h"
#include "common/ChatStart.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// gtest finds this through QString's own namespace, the global one, so it can't move into the
// unnamed namespace below. With it a failed comparison prints readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

TEST(ChatText, WrappedLinesAndBoxHeights)
{
    struct Case {
        QString text;
        int lines;
    };
    // The count isn't length / 40 rounded up: 40 characters stay on 1 line, while 80 are expected
    // to give 3. "\r\n" is one break and a lone "\r" or "\n" is one too, so "a\nb\rc" has 3 lines.
    const Case cases[] = {{"", 0},
                          {"abc", 1},
                          {QString(40, 'x'), 1},
                          {QString(41, 'x'), 2},
                          {QString(80, 'x'), 3},
                          {QString(100, 'x'), 3},
                          {"a\r\nb", 2},
                          {"a\nb\rc", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CountWrappedLines(c.text, 40), c.lines);
        // A line adds 17 to a fixed 40: 100 characters in 3 lines give 3 * 17 + 40 = 91, and an
        // empty text still gets a box of 40.
        EXPECT_EQ(Tfrm_Ablak::BoxHeight(c.text), c.lines * 17 + 40);
    }
    EXPECT_EQ(Tfrm_Ablak::BoxHeight("Szia"), 57);
    EXPECT_EQ(Tfrm_Ablak::BoxHeight(""), 40);
    EXPECT_EQ(Tfrm_Ablak::BoxHeight(QString(100, 'x')), 91);

    // Surrounding blanks are ignored and text that is no number gives 0, so a caller can't tell
    // "x" from a real 0.
    for (auto [text, n] : std::initializer_list<std::pair<QString, int>>{{"3", 3}, {" 12 ", 12}, {"x", 0}, {"", 0}})
        EXPECT_EQ(CleanStrToInt(text), n) << text.toStdString();
}

namespace {
const QString Password = "Titok-1";

class Palvo : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(true);
        UseTempProgramFolders(dir);
        // Beall is global and outlives a test, so the connection and user left by an earlier start
        // are dropped here.
        Beall = TBeall();
        // TRUNCATE also restarts the automatic numbering, so the first message stored has number
        // 1; ConversationBoxes finds its widgets by these numbers.
        db->exec("TRUNCATE chat; UPDATE felhasznalo SET jelszomd5 = MD5('" + Password + "');");
    }
    void TearDown() override
    {
        // The token lives in the process environment, which the next test would inherit.
        qunsetenv(ChatStartTokenVariable);
        db.reset();
    }
    // With 'N' the user named on the command line is accepted without a token.
    void logins(bool on) { db->exec(QString("UPDATE beallit SET vanbelep = '%1';").arg(on ? 'I' : 'N')); }
    // A message stored at the given age in days (0: now).
    void message(const QString &from, const QString &to, const QString &text, char read = 'N', int daysOld = 0)
    {
        // The values go into the SQL as they are, so a text passed here can't hold an apostrophe.
        // The first arg call fills %1 to %4 in one pass and leaves %5 for the age.
        db->exec(QString("INSERT INTO chat (felh1, felh2, szoveg, olvasva, rogzitve) VALUES ('%1', '%2', '%3', '%4', "
                         "NOW() - INTERVAL %5 DAY);")
                     .arg(from, to, text, QChar(read))
                     .arg(daysOld));
    }
    // One letter per message in the order stored: "IN" means the first is read and the second
    // isn't.
    QString readFlags() { return SelectJoined("SELECT olvasva FROM chat ORDER BY chat;", ""); }
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;
};

} // namespace

TEST_F(Palvo, StartFromCommandLineAndChooser)
{
    WriteConnectionEntry(1, db->entry("Egy"));
    WriteConnectionEntry(2, db->entry("Kettő"));
    WriteConnectionEntry(3, db->entry("Három"));
    struct Case {
        const char *what;
        QStringList args;
        int chooserPick;       // -1: no chooser expected
        QStringList chooserLines;
        bool login;            // the login dialog comes (it is logged in as olvaso)
        int connection;
        QString user;
    };
    const QStringList lines{"1; Egy", "2; Kettő", "3; Három"};
    // A bad "con" brings the chooser but keeps the user: "con=x" still starts as admin. A user
    // code with a blank arrives as two arguments, "felh=ad" and "min"; then both chooser and login
    // are expected, in spite of the valid con=3.
    const Case cases[] = {
        {"Tarnix's start", {"con=3", "felh=admin"}, -1, {}, false, 3, "admin"},
        {"user code with a blank", {"con=3", "felh=ad", "min"}, 1, lines, true, 2, "olvaso"},
        {"no number", {"con=x", "felh=admin"}, 0, lines, false, 1, "admin"},
        {"no arguments", {}, 2, lines, true, 3, "olvaso"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Beall = TBeall();
        // The dialogs run inside the window's constructor, so the code that answers them has to be
        // in place before w is built.
        bool chooserShown = false, loginShown = false;
        if (c.chooserPick >= 0)
            OnModal([&](QDialog *d) {
                chooserShown = true;
                auto *list = d->findChild<QListWidget *>("ListBox1");
                ASSERT_NE(list, nullptr);
                QStringList seen;
                for (int i = 0; i < list->count(); ++i)
                    seen << list->item(i)->text();
                EXPECT_EQ(seen, c.chooserLines);
                // Rows count from 0 and connections from 1, so picking row 2 of this full list
                // must end as connection 3.
                list->setCurrentRow(c.chooserPick);
                d->findChild<QPushButton *>("bOK")->click();
            });
        if (c.login)
            OnModal([&](QDialog *d) {
                loginShown = true;
                auto *f = qobject_cast<Tfrm_Login *>(d);
                ASSERT_NE(f, nullptr);
                f->eFelhasznalo->setText("olvaso");
                f->eJelszo->setText(Password);
                f->bOK->click();
            });
        MessageBoxScript boxes;
        Tfrm_PalvoMain w(c.args);
        EXPECT_FALSE(w.StartFailed);
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(chooserShown, c.chooserPick >= 0);
        EXPECT_EQ(loginShown, c.login);
        EXPECT_EQ(Beall.ConnectionNo, c.connection);
        EXPECT_EQ(Beall.CurrentUser, c.user);
        EXPECT_TRUE(w.Timer1->isActive());
        const QStringList names{"Egy", "Kettő", "Három"};
        EXPECT_EQ(w.windowTitle(), "Palvo: " + names[c.connection - 1]);
        // The menu: "Bezár", a separator, every other user.
        const QList<QAction *> items = w.PopupMenu1->actions();
        // The database has two users and the current one is left out, so a single item follows the
        // separator.
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text(), "Bezár");
        EXPECT_TRUE(items[1]->isSeparator());
        const QString other = c.user == "admin" ? "olvaso" : "admin";
        EXPECT_EQ(items[2]->objectName(), "mi" + other);
        EXPECT_EQ(items[2]->toolTip(), other);
    }
}

TEST_F(Palvo, ChooserSkipsUnnamedEntriesAndFailuresCloseTheProgram)
{
    WriteConnectionEntry(1, db->entry("Egy"));
    WriteConnectionEntry(2, db->entry("Kettő"));
    WriteConnectionEntry(3, db->entry(""));
    WriteConnectionEntry(4, db->entry("Négy"));
    OnModal([](QDialog *d) {
        auto *list = d->findChild<QListWidget *>("ListBox1");
        ASSERT_EQ(list->count(), 3);
        // The unnamed entry 3 is left out but the numbers don't shift: the third row is entry 4,
        // so the connection number can't be taken as row + 1.
        EXPECT_EQ(list->item(2)->text(), "4; Négy");
        list->setCurrentRow(2);
        d->findChild<QPushButton *>("bOK")->click();
    });
    {
        Tfrm_PalvoMain w({"con=x", "felh=admin"});
        EXPECT_FALSE(w.StartFailed);
        EXPECT_EQ(Beall.ConnectionNo, 4);
        EXPECT_EQ(Beall.CurrentUser, "admin");
    }

    struct Case {
        const char *what;
        QString entry1; // the only entry
        QStringList args;
        QString message;
    };
    QString badPort = db->entry("Rossz");
    // Swapping the port's digits for 1 keeps the entry well formed, so the start gets as far as
    // opening the connection and fails there.
    badPort.replace(QString::number(TestDatabase::port()), "1");
    const Case cases[] = {
        {"no named entry", db->entry(""), {}, ""},
        {"connection fails", badPort, {"con=1", "felh=admin"}, "Adatbázis megnyitás sikertelen: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The named entries written above are still in this file and would give the "no named
        // entry" case something to choose.
        QFile::remove(IniPath);
        WriteConnectionEntry(1, c.entry1);
        MessageBoxScript boxes;
        Tfrm_PalvoMain w(c.args);
        EXPECT_TRUE(w.StartFailed);
        // A failed start doesn't throw: the window object exists with StartFailed set, Timer3 is
        // running and the polling timer stays off.
        EXPECT_TRUE(w.Timer3->isActive());
        EXPECT_EQ(w.Timer3->interval(), 300);
        EXPECT_FALSE(w.Timer1->isActive());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.shown.isEmpty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_TRUE(boxes.shown[0].text.startsWith(c.message)) << boxes.shown[0].text.toStdString();
            // Something must follow the fixed beginning, so that the user sees more than the bare
            // failure.
            EXPECT_GT(boxes.shown[0].text.size(), c.message.size());
        }
    }
}

TEST_F(Palvo, CommandLineUserNeedsTarnixToken)
{
    WriteConnectionEntry(1, db->entry("Egy"));
    db->openMain();
    const QString good = IssueChatStartToken("admin");
    const QString forOther = IssueChatStartToken("olvaso");
    const QString expired = IssueChatStartToken("admin");
    // Moves the expiry into the past instead of waiting for it. The row is looked up by digest
    // because the table doesn't hold the token itself.
    db->exec("UPDATE chat_indito SET lejar = NOW() - INTERVAL 1 SECOND WHERE kivonat = '" + Sha2Hex512(expired) + "';");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM chat_indito WHERE kivonat = '" + good + "';"), 0) << "only the digest";
    struct Case {
        const char *what;
        bool logins;
        QString token;
        bool login; // the login dialog comes (and is cancelled)
    };
    // The order matters: "used token" offers the token that the case before it has spent. forOther
    // was issued for olvaso, while the command line names admin.
    const Case cases[] = {
        {"right token", true, good, false},   {"used token", true, good, true},
        {"token of another user", true, forOther, true}, {"expired token", true, expired, true},
        {"wrong token", true, "123", true},   {"no token", true, "", true},
        {"logins off", false, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        logins(c.logins);
        qputenv(ChatStartTokenVariable, c.token.toLatin1());
        Beall = TBeall();
        // If the dialog never comes, this value stays and the comparison with "admin" fails.
        QString preset = "(nincs)";
        if (c.login)
            OnModal([&](QDialog *d) {
                auto *f = qobject_cast<Tfrm_Login *>(d);
                ASSERT_NE(f, nullptr);
                preset = f->eFelhasznalo->text();
                f->reject();
            });
        Tfrm_PalvoMain w({"con=1", "felh=admin"});
        EXPECT_EQ(w.StartFailed, c.login);
        EXPECT_TRUE(qgetenv(ChatStartTokenVariable).isEmpty()) << "not passed on";
        if (c.login)
            EXPECT_EQ(preset, "admin");
        else
            EXPECT_EQ(Beall.CurrentUser, "admin");
    }
    db->openMain();
    // Refused tokens are deleted as well: good, forOther and expired were all offered, and none
    // leaves a row.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM chat_indito;"), 0) << "every token tried is spent";
}

TEST_F(Palvo, PollingOpensOneWindowPerSenderAndMarksThemRead)
{
    WriteConnectionEntry(1, db->entry("Egy"));
    db->exec("INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev) VALUES ('b user', 'Bé'), ('c', 'Cé');");
    Tfrm_PalvoMain w({"con=1", "felh=admin"});
    ASSERT_FALSE(w.StartFailed);
    message("c", "admin", "egy");
    message("b user", "admin", "kettő");
    message("b user", "admin", "három");
    message("admin", "c", "saját");

    QStringList opened;
    w.PollUnreadMessages();
    // topLevelWidgets also lists hidden windows, hence the visibility check.
    for (QWidget *tl : QApplication::topLevelWidgets())
        if (auto *a = qobject_cast<Tfrm_Ablak *>(tl); a && a->isVisible())
            opened << a->objectName();
    opened.sort();
    // The blank is dropped in the object name: "b user" gives "frm_Abuser".
    EXPECT_EQ(opened, (QStringList{"frm_Abuser", "frm_Ac"}));
    Tfrm_Ablak *b = w.FindConversation("b user");
    Tfrm_Ablak *c = w.FindConversation("c");
    ASSERT_TRUE(b && c);
    // Two messages from one sender in the same poll make one sound.
    EXPECT_EQ(b->SoundsPlayed, 1);
    EXPECT_EQ(c->SoundsPlayed, 1);
    EXPECT_EQ(b->windowTitle(), "Rendszergazda - Bé");
    EXPECT_EQ(readFlags(), "IIIN") << "admin's own message waits for c";

    // Nothing new: nothing refreshes; a closed window hides and is found again.
    b->close();
    EXPECT_FALSE(b->isVisible());
    w.PollUnreadMessages();
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->SoundsPlayed, 1);
    message("b user", "admin", "négy");
    w.PollUnreadMessages();
    // Closing only hid the window, so the same object is found and the pointer b is still valid.
    EXPECT_EQ(w.FindConversation("b user"), b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->SoundsPlayed, 2);
}

TEST_F(Palvo, ConversationBoxes)
{
    WriteConnectionEntry(1, db->entry("Egy"));
    Tfrm_PalvoMain w({"con=1", "felh=admin"});
    ASSERT_FALSE(w.StartFailed);
    message("olvaso", "admin", "régi, olvasott", 'I', 5);    // 1: gone
    message("admin", "olvaso", "régi saját", 'N', 5);        // 2: shown until read
    message("olvaso", "admin", "tegnapi", 'I', 1);           // 3
    message("olvaso", "admin", "<b>x</b>");                  // 4: unread
    message("admin", "olvaso", QString(100, 'y'), 'I');      // 5
    message("admin", "c", "másnak");                         // 6: another conversation

    Tfrm_Ablak *a = w.OpenConversation("admin", "olvaso");
    const int width = a->ScrollBox1->width();
    struct Box {
        int key;
        int left;
        int height;
        QColor fill;
        QString text;
    };
    const QColor blue(0, 128, 192), orange(255, 128, 64);
    // The left edge tells the side (8 partner, 36 own) and the colour the state (blue read, orange
    // unread). Message 1 is missing because it is read and five days old; message 2 is as old but
    // unread, so it stays.
    const Box boxes[] = {{2, 36, 57, orange, "régi saját"},
                         {3, 8, 57, blue, "tegnapi"},
                         {4, 8, 57, orange, "<b>x</b>"},
                         {5, 36, 91, blue, QString(100, 'y')}};
    // The first box starts at 4 and the gap is 10, so the tops are 4, 71, 138 and 205.
    int y = 4;
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.key);
        const QString k = QString::number(b.key);
        auto *sh = a->Content->findChild<TChatShape *>("sh" + k);
        auto *text = a->Content->findChild<QLabel *>("Act" + k);
        auto *time = a->Content->findChild<QLabel *>("ActA" + k);
        ASSERT_TRUE(sh && text && time);
        EXPECT_EQ(sh->geometry(), QRect(b.left, y, width - 80, b.height));
        EXPECT_EQ(sh->Fill, b.fill);
        EXPECT_EQ(text->text(), b.text);
        // As plain text, "<b>x</b>" appears as typed and isn't shown as bold.
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        EXPECT_EQ(text->geometry(), QRect(b.left + 8, y, width - 94, b.height - 16));
        EXPECT_EQ(time->x(), b.left + 8);
        EXPECT_EQ(time->y(), y + b.height - 19);
        EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d \\d\\d:\\d\\d$").match(time->text()).hasMatch());
        y += b.height + 10;
    }
    EXPECT_EQ(a->Content->findChildren<TChatShape *>().size(), 4);
    EXPECT_EQ(a->SoundsPlayed, 1);
    // The refresh changed only message 4, from N to I. Its box was still orange above, as the
    // colour shows the state before the marking. Messages 2 and 6 wait for their own recipients.
    EXPECT_EQ(readFlags(), "INIIIN");

    // The partner reads the old own message: it is gone at the next refresh; no sound again.
    db->exec("UPDATE chat SET olvasva = 'I' WHERE chat = 2;");
    a->RefreshConversation();
    EXPECT_EQ(a->Content->findChild<TChatShape *>("sh2"), nullptr);
    EXPECT_EQ(a->Content->findChild<TChatShape *>("sh4")->Fill, blue);
    EXPECT_EQ(a->SoundsPlayed, 1);
}

TEST_F(Palvo, MessageStoredDuringRefreshStaysUnread)
{
    WriteConnectionEntry(1, db->entry("Egy"));
    Tfrm_PalvoMain w({"con=1", "felh=admin"});
    ASSERT_FALSE(w.StartFailed);
    message("olvaso", "admin", "első");
    Tfrm_Ablak a("admin", "olvaso");
    // The partner's next message arrives after the window has read its rows.
    QObject::connect(a.Qry, &TDataSet::AfterOpen, [&] { message("olvaso", "admin", "második"); });
    a.RefreshConversation();
    EXPECT_EQ(readFlags(), "IN");
}

TEST_F(Palvo, SendKeepsTheTextAsTyped)
{
    WriteConnectionEntry(1, db->entry("Egy"));
    Tfrm_PalvoMain w({"con=1", "felh=admin"});
    ASSERT_FALSE(w.StartFailed);
    Tfrm_Ablak *a = w.OpenConversation("admin", "olvaso");
    // Line breaks and apostrophes must reach the table unchanged, and an empty text is stored as a
    // message too.
    const QStringList texts{"Szia", "első sor\nmásodik 'sor'", ""};
    for (const QString &t : texts) {
        a->Memo1->setPlainText(t);
        a->bElkuld->click();
        EXPECT_TRUE(a->Memo1->toPlainText().isEmpty());
    }
    a->Memo1->setPlainText("Ctrl+Enter");
    QTest::keyClick(a->Memo1, Qt::Key_Return, Qt::ControlModifier);
    // Qt reports the main Return and the keypad Enter as different keys, so both are tried. The
    // first press emptied the memo, so this one sends an empty fifth message.
    QTest::keyClick(a->Memo1, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(SelectJoined("SELECT CONCAT(felh1, '>', felh2, ':', szoveg) FROM chat ORDER BY chat;", "|"),
              "admin>olvaso:Szia|admin>olvaso:első sor\nmásodik 'sor'|admin>olvaso:|admin>olvaso:Ctrl+Enter|"
              "admin>olvaso:");
    EXPECT_EQ(a->Content->findChildren<TChatShape *>().size(), 5);
    EXPECT_EQ(a->SoundsPlayed, 0);
}

TEST_F(Palvo, PollingErrorShowsOneBoxAndPollingGoesOn)
{
    WriteConnectionEntry(1, db->entry("Egy"));
    Tfrm_PalvoMain w({"con=1", "felh=admin"});
    ASSERT_FALSE(w.StartFailed);
    // Without the table the poll's query fails; renaming keeps it for the end of the test.
    db->exec("RENAME TABLE chat TO chat_el;");
    QList<bool> timerDuringBox;
    // Polls again from inside the box, as a timer tick could while a modal box runs its event
    // loop. That inner call must return without a box, or it would end up here again.
    SetMessageBoxHandler([&](const TMsgRequest &) {
        timerDuringBox << w.Timer1->isActive();
        // Another tick while the box is open adds no box.
        w.PollUnreadMessages();
        return QMessageBox::Ok;
    });
    w.PollUnreadMessages();
    // The handler refers to local variables, so it is removed before they go out of scope.
    SetMessageBoxHandler({});
    // One element means the handler ran once, and false means polling was stopped while the box
    // was open.
    EXPECT_EQ(timerDuringBox, QList<bool>{false});
    EXPECT_TRUE(w.Timer1->isActive());
    db->exec("RENAME TABLE chat_el TO chat;");
}
