/*
 * Tests the editable list of connections: loading and writing back entries, the edit dialog's
 * checks, the connection test, and the backups made as SQL, zip, data-only dump or by an external
 * dump program. Entries are put into a private ini file first, then Tfrm_Adatbazis loads them into
 * Model->Rows, and the tests act on the row picked with SetCurrent. Rows stand in display-name
 * order, while an entry is stored under its own key number, so the two must not be mixed up. The
 * database is shared by the suite, whereas the folder and the globals are new for each test.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/Adatbazisok.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"
#include "platform/MySqlDatabase.h"
#include "platform/SecretProtect.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {
class DatabaseList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(false); }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        // Must be set before a form is created or an entry written, since both work on the file
        // that IniPath names.
        IniPath = dir.filePath("Tarnix.ini");
        Beall = TBeall();
    }
    // Gives the decoded entry. A missing key, like one this user cannot decrypt, gives an empty
    // text, so tests of those cases read the raw value instead.
    QString readKey(int n) const
    {
        return DecodeConnectionEntry(TIniFile(IniPath).ReadString("Adatbazis", QString("ConStr%1").arg(n), ""));
    }
    static bool ownerOnly(const QString &file)
    {
        // An exact comparison: any group, other or execute bit fails it. The user bits are
        // included because Qt reports the current user's rights too, and the test owns the file.
        return QFile::permissions(file) == (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
    static TestDatabase *db;
    QTemporaryDir dir;
};
TestDatabase *DatabaseList::db = nullptr;
} // namespace

TEST_F(DatabaseList, WriteBackKeepsEveryEntrysOwnNumber)
{
    // Numbers and names are in different orders, so renumbering by list position would show: A,
    // stored under 5, is listed before B, stored under 2.
    WriteConnectionEntry(2, "db2;h;3306;u;p;B");
    WriteConnectionEntry(5, "db5;h;3306;u;p;A");
    WriteConnectionEntry(9, "db9;h;3306;u;p;C");
    WriteConnectionEntry(12, "db12;h;3306;u;p;"); // no display name: listed and kept
    MessageBoxScript boxes;
    // The answer is set up before TorolClick, which asks for confirmation.
    boxes.answer(QMessageBox::Yes);
    {
        Tfrm_Adatbazis f(true, false);
        QStringList names;
        for (const TDbEntryRow &r : f.Model->Rows)
            names << r.name;
        EXPECT_EQ(names, (QStringList{"", "A", "B", "C"})) << "shown in display-name order";
        // The argument is a row: row 3 is "C", whose key is 9.
        f.SetCurrent(3); // "C"
        f.TorolClick();
        TDbEntryRow fresh;
        fresh.name = "Új";
        fresh.database = "uj";
        f.Model->Rows << fresh;
        f.WriteBack();
    }
    EXPECT_EQ(boxes.shown.first().text, "Valóban töröljem az adatbázist a listából?");
    EXPECT_EQ(ExtractField(readKey(2), 6), "B");
    EXPECT_EQ(ExtractField(readKey(5), 6), "A");
    EXPECT_EQ(ExtractField(readKey(12), 1), "db12");
    // 2, 5, 9 and 12 were in use, so 1 is the first free number. The others keep theirs.
    EXPECT_EQ(ExtractField(readKey(1), 6), "Új") << "a new entry takes the first free number";
    EXPECT_FALSE(TIniFile(IniPath).ValueExists("Adatbazis", "ConStr9")) << "the deleted entry's key goes";
    // The list writes its entries with a closing ";", a form that the reader accepts as well.
    EXPECT_TRUE(readKey(5).endsWith("A;"));
}

TEST_F(DatabaseList, EditDialogRefusesWhatAnEntryCannotHold)
{
    struct Case {
        // The first text is the object name by which the input field is looked up in the dialog,
        // so it must match exactly.
        const char *field, *text, *message;
    } cases[] = {
        {"eNev", "a;b", "A(z) \"Megjelenített név\" mező nem tartalmazhat pontosvesszőt (;)."},
        {"eKiszolgalo", "h;", "A(z) \"Kiszolgáló\" mező nem tartalmazhat pontosvesszőt (;)."},
        {"eJelszo", "jel;szo", "A(z) \"Jelszó\" mező nem tartalmazhat pontosvesszőt (;)."},
        {"eJelszo", " titok", "A jelszó nem kezdődhet és nem végződhet szóközzel."},
        {"eJelszo", "titok ", "A jelszó nem kezdődhet és nem végződhet szóközzel."},
        {"ePort", "33a", "Hibás port: \"33a\". A port csak egész szám lehet."},
        {"ePort", "3306,5", "Hibás port: \"3306,5\". A port csak egész szám lehet."},
    };
    for (const Case &c : cases) {
        MessageBoxScript boxes;
        Tfrm_Adatbazis_Szerkeszt d;
        TDbEntryRow row;
        row.name = "N";
        d.Load(row);
        d.findChild<QLineEdit *>(c.field)->setText(QString::fromUtf8(c.text));
        // Starts as a copy of the row, so that a refused Store can be seen to have left it alone;
        // in the first case the name would otherwise become "a;b".
        TDbEntryRow out = row;
        EXPECT_FALSE(d.Store(out)) << c.field << " " << c.text;
        ASSERT_EQ(boxes.shown.size(), 1) << c.text;
        EXPECT_EQ(boxes.shown.first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(out.name, "N") << "nothing taken";
    }
    Tfrm_Adatbazis_Szerkeszt d;
    d.Load(TDbEntryRow{});
    d.eNev->setText("Bolt");
    // Blanks are refused at the ends of a password but allowed inside it.
    d.eJelszo->setText("ti tok");
    TDbEntryRow out;
    ASSERT_TRUE(d.Store(out));
    // Database, host and user are empty, and 3306 comes from a default-made row.
    EXPECT_EQ(DatabaseEntryText(out), ";;3306;;ti tok;Bolt;");
    d.TogglePassword();
    EXPECT_EQ(d.eJelszo->echoMode(), QLineEdit::Normal);
}

TEST_F(DatabaseList, ProposedNames)
{
    const QDateTime t(QDate(2025, 3, 3), QTime(14, 5, 9));
    // One-digit parts are padded to two, 3 to "03" and 9 to "09". The backup name has no extension
    // yet; the dump name brings its own.
    EXPECT_EQ(ProposedBackupName("shop", t), "shop-2025-03-03-14-05-09");
    EXPECT_EQ(ProposedDataDumpName(t), "20250303-140509.sql");
}

TEST_F(DatabaseList, TestFillsTheVersionOrReportsTheError)
{
    // The suite shares the database, and IGNORE lets several tests insert the same version without
    // a duplicate-key error.
    db->exec("INSERT IGNORE INTO verzio (verzio) VALUES ('24.0.0.999');");
    const TConnParams p = db->params();
    WriteConnectionEntry(1, db->entry("Jó"));
    WriteConnectionEntry(2, QString("%1;%2;%3;%4;rossz-jelszo;Rossz").arg(p.database, p.host).arg(p.port).arg(p.user));
    MessageBoxScript boxes;
    Tfrm_Adatbazis f(true, true);
    // Sorted by name, "Jó" is row 0 and "Rossz" is row 1.
    f.SetCurrent(0);
    ASSERT_EQ(f.Model->Rows[0].name, "Jó");
    EXPECT_TRUE(f.TesztClick());
    EXPECT_EQ(f.Model->Rows[0].version, "24.0.0.999");
    EXPECT_EQ(boxes.shown.last().text, "Kapcsolat vizsgálata sikeres");
    f.SetCurrent(1);
    EXPECT_FALSE(f.TesztClick());
    EXPECT_TRUE(boxes.shown.last().text.startsWith("Hiba: "));
    // A failed test leaves the version empty, so the list shows none for a connection that never
    // worked.
    EXPECT_TRUE(f.Model->Rows[1].version.isEmpty());
    // An entry can be chosen although its test has just failed.
    f.ValasztClick();
    EXPECT_TRUE(f.Chosen.endsWith(";rossz-jelszo;Rossz;"));
}

TEST_F(DatabaseList, BackupWritesSqlOrOnlyTheZipHoldingIt)
{
    db->exec("INSERT IGNORE INTO verzio (verzio) VALUES ('24.0.0.999');");
    WriteConnectionEntry(1, db->entry("Jó"));
    MessageBoxScript boxes;
    Tfrm_Adatbazis f(true, false);
    f.SetCurrent(0);
    // The extension decides the form of the backup: ".sql" gives plain text, ".zip" an archive.
    const QString sql = dir.filePath("mentes.sql");
    ASSERT_TRUE(f.BackupTo(sql));
    QFile s(sql);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    const QByteArray text = s.readAll();
    EXPECT_TRUE(text.contains("TRUNCATE verzio;"));
    EXPECT_TRUE(text.contains("'24.0.0.999'"));
    EXPECT_TRUE(ownerOnly(sql));

    const QString zip = dir.filePath("demo.zip");
    ASSERT_TRUE(f.BackupTo(zip));
    // The SQL text inside the archive must not remain beside it as a readable copy.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("demo.sql"))) << "only the archive stays";
    EXPECT_TRUE(ownerOnly(zip));
    QuaZip z(zip);
    ASSERT_TRUE(z.open(QuaZip::mdUnzip));
    // The archive holds a single file, named after the archive: "demo.zip" contains "demo.sql".
    EXPECT_EQ(z.getFileNameList(), QStringList{"demo.sql"});
    ASSERT_TRUE(z.setCurrentFile("demo.sql"));
    // Reads the archive's current file, so setCurrentFile has to come before open.
    QuaZipFile in(&z);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_TRUE(in.readAll().contains("TRUNCATE verzio;"));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(DatabaseList, DataDumpIsDataOnlyAndRestores)
{
    // The second value is x'y\z: SQL doubles the quote and the backslash, and C++ doubles each
    // backslash again. It checks that the dump escapes both characters.
    db->exec("INSERT IGNORE INTO verzio (verzio) VALUES ('24.0.0.999'), ('x''y\\\\z');");
    // The dump runs on a connection of its own, so its transaction does not touch the main one.
    std::unique_ptr<TMySQLDatabase> c = TMySQLDatabase::CloneOf(*db->openMain());
    c->Open();
    const QString file = dir.filePath("adat.sql");
    DumpDatabaseData(c.get(), nullptr, file);
    EXPECT_FALSE(c->InTransaction()) << "the snapshot is ended";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(ownerOnly(file));
    EXPECT_FALSE(text.contains("DROP", Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains("CREATE", Qt::CaseInsensitive));
    EXPECT_TRUE(text.contains("INSERT INTO `verzio` (`verzio`) VALUES ("));
    EXPECT_TRUE(text.startsWith("-- "));
    // Restores into an emptied table.
    db->exec("DELETE FROM verzio;");
    TMySQLDatabase *m = db->openMain();
    // Splitting at line ends works because an INSERT stands on one line of the dump.
    for (const QString &line : text.split('\n'))
        if (line.startsWith("INSERT INTO `verzio`"))
            m->Exec(line);
    QSqlQuery q = m->Exec("SELECT COUNT(*) FROM verzio WHERE verzio IN ('24.0.0.999', 'x''y\\\\z')");
    ASSERT_TRUE(q.next());
    // The table was emptied first, so both rows can only have come from the dump.
    EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_F(DatabaseList, FullBackupRunsTheToolAndReportsItsOutcome)
{
    const QString tool = FindDumpTool(QString());
    // Without an installed tool the test is skipped, not failed.
    if (tool.isEmpty())
        GTEST_SKIP() << "no dump tool installed";
    const TConnParams p = db->params();
    TDbEntryRow row{0, "Jó", p.database, p.host, p.port, p.user, p.password, {}};
    const QString file = dir.filePath("teljes.sql");
    QString message;
    EXPECT_TRUE(RunFullDump(tool, row, file, &message)) << message.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Unlike the data-only dump, a full backup holds the table definitions too.
    EXPECT_TRUE(f.readAll().contains("CREATE TABLE"));
    EXPECT_TRUE(ownerOnly(file));
    // Counts matching files in the system's temporary folder, so one left there by another run
    // would fail this as well.
    const int tempFiles = QDir(QDir::tempPath()).entryList({"tarnix-dump-*"}).size();
    EXPECT_EQ(tempFiles, 0) << "option file removed after the run";

    row.password = "rossz jelszo";
    EXPECT_FALSE(RunFullDump(tool, row, dir.filePath("rossz.sql"), &message));
    // The tool's own error text has to reach the caller's message.
    EXPECT_TRUE(message.contains("Access denied", Qt::CaseInsensitive)) << message.toStdString();
}

// Closing the list keeps an entry whose password another user or machine protected, and one that is
// no entry at all, exactly as they stand; a new entry takes a number neither holds.
TEST_F(DatabaseList, EntriesThisUserCannotReadAreKeptAsTheyStand)
{
    WriteConnectionEntry(1, "db1;h;3306;u;p;B");
    const QString foreign = "db3;h;3306;u;" + ProtectSecret("p", QByteArray(32, 'x')) + ";Másik gép";
    const QString strange = "ez nem kapcsolat";
    {
        TIniFile ini(IniPath);
        // Written raw, because these texts must stand in the file exactly as they are compared
        // later.
        ini.WriteString("Adatbazis", "ConStr3", foreign);
        ini.WriteString("Adatbazis", "ConStr4", strange);
        ini.UpdateFile();
    }
    {
        Tfrm_Adatbazis f(true, false);
        // The two unreadable entries are not shown as rows, so WriteBack has to keep them without
        // having them in the model.
        ASSERT_EQ(f.Model->Rows.size(), 1);
        TDbEntryRow fresh;
        fresh.name = "Új";
        fresh.database = "uj";
        f.Model->Rows << fresh;
        f.WriteBack();
    }
    TIniFile after(IniPath);
    EXPECT_EQ(after.ReadString("Adatbazis", "ConStr3", ""), foreign);
    EXPECT_EQ(after.ReadString("Adatbazis", "ConStr4", ""), strange);
    EXPECT_EQ(ExtractField(readKey(1), 6), "B");
    // 1, 3 and 4 are held, so the new entry gets 2.
    EXPECT_EQ(ExtractField(readKey(2), 6), "Új");
}

// A dump program path that names no program is an error naming it; the one on PATH is not used instead.
TEST_F(DatabaseList, FullBackupWithAMissingToolPathIsAnError)
{
    WriteConnectionEntry(1, db->entry("Jó"));
    MessageBoxScript boxes;
    Tfrm_Adatbazis f(true, false);
    f.SetCurrent(0);
    // The folder "nincs" does not exist in the new temporary folder, so the path cannot name a
    // program.
    const QString missing = dir.filePath("nincs/mariadb-dump");
    f.eMysqlDump->setText(missing);
    EXPECT_EQ(FindDumpTool(missing), "");
    const QString file = dir.filePath("teljes.sql");
    EXPECT_FALSE(f.FullBackupTo(file));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown.first().text.startsWith("A mentőprogram nem található: " + missing))
        << boxes.shown.first().text.toStdString();
    // The failure comes before the target is created, so no empty file is left that could pass for
    // a backup.
    EXPECT_FALSE(QFileInfo::exists(file));
}
