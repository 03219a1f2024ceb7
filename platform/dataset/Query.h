#pragma once
#include "platform/dataset/DataSet.h"
#include <QSqlQuery>
#include <map>

class TMySQLDatabase;

// A query whose SQL is a list of lines (SetWhere and SetOrderBy edit them), with named parameters
// (":name", put into the text through the quoting rules), opened into memory.
class TQuery : public TDataSet {
    Q_OBJECT
public:
    // db null: the program's main connection at the time of opening.
    explicit TQuery(QObject *parent = nullptr, TMySQLDatabase *db = nullptr);

    QStringList SQL;
    void SetSql(const QString &text);
    QString SqlText() const { return SQL.join(QStringLiteral("\r\n")); }

    TParam &ParamByName(const QString &name);
    void ClearParams() { m_params.clear(); }
    // The SQL text with the parameters filled in, as sent to the server.
    QString ExpandedSql() const;

    // Runs a statement that gives no rows.
    void ExecSQL();
    int RowsAffected() const { return m_rowsAffected; }
    // Opens again and returns to the same record number.
    void Refresh();

    TMySQLDatabase *Connection() const;
    void SetConnection(TMySQLDatabase *db) { m_db = db; }

protected:
    void DoOpen() override;
    TMySQLDatabase *WriteConnection() const override { return Connection(); }
    // Runs sql and loads its first result set (and drains the others).
    void LoadFrom(const QString &sql);
    QSqlDatabase database() const;

    int m_rowsAffected = 0;

private:
    TMySQLDatabase *m_db;
    std::map<QString, TParam> m_params;
};

// Reads one result set of an executed query into fields and rows (the store is started anew).
void ReadResultSet(QSqlQuery &q, std::vector<std::pair<QString, TFieldType>> &fields,
                   TRowStore &rows, std::vector<bool> *autoInc = nullptr);
// The same, the rows appended one QVariant a value.
void ReadResultSet(QSqlQuery &q, std::vector<std::pair<QString, TFieldType>> &fields,
                   std::vector<TRow> &rows, std::vector<bool> *autoInc = nullptr);
// The rows of an executed query read one value at a time through QSqlQuery::value(); ReadResultSet
// falls back to it when the result is not the client library's buffered result.
void ReadResultSetByValue(QSqlQuery &q, int columns, TRowStore &rows);
void ReadResultSetByValue(QSqlQuery &q, int columns, std::vector<TRow> &rows);
TFieldType FieldTypeOf(int mysqlType, QMetaType meta);
// Raises the server's message as EDatabaseError.
[[noreturn]] void RaiseQueryError(const QSqlQuery &q, const QString &sql);

// Edits one table by its key: Post writes INSERT or UPDATE, Delete writes DELETE; a new row takes the
// key the database assigns and is read back with the server's defaults.
class TTable : public TQuery {
    Q_OBJECT
public:
    explicit TTable(QObject *parent = nullptr, TMySQLDatabase *db = nullptr);
    QString TableName;
    QString KeyField;
    // The columns that together address one row (a key of several columns); when empty, KeyField
    // alone does.
    QStringList KeyFields;
    // Optional row condition and order (SQL text, without the keywords).
    QString Where;
    QString OrderBy;
    // The key value of the last inserted row.
    QVariant LastInsertId() const { return m_lastId; }

protected:
    void DoOpen() override;
    void DoPost(TRow &row, const TRow &oldRow, bool inserting) override;
    void DoDelete(const TRow &row) override;

private:
    QStringList keyNames() const;
    // "a=1 AND b='x'": the row of those key values.
    QString keyCondition(const TRow &row) const;
    QVariant m_lastId;
};

// A stored procedure called as text: "CALL name(in values, @out variables)", then
// "SELECT @out..." for the OUT values. Every result set of the call is read; the dataset shows the
// first one until SelectResultSet picks another.
class TStoredProc : public TDataSet {
    Q_OBJECT
public:
    explicit TStoredProc(QObject *parent = nullptr, TMySQLDatabase *db = nullptr);
    QString StoredProcName;
    // Parameters in call order.
    TParam &AddParam(const QString &name, TParamDirection dir = TParamDirection::In,
                     const QVariant &value = QVariant());
    TParam &ParamByName(const QString &name);
    void ClearParams() { m_params.clear(); }
    // Calls the procedure (closing first when open); the dataset then holds the first result set.
    void ExecProc();
    int ResultSetCount() const { return int(m_sets.size()); }
    void SelectResultSet(int i);
    QString CallText() const;

protected:
    void DoOpen() override;

private:
    struct TResultSet {
        std::vector<std::pair<QString, TFieldType>> fields;
        TRowStore rows;
    };
    void run();
    TMySQLDatabase *m_db;
    std::vector<TParam> m_params;
    std::vector<TResultSet> m_sets;
    int m_selected = 0;
    bool m_ran = false;
};
