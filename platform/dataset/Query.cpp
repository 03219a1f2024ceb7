#include "platform/dataset/Query.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/SqlLiteral.h"
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

QSqlDatabase dbOf(TMySQLDatabase *db, const QString &sql)
{
    if (!db)
        db = MainConnection();
    if (!db || !db->Connected())
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), sql);
    return db->Db();
}
} // namespace

[[noreturn]] void RaiseQueryError(const QSqlQuery &q, const QString &sql)
{
    const QSqlError e = q.lastError();
    QString msg = e.databaseText().trimmed();
    if (msg.isEmpty())
        msg = e.text().trimmed();
    throw EDatabaseError(msg, sql, e.nativeErrorCode().toInt());
}

TFieldType FieldTypeOf(int mysqlType, QMetaType meta)
{
    const bool binary = meta.id() == QMetaType::QByteArray;
    switch (mysqlType) {
    case 1: case 2: case 13: return TFieldType::SmallInt;
    case 3: case 9: return TFieldType::Integer;
    case 8: return TFieldType::LargeInt;
    case 0: case 4: case 5: case 246: return TFieldType::Float;
    case 16: return TFieldType::LargeInt;
    case 10: case 14: return TFieldType::Date;
    case 11: return TFieldType::Time;
    case 12: return TFieldType::DateTime;
    case 7: return TFieldType::TimeStamp;
    case 249: case 250: case 251: case 252: return binary ? TFieldType::Blob : TFieldType::Memo;
    case 254: return binary ? TFieldType::Bytes : TFieldType::FixedChar;
    case 15: case 253: return binary ? TFieldType::Bytes : TFieldType::String;
    default:
        break;
    }
    switch (meta.id()) {
    case QMetaType::Int: case QMetaType::UInt: return TFieldType::Integer;
    case QMetaType::LongLong: case QMetaType::ULongLong: return TFieldType::LargeInt;
    case QMetaType::Double: return TFieldType::Float;
    case QMetaType::QDate: return TFieldType::Date;
    case QMetaType::QDateTime: return TFieldType::DateTime;
    case QMetaType::QTime: return TFieldType::Time;
    case QMetaType::QByteArray: return TFieldType::Blob;
    default: return TFieldType::String;
    }
}

void ReadResultSet(QSqlQuery &q, std::vector<std::pair<QString, TFieldType>> &fields, std::vector<TRow> &rows,
                   std::vector<bool> *autoInc)
{
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    fields.clear();
    for (int i = 0; i < n; ++i) {
        const QSqlField f = rec.field(i);
        TFieldType t = FieldTypeOf(f.typeID(), f.metaType());
        if (f.isAutoValue() && (t == TFieldType::Integer || t == TFieldType::LargeInt))
            t = TFieldType::AutoInc;
        fields.emplace_back(f.name(), t);
        if (autoInc)
            autoInc->push_back(f.isAutoValue());
    }
    const int size = q.size();
    if (size > 0)
        rows.reserve(rows.size() + size_t(size));
    while (q.next()) {
        TRow row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            row[size_t(i)] = q.value(i);
        rows.push_back(std::move(row));
    }
}

// ---------------- TQuery ----------------

TQuery::TQuery(QObject *parent, TMySQLDatabase *db) : TDataSet(parent), m_db(db) {}

TMySQLDatabase *TQuery::Connection() const { return m_db ? m_db : MainConnection(); }

QSqlDatabase TQuery::database() const { return dbOf(m_db, SqlText()); }

void TQuery::SetSql(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    SQL = t.split(u'\n');
}

TParam &TQuery::ParamByName(const QString &name)
{
    TParam &p = m_params[name.toLower()];
    p.Name = name;
    return p;
}

QString TQuery::ExpandedSql() const
{
    const QString sql = SqlText();
    if (m_params.empty() && !sql.contains(u':'))
        return sql;
    QString out;
    out.reserve(sql.size() + 32);
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            // Copy a quoted part whole, honouring backslash escapes and doubled quotes.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == u'\\' && c != u'`') {
                    j += 2;
                    continue;
                }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const int j = sql.indexOf(u'\n', i);
            out += sql.mid(i, j < 0 ? -1 : j - i);
            i = j < 0 ? n : j - 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int j = sql.indexOf(QLatin1String("*/"), i + 2);
            out += sql.mid(i, j < 0 ? -1 : j + 2 - i);
            i = j < 0 ? n : j + 1;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
                   (i == 0 || (!isIdentChar(sql[i - 1]) && sql[i - 1] != u':' && sql[i - 1] != u'@'))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            const auto it = m_params.find(name.toLower());
            if (it == m_params.end())
                throw EAppError(QStringLiteral("Hiányzó paraméter: %1").arg(name));
            out += SqlLiteral(it->second.Value);
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

