/*
 * Maintains the stored list of database connections and makes backups of the databases in it. The
 * window loads the INI entries into a model, and adding, editing, deleting and sorting change just
 * that copy; WriteBack stores it once when the window closes, however it is closed. Two kinds of
 * backup exist: one reads the tables through the program's own connection inside a snapshot and
 * can zip the result, the other runs an external dump tool. Backup files are made readable by
 * their owner alone before data goes into them.
 */
#include "common/Adatbazisok.h"
#include "common/ScreenFit.h"
#include "common/AdatbazisNyit.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/NumberEdit.h"
#include "common/Seged.h"
#include "common/SqlDump.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include "common/SegedText.h"
#include "platform/dataset/SqlLiteral.h"
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <quazip/JlCompress.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {
// The list's columns and their parts of the grid's width.
const std::vector<TColumnShare> ColumnShares = {{0, 0.30}, {1, 0.15}, {2, 0.15}, {3, 0.10}, {4, 0.15}, {5, 0.15}};
} // namespace

namespace {
const QString Section = QStringLiteral("Adatbazis");
const QString FormName = QStringLiteral("frm_Adatbazis");
// Highest key number that is read, written or deleted here. The message for a full list in
// SaveDatabaseEntries spells out 100, so the two have to change together.
constexpr int MaxEntries = 100;
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString key(int n) { return QStringLiteral("ConStr%1").arg(n); }

// A file created anew (or emptied) that only its owner can read.
void openOwnerOnly(QFile &f)
{
    // Opening an existing file keeps its old permissions, since the ones given to open count only
    // for a new file. They are therefore narrowed first, before any data is written.
    if (f.exists() && !f.setPermissions(OwnerOnly))
        throw EAppError(QStringLiteral("A fájl nem hozható létre: %1 (%2)").arg(f.fileName(), f.errorString()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, OwnerOnly))
        throw EAppError(QStringLiteral("A fájl nem hozható létre: %1 (%2)").arg(f.fileName(), f.errorString()));
}

// Every read of the backup sees the same moment; InnoDB serves it from its row versions, so the
// other workstations keep writing meanwhile.
class TSnapshot {
public:
    explicit TSnapshot(TMySQLDatabase *db) : m_db(db)
    {
        // This setting applies to the next transaction only, so it must come directly before the
        // START. The snapshot is then taken at the START itself, not at the first read.
        m_db->Exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        m_db->Exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
    }
    ~TSnapshot()
    {
        // An exception leaving a destructor would end the program. The transaction only read, so a
        // failed COMMIT loses no data.
        try {
            m_db->Exec(QStringLiteral("COMMIT"));
        } catch (...) {
        }
    }

private:
    // Not owned: the connection must outlive the snapshot, because the destructor still sends a
    // statement on it.
    TMySQLDatabase *m_db;
};

QStringList baseTables(TMySQLDatabase *db)
{
    // The filter leaves views out, since they hold no rows of their own to save.
    QSqlQuery q = db->Exec(QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"));
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    return tables;
}

void writeAll(QFile &f, const QByteArray &b)
{
    // A short write counts as a failure too. QFile buffers, so a full disk may show up only at the
    // flush that ends the dump.
    if (f.write(b) != b.size())
        throw EAppError(QStringLiteral("A fájl nem írható: %1 (%2)").arg(f.fileName(), f.errorString()));
}

} // namespace

// ---- The list and its stored form ----

QList<TDbEntryRow> LoadDatabaseEntries(const QString &iniPath)
{
    QList<TDbEntryRow> rows;
    TIniFile ini(iniPath);
    const QByteArray k = ConnectionKey();
    for (int n = 1; n <= MaxEntries; ++n) {
        QString plain;
        // Missing and unreadable entries are passed over alike. SaveDatabaseEntries checks the
        // unreadable ones again, so leaving them out here does not delete them.
        if (ReadConnectionEntry(ini.ReadString(Section, key(n), QString()), k, &plain) != TEntryRead::Ok ||
            plain.isEmpty())
            continue;
        TDbEntryRow r;
        r.number = n;
        r.database = ExtractField(plain, 1);
        r.host = ExtractField(plain, 2);
        // A port that is not a number becomes 0 and the row still loads, so the user can correct
        // it in the edit dialog.
        r.port = ExtractField(plain, 3).toInt();
        r.user = ExtractField(plain, 4);
        r.password = ExtractField(plain, 5);
        r.name = ExtractField(plain, 6);
        rows << r;
    }
    return rows;
}

// The field order must match the numbers 1 to 6 that LoadDatabaseEntries extracts. A row reads
// like "shop;server1;3306;anna;pw;Main shop;". The version is not part of it and is lost when the
// window closes.
QString DatabaseEntryText(const TDbEntryRow &r)
{
    return QStringList{r.database, r.host, QString::number(r.port), r.user, r.password, r.name}.join(u';') + u';';
}

TConnParams DatabaseEntryParams(const TDbEntryRow &r)
{
    TConnParams p;
    p.database = r.database;
    p.host = r.host;
    p.port = r.port;
    p.user = r.user;
    p.password = r.password;
    p.timeout = ConnectionTimeout();
    return p;
}

// Returns an empty string when the row can be stored, otherwise the message for the first problem
// found. The semicolon separates the stored fields: a database named "a;b" would be read back as
// database "a" on host "b", with the later fields shifted by one.
QString DatabaseEntryError(const TDbEntryRow &r)
{
    const std::pair<const QString *, const char *> fields[] = {
        {&r.name, "Megjelenített név"}, {&r.database, "Adatbázis / tárhely"}, {&r.host, "Kiszolgáló"},
        {&r.user, "Felhasználó"},       {&r.password, "Jelszó"}};
    for (const auto &[text, label] : fields)
        if (text->contains(u';'))
            return QStringLiteral("A(z) \"%1\" mező nem tartalmazhat pontosvesszőt (;).").arg(QString::fromUtf8(label));
    // The stored entry is read back trimmed: such a password would not work any more.
    if (r.password != r.password.trimmed())
        return QStringLiteral("A jelszó nem kezdődhet és nem végződhet szóközzel.");
    return QString();
}

// Works in three steps: collect the numbers in use, number the new rows, then delete and write
// keys. The rows are changed in place, so the caller sees the new numbers.
void SaveDatabaseEntries(const QString &iniPath, QList<TDbEntryRow> &rows)
{
    QSet<int> taken;
    for (const TDbEntryRow &r : rows)
        if (r.number >= 1 && r.number <= MaxEntries)
            taken.insert(r.number);
    {
        // An entry this user cannot read (its password made by another user or on another machine)
        // is not in the list: its key stays as it stands.
        TIniFile stored(iniPath);
        const QByteArray k = ConnectionKey();
        for (int n = 1; n <= MaxEntries; ++n) {
            // Numbers held by listed rows need no look at the file, as their keys are about to be
            // overwritten.
            if (taken.contains(n))
                continue;
            QString plain;
            const TEntryRead read = ReadConnectionEntry(stored.ReadString(Section, key(n), QString()), k, &plain);
            // Marking the number as taken protects the key twice: no new row gets it, and the
            // deletion below skips it.
            if (read == TEntryRead::ForeignSecret || read == TEntryRead::Unreadable)
                taken.insert(n);
        }
    }
    for (TDbEntryRow &r : rows) {
        if (r.number >= 1 && r.number <= MaxEntries)
            continue;
        // The lowest free number is used: with 1 and 3 in the list and 2 unreadable, the first new
        // row becomes 4 and the next one 5.
        int n = 1;
        while (n <= MaxEntries && taken.contains(n))
            ++n;
        // Thrown before the first key is deleted or written, so the stored list stays complete
        // when there is no room.
        if (n > MaxEntries)
            throw EAppError(QStringLiteral("Nincs több szabad hely a kapcsolatok listájában (mind a 100 foglalt)."));
        r.number = n;
        taken.insert(n);
    }
    TIniFile ini(iniPath);
    // What is left untaken is either empty or belongs to a row the user removed. This must run
    // after the numbering, or a new row's key would count as free.
    for (int n = 1; n <= MaxEntries; ++n)
        if (!taken.contains(n))
            ini.DeleteKey(Section, key(n));
    for (const TDbEntryRow &r : rows)
        ini.WriteString(Section, key(r.number), EncodeConnectionEntry(DatabaseEntryText(r)));
    ini.UpdateFile();
}

QString ProposedBackupName(const QString &database, const QDateTime &now)
{
    // The time is written with hyphens because Windows does not allow colons in file names. No
    // suffix is added; the save dialog supplies it.
    return database + u'-' + now.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
}

QString ProposedDataDumpName(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".sql");
}

