#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;
class TDataSet;
class TReport;

// A translation table held in memory: column "nyelv" is the Hungarian text, "nyelv1", "nyelv2", ...
// its translations. Rows are found by the trimmed Hungarian text without regard to letter case.
class TLanguageTable {
public:
    void Clear();
    void SetFields(const QStringList &fields);
    QStringList Fields() const { return m_fields; }
    void AppendRow(const QStringList &values);
    // Every field and row of an open dataset, from its first row on.
    void CopyFrom(TDataSet &ds);
    int RecordCount() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    // Row of the text, -1 when there is none.
    int Locate(const QString &text) const;
    // Empty for an unknown field.
    QString Value(int row, const QString &field) const;

private:
    static QString key(const QString &text) { return text.trimmed().toCaseFolded(); }
    QStringList m_fields;
    QList<QStringList> m_rows;
    QHash<QString, int> m_index;
};

// The program language's table, filled once at start-up (fields nyelv, nyelv1, nyelv2).
extern TLanguageTable TblNyelv;

// Fills TblNyelv from "sp_nyelv" for the workstation's program and print languages; empty for
// program language 0.
void LoadTranslationTable();
// The text in the program language; unknown texts are added to table nyelv.
QString TranslateText(const QString &text);
// Adds a text the translation table does not know yet (a second insert of it is ignored).
void InsertUnknownText(const QString &text);
// Translates the captions of a form and of what it owns, in place; every form calls it when created.
// Objects marked with MarkRuntimeText keep their texts (their children are still translated).
void TranslateForm(QWidget *form);
// Marks an object whose texts the program sets while it runs (counts, names from the data, captions
// its owner has already translated): they are no source texts, so TranslateForm leaves them alone.
// On a form it keeps the window title.
void MarkRuntimeText(QObject *o);

// Translates a report's title and labels in place; labels with Tag 999 keep their caption. Every report
// form calls it when created.
void TranslateReport(TReport &report);

// The text in language column "nyelv<n>" of an open dataset on table nyelv (for printouts made in a
// chosen language); unknown or untranslated texts come back unchanged and are added to table nyelv.
QString TranslateFromTable(TDataSet &table, const QString &text, int n);

// Message boxes whose texts are translated first.
bool AskYesNoTr(const QString &text, const QString &caption, QWidget *owner = nullptr);
void ShowErrorBoxTr(const QString &text, QWidget *owner = nullptr);
void ShowInfoBoxTr(const QString &text, QWidget *owner = nullptr);
