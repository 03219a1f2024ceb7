#pragma once
#include <QAbstractTableModel>
#include <QDateTime>
#include <QDialog>
#include <QList>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;
class TMySQLDatabase;
class TNumberEdit;
class TThemeDBGrid;
struct TConnParams;

// One entry of the workstation's connection list as the list window holds it.
struct TDbEntryRow {
    int number = 0; // n of its key "ConStr<n>"; 0 for an entry not stored yet
    QString name, database, host;
    int port = 3306;
    QString user, password;
    QString version; // filled by a test, never stored
};

// Every key ConStr1..ConStr100 that this user can read, in key order (also entries without a
// display name).
QList<TDbEntryRow> LoadDatabaseEntries(const QString &iniPath);
// Writes the list back: every entry keeps its own number, a new one takes the first number no other
// entry holds, keys of deleted entries are removed; a key this user cannot read stays as it stands.
// Throws EAppError when the file cannot be written.
void SaveDatabaseEntries(const QString &iniPath, QList<TDbEntryRow> &rows);
// "<database>;<host>;<port>;<user>;<password>;<display name>;"
QString DatabaseEntryText(const TDbEntryRow &row);
TConnParams DatabaseEntryParams(const TDbEntryRow &row);
// The message that refuses an entry the list cannot hold; empty when the entry is fine.
QString DatabaseEntryError(const TDbEntryRow &row);

// "<database>-yyyy-mm-dd-hh-nn-ss"
QString ProposedBackupName(const QString &database, const QDateTime &now);
// "yyyymmdd-hhnnss.sql"
QString ProposedDataDumpName(const QDateTime &now);

// The restore script of the database (TRUNCATE and INSERT IGNORE per table), read in one consistent
// snapshot. The file is readable by its owner only.
void BackupDatabaseToFile(TMySQLDatabase *db, QProgressBar *bar, const QString &fileName);
// Data-only dump of every table in one consistent snapshot: complete extended INSERTs, no DROP or
// CREATE; readable by its owner only.
void DumpDatabaseData(TMySQLDatabase *db, QProgressBar *bar, const QString &fileName);
// Packs the SQL file under its bare name into a new archive (maximum compression); false with the
// archiver's message.
bool ZipSqlFile(const QString &sqlFile, const QString &zipFile, QString *error);

// The dump tool: the configured path (a bare name is looked up on PATH), or mariadb-dump or
// mysqldump on PATH when none is configured; empty when that program is not there.
QString FindDumpTool(const QString &configured);
// The message when FindDumpTool found nothing; it names the configured path.
QString DumpToolMissingText(const QString &configured);
// Runs the full dump of the entry's database (tables, views, routines, triggers, events) into
// fileName and waits for it (the window keeps repainting). The password goes only into an
// owner-only option file removed after the run. False with the tool's error text.
bool RunFullDump(const QString &tool, const TDbEntryRow &row, const QString &fileName, QString *message);

// The grid's rows.
class TDbEntryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDbEntryModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    QList<TDbEntryRow> Rows;
    static QStringList Fields();
    void Reset() { beginResetModel(); endResetModel(); }
    void SortBy(int column);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

// Edit dialog of one entry.
class Tfrm_Adatbazis_Szerkeszt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Adatbazis_Szerkeszt(QWidget *parent = nullptr);
    QLineEdit *eNev, *eAdatbazis, *eKiszolgalo, *eFelhasznalo, *eJelszo;
    TNumberEdit *ePort;
    QToolButton *bJelszo;
    QPushButton *bOK, *bMegsem;
    void Load(const TDbEntryRow &row);
    // Checks and takes the fields into the row; false (with a message) when refused.
    bool Store(TDbEntryRow &row);
    void TogglePassword();
    void OkClick();
    TDbEntryRow Row;
};

// The connection list window.
class Tfrm_Adatbazis : public QDialog {
    Q_OBJECT
public:
    Tfrm_Adatbazis(bool editable, bool choosable, QWidget *parent = nullptr);
    ~Tfrm_Adatbazis() override;
    TThemeDBGrid *DBGrid1;
    TDbEntryModel *Model;
    QToolBar *ToolBar1;
    QWidget *PanelMentes;
    QLineEdit *eMysqlDump;
    QPushButton *bTallozas, *bTeljesMentes;
    QProgressBar *ProgressBar1;
    QAction *aUj, *aSzerkeszt, *aTorol, *aTeszt, *aMentes, *aTeljesMentes, *aValaszt, *aBezar;
    QString Chosen;

    int Current() const;
    void SetCurrent(int row);
    void SortByColumn(int column);
    void UjClick();
    void SzerkesztClick();
    void TorolClick();
    bool TesztClick();
    void MentesClick();
    void TeljesMentesClick();
    void TeljesMentesFuttat();
    void TallozasClick();
    void ValasztClick();
    // The backup of the current entry into the file (".zip": archived SQL).
    bool BackupTo(const QString &fileName);
    bool FullBackupTo(const QString &fileName);
    // Writes the dump path and the list back to the INI file.
    void WriteBack();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void done(int r) override;

private:
    bool openTest(TMySQLDatabase &db, const TDbEntryRow &row, bool bulk = false);
    bool editRow(TDbEntryRow &row);
    bool m_written = false;
};

// Shows the list; the entry chosen with "Választ" as plain text, empty when none.
QString ShowDatabaseList(bool editable, bool choosable);