// ---- Backups ----

void BackupDatabaseToFile(TMySQLDatabase *db, QProgressBar *bar, const QString &fileName)
{
    // Checked before the file is touched, so a missing connection does not empty an existing
    // backup.
    if (!db || !db->Connected())
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), QString());
    {
        // The block creates the file with narrow permissions and closes it again before
        // DumpTablesToFile gets the name.
        QFile f(fileName);
        openOwnerOnly(f);
    }
    // Lives to the end of the function, so the whole dump reads inside one transaction.
    TSnapshot snapshot(db);
    DumpTablesToFile(db, bar, fileName);
}

void DumpDatabaseData(TMySQLDatabase *db, QProgressBar *bar, const QString &fileName)
{
    if (!db || !db->Connected())
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), QString());
    QFile f(fileName);
    openOwnerOnly(f);
    TSnapshot snapshot(db);
    const QStringList tables = baseTables(db);
    // Declared after the snapshot and so destroyed before it: its clean-up runs while the
    // transaction is still open.
    const TDumpTimeZone utc(db);
    // The checks are switched off because the tables are emptied and filled in list order, not in
    // order of dependency. With foreign key checks on, the server refuses to truncate a table that
    // others refer to.
    QByteArray head = "-- Tarnix adatmentés\n-- Adatbázis: " + db->DatabaseName.toUtf8() + "\n-- Készült: " +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() +
                      "\n\n" + DumpSessionLines("\n") + "SET FOREIGN_KEY_CHECKS=0;\nSET UNIQUE_CHECKS=0;\n\n";
    writeAll(f, head);
    TInsertStyle style;
    style.quoteNames = true;
    style.statementEnd = ";\n";
    // One statement stays below the server's usual packet size.
    style.statementBytes = 1000000;
    // Each table gets an equal part of the bar, whatever its size: with 5 tables the maximum is 5
    // * DumpSlotSteps.
    if (bar)
        bar->setMaximum(int(tables.size()) * DumpSlotSteps);
    QByteArray buf;
    int n = 0;
    for (const QString &t : tables) {
        // The table is emptied first, so the file restores over a fresh schema's own rows too.
        buf += "--\n-- Tábla: " + t.toUtf8() + "\n--\n\nTRUNCATE TABLE " + SqlIdent(t).toUtf8() + ";\n";
        // The buffer goes in with the table's heading already in it, so heading and rows reach the
        // file in order. What remains in it afterwards is written below.
        DumpTableToFile(db, t, style, f, buf, bar, n);
        buf += '\n';
        WriteDumpChunk(f, buf);
        // Sets the bar to the exact end of this table's part, whatever position the table's own
        // progress reached.
        if (bar)
            bar->setValue(++n * DumpSlotSteps);
        // Lets waiting events run between tables, so the windows repaint during a long dump.
        QCoreApplication::processEvents();
    }
    // Written after the last table, so a file without this end line was cut short.
    writeAll(f, "SET FOREIGN_KEY_CHECKS=1;\nSET UNIQUE_CHECKS=1;\n-- Vége\n");
    // Buffered data may reach the disk only now, so this is where a full disk can still be
    // noticed.
    if (!f.flush())
        throw EAppError(QStringLiteral("A fájl nem írható: %1 (%2)").arg(fileName, f.errorString()));
}

