#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The import of whole customer or article lists from a delimited text (";", "|" and TAB mixed, the
// first line naming the columns). Both dialogs run this one engine.

// A header name bound to its own column of the text.
struct TImportColumn {
    QString Name;
    int Position = 0;
    bool Ticked = true;
};

enum class TImportMethod { LoadAndUpdate, OnlyNew, OnlyExisting };

struct TImportOptions {
    QString Table;     // "ugyfel" or "cikkszam"
    QString KeyColumn; // "ugyfelkod" or "cikkszam"
    TImportMethod Method = TImportMethod::LoadAndUpdate;
    // Customers: an invalid line or a refused row stops the import; articles: a refused row is
    // listed and the import goes on.
    bool StopOnRefusedRow = true;
};

struct TImportResult {
    int Updated = 0;
    int Added = 0;
    QStringList NewRows;  // "<cikkszam>;<cikkszam_nev>" of the articles added
    QStringList BadLines; // "<n>. sor: <reason>" of the rows the database refused
    QString StopMessage;  // set when a line stopped the import
};

// The header of the text: at most 50 fields, lower-cased and trimmed, empty names skipped.
QList<TImportColumn> ReadImportHeader(const QString &text);
// The columns of the table with their SQL types ("SHOW FIELDS FROM <table>").
QHash<QString, QString> ImportTableColumns(const QString &table);
// Unticks the names the table lacks and the ones never imported into it.
void CheckImportTicks(QList<TImportColumn> &columns, const QHash<QString, QString> &tableColumns,
                      const QString &table);
// A date cell: "yyyy.mm.dd" or "yyyy-mm-dd" (a closing dot allowed); invalid gives a null date.
class QDate;
QDate ImportDate(const QString &text);
// Runs the import; progress gets the line handled and the count of lines. Raises nothing for a
// line: the result tells what stopped it.
TImportResult RunMasterImport(const QString &text, QList<TImportColumn> columns, const TImportOptions &options,
                              const std::function<void(int, int)> &progress = {});
// The "Eredmény" lines of an article import.
QStringList ArticleImportReport(const TImportResult &r);