void TQuery::LoadFrom(const QString &sql)
{
    QSqlDatabase db = dbOf(m_db, sql);
    TraceSql(sql);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.exec(sql))
        RaiseQueryError(q, sql);
    std::vector<std::pair<QString, TFieldType>> fields;
    std::vector<bool> autoInc;
    ClearFields();
    ReadResultSet(q, fields, Rows(), &autoInc);
    for (const auto &f : fields)
        AddFieldDef(f.first, f.second);
    // A CALL may leave further result sets; drain them so the connection stays in step.
    while (q.nextResult()) {
    }
    q.finish();
}

void TQuery::DoOpen() { LoadFrom(ExpandedSql()); }

void TQuery::ExecSQL()
{
    const QString sql = ExpandedSql();
    QSqlDatabase db = dbOf(m_db, sql);
    TraceSql(sql);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        RaiseQueryError(q, sql);
    m_rowsAffected = q.numRowsAffected();
    while (q.nextResult()) {
    }
    q.finish();
}

void TQuery::Refresh()
{
    const int rec = RecNo();
    DisableControls();
    try {
        Close();
        Open();
        SetRecNo(rec);
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

// ---------------- TTable ----------------

TTable::TTable(QObject *parent, TMySQLDatabase *db) : TQuery(parent, db) {}

void TTable::DoOpen()
{
    if (TableName.trimmed().isEmpty())
        throw EAppError(QStringLiteral("Nincs megadva a tábla neve."));
    SQL.clear();
    SQL << QStringLiteral("SELECT * FROM ") + SqlIdent(TableName);
    if (!Where.trimmed().isEmpty())
        SQL << QStringLiteral("WHERE ") + Where;
    if (!OrderBy.trimmed().isEmpty())
        SQL << QStringLiteral("ORDER BY ") + OrderBy;
    TQuery::DoOpen();
    if (KeyField.isEmpty()) {
        for (int i = 0; i < FieldCount(); ++i)
            if (Fields(i)->DataType == TFieldType::AutoInc) {
                KeyField = Fields(i)->FieldName;
                break;
            }
    }
    if (KeyField.isEmpty() && FieldCount() > 0)
        KeyField = Fields(0)->FieldName;
}

int TTable::keyIndex() const { return FieldByName(KeyField)->Index(); }

void TTable::DoPost(TRow &row, const TRow &oldRow, bool inserting)
{
    const int key = keyIndex();
    QString sql;
    if (inserting) {
        QStringList cols, vals;
        for (int i = 0; i < FieldCount(); ++i) {
            const TField *f = Fields(i);
            if (f->FieldKind != TFieldKind::Data || row[size_t(i)].isNull())
                continue;
            cols << SqlIdent(f->FieldName);
            vals << SqlLiteral(row[size_t(i)]);
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(SqlIdent(TableName), cols.join(u','), vals.join(u','));
    } else {
        QStringList sets;
        for (int i = 0; i < FieldCount(); ++i) {
            const TField *f = Fields(i);
            if (f->FieldKind != TFieldKind::Data || row[size_t(i)] == oldRow[size_t(i)])
                continue;
            sets << SqlIdent(f->FieldName) + u'=' + SqlLiteral(row[size_t(i)]);
        }
        if (sets.isEmpty())
            return;
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=%4")
                  .arg(SqlIdent(TableName), sets.join(u','), SqlIdent(KeyField), SqlLiteral(oldRow[size_t(key)]));
    }
    QSqlDatabase db = dbOf(Connection(), sql);
    TraceSql(sql);
    QSqlQuery q(db);
    if (!q.exec(sql))
        RaiseQueryError(q, sql);
    QVariant id = row[size_t(key)];
    if (inserting && id.isNull()) {
        id = q.lastInsertId();
        m_lastId = id;
    } else if (inserting) {
        m_lastId = id;
    }
    q.finish();
    // Read the row back: the server's defaults, conversions and the assigned key.
    const QString back = QStringLiteral("SELECT * FROM %1 WHERE %2=%3")
                             .arg(SqlIdent(TableName), SqlIdent(KeyField), SqlLiteral(id));
    TraceSql(back);
    QSqlQuery r(db);
    r.setForwardOnly(true);
    r.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!r.exec(back))
        RaiseQueryError(r, back);
    if (r.next()) {
        const QSqlRecord rec = r.record();
        for (int i = 0; i < FieldCount(); ++i) {
            const int c = rec.indexOf(Fields(i)->FieldName);
            if (c >= 0)
                row[size_t(i)] = r.value(c);
        }
    }
}

void TTable::DoDelete(const TRow &row)
{
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2=%3")
                            .arg(SqlIdent(TableName), SqlIdent(KeyField), SqlLiteral(row[size_t(keyIndex())]));
    QSqlDatabase db = dbOf(Connection(), sql);
    TraceSql(sql);
    QSqlQuery q(db);
    if (!q.exec(sql))
        RaiseQueryError(q, sql);
}

// ---------------- TStoredProc ----------------

TStoredProc::TStoredProc(QObject *parent, TMySQLDatabase *db) : TDataSet(parent), m_db(db)
{
    KeepFieldsOnClose = false;
}

TParam &TStoredProc::AddParam(const QString &name, TParamDirection dir, const QVariant &value)
{
    TParam p;
    p.Name = name;
    p.Direction = dir;
    p.Value = value;
    m_params.push_back(p);
    return m_params.back();
}

TParam &TStoredProc::ParamByName(const QString &name)
{
    for (TParam &p : m_params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw EAppError(QStringLiteral("Nincs ilyen paraméter: %1").arg(name));
}

namespace {
QString outVar(const TParam &p)
{
    QString n = p.Name;
    for (QChar &c : n)
        if (!isIdentChar(c))
            c = u'_';
    return QStringLiteral("@sp_") + n;
}
} // namespace

QString TStoredProc::CallText() const
{
    QStringList args;
    for (const TParam &p : m_params)
        args << (p.Direction == TParamDirection::In ? SqlLiteral(p.Value) : outVar(p));
    return QStringLiteral("CALL ") + SqlIdent(StoredProcName) + u'(' + args.join(QStringLiteral(", ")) + u')';
}

void TStoredProc::run()
{
    const QString call = CallText();
    QSqlDatabase db = dbOf(m_db, call);
    auto exec = [&](QSqlQuery &q, const QString &sql) {
        TraceSql(sql);
        if (!q.exec(sql))
            RaiseQueryError(q, sql);
    };
    QStringList outs;
    for (const TParam &p : m_params) {
        if (p.Direction == TParamDirection::In)
            continue;
        QSqlQuery s(db);
        exec(s, QStringLiteral("SET ") + outVar(p) + u'=' +
                    (p.Direction == TParamDirection::InOut ? SqlLiteral(p.Value) : QStringLiteral("NULL")));
        outs << outVar(p);
    }
    m_sets.clear();
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        exec(q, call);
        do {
            if (q.isSelect()) {
                TResultSet rs;
                ReadResultSet(q, rs.fields, rs.rows);
                m_sets.push_back(std::move(rs));
            }
        } while (q.nextResult());
        q.finish();
    }
    if (!outs.isEmpty()) {
        QSqlQuery o(db);
        o.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        exec(o, QStringLiteral("SELECT ") + outs.join(QStringLiteral(", ")));
        if (o.next()) {
            int i = 0;
            for (TParam &p : m_params)
                if (p.Direction != TParamDirection::In)
                    p.Value = o.value(i++);
        }
    }
    m_ran = true;
}

void TStoredProc::DoOpen()
{
    if (!m_ran)
        run();
    m_ran = false;
    ClearFields();
    if (m_selected < int(m_sets.size())) {
        TResultSet &rs = m_sets[size_t(m_selected)];
        for (const auto &f : rs.fields)
            AddFieldDef(f.first, f.second);
        for (const TRow &r : rs.rows)
            AddRow(TRow(r));
    }
}

void TStoredProc::ExecProc()
{
    Close();
    m_selected = 0;
    run();
    Open();
}

void TStoredProc::SelectResultSet(int i)
{
    if (i < 0 || i >= int(m_sets.size()))
        throw EAppError(QStringLiteral("Nincs ilyen eredményhalmaz: %1").arg(i + 1));
    Close();
    m_selected = i;
    m_ran = true;
    Open();
}