// On failure the result is false and the reason is in error. The SQL file is left in place either
// way; BackupTo deletes it after success.
bool ZipSqlFile(const QString &sqlFile, const QString &zipFile, QString *error)
{
    QFile in(sqlFile);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    QFile::remove(zipFile);
    {
        // Created owner-only first, so the archive is never readable by others.
        QFile z(zipFile);
        try {
            openOwnerOnly(z);
        } catch (const EAppError &e) {
            *error = e.message();
            return false;
        }
    }
    QuaZip zip(zipFile);
    if (!zip.open(QuaZip::mdCreate)) {
        *error = QStringLiteral("Az archívum nem hozható létre (%1).").arg(zip.getZipError());
        return false;
    }
    QuaZipFile out(&zip);
    // The archive stores the bare file name without its folder, so unpacking does not recreate the
    // path of this machine.
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(QFileInfo(sqlFile).fileName(), sqlFile), nullptr, 0,
                  Z_DEFLATED, Z_BEST_COMPRESSION)) {
        *error = QStringLiteral("Az archívum nem írható (%1).").arg(out.getZipError());
        return false;
    }
    // Copies in pieces of 1 MiB, so memory use does not grow with the dump: a file of 3.5 MiB
    // takes four reads.
    constexpr qint64 Chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray b = in.read(Chunk);
        if (out.write(b) != b.size()) {
            *error = QStringLiteral("Az archívum nem írható (%1).").arg(out.getZipError());
            return false;
        }
        QCoreApplication::processEvents();
    }
    out.close();
    // Closing the entry writes out the last compressed data, so an error can appear here although
    // the writes before succeeded.
    if (out.getZipError() != 0) {
        *error = QStringLiteral("Az archívum nem írható (%1).").arg(out.getZipError());
        return false;
    }
    // Closing writes the archive's directory, without which the file cannot be opened as a zip.
    // Success is therefore reported only after this check.
    zip.close();
    if (zip.getZipError() != 0) {
        *error = QStringLiteral("Az archívum nem zárható le (%1).").arg(zip.getZipError());
        return false;
    }
    // Set again on the finished archive, so the result does not depend on how the library opened
    // the file.
    QFile::setPermissions(zipFile, OwnerOnly);
    return true;
}

