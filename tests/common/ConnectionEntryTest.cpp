/*
 * Drives stored connection entries through their whole life: encoding and decoding, listing from
 * the ini file, choosing one at start, and adding one in the first-run dialog. The entries live in
 * the section "Adatbazis" under numbered "ConStr" keys, and the key number, not the position in
 * the list, identifies an entry. The tests point the global IniPath at a private folder, write
 * keys there, call the function or dialog, then check the result, the globals in Beall and the ini
 * file itself. Windows that block are handled by a function given to OnModal before the call that
 * opens them, while MessageBoxScript records the message boxes shown.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "common/AdatbazisNyit.h"
#include "common/Init.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"
#include "platform/SecretProtect.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class ConnectionEntries : public ::testing::Test {
protected:
    // The database is created once for the suite and shared by its tests, so they take its
    // parameters from here and keep their own state in the ini file.
    static void SetUpTestSuite() { db = new TestDatabase(false); }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        // googletest builds a new fixture object for each test, so dir is a new empty folder and
        // no ini file exists until the test writes one.
        IniPath = dir.filePath("Tarnix.ini");
        // Beall is global: without this reset a connection chosen by an earlier test could satisfy
        // a later check.
        Beall = TBeall();
    }
    // Stores the value exactly as given, with no encoding, so a test can plant old, foreign or
    // malformed forms as well as current ones.
    void writeKey(int n, const QString &value)
    {
        TIniFile ini(IniPath);
        ini.WriteString("Adatbazis", QString("ConStr%1").arg(n), value);
        ini.UpdateFile();
    }
    // Used for before-and-after comparisons. The marker keeps a file that cannot be opened
    // distinct from an empty one.
    QByteArray iniBytes() const
    {
        QFile f(IniPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static TestDatabase *db;
    QTemporaryDir dir;
};
TestDatabase *ConnectionEntries::db = nullptr;
} // namespace

TEST_F(ConnectionEntries, ListOffersUsableEntriesByKeyNumberInEveryStoredForm)
{
    // The key numbers have gaps on purpose, so that a key number and a list position cannot be
    // mistaken for each other.
    writeKey(1, EncodeConnectionEntry("db1;host1;3306;u;p;Első"));
    writeKey(3, ScrambleString("db3; host3 ;3307;u3;p; Harmadik ")); // older form, blanks around fields
    writeKey(5, "db5;h;3306;u;p;");                                   // no display name: not offered
    // The password is protected with a 32-byte key that is not this user's, so the entry is well
    // formed but its password cannot be recovered here.
    writeKey(6, "db6;h;3306;u;" + ProtectSecret("p", QByteArray(32, 'x')) + ";Másik gép"); // other machine
    writeKey(7, "db7;h7;3306;u7;p7;Hetedik;");                        // list-editor form, trailing ";"

    // Five keys are written; 5 has no display name and 6 cannot be decrypted, which leaves 1, 3
    // and 7.
    const QList<TConnEntry> list = ReadConnectionList(100);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].listLine, "1; Első");
    // The second line carries key number 3, not 2, and the blanks around the name are gone.
    EXPECT_EQ(list[1].listLine, "3; Harmadik");
    EXPECT_EQ(list[2].listLine, "7; Hetedik");
    EXPECT_EQ(ExtractField(list[0].plain, 5), "p") << "password unprotected";
    // ExtractField counts fields from 1: database, host, port, user, password, display name.
    EXPECT_EQ(ExtractField(list[1].plain, 2), "host3");
    EXPECT_EQ(ExtractField(list[2].plain, 6), "Hetedik");
    // The trailing ";" opens a seventh field, which reads as empty and does not disturb the sixth.
    EXPECT_EQ(ExtractField(list[2].plain, 7), "");

    TIniFile ini(IniPath);
    // This reads the raw stored text, not the decoded one: an unprotected password "p" would stand
    // there as ";p;".
    EXPECT_FALSE(ini.ReadString("Adatbazis", "ConStr1", "").contains(";p;")) << "no clear password stored";
    // The argument limits the key number, not the number of results. Keys 1 and 3 are usable and 5
    // has no name, so the list has 2 entries; a limit on results would have let key 7 in and given
    // 3.
    EXPECT_EQ(ReadConnectionList(5).size(), 2) << "Sorbel-style count stops at key 5";
}

TEST_F(ConnectionEntries, ScramblerRoundTripsAndDiffersEachTime)
{
    const QString plain = "adat;szerver.hu;3306;józsef;titok;Bolt";
    EXPECT_EQ(UnscrambleString(ScrambleString(plain)), plain);
    // The general decoder recognises the scrambled form by itself, so callers need not know which
    // form a key holds.
    EXPECT_EQ(DecodeConnectionEntry(ScrambleString(plain)), plain);
    EXPECT_EQ(DecodeConnectionEntry(""), "");

    // Twenty calls in a row give twenty different texts that differ only in their fillers: a prefix,
    // then one filler after every shifted character.
    QSet<QString> seen;
    const QString first = ScrambleString(plain);
    // Each character takes two places, itself shifted and then a filler, and what remains is the
    // prefix. The 38 characters here take 76 places.
    const int prefix = int(first.size() - 2 * plain.size());
    ASSERT_GT(prefix, 0);
    for (int i = 0; i < 20; ++i) {
        const QString s = ScrambleString(plain);
        seen.insert(s);
        ASSERT_EQ(s.size(), first.size());
        EXPECT_EQ(UnscrambleString(s), plain);
        // Character k sits at prefix + 2k: the first directly after the prefix, the second two
        // places on. These positions must not vary between calls; the places between them may.
        for (int k = 0; k < plain.size(); ++k)
            EXPECT_EQ(s[prefix + 2 * k], first[prefix + 2 * k]) << "character " << k;
    }
    // A set drops duplicates, so 20 members mean that no two calls gave the same text.
    EXPECT_EQ(seen.size(), 20);
}

TEST_F(ConnectionEntries, ChooserShowsKeyNumbersAndChoosingSecondLineGivesKeyThree)
{
    writeKey(1, EncodeConnectionEntry(db->entry("Egy")));
    writeKey(3, EncodeConnectionEntry(db->entry("Három")));
    writeKey(7, EncodeConnectionEntry(db->entry("Hét")));
    // The handler must be registered first, because ChooseStartConnection does not return until
    // the chooser is closed.
    OnModal([](QDialog *d) {
        auto *list = d->findChild<QListWidget *>("ListBox1");
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "1; Egy");
        EXPECT_EQ(list->item(1)->text(), "3; Három");
        EXPECT_EQ(list->item(2)->text(), "7; Hét");
        // Rows count from 0, so row 1 is the second line. Its key is 3; taking the row or the row
        // plus one as the key would give 1 or 2.
        list->setCurrentRow(1);
        d->findChild<QPushButton *>("bOK")->click();
    });
    MessageBoxScript boxes;
    ASSERT_TRUE(ChooseStartConnection("Tarnix program adatbázis választás"));
    EXPECT_EQ(Beall.ConnectionNo, 3);
    // The global receives the decoded entry, not the protected text that stands in the ini file.
    EXPECT_EQ(Beall.CurrentConnStr, db->entry("Három"));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ConnectionEntries, ChooserArrowKeysWrapAndCancelWritesNothing)
{
    writeKey(2, EncodeConnectionEntry(db->entry("A")));
    writeKey(4, EncodeConnectionEntry(db->entry("B")));
    const QByteArray before = iniBytes();
    Tfrm_AdatbazisNyit dlg(ReadConnectionList(100), "x");
    // With two lines, Up from row 0 wraps to row 1, and Down from there wraps back to row 0.
    QTest::keyClick(dlg.ListBox1, Qt::Key_Up);
    EXPECT_EQ(dlg.ListBox1->currentRow(), 1);
    QTest::keyClick(dlg.ListBox1, Qt::Key_Down);
    EXPECT_EQ(dlg.ListBox1->currentRow(), 0);

    // Two entries are stored, so the chooser does open. Cancelling makes the call return false and
    // must leave the ini file identical byte for byte.
    OnModal([](QDialog *d) { d->findChild<QPushButton *>("bMegsem")->click(); });
    EXPECT_FALSE(ChooseStartConnection("x"));
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(ConnectionEntries, SingleEntryIsUsedWithoutWindowOrErrorThenWindow)
{
    writeKey(4, EncodeConnectionEntry(db->entry("Egyetlen")));
    MessageBoxScript boxes;
    // No modal handler is registered here: a sole entry that connects is returned as its key
    // number, 4, without a window.
    EXPECT_EQ(ChooseDatabase(ReadConnectionList(100), "x"), 4);
    EXPECT_TRUE(boxes.shown.isEmpty());

    // Unreachable server: the error, then the window (cancelled here).
    TIniFile ini(IniPath);
    QString bad = db->entry("Rossz");
    // Puts port 1 in place of the test server's port; the rest of the entry stays valid, so only
    // the connection attempt can fail.
    bad.replace(QString::number(TestDatabase::port()), "1");
    bool windowShown = false;
    // The flag proves that the window really opened; the result -1 alone would not show it.
    OnModal([&](QDialog *d) {
        windowShown = true;
        d->reject();
    });
    // The list is passed in directly, so this entry never has to stand in the ini file. -1 means
    // that nothing was chosen.
    EXPECT_EQ(ChooseDatabase({{4, "4; Rossz", bad}}, "x"), -1);
    EXPECT_TRUE(windowShown);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Hiba: "));
    EXPECT_EQ(boxes.shown[0].caption, "Hiba");
}

TEST_F(ConnectionEntries, FirstRunDialogTestsThenStoresUnderFirstFreeKey)
{
    writeKey(1, "x;h;1;u;p;"); // taken although not offered
    writeKey(2, "");           // exists with an empty value: taken too
    MessageBoxScript boxes;
    Tfrm_Init dlg;
    // "Rendben" stays disabled until a connection test succeeds; the failed tests below must not
    // enable it.
    EXPECT_FALSE(dlg.bRendben->isEnabled());
    const TConnParams p = db->params();
    dlg.eAdatbazis->setText(p.database);
    dlg.eHost->setText(p.host);
    dlg.ePort->setText("abc");
    dlg.eFelhasznalo->setText(p.user);
    dlg.eNev->setText("Új bolt");
    EXPECT_FALSE(dlg.TestConnection());
    ASSERT_EQ(boxes.shown.size(), 1);
    // A port that is no whole number gets a message of its own, unlike the "Hiba: " text that
    // follows a refused login.
    EXPECT_TRUE(boxes.shown[0].text.contains("egész szám")) << boxes.shown[0].text.toStdString();

    dlg.ePort->setText(QString::number(p.port));
    dlg.eJelszo->setText("wrong");
    EXPECT_FALSE(dlg.TestConnection());
    EXPECT_TRUE(boxes.shown.last().text.startsWith("Hiba: "));
    EXPECT_FALSE(dlg.bRendben->isEnabled());

    dlg.eJelszo->setText("");
    EXPECT_TRUE(dlg.TestConnection());
    EXPECT_TRUE(dlg.bRendben->isEnabled());
    ASSERT_TRUE(dlg.StoreEntry());
    // Keys 1 and 2 exist, whatever they hold, so the first free number is 3.
    EXPECT_EQ(dlg.StoredNumber, 3);
    // The two adjacent semicolons before the name enclose the empty password. The arg calls fill
    // the lowest remaining markers in turn: database and host, then port, then user.
    EXPECT_EQ(dlg.StoredEntry, QString("%1;%2;%3;%4;;Új bolt").arg(p.database, p.host).arg(p.port).arg(p.user));
    EXPECT_EQ(DecodeConnectionEntry(TIniFile(IniPath).ReadString("Adatbazis", "ConStr3", "")), dlg.StoredEntry);
}

TEST_F(ConnectionEntries, CtrlEnterInTheHostFieldAcceptsAtOnce)
{
    writeKey(1, "x;h;1;u;p;");
    MessageBoxScript boxes;
    Tfrm_Init dlg;
    dlg.eAdatbazis->setText("bolt");
    dlg.eHost->setText("szerver.hu");
    dlg.eNev->setText("Bolt");
    // Ctrl+Enter elsewhere and a plain Enter in the host field do not accept.
    QTest::keyClick(dlg.eAdatbazis, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(dlg.eHost, Qt::Key_Return);
    // A new QDialog already has the result Rejected, so this says that neither key press accepted
    // it; the next check says that nothing was stored either.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(TIniFile(IniPath).ValueExists("Adatbazis", "ConStr2"));

    // "Rendben" is still disabled (no test made), yet Ctrl+Enter stores the entry and accepts.
    ASSERT_FALSE(dlg.bRendben->isEnabled());
    QTest::keyClick(dlg.eHost, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.StoredNumber, 2);
    // The port was never typed: 3306 is what the dialog starts with. User and password stay empty,
    // and the number is 2 because key 1 is taken.
    EXPECT_EQ(dlg.StoredEntry, "bolt;szerver.hu;3306;;;Bolt");
    EXPECT_EQ(DecodeConnectionEntry(TIniFile(IniPath).ReadString("Adatbazis", "ConStr2", "")), dlg.StoredEntry);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ConnectionEntries, ChooserShowsItsPictureAndKeepsItsPartsAtTheirEdges)
{
    Tfrm_AdatbazisNyit dlg({{1, "1; Egy", "a;h;1;u;p;Egy"}}, "x");
    auto *picture = dlg.findChild<QLabel *>("Image1");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    dlg.show();
    // The window grows and then shrinks, so the parts must follow its edges in both directions.
    for (const QSize size : {QSize(420, 320), QSize(640, 500), QSize(360, 200)}) {
        dlg.resize(size);
        // Resize events have to be delivered before the positions are read, or the old layout
        // would be measured.
        QCoreApplication::processEvents();
        ASSERT_EQ(dlg.size(), size);
        // Width includes the window frame and height does not, and the offsets below count on
        // that. At 420 by 320 with no side frame, the list is 387 by 228 and "bOK" stands at 246,
        // 271.
        const int w = dlg.frameGeometry().width(), h = dlg.height();
        EXPECT_EQ(dlg.ListBox1->width(), w - 33);
        EXPECT_EQ(dlg.ListBox1->height(), h - 92);
        EXPECT_EQ(picture->y(), h - 73);
        EXPECT_EQ(dlg.bOK->y(), h - 49);
        EXPECT_EQ(dlg.bMegsem->y(), h - 49);
        EXPECT_EQ(dlg.bOK->x(), w - 174);
        EXPECT_EQ(dlg.bMegsem->x(), w - 90);
        EXPECT_EQ(dlg.bUj->y(), dlg.bOK->y());
        EXPECT_TRUE(picture->isVisible());
    }
    dlg.reject();
}

TEST_F(ConnectionEntries, FirstRunDialogRefusesWhenAllHundredKeysAreTaken)
{
    {
        // The inner block destroys this ini object before the dialog opens the same file. Empty
        // values are enough, since a key counts as taken by existing.
        TIniFile ini(IniPath);
        for (int i = 1; i <= 100; ++i)
            ini.WriteString("Adatbazis", QString("ConStr%1").arg(i), "");
        ini.UpdateFile();
    }
    const QByteArray before = iniBytes();
    MessageBoxScript boxes;
    Tfrm_Init dlg;
    dlg.eNev->setText("Túl sok");
    EXPECT_FALSE(dlg.StoreEntry());
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(iniBytes(), before);
    // A search that finds nothing must not end in a key numbered 0.
    EXPECT_FALSE(TIniFile(IniPath).ValueExists("Adatbazis", "ConStr0"));
}

TEST_F(ConnectionEntries, NewEntryFromChooserIsReturnedWithoutAnotherTest)
{
    writeKey(1, EncodeConnectionEntry(db->entry("A")));
    writeKey(2, EncodeConnectionEntry(db->entry("B")));
    const TConnParams p = db->params();
    OnModal([&](QDialog *chooser) {
        // The second handler is registered from inside the first, just before the click on "bUj"
        // that opens the first-run dialog on top of the chooser.
        OnModal([&](QDialog *init) {
            auto *f = static_cast<Tfrm_Init *>(init);
            f->eAdatbazis->setText(p.database);
            f->eHost->setText(p.host);
            f->ePort->setText(QString::number(p.port));
            f->eFelhasznalo->setText(p.user);
            f->eNev->setText("Harmadik");
            // The test must come first: click() does nothing on a disabled button, and "bRendben"
            // is enabled by a successful test.
            f->bTeszt->click();
            f->bRendben->click();
        });
        chooser->findChild<QPushButton *>("bUj")->click();
    });
    MessageBoxScript boxes;
    ASSERT_TRUE(ChooseStartConnection("x"));
    // Keys 1 and 2 are taken, so the new entry is stored as 3, and the chooser hands back that
    // number.
    EXPECT_EQ(Beall.ConnectionNo, 3);
    EXPECT_EQ(ExtractField(Beall.CurrentConnStr, 6), "Harmadik");
}

TEST_F(ConnectionEntries, FirstRunDialogRefusesTheSeparatorInEveryField)
{
    struct Case {
        // A pointer to member lets one loop spoil a different input field in each case while the
        // others keep valid values.
        QLineEdit *Tfrm_Init::*field;
        QString label;
    };
    const QList<Case> cases = {
        {&Tfrm_Init::eAdatbazis, "Tárhely, vagy adatbázis neve"},
        {&Tfrm_Init::eHost, "Kiszolgáló (webszerver) név, vagy IP cím"},
        {&Tfrm_Init::ePort, "Port"},
        {&Tfrm_Init::eFelhasznalo, "Felhasználó"},
        {&Tfrm_Init::eJelszo, "Jelszó"},
        {&Tfrm_Init::eNev, "Adatbázis megjelenített neve"},
    };
    const TConnParams p = db->params();
    for (const Case &c : cases) {
        MessageBoxScript boxes;
        Tfrm_Init dlg;
        dlg.eAdatbazis->setText(p.database);
        dlg.eHost->setText(p.host);
        dlg.ePort->setText(QString::number(p.port));
        dlg.eFelhasznalo->setText(p.user);
        dlg.eNev->setText("Bolt");
        (dlg.*c.field)->setText((dlg.*c.field)->text() + ";x");
        EXPECT_FALSE(dlg.TestConnection()) << c.label.toStdString();
        EXPECT_FALSE(dlg.bRendben->isEnabled());
        // StoreEntry checks the fields itself. It cannot rely on the connection test, because
        // Ctrl+Enter in the host field stores without one.
        EXPECT_FALSE(dlg.StoreEntry());
        // One box comes from TestConnection and one from StoreEntry; the script object is new for
        // each case, so nothing carries over.
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown[1].text,
                  QString("A(z) \"%1\" mező nem tartalmazhat pontosvesszőt (;).").arg(c.label));
        EXPECT_FALSE(QFile::exists(IniPath)) << "nothing written";
    }
    // Whoever stores an entry directly is refused too.
    QString error;
    // A ";" inside the password would split the entry into seven fields and shift the name, so the
    // call returns -1 and fills in the error text.
    EXPECT_EQ(StoreNewConnectionEntry(IniPath, "db;h;3306;u;jel;szó;Bolt", &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(IniPath));
}

TEST_F(ConnectionEntries, StoredPasswordStaysWithItsUserAndMachine)
{
    const QString plain = "db;h;3306;u;titok;Bolt";
    QString error;
    ASSERT_EQ(StoreNewConnectionEntry(IniPath, plain, &error), 1) << error.toStdString();
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt reports owner, current user, group and others separately. The mask leaves out the current
    // user's bits, which repeat the owner's here, and the remainder must be read and write for the
    // owner alone.
    EXPECT_EQ(QFile::permissions(IniPath) & 0x7077, ownerOnly);
    EXPECT_EQ(QFile::permissions(ConnectionKeyFile()) & 0x7077, ownerOnly);
    // The key file lies beside the ini file, so in these tests it also goes into the temporary
    // folder.
    EXPECT_EQ(QFileInfo(ConnectionKeyFile()).absolutePath(), QFileInfo(IniPath).absolutePath());
    const QString stored = TIniFile(IniPath).ReadString("Adatbazis", "ConStr1", "");
    // The marker begins the password field itself: the entry keeps its six fields, and the others
    // can be read without the key.
    EXPECT_TRUE(ExtractField(stored, 5).startsWith(SecretMarker));
    EXPECT_EQ(DecodeConnectionEntry(stored), plain);

    // The older forms are still read: machine-keyed, scrambled, and plain written by hand.
    const QString older = "db;h;3306;u;" + SealSecret(LegacySecretMarker, "régi", LegacyMachineSecretKey()) + ";Régi";
    EXPECT_EQ(DecodeConnectionEntry(older), "db;h;3306;u;régi;Régi");
    EXPECT_EQ(DecodeConnectionEntry(ScrambleString(plain)), plain);
    EXPECT_EQ(DecodeConnectionEntry("db;h;3306;u;kézi;Kézi"), "db;h;3306;u;kézi;Kézi");

    // Another key (another user, or another machine) reads as an empty entry.
    QString out;
    // The detailed reader tells a foreign password apart from a malformed entry, where
    // DecodeConnectionEntry gives an empty text.
    EXPECT_EQ(ReadConnectionEntry("db;h;3306;u;" + ProtectSecret("p", QByteArray(32, 'x')) + ";Más", ConnectionKey(),
                                  &out),
              TEntryRead::ForeignSecret);
    EXPECT_EQ(out, "");
    QFile::remove(ConnectionKeyFile()); // as for a user who has no key file here
    EXPECT_EQ(DecodeConnectionEntry(stored), "");
}

TEST_F(ConnectionEntries, UnreadableStoredEntryIsToldBeforeTheFirstRunDialogAndKept)
{
    struct Case {
        QString value;
        QString line;
    };
    const QList<Case> cases = {
        {"értelmetlen szöveg", "ConStr2: hibás bejegyzés."},
        {"db;h;3306;u;" + ProtectSecret("p", QByteArray(32, 'x')) + ";Más gép",
         "ConStr2: a jelszava más gépen vagy más felhasználónál készült, itt nem fejthető vissza."},
    };
    for (const Case &c : cases) {
        // Starts each case with a file that holds nothing but key 2.
        QFile::remove(IniPath);
        writeKey(2, c.value);
        const QByteArray before = iniBytes();
        MessageBoxScript boxes;
        // A leftover value, so that the check below proves the call clears it.
        Beall.CurrentConnStr = "előző";
        // True together with an empty connection text is how the caller learns that the first-run
        // dialog is due.
        ASSERT_TRUE(ChooseStartConnection("x"));
        EXPECT_EQ(Beall.CurrentConnStr, "") << "the first-run dialog follows";
        ASSERT_EQ(boxes.shown.size(), 1) << c.line.toStdString();
        EXPECT_EQ(boxes.shown[0].text, "A tárolt adatbázis-kapcsolat nem olvasható:\r\n" + c.line +
                                           "\r\nAdja meg újra a kapcsolatot. A tárolt bejegyzés változatlanul megmarad.");
        EXPECT_EQ(iniBytes(), before);
    }
    // Empty keys are no unreadable entries: straight to the first-run dialog.
    QFile::remove(IniPath);
    writeKey(1, "");
    MessageBoxScript boxes;
    ASSERT_TRUE(ChooseStartConnection("x"));
    EXPECT_TRUE(boxes.shown.isEmpty());
}
