#pragma once
#include <functional>
#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QProgressBar;
class QWidget;
class TDataSet;
class TMemTable;
class TQuery;
class TMySQLDatabase;

// Statements and scalar queries on the main connection. Errors raise EDatabaseError with the
// server's message; every statement text run is kept in LastSql.

// A text that is empty after trimming sends nothing.
void ExecSql(const QString &sql);
// Names the program's user to the server on the main connection (session variable
// @tarnix_felhasznalo), for the rows that its procedures make, such as an invoice's user.
void SetServerUser();
// Runs the statements ending in ";" one by one; text after the last ";" is not run. A ";" inside a
// quoted value or a comment does not end a statement; comments follow the server's rules. The first
// statement that fails raises its error and ends the script.
void ExecScript(const QString &script);

// The first column of the first row; the default when there is no row or the value is NULL or does
// not convert.
QVariant SelectValue(const QString &sql);
QString SelectStr(const QString &sql, const QString &def = QString());
int SelectInt(const QString &sql, int def = 0);
double SelectFloat(const QString &sql, double def = 0);
QDateTime SelectDateTime(const QString &sql, const QDateTime &def = QDateTime());
QDateTime ServerDate();
// The first row of a query; an empty record when there is none.
QSqlRecord SelectRecord(const QString &sql);
// "SELECT <t>_nev FROM <t> WHERE <t>=<key>;"
QString SelectNameById(int key, const QString &table, const QString &def = QString());
QString SelectNameByCode(const QString &key, const QString &table, const QString &def = QString());

// Runs an insert into a table with an auto-increment key and gives the key the database assigned
// (the last insert id of the main connection). An empty insert text inserts a row of defaults.
// table defaults to the key column's name.
qint64 NextId(const QString &keyColumn, const QString &table = QString(), const QString &insertSql = QString());

// ---- Lists filled from a query (first column of every row, NULL as an empty text) ----
void FillComboBox(QComboBox *box, const QString &sql, const QString &firstItem = QString());
void FillDBComboBox(QComboBox *box, const QString &sql, const QString &firstItem = QString());
void FillStringList(QStringList &list, const QString &sql);
QString SelectLines(const QString &sql);
QString SelectJoined(const QString &sql, const QString &separator);

// ---- Rows into memory tables (fields matched by name) ----
void CopyRecordToMemTable(TQuery &query, TMemTable &mem);
void CopyRowsToMemTable(TDataSet &ds, TMemTable &mem);
void CopyRowsToMemTableProgress(TQuery &query, TMemTable &mem, QProgressBar *bar);

// ---- Statements from memory-table rows ----
// Text that its column's character set cannot hold raises EAppError naming the field and character.
QString BuildUpdateSql(TDataSet &mem, const QString &table, const QString &keyField);
QString BuildUpdateSqlAll(TDataSet &mem, const QString &table, const QString &keyField, QProgressBar *bar = nullptr);
QString BuildInsertSql(TDataSet &mem, const QString &table);

// ---- Restore script (on the connection given) ----
// The session lines (character set, zero keys kept, UTC times), then "TRUNCATE <table>;" and the
// table's insert script for every base table of the database.
void DumpTablesToFile(TMySQLDatabase *db, QProgressBar *bar, const QString &fileName);
// INSERT IGNORE statements of at most 100 rows (and about a megabyte) each; empty for an empty table.
QString TableInsertScript(TMySQLDatabase *db, const QString &table);

// ---- Other dataset routines ----
QString FillTemplate(const TDataSet &ds, const QString &templateText);
// The same with every value passed through clean first (a raw printer template keeps its commands
// to itself).
QString FillTemplate(const TDataSet &ds, const QString &templateText, const std::function<QString(const QString &)> &clean);
QString RecordCountText(const TDataSet &ds);
// utf8 off: the lines hold only what Windows-1250 can (other characters become "?"), for files
// written in that code page; on: every character is kept, for UTF-8 files.
void DataSetToLines(TDataSet &ds, QStringList &list, bool header, bool rowNumbers, bool utf8, QChar separator,
                    const QString &excluded = QString());
// A letter typed first into an empty edit or combo box becomes upper case.
void UpperFirstKey(QWidget *control, QChar &key);
void SetFloatDisplayFormats(TDataSet &ds, bool compact);

// ---- Digests, Base64 and decryption, computed in the program (secrets never enter SQL text) ----
// The text is hashed as UTF-8, as the server does for a UTF-8 connection.
QString Md5Hex(const QString &text);
QString Sha2Hex512(const QString &text);
QString Sha3Hex512(const QString &text);
// utf8: the bytes are the text's UTF-8 form, otherwise its Windows-1250 form.
QString ToBase64Sql(const QString &text, bool utf8 = false, bool urlSafe = false);
QString FromBase64Sql(const QString &base64);
// AES-128-ECB with the server's key folding and PKCS padding; empty when it does not decrypt.
QString AesDecryptBase64(const QString &base64Data, const QString &key);