// Returns an empty string when nothing is found. A configured program that is missing is not
// replaced by a default one, so the user learns that the setting is wrong.
QString FindDumpTool(const QString &configured)
{
    const QString c = configured.trimmed();
    if (!c.isEmpty()) {
        // A path names that one program; only a bare name is looked up on PATH.
        const QFileInfo fi(c);
        if (c.contains(u'/') || c.contains(u'\\'))
            return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
        return QStandardPaths::findExecutable(c);
    }
    // Tried in this order, so mariadb-dump wins when both are installed.
    for (const QString &name : {QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString DumpToolMissingText(const QString &configured)
{
    const QString c = configured.trimmed();
    if (!c.isEmpty())
        return QStringLiteral("A mentőprogram nem található: %1\r\n"
                              "Javítsa a \"MySQLDump.exe program helye\" mezőben megadott útvonalat.")
            .arg(c);
    return QStringLiteral("A mentőprogram (mariadb-dump vagy mysqldump) nem található.\r\n"
                          "Adja meg a helyét a \"MySQLDump.exe program helye\" mezőben.");
}

bool RunFullDump(const QString &tool, const TDbEntryRow &row, const QString &fileName, QString *message)
{
    // The password only in an option file that the user alone reads, never on the command line.
    QTemporaryFile options(QDir::tempPath() + QStringLiteral("/tarnix-dump-XXXXXX.cnf"));
    if (!options.open()) {
        *message = QStringLiteral("Az ideiglenes fájl nem hozható létre: ") + options.errorString();
        return false;
    }
    options.setPermissions(OwnerOnly);
    QString pw = row.password;
    // Backslashes are doubled first; the other way round, those put before the quotes would be
    // doubled as well. A password a"b\c becomes a\"b\\c, which the option file reads back as the
    // original.
    pw.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    options.write("[client]\npassword=\"" + pw.toUtf8() + "\"\n");
    // The tool is another process and sees only what has left this program's buffer. The file
    // removes itself when options goes out of scope, which is after the tool has ended.
    options.flush();
    {
        // Creates the result file with narrow permissions and closes it, so the tool writes into
        // an existing file that others cannot read.
        QFile out(fileName);
        try {
            openOwnerOnly(out);
        } catch (const EAppError &e) {
            *message = e.message();
            return false;
        }
    }
    // The dump tools accept --defaults-extra-file only as the first argument, so nothing may be
    // put before it. With --force the tool goes on after an SQL error, and --databases makes the
    // file create and select the database itself.
    const QStringList args{QStringLiteral("--defaults-extra-file=") + options.fileName(),
                           QStringLiteral("-c"),
                           QStringLiteral("-C"),
                           QStringLiteral("--force"),
                           QStringLiteral("--single-transaction"),
                           // Views call the stored functions: without them the file does not load.
                           QStringLiteral("--routines"),
                           QStringLiteral("--triggers"),
                           QStringLiteral("--events"),
                           QStringLiteral("--port=") + QString::number(row.port),
                           QStringLiteral("--host=") + row.host,
                           QStringLiteral("--user=") + row.user,
                           QStringLiteral("--result-file=") + fileName,
                           QStringLiteral("--databases"),
                           row.database};
    QProcess p;
    // The error output is kept apart, because it becomes the message for the user.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop loop;
    // finished is not emitted for a program that could not be started, so the loop needs the
    // second connection to end in that case.
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    p.start(tool, args);
    // The start can fail at once, inside start(). The quit would then come before exec and be
    // lost, and the loop would wait forever. User input is held back so that no other action
    // begins during the dump.
    if (p.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (p.error() == QProcess::FailedToStart) {
        *message = QStringLiteral("A mentőprogram nem indítható: ") + tool;
        return false;
    }
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // A crash and a non-zero exit code both count as failure. The tool's own words are preferred,
    // and the exit code is shown when it said nothing.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *message = err.isEmpty() ? QStringLiteral("A mentőprogram hibával állt le (%1).").arg(p.exitCode()) : err;
        return false;
    }
    *message = err;
    // On success the message can still hold warnings from the tool.
    return true;
}

// ---- The grid's model ----

QStringList TDbEntryModel::Fields()
{
    // The order is that of the columns in data, the titles in headerData and the cases in SortBy;
    // a new column has to be added to all of them.
    return {"adatbazisnev", "adatbazis", "kiszolgalo", "port", "felhasznalo", "verzio"};
}

// The table is flat: a valid parent is a cell, and cells have no children.
int TDbEntryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(Rows.size()); }
int TDbEntryModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 6; }

QVariant TDbEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Rows.size())
        return QVariant();
    const TDbEntryRow &r = Rows[index.row()];
    if (role == Qt::TextAlignmentRole && index.column() == 3)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case 0: return r.name;
    case 1: return r.database;
    case 2: return r.host;
    case 3: return r.port;
    case 4: return r.user;
    case 5: return r.version;
    }
    return QVariant();
}

QVariant TDbEntryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char *const titles[] = {"Megjelenített név", "Adatbázis / tárhely", "Kiszolgáló", "Port",
                                         "Felhasználó", "Verzió"};
    if (orientation != Qt::Horizontal || section < 0 || section > 5)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(titles[section]);
    // Gives the column's field name to code that needs it instead of the translated title.
    if (role == Qt::UserRole)
        return Fields()[section];
    return QVariant();
}

void TDbEntryModel::SortBy(int column)
{
    beginResetModel();
    // The sort is stable: sorting by name and then by host leaves the names in order within a
    // host. The surrounding reset makes the view drop its current row, which SortByColumn puts
    // back.
    std::stable_sort(Rows.begin(), Rows.end(), [column](const TDbEntryRow &a, const TDbEntryRow &b) {
        switch (column) {
        case 1: return QString::localeAwareCompare(a.database, b.database) < 0;
        case 2: return QString::localeAwareCompare(a.host, b.host) < 0;
        case 3: return a.port < b.port;
        case 4: return QString::localeAwareCompare(a.user, b.user) < 0;
        case 5: return QString::localeAwareCompare(a.version, b.version) < 0;
        default: return QString::localeAwareCompare(a.name, b.name) < 0;
        }
    });
    endResetModel();
}

// ---- Edit dialog ----

