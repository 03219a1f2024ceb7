#pragma once
#include <QDialog>
#include <QPlainTextEdit>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TDataSet;
class TDataSetModel;
class TMySQLDatabase;
class TQuery;
class TTable;
class TThemeDBGrid;

// Cuts a script into statements line by line, the way database tools write them: lines trimmed,
// empty lines skipped, "delimiter <d>" lines switch the statement end and are not statements.
class TScriptSplitter {
public:
    // Takes one line; true when it completed a statement, which is then in statement.
    bool Feed(const QString &line, QString &statement);
    // The statement the last lines began without ending it; empty when they hold only blanks or comments.
    QString Rest() const;
    QString Delimiter() const { return m_delimiter; }

private:
    QString m_delimiter = QStringLiteral(";");
    QStringList m_lines;
};
// Every statement of the script, the one without its delimiter at the end included.
QStringList SplitSqlScript(const QString &script);
// "table:<name>" on the first line (any case of the word, blanks allowed): true with the name.
bool TableModeName(const QString &text, QString &table);
// True for a text that reads rows: SELECT or SHOW at its start.
bool IsQueryText(const QString &text);
// The text up to its first ";" (the whole text without one).
QString FirstStatement(const QString &text);
// True when the text holds at most one statement: no ";" outside quotes and comments is followed by
// more SQL (a MariaDB "/*! ... */" comment counts as SQL).
bool IsSingleStatement(const QString &text);
// The columns of the table's primary key in key order; empty when it has none (or is a view).
QStringList PrimaryKeyColumns(TMySQLDatabase *db, const QString &table);

// The SQL editor: line numbers three digits wide, current line light blue.
class TSqlEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TSqlEditor(QWidget *parent = nullptr);
    int LineNumberWidth() const;
    void PaintLineNumbers(QPaintEvent *e);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void highlightCurrentLine();
    QWidget *m_numbers;
};

// The administrators' SQL console: queries into a grid, scripts, one table edited directly.
class Tfrm_SQL : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SQL(QWidget *parent = nullptr, TMySQLDatabase *db = nullptr);
    ~Tfrm_SQL() override;

    TSqlEditor *SynEdit1;
    QTabWidget *PageControl1;
    QWidget *tsSQL, *tsEredmeny;
    QListWidget *ListBox1;
    QLineEdit *eKeres;
    QPushButton *bKovetkezo;
    TThemeDBGrid *DBGrid1;
    QProgressBar *ProgressBar1;
    QLabel *StatusPanel;
    TQuery *QrySql;
    TTable *TblSql;
    QAction *aUj, *aTablak, *aMegnyit, *aMentes, *aExport, *aMasol, *aFuttat, *aEredmeny, *aTab, *aBezar;
    QString FileName;

    void Futtat();
    void Eredmeny();
    void Kovetkezo();
    void Export();
    void Masol();
    void Megnyit();
    void Mentes();
    // Loads the file into the editor; false (with the message shown) when it cannot be read.
    bool LoadFile(const QString &fileName);
    bool SaveFile(const QString &fileName);
    void FillTableList();
    // The dataset the grid shows, null when none is open.
    TDataSet *Shown() const;
    // Runs the statements of a script; false when one failed (its message shown).
    bool RunScript(const QString &script);
    // "<DataDir>/SQL"
    static QString SqlFolder();
    // The open table can be edited: it has a primary key and the user may write.
    bool TableWritable() const { return m_tableWritable; }

private:
    bool openTable(const QString &name);
    // A read-only user's text that is not one SELECT or SHOW: refused with a message.
    bool readOnlyRefused(const QString &text);
    // The selection, else the whole text (or its first statement); empty after opening a table.
    QString textToRun(bool firstStatementOnly);
    bool openQuery(const QString &sql);
    void showResult(TDataSet *ds, bool allColumns100);
    void updateStatus();
    void syncGridToDataSet();
    TMySQLDatabase *connection() const;
    TMySQLDatabase *m_db;
    TDataSetModel *m_model;
    TDataSet *m_shown = nullptr;
    bool m_tableWritable = false;
};

// Opens the console modally for an administrator ("Nincs jogosultság a művelethez." otherwise).
void ShowSqlConsole(QWidget *parent = nullptr);
