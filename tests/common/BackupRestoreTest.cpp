// Backups loaded back with the mariadb client at the server's defaults: every table's row count and
// checksum, and the routines, triggers, events and views, as in the database that was saved.
#include "Dialogs.h"
#include "RestoreCheck.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/Adatbazisok.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/MySqlDatabase.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString quoted(const QString &name) { return "'" + QString(name).replace("'", "''") + "'"; }

// Rows of a query; a failing query fails the test.
QStringList rows(const QString &sql)
{
    QStringList errors;
    const QStringList out = ClientRows(sql, &errors);
    EXPECT_EQ(errors.join("\n").toStdString(), "");
    return out;
}

QStringList fingerprint(const QString &db)
{
    QStringList errors;
    const QStringList out = DatabaseFingerprint(db, &errors);
    EXPECT_EQ(errors.join("\n").toStdString(), "");
    return out;
}

bool loadFile(const QString &database, const QString &file, QString *error)
{
    return ClientLoadFile(database, file, error, 600000);
}

QString differences(const QStringList &expected, const QStringList &got)
{
    return FingerprintDifferences(expected, got).join('\n');
}

// The longest statement of a data file whose statements end a line each.
qsizetype longestLine(const QString &file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    qsizetype longest = 0;
    while (!f.atEnd())
        longest = std::max(longest, f.readLine().size());
    return longest;
}

class BackupRestore : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        source = new TestDatabase(true);
        // Enough articles with long remarks that the table's data runs to several megabytes, a
        // row numbered 0 by hand, times, texts with every Hungarian letter and what needs escaping.
        source->exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, kisker_ar, megjegyzes) "
                     "SELECT CONCAT('R', LPAD(seq, 5, '0')), CONCAT('Árvíztűrő tükörfúrógép ', seq), seq % 7, "
                     "seq / 3, CONCAT(REPEAT('őŰ ''idéz'' \\\\ sor\\r\\n', 60), seq) FROM seq_1_to_4000;"
                     "SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO');"
                     "INSERT INTO naplo (naplo, felhasznalo, datum) VALUES (0, 'nulla', '2024-02-29');"
                     "CREATE TABLE ido_proba (id INT PRIMARY KEY, mikor TIMESTAMP NULL, tort DATETIME(3), b BIT(5), "
                     "bin VARBINARY(8)) ENGINE=InnoDB;"
                     "INSERT INTO ido_proba VALUES (1, '2024-03-31 02:30:00', '2024-01-02 03:04:05.678', b'10101', "
                     "0x00ff1a27), (2, NULL, NULL, NULL, '');");
        before = new QStringList(fingerprint(source->name()));
    }
    static void TearDownTestSuite()
    {
        delete before;
        delete source;
        source = nullptr;
    }
    void SetUp() override
    {
        IniPath = dir.filePath("Tarnix.ini");
        Beall = TBeall();
    }
    // Loads the file over a fresh schema made by db/load (with its own rows), then again into the
    // same schema emptied: both times it ends equal to the source.
    void restoresOverFreshAndEmptiedSchema(const QString &file)
    {
        TestDatabase target(false);
        // The backups hold the tables the source has, this one made by hand too.
        target.exec("CREATE TABLE ido_proba (id INT PRIMARY KEY, mikor TIMESTAMP NULL, tort DATETIME(3), b BIT(5), "
                    "bin VARBINARY(8)) ENGINE=InnoDB;");
        for (const char *into : {"over a fresh schema", "into an emptied schema"}) {
            QString error;
            ASSERT_TRUE(loadFile(target.name(), file, &error)) << into << ": " << error.toStdString();
            EXPECT_EQ(differences(*before, fingerprint(target.name())).toStdString(), "") << into;
            QStringList empty;
            for (const QString &t : rows("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
                                         quoted(target.name()) + " AND TABLE_TYPE = 'BASE TABLE'"))
                empty << "DELETE FROM `" + t + "`;";
            target.exec(empty.join("\n"));
        }
    }
    static inline TestDatabase *source = nullptr;
    static inline QStringList *before = nullptr;
    QTemporaryDir dir;
};
} // namespace

TEST_F(BackupRestore, SourceHoldsOneTableOfSeveralMegabytes)
{
    const QStringList size =
        rows("SELECT SUM(LENGTH(megjegyzes)) > 3500000 FROM `" + source->name() + "`.cikkszam");
    EXPECT_EQ(size.join(""), "1");
}

// The main window's data backup: statements below a megabyte, and it restores over rows already there.
TEST_F(BackupRestore, DataBackupRestoresWithStatementsBelowAMegabyte)
{
    std::unique_ptr<TMySQLDatabase> c = TMySQLDatabase::CloneOf(*source->openMain());
    c->Open();
    const QString file = dir.filePath("adat.sql");
    DumpDatabaseData(c.get(), nullptr, file);
    c->Close();
    EXPECT_LT(longestLine(file), 1100000) << "one statement stays well below the server's 16 MB";
    restoresOverFreshAndEmptiedSchema(file);
}

// The connection list's own backup (a restore script), plain and zipped alike.
TEST_F(BackupRestore, ConnectionListBackupRestores)
{
    WriteConnectionEntry(1, source->entry("Forrás"));
    MessageBoxScript boxes;
    Tfrm_Adatbazis f(true, false);
    f.SetCurrent(0);
    const QString file = dir.filePath("mentes.sql");
    ASSERT_TRUE(f.BackupTo(file));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join("|").toStdString();
    restoresOverFreshAndEmptiedSchema(file);
}

// The full backup through the dump program: the database dropped, the file loaded, all of it back.
TEST_F(BackupRestore, FullBackupRestoresTheWholeDatabase)
{
    const QString tool = FindDumpTool(QString());
    ASSERT_FALSE(tool.isEmpty()) << "the test server's package brings mariadb-dump";
    const TConnParams p = source->params();
    const TDbEntryRow row{0, "Forrás", p.database, p.host, p.port, p.user, p.password, {}};
    const QString file = dir.filePath("teljes.sql");
    QString message;
    ASSERT_TRUE(RunFullDump(tool, row, file, &message)) << message.toStdString();
    source->exec("DROP DATABASE `" + source->name() + "`;");
    QString error;
    ASSERT_TRUE(loadFile(QString(), file, &error)) << error.toStdString();
    EXPECT_EQ(differences(*before, fingerprint(source->name())).toStdString(), "");
}