Tfrm_Adatbazis_Szerkeszt::Tfrm_Adatbazis_Szerkeszt(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Adatbazis_Szerkeszt");
    setWindowTitle("Tárhely");
    auto *form = new QFormLayout;
    // Makes one labelled text field; the form layout shows the rows in the order of these calls.
    auto edit = [&](const char *name, const char *label) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    eNev = edit("eNev", "Megjelenített név");
    eAdatbazis = edit("eAdatbazis", "Adatbázis / tárhely");
    eKiszolgalo = edit("eKiszolgalo", "Kiszolgáló");
    ePort = new TNumberEdit(this);
    ePort->setObjectName("ePort");
    ePort->WholeOnly = true;
    ePort->Label = "Port";
    form->addRow("Port", ePort);
    eFelhasznalo = edit("eFelhasznalo", "Felhasználó");
    eJelszo = new QLineEdit(this);
    eJelszo->setObjectName("eJelszo");
    eJelszo->setEchoMode(QLineEdit::Password);
    bJelszo = new QToolButton(this);
    bJelszo->setObjectName("bJelszo");
    bJelszo->setText("*");
    bJelszo->setToolTip("Jelszó mutatása / elrejtése");
    auto *pwRow = new QHBoxLayout;
    pwRow->addWidget(eJelszo);
    pwRow->addWidget(bJelszo);
    form->addRow("Jelszó", pwRow);
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::WhenFocused);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(OkCancelRow(bOK, bMegsem));
    connect(bJelszo, &QToolButton::clicked, this, &Tfrm_Adatbazis_Szerkeszt::TogglePassword);
    connect(bOK, &QPushButton::clicked, this, &Tfrm_Adatbazis_Szerkeszt::OkClick);
    InstallDialogHabits(this, TFormPlacement::Position);
    // The focus moves on before OkClick, so the field being edited has finished its own focus-out
    // handling when Store reads it.
    InstallEnterMovesFocus(this, [this] {
        focusNextChild();
        OkClick();
    });
}

void Tfrm_Adatbazis_Szerkeszt::Load(const TDbEntryRow &row)
{
    // The whole row is kept, so the number and version, which have no field here, come back
    // unchanged with the edited row.
    Row = row;
    eNev->setText(row.name);
    eAdatbazis->setText(row.database);
    eKiszolgalo->setText(row.host);
    ePort->setText(QString::number(row.port));
    eFelhasznalo->setText(row.user);
    eJelszo->setText(row.password);
}

void Tfrm_Adatbazis_Szerkeszt::TogglePassword()
{
    eJelszo->setEchoMode(eJelszo->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
    eJelszo->setFocus();
}

bool Tfrm_Adatbazis_Szerkeszt::Store(TDbEntryRow &row)
{
    // Works on a copy, so the caller's row changes only when all checks have passed.
    TDbEntryRow r = row;
    r.name = eNev->text().trimmed();
    r.database = eAdatbazis->text().trimmed();
    r.host = eKiszolgalo->text().trimmed();
    r.user = eFelhasznalo->text().trimmed();
    // Not trimmed like the others: a space at either end is refused by DatabaseEntryError instead
    // of being dropped silently.
    r.password = eJelszo->text();
    const QString portText = ePort->text().trimmed();
    // An empty port is allowed and stored as 0.
    if (portText.isEmpty())
        r.port = 0;
    else {
        double v = 0;
        // The value must be whole and fit a port number: 3306 passes, while 3306.5, -1 and 70000
        // are refused. The range is tested before the cast to int.
        const bool ok = ReadNumberText(portText, v) && v == std::floor(v) && v >= 0 && v <= 65535;
        r.port = ok ? int(v) : 0;
        if (!ok) {
            ShowErrorBox("Hibás port: \"" + ePort->text() + "\". A port csak egész szám lehet.", this);
            ePort->setFocus();
            return false;
        }
    }
    const QString err = DatabaseEntryError(r);
    if (!err.isEmpty()) {
        ShowErrorBox(err, this);
        return false;
    }
    row = r;
    return true;
}

void Tfrm_Adatbazis_Szerkeszt::OkClick()
{
    // When Store refuses, the dialog stays open with the input as typed.
    if (Store(Row))
        accept();
}

// ---- The list window ----

Tfrm_Adatbazis::Tfrm_Adatbazis(bool editable, bool choosable, QWidget *parent) : QDialog(parent)
{
    setObjectName(FormName);
    setWindowTitle("Tárhelyek");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(760, 420);
    QFont f = font();
    f.setPointSize(9);
    setFont(f);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Builds the actions in one way. Adding them to the window lets their shortcuts work for those
    // that sit in a menu and not on the toolbar.
    auto act = [this](const char *name, const char *text, const QKeySequence &key, std::function<void()> fn) {
        auto *a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, a, fn] {
            // Recorded before the handler runs, as in "frm_Adatbazis.aTeszt", so the name is
            // already set if the handler throws.
            LastAction = objectName() + u'.' + a->objectName();
            fn();
        });
        addAction(a);
        return a;
    };
    aUj = act("aUj", "Új", QKeySequence(Qt::Key_Insert), [this] { UjClick(); });
    aSzerkeszt = act("aSzerkeszt", "Szerkeszt", QKeySequence(Qt::Key_F2), [this] { SzerkesztClick(); });
    aTorol = act("aTorol", "Töröl", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { TorolClick(); });
    aTeszt = act("aTeszt", "Teszt", QKeySequence(Qt::CTRL | Qt::Key_T), [this] { TesztClick(); });
    aMentes = act("aMentes", "Biztonsági mentés készítés", QKeySequence(Qt::Key_F3), [this] { MentesClick(); });
    aTeljesMentes = act("aTeljesMentes", "Teljes biztonsági mentés készítés", QKeySequence(Qt::Key_F6),
                        [this] { TeljesMentesClick(); });
    aValaszt = act("aValaszt", "Választ", QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { ValasztClick(); });
    // Escape does not discard changes: reject ends in done, which writes the list back.
    aBezar = act("aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    // The toolbar and the grid's menu share the same actions, so hiding one here removes it from
    // both.
    aSzerkeszt->setVisible(editable);
    aTorol->setVisible(editable);
    aValaszt->setVisible(choosable);

    auto *mentesMenu = new QMenu(this);
    mentesMenu->addAction(aMentes);
    mentesMenu->addAction(aTeljesMentes);
    auto *mentesButton = new QToolButton(this);
    mentesButton->setObjectName("bMentes");
    mentesButton->setText("Mentés");
    mentesButton->setMenu(mentesMenu);
    mentesButton->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addAction(aUj);
    ToolBar1->addAction(aSzerkeszt);
    ToolBar1->addAction(aTorol);
    ToolBar1->addAction(aTeszt);
    ToolBar1->addWidget(mentesButton);
    ToolBar1->addAction(aValaszt);
    ToolBar1->addAction(aBezar);

    PanelMentes = new QWidget(this);
    PanelMentes->setObjectName("PanelMentes");
    auto *pl = new QVBoxLayout(PanelMentes);
    auto *title = new QHBoxLayout;
    auto *caption = new QLabel("<b>Biztonsági mentés készítés</b>", PanelMentes);
    auto *closePanel = new QToolButton(PanelMentes);
    closePanel->setObjectName("bPanelBezar");
    closePanel->setText("X");
    title->addWidget(caption, 1);
    title->addWidget(closePanel);
    pl->addLayout(title);
    pl->addWidget(new QLabel("MySQLDump.exe program helye", PanelMentes));
    auto *pathRow = new QHBoxLayout;
    eMysqlDump = new QLineEdit(PanelMentes);
    eMysqlDump->setObjectName("eMysqlDump");
    bTallozas = new QPushButton("...", PanelMentes);
    bTallozas->setObjectName("bTallozas");
    pathRow->addWidget(eMysqlDump, 1);
    pathRow->addWidget(bTallozas);
    pl->addLayout(pathRow);
    bTeljesMentes = new QPushButton("Teljes mentés futtatása", PanelMentes);
    bTeljesMentes->setObjectName("bTeljesMentes");
    pl->addWidget(bTeljesMentes, 0, Qt::AlignLeft);
    PanelMentes->hide();
    connect(closePanel, &QToolButton::clicked, PanelMentes, &QWidget::hide);
    connect(bTallozas, &QPushButton::clicked, this, &Tfrm_Adatbazis::TallozasClick);
    connect(bTeljesMentes, &QPushButton::clicked, this, &Tfrm_Adatbazis::TeljesMentesFuttat);

    Model = new TDbEntryModel(this);
    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(Model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid's own actions form its right-click menu, which is why they are added to it below.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {aUj, aSzerkeszt, aTorol, aTeszt, aMentes, aTeljesMentes, aValaszt, aBezar})
        DBGrid1->addAction(a);
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, &Tfrm_Adatbazis::SortByColumn);
    // Goes through the action and not straight to the handler, so LastAction is recorded for a
    // double click too.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this, editable] {
        if (editable)
            aSzerkeszt->trigger();
    });

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(8);
    ProgressBar1->setValue(0);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(ToolBar1);
    l->addWidget(PanelMentes);
    l->addWidget(DBGrid1, 1);
    l->addWidget(ProgressBar1);

    // Loading.
    eMysqlDump->setText(IniReadString(FormName, "MysqlDump", QString()));
    // The rows are set without telling the view. The reset inside SortByColumn makes them appear,
    // and only then can the first one be made current.
    Model->Rows = LoadDatabaseEntries(IniPath);
    SortByColumn(0);
    SetCurrent(0);
    InstallFormPlacement(this, TFormPlacement::Bounds);
    TranslateForm(this);
}

Tfrm_Adatbazis::~Tfrm_Adatbazis() = default;

int Tfrm_Adatbazis::Current() const
{
    // Returns -1 when there is no current row, and the handlers check for it first. The index
    // counts in the present sort order and is not the key number.
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < Model->Rows.size() ? i.row() : -1;
}

void Tfrm_Adatbazis::SetCurrent(int row)
{
    // Out-of-range rows are ignored, so callers may pass -1 for an empty list. The current column
    // is kept.
    if (row >= 0 && row < Model->Rows.size())
        DBGrid1->setCurrentIndex(Model->index(row, qMax(0, DBGrid1->currentIndex().column())));
}

void Tfrm_Adatbazis::SortByColumn(int column)
{
    // Remembers the current row by number and content, as sorting changes its position. The number
    // alone is not enough: rows added since loading have number 0 until they are saved.
    const int cur = Current();
    const int number = cur >= 0 ? Model->Rows[cur].number : -1;
    const TDbEntryRow *curRow = cur >= 0 ? &Model->Rows[cur] : nullptr;
    // Copied before the sort, since curRow points into the list and would show another row
    // afterwards.
    const QString curText = curRow ? DatabaseEntryText(*curRow) : QString();
    Model->SortBy(column);
    HighlightGridColumn(DBGrid1, column);
    // Of several identical rows the last becomes current. With no row remembered, the number is -1
    // and nothing matches.
    for (int i = 0; i < Model->Rows.size(); ++i)
        if (Model->Rows[i].number == number && DatabaseEntryText(Model->Rows[i]) == curText)
            SetCurrent(i);
}

void Tfrm_Adatbazis::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The 44 pixels are kept free of columns, and ShowDatabaseList passes the same figure when it
    // widens the window. At a grid width of 744, 700 remain: 210 for the name and 70 for the port,
    // unless a title needs more.
    const int w = DBGrid1->width() - 44;
    for (int c = 0; c < 6; ++c)
        SetColumnWidthAtLeastTitle(DBGrid1, c, int(w * ColumnShares[size_t(c)].share));
}

bool Tfrm_Adatbazis::editRow(TDbEntryRow &row)
{
    Tfrm_Adatbazis_Szerkeszt d(this);
    d.Load(row);
    // On cancel the caller's row is left as it was.
    if (d.exec() != QDialog::Accepted)
        return false;
    row = d.Row;
    return true;
}

void Tfrm_Adatbazis::UjClick()
{
    TDbEntryRow row;
    // Number 0 marks a row that has no key yet; SaveDatabaseEntries gives it one when the window
    // closes.
    row.number = 0;
    if (!editRow(row))
        return;
    Model->Rows << row;
    Model->Reset();
    // The new row stands at the end until the next sort and is made current there.
    SetCurrent(int(Model->Rows.size()) - 1);
}

void Tfrm_Adatbazis::SzerkesztClick()
{
    const int cur = Current();
    if (cur < 0)
        return;
    TDbEntryRow row = Model->Rows[cur];
    if (!editRow(row))
        return;
    // The row keeps its number, so it is saved under the same key. It also keeps its place, even
    // if the edited value would sort elsewhere.
    Model->Rows[cur] = row;
    emit Model->dataChanged(Model->index(cur, 0), Model->index(cur, 5));
}

void Tfrm_Adatbazis::TorolClick()
{
    const int cur = Current();
    if (cur < 0 || !AskYesNo("Valóban töröljem az adatbázist a listából?", "Megerősítés", this))
        return;
    // Only the list changes here; the key is deleted when WriteBack runs.
    Model->Rows.removeAt(cur);
    Model->Reset();
    // Selects the row that moved up, or the new last one: deleting row 4 of rows 0 to 4 gives
    // qMin(4, 3) = 3. After the last deletion this is -1 and is ignored.
    SetCurrent(qMin(cur, int(Model->Rows.size()) - 1));
}

// On success the connection is left open for the caller; on failure the user has already seen the
// error, so callers just return.
bool Tfrm_Adatbazis::openTest(TMySQLDatabase &db, const TDbEntryRow &row, bool bulk)
{
    TConnParams p = DatabaseEntryParams(row);
    p.bulk = bulk;
    db.SetParams(p);
    try {
        db.Open();
    } catch (const EDatabaseError &e) {
        ShowErrorBoxTr("Hiba: " + e.message(), this);
        return false;
    }
    return true;
}

bool Tfrm_Adatbazis::TesztClick()
{
    const int cur = Current();
    if (cur < 0)
        return false;
    TMySQLDatabase db;
    if (!openTest(db, Model->Rows[cur]))
        return false;
    QString version;
    try {
        // The version is extra information: the connection has proved itself by now, so a failing
        // query does not fail the test.
        QSqlQuery q = db.Exec("SELECT MAX(verzio) FROM verzio;");
        if (q.next())
            version = q.value(0).toString();
    } catch (const EDatabaseError &) {
        // A database without the version table still answered.
    }
    db.Close();
    // Without an answer the version shown earlier stays in the grid.
    if (!version.isEmpty()) {
        Model->Rows[cur].version = version;
        emit Model->dataChanged(Model->index(cur, 5), Model->index(cur, 5));
    }
    ShowInfoBoxTr("Kapcsolat vizsgálata sikeres", this);
    return true;
}

// Returns false when nothing is selected, the connection fails or the archiving fails, but lets an
// error of the dump itself through as an exception.
bool Tfrm_Adatbazis::BackupTo(const QString &fileName)
{
    const int cur = Current();
    if (cur < 0)
        return false;
    TMySQLDatabase db;
    if (!openTest(db, Model->Rows[cur], true))
        return false;
    const QFileInfo fi(fileName);
    const bool zip = fi.suffix().toLower() == QLatin1String("zip");
    // The dump goes beside the archive first, and only the last suffix is replaced: "shop.v2.zip"
    // is made from "shop.v2.sql".
    const QString sqlFile = zip ? fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".sql") : fileName;
    // Keeps the user from starting another action of this window during the dump.
    setEnabled(false);
    try {
        BackupDatabaseToFile(&db, ProgressBar1, sqlFile);
    } catch (...) {
        // The window has to be usable again before the exception goes on, or it would stay
        // disabled after the error.
        setEnabled(true);
        ProgressBar1->setValue(0);
        throw;
    }
    // The data is complete in the file, so the connection is not held during the compression.
    db.Close();
    setEnabled(true);
    ProgressBar1->setValue(0);
    if (!zip)
        return true;
    QString error;
    if (!ZipSqlFile(sqlFile, fileName, &error)) {
        ShowErrorBoxTr("Hiba az archiválás közben\r\n" + error, this);
        // The SQL file is kept when archiving fails, so the finished dump is not lost.
        return false;
    }
    QFile::remove(sqlFile);
    return true;
}

void Tfrm_Adatbazis::MentesClick()
{
    const int cur = Current();
    if (cur < 0)
        return;
    QFileDialog d(this, "Biztonsági mentés készítés");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilters({"SQL file (*.sql)", "Tömörített SQL file (*.zip)"});
    // The proposed name has no suffix, so this one is added when the user types none.
    d.setDefaultSuffix("sql");
    d.selectFile(ProposedBackupName(Model->Rows[cur].database, QDateTime::currentDateTime()));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return;
    BackupTo(d.selectedFiles().constFirst());
}

void Tfrm_Adatbazis::TeljesMentesClick() { PanelMentes->setVisible(!PanelMentes->isVisible()); }

void Tfrm_Adatbazis::TallozasClick()
{
    QFileDialog d(this);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilters({"mysqldump (mysqldump mariadb-dump mysqldump.exe)", "Minden fájl (*)"});
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
        eMysqlDump->setText(QDir::toNativeSeparators(d.selectedFiles().constFirst()));
}

bool Tfrm_Adatbazis::FullBackupTo(const QString &fileName)
{
    const int cur = Current();
    if (cur < 0)
        return false;
    const QString tool = FindDumpTool(eMysqlDump->text());
    if (tool.isEmpty()) {
        ShowErrorBox(DumpToolMissingText(eMysqlDump->text()), this);
        return false;
    }
    setEnabled(false);
    QString message;
    // No connection is opened here: the tool logs in by itself with the data of the row, including
    // edits not yet saved.
    const bool ok = RunFullDump(tool, Model->Rows[cur], fileName, &message);
    setEnabled(true);
    if (ok)
        ShowInfoBox("A teljes mentés elkészült:\r\n" + fileName, this);
    else
        ShowErrorBox("Hiba a teljes mentés közben:\r\n" + message, this);
    return ok;
}

void Tfrm_Adatbazis::TeljesMentesFuttat()
{
    const int cur = Current();
    if (cur < 0)
        return;
    // Checked before the file dialog, so the user does not choose a name in vain. The call with an
    // empty name only shows the message: FullBackupTo looks for the tool again and returns before
    // it uses the name.
    if (FindDumpTool(eMysqlDump->text()).isEmpty()) {
        FullBackupTo(QString());
        return;
    }
    QFileDialog d(this, "Teljes biztonsági mentés készítés");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilters({"SQL file (*.sql)"});
    d.setDefaultSuffix("sql");
    d.selectFile(ProposedBackupName(Model->Rows[cur].database, QDateTime::currentDateTime()));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return;
    FullBackupTo(d.selectedFiles().constFirst());
}

void Tfrm_Adatbazis::ValasztClick()
{
    const int cur = Current();
    if (cur < 0)
        return;
    // The result is the entry's text, not its number, because a new row has no number until the
    // list is saved.
    Chosen = DatabaseEntryText(Model->Rows[cur]);
    accept();
}

void Tfrm_Adatbazis::WriteBack()
{
    // Both done and ShowDatabaseList call this, and the list is written once. The flag is set
    // before the attempt, so a failed save is reported once and not tried again.
    if (m_written)
        return;
    m_written = true;
    try {
        IniWriteString(FormName, "MysqlDump", eMysqlDump->text());
        SaveDatabaseEntries(IniPath, Model->Rows);
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), this);
    }
}

void Tfrm_Adatbazis::done(int r)
{
    // Runs for accept and reject alike, and before the window closes, so an error box still has
    // its parent.
    WriteBack();
    QDialog::done(r);
}

QString ShowDatabaseList(bool editable, bool choosable)
{
    Tfrm_Adatbazis f(editable, choosable, QApplication::activeWindow());
    // Wide enough that every title and the entries show whole.
    WidenWindowForGrid(&f, f.DBGrid1, GridWidthForShares(f.DBGrid1, ColumnShares, 44));
    f.exec();
    // Has no effect when done has already written the list.
    f.WriteBack();
    // Empty unless the user picked an entry with aValaszt.
    return f.Chosen;
}
