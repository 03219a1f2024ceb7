/*
 * Runs SQL over Qt's QSqlQuery and copies the whole result into an in-memory row store that the
 * datasets work from. ReadResultSet lists the columns, then fills the store straight from the
 * MySQL client's buffered rows, or value by value when that buffer can't be used. TQuery writes
 * its parameters into the text as literals before sending it; TTable builds on that for its SELECT
 * and writes posted rows back by key. TStoredProc passes OUT values through session variables, so
 * the SET, CALL and SELECT of one run must share a connection. In each case the rows are read
 * before the statement is finished.
 */
#include "platform/dataset/Query.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/SqlLiteral.h"
#include "platform/dataset/StorableText.h"
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <cstring>
#include <mysql.h>

namespace {
// The test is Unicode-wide, so accented letters count as part of a parameter name too.
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The connection a statement runs on; it reconnects by itself when the server dropped it.
TMySQLDatabase *connOf(TMySQLDatabase *db, const QString &sql)
{
    if (!db)
        db = MainConnection();
    if (!db)
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), sql);
    return db;
}
} // namespace

[[noreturn]] void RaiseQueryError(const QSqlQuery &q, const QString &sql)
{
    // The server's own text is preferred; Qt's combined text fills in when the server gave none. A
    // native code that is not a number becomes 0.
    const QSqlError e = q.lastError();
    QString msg = e.databaseText().trimmed();
    if (msg.isEmpty())
        msg = e.text().trimmed();
    throw EDatabaseError(msg, sql, e.nativeErrorCode().toInt());
}

// The column type code decides first, and the meta type only separates binary from text: code 252
// gives Blob with a QByteArray and Memo otherwise. Codes without a case fall to the second switch,
// which goes by the meta type alone.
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

namespace {
// How one column's text is turned into the value QSqlQuery::value() gives for it.
enum class TConv : unsigned char { String, Bytes, Int, UInt, LongLong, ULongLong, Double, Date, DateTime };

// Worked out once per column before the rows are read, so the row loop does not look at meta types
// again.
struct TColumn {
    TConv conv = TConv::String;
    QMetaType meta;
};

// Narrow integers share the 32-bit conversions. A type without a case, QTime for example, is kept
// as text.
TConv convOf(const QMetaType &meta)
{
    switch (meta.id()) {
    case QMetaType::Char: case QMetaType::Short: case QMetaType::Int: return TConv::Int;
    case QMetaType::UChar: case QMetaType::UShort: case QMetaType::UInt: return TConv::UInt;
    case QMetaType::LongLong: return TConv::LongLong;
    case QMetaType::ULongLong: return TConv::ULongLong;
    case QMetaType::Double: return TConv::Double;
    case QMetaType::QDate: return TConv::Date;
    case QMetaType::QDateTime: return TConv::DateTime;
    case QMetaType::QByteArray: return TConv::Bytes;
    default: return TConv::String;
    }
}

// Plain decimal digits with an optional minus sign; anything else (or overflow) is left to Qt.
bool parseDigits(const char *p, unsigned long len, bool &negative, quint64 &value)
{
    negative = len > 0 && *p == '-';
    if (negative) {
        ++p;
        --len;
    }
    // Nineteen digits reach at most 9999999999999999999, which fits in 64 unsigned bits, so the
    // loop below can't overflow. Longer numbers are refused even when they would fit.
    if (len == 0 || len > 19)
        return false;
    quint64 v = 0;
    for (unsigned long i = 0; i < len; ++i) {
        // A character below '0' wraps round to a huge unsigned number, so the single test d > 9
        // catches both sides of the digit range.
        const unsigned d = unsigned(p[i]) - unsigned('0');
        if (d > 9)
            return false;
        v = v * 10 + d;
    }
    value = v;
    return true;
}

// Decimal text with at most 15 digits: the digits as a whole number divided by a power of ten up to
// 1e22 are both exact doubles, so the one division rounds exactly as a full parse would.
bool quickDouble(const char *p, unsigned long len, double &out)
{
    static const double pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *end = p + len;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    quint64 m = 0;
    // scale stays -1 until the point is seen, then counts the digits after it. "-12.50" gives m =
    // 1250 and scale = 2, so 1250 / 100 = 12.5, negated at the end. Leading zeros count as digits
    // too, which keeps scale within the table.
    int digits = 0, scale = -1;
    for (; p < end; ++p) {
        const unsigned d = unsigned(*p) - unsigned('0');
        if (d <= 9) {
            m = m * 10 + d;
            if (++digits > 15)
                return false;
            if (scale >= 0)
                ++scale;
        } else if (*p == '.' && scale < 0) {
            scale = 0;
        } else {
            return false;
        }
    }
    // Refuses empty text, a lone "-" and a lone ".".
    if (digits == 0)
        return false;
    const double v = double(m) / pow10[scale < 0 ? 0 : scale];
    out = negative ? -v : v;
    return true;
}

// Does no checking: both characters must already be known to be digits.
inline int digits2(const char *p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

bool allDigits(const char *p, std::initializer_list<int> at)
{
    for (int i : at)
        if (unsigned(p[i]) - unsigned('0') > 9)
            return false;
    return true;
}

// "yyyy-MM-dd" with a valid date; zero dates and other shapes go through Qt's own parser.
bool quickDate(const char *p, unsigned long len, QDate &d)
{
    // The length is tested first because the fixed positions are read right after. Text longer
    // than 10 is accepted here, so a caller that wants a bare date must check the length itself.
    if (len < 10 || p[4] != '-' || p[7] != '-' || !allDigits(p, {0, 1, 2, 3, 5, 6, 8, 9}))
        return false;
    const int y = digits2(p) * 100 + digits2(p + 2), m = digits2(p + 5), day = digits2(p + 8);
    if (!QDate::isValid(y, m, day))
        return false;
    d = QDate(y, m, day);
    return true;
}

// "yyyy-MM-dd hh:mm:ss" with a valid date and time, in the form the row store keeps it.
bool quickDateTime(const char *p, unsigned long len, quint64 &bits)
{
    QDate d;
    // The exact length comes first, so that positions up to 18 can be read. A value with
    // fractional seconds is longer and goes to slowValue.
    if (len != 19 || !quickDate(p, 10, d) || p[10] != ' ' || p[13] != ':' || p[16] != ':' ||
        !allDigits(p, {11, 12, 14, 15, 17, 18}))
        return false;
    const int h = digits2(p + 11), mi = digits2(p + 14), s = digits2(p + 17);
    if (!QTime::isValid(h, mi, s))
        return false;
    // The time is kept as milliseconds since midnight: 10:05:30 is 36330 seconds, so 36330000. The
    // largest, 86399000, fits an int.
    bits = TRowStore::DateTimeBits(d.toJulianDay(), (h * 3600 + mi * 60 + s) * 1000);
    return true;
}

// The driver's conversion for the values the quick paths above leave over.
QVariant slowValue(const TColumn &c, const char *p, unsigned long len)
{
    // The length is passed on, so the text need not end at a zero byte.
    QString val = QString::fromUtf8(p, qsizetype(len));
    // The integer conversions give 0 for text that Qt can't parse or that is out of range.
    switch (c.conv) {
    case TConv::Int: return QVariant(val.toInt());
    case TConv::UInt: return QVariant(val.toUInt());
    case TConv::LongLong: return QVariant(val.toLongLong());
    case TConv::ULongLong: return QVariant(val.toULongLong());
    case TConv::Date:
        return val.isEmpty() ? QVariant(QDate()) : QVariant(QDate::fromString(val, Qt::ISODate));
    case TConv::DateTime:
        if (val.isEmpty())
            return QVariant(QDateTime());
        // Old TIMESTAMP shape "yyyyMMddhhmmss".
        if (val.size() == 14)
            val.insert(4, u'-').insert(7, u'-').insert(10, u'T').insert(13, u':').insert(16, u':');
        // Each insert position counts the characters put in before it: "20240131120000" has become
        // "2024-01-31T12:00:00" by now. Text that names no real date gives an invalid QDateTime.
        return QVariant(QDateTime::fromString(val, Qt::ISODate));
    default: return QVariant(val);
    }
}

// Has to agree with appendCell: the kind declared here is the form in which that conversion
// appends its bits or text.
TRowStore::TKind kindOf(TConv conv)
{
    switch (conv) {
    case TConv::Bytes: return TRowStore::TKind::Bytes;
    case TConv::Int: return TRowStore::TKind::Int;
    case TConv::UInt: return TRowStore::TKind::UInt;
    case TConv::LongLong: return TRowStore::TKind::LongLong;
    case TConv::ULongLong: return TRowStore::TKind::ULongLong;
    case TConv::Double: return TRowStore::TKind::Double;
    case TConv::Date: return TRowStore::TKind::Date;
    case TConv::DateTime: return TRowStore::TKind::DateTime;
    default: return TRowStore::TKind::String;
    }
}

// Copies the bit pattern; a plain cast would convert the number and turn 1.5 into 1.
quint64 doubleBits(double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// One value of the row, converted as QSqlQuery::value() converts it, into the store.
void appendCell(TRowStore &store, int col, const TColumn &c, const char *p, unsigned long len)
{
    // The client library marks NULL with a null pointer; an empty string has a real pointer and
    // length 0, so the two stay apart.
    if (!p) {
        store.AppendNull(col);
        return;
    }
    bool neg = false;
    quint64 u = 0;
    // A quick path that succeeds returns at once; a break means it declined the text, which then
    // goes through slowValue at the end.
    switch (c.conv) {
    case TConv::String:
    case TConv::Bytes:
        store.AppendText(col, p, len);
        return;
    case TConv::Int:
        // The negative limit is one higher because -2147483648 fits in 32 bits while +2147483648
        // does not.
        if (parseDigits(p, len, neg, u) && u <= (neg ? 2147483648ULL : 2147483647ULL)) {
            // Going through quint32 keeps the upper half of the 64 bits zero: -5 is stored as
            // 4294967291, not sign-extended.
            store.AppendBits(col, quint32(neg ? qint32(-qint64(u)) : qint32(u)));
            return;
        }
        break;
    case TConv::UInt:
        if (parseDigits(p, len, neg, u) && !neg && u <= 4294967295ULL) {
            store.AppendBits(col, u);
            return;
        }
        break;
    case TConv::LongLong:
        if (parseDigits(p, len, neg, u) && u <= (neg ? 9223372036854775808ULL : 9223372036854775807ULL)) {
            // Negated in unsigned arithmetic because 9223372036854775808 has no positive signed
            // form. -1 becomes 18446744073709551615, its two's complement pattern.
            store.AppendBits(col, neg ? 0 - u : u);
            return;
        }
        break;
    case TConv::ULongLong:
        // No upper limit is needed, as parseDigits stops at 19 digits. 18446744073709551615 has 20
        // and takes the slow path.
        if (parseDigits(p, len, neg, u) && !neg) {
            store.AppendBits(col, u);
            return;
        }
        break;
    case TConv::Double: {
        double d = 0;
        if (quickDouble(p, len, d)) {
            store.AppendBits(col, doubleBits(d));
            return;
        }
        // Reached by numbers with more than 15 digits or with an exponent, such as "1e20". This
        // case ends here and not in slowValue, which has no branch for doubles and would return
        // text.
        bool ok = false;
        d = QByteArrayView(p, qsizetype(len)).toDouble(&ok);
        if (ok)
            store.AppendBits(col, doubleBits(d));
        else
            store.AppendValue(col, QVariant());
        return;
    }
    case TConv::Date: {
        QDate d;
        // The length test keeps out longer text, which quickDate would accept by its first ten
        // characters.
        if (quickDate(p, len, d) && len == 10) {
            store.AppendBits(col, quint32(qint32(d.toJulianDay())));
            return;
        }
        break;
    }
    case TConv::DateTime:
        if (quickDateTime(p, len, u)) {
            store.AppendBits(col, u);
            return;
        }
        break;
    }
    store.AppendValue(col, slowValue(c, p, len));
}

// The rows straight from the client library's buffered result: one fetch and one length lookup per
// row, where QSqlQuery::value() works out every column's length again for each value. False when the
// query does not hold such a result (then nothing has been read).
bool readRowsDirect(QSqlQuery &q, const QSqlRecord &rec, TRowStore &rows)
{
    // Another precision policy would change the type that value() gives for decimals, and a query
    // already moved off its start would lose the rows passed.
    if (q.numericalPrecisionPolicy() != QSql::LowPrecisionDouble || !q.result() || q.at() != QSql::BeforeFirstRow)
        return false;
    const QVariant h = q.result()->handle();
    // The driver registers the pointer type under its struct name.
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL_RES*") != 0 && qstrcmp(h.typeName(), "st_mysql_res*") != 0))
        return false;
    // The variant holds the pointer itself, so its data address is a pointer to that pointer. The
    // result still belongs to the query: it must not be freed here and is usable only until the
    // query is finished.
    MYSQL_RES *res = *static_cast<MYSQL_RES *const *>(h.constData());
    const int n = rec.count();
    // A prepared statement hands out its metadata-only result: its row count does not match.
    if (!res || int(mysql_num_fields(res)) != n || qint64(mysql_num_rows(res)) != qint64(q.size()))
        return false;
    // The driver picks the value's type from the column type alone (BIT comes as its raw bytes in text).
    std::vector<TColumn> cols(static_cast<size_t>(n));
    std::vector<std::pair<TRowStore::TKind, QMetaType>> defs;
    for (int i = 0; i < n; ++i) {
        TColumn &c = cols[size_t(i)];
        c.meta = rec.field(i).metaType();
        c.conv = convOf(c.meta);
        defs.emplace_back(kindOf(c.conv), c.meta);
    }
    // The store is first touched here, after every check that can return false, so the fallback
    // finds it as the caller passed it. Doing it before the row count test gives an empty result
    // its columns too.
    rows.Reset(defs);
    if (mysql_num_rows(res) == 0)
        return true;
    rows.Reserve(size_t(mysql_num_rows(res)));
    // This moves the cursor inside the client library without q noticing, so q must not be used to
    // walk the rows afterwards.
    while (MYSQL_ROW r = mysql_fetch_row(res)) {
        // The lengths belong to the row just fetched and have to be asked for again after each
        // fetch.
        const unsigned long *len = mysql_fetch_lengths(res);
        for (int i = 0; i < n; ++i)
            appendCell(rows, i, cols[size_t(i)], r[i], len[i]);
        rows.EndRow();
    }
    return true;
}
} // namespace

void ReadResultSetByValue(QSqlQuery &q, int columns, std::vector<TRow> &rows)
{
    // The size is negative when the driver can't tell it, so it serves only to reserve room. Rows
    // are added behind those already in the vector.
    const int size = q.size();
    if (size > 0)
        rows.reserve(rows.size() + size_t(size));
    while (q.next()) {
        TRow &row = rows.emplace_back();
        row.reserve(size_t(columns));
        for (int i = 0; i < columns; ++i)
            row.push_back(q.value(i));
    }
}

void ReadResultSetByValue(QSqlQuery &q, int columns, TRowStore &rows)
{
    // The column types are taken from the record before the first row is read. The columns are
    // declared Unset because the values arrive as finished QVariants and need no conversion from
    // text.
    const QSqlRecord rec = q.record();
    std::vector<std::pair<TRowStore::TKind, QMetaType>> defs;
    for (int i = 0; i < columns; ++i)
        defs.emplace_back(TRowStore::TKind::Unset, rec.field(i).metaType());
    rows.Reset(defs);
    const int size = q.size();
    if (size > 0)
        rows.Reserve(size_t(size));
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            rows.AppendValue(i, q.value(i));
        rows.EndRow();
    }
}

void ReadResultSet(QSqlQuery &q, std::vector<std::pair<QString, TFieldType>> &fields, std::vector<TRow> &rows,
                   std::vector<bool> *autoInc)
{
    TRowStore store;
    ReadResultSet(q, fields, store, autoInc);
    // The rows go behind those the caller already has, while fields is started anew.
    rows.reserve(rows.size() + size_t(store.RowCount()));
    for (int r = 0; r < store.RowCount(); ++r)
        rows.push_back(store.Row(r, int(fields.size())));
}

void ReadResultSet(QSqlQuery &q, std::vector<std::pair<QString, TFieldType>> &fields, TRowStore &rows,
                   std::vector<bool> *autoInc)
{
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    fields.clear();
    for (int i = 0; i < n; ++i) {
        const QSqlField f = rec.field(i);
        TFieldType t = FieldTypeOf(f.typeID(), f.metaType());
        // Only Integer and LargeInt turn into AutoInc; other types keep their own even when the
        // server numbers the column. autoInc is told in either case, and is appended to, not
        // cleared.
        if (f.isAutoValue() && (t == TFieldType::Integer || t == TFieldType::LargeInt))
            t = TFieldType::AutoInc;
        fields.emplace_back(f.name(), t);
        if (autoInc)
            autoInc->push_back(f.isAutoValue());
    }
    // The direct read either fills the store completely or leaves it alone, so the slower read can
    // follow without cleaning up.
    if (!readRowsDirect(q, rec, rows))
        ReadResultSetByValue(q, n, rows);
}

// ---------------- TQuery ----------------

TQuery::TQuery(QObject *parent, TMySQLDatabase *db) : TDataSet(parent), m_db(db) {}

// Looked up at each call, so a query without its own connection follows a change of the main one.
// The answer can be null here, whereas connOf raises an error.
TMySQLDatabase *TQuery::Connection() const { return m_db ? m_db : MainConnection(); }

QSqlDatabase TQuery::database() const { return connOf(m_db, SqlText())->Db(); }

void TQuery::SetSql(const QString &text)
{
    QString t = text;
    // SqlText joins the lines with CR LF again. Without this step each line would keep its CR and
    // the joined text would have it twice.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    SQL = t.split(u'\n');
}

TParam &TQuery::ParamByName(const QString &name)
{
    // An unknown name is created, not refused. The key is lower case, so ":Id" and ":ID" share one
    // value, and the reference stays good until the parameters are cleared.
    TParam &p = m_params[name.toLower()];
    p.Name = name;
    return p;
}

// One pass from left to right that writes into a new string. Inserted literals are not scanned
// again, so a value containing ":x" is never taken for a parameter.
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
            // Quoted parts and comments are copied whole.
            const qsizetype j = SqlQuotedEnd(sql, i);
            out += sql.mid(i, j - i + 1);
            i = int(j);
        } else if (const qsizetype j = SqlCommentEnd(sql, i); j > i) {
            // SqlCommentEnd gives the position after the comment, while SqlQuotedEnd gives the
            // closing quote itself. Hence the -1 below, since the loop still adds one.
            out += sql.mid(i, j - i);
            i = int(j) - 1;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
                   (i == 0 || (!isIdentChar(sql[i - 1]) && sql[i - 1] != u':' && sql[i - 1] != u'@'))) {
            // A colon counts only before a letter or underscore and not after an identifier
            // character, ":" or "@", so "12:30" and ":=" are copied as they are. For ":id)" the
            // scan stops at ")", the name is "id", and the loop goes on with the ")".
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            const auto it = m_params.find(name.toLower());
            // A parameter nobody set stops the statement here, before anything is sent.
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
    TMySQLDatabase *db = connOf(m_db, sql);
    TraceSql(sql);
    QSqlQuery q = db->Exec(sql);
    std::vector<std::pair<QString, TFieldType>> fields;
    std::vector<bool> autoInc;
    // Cleared after Exec, so an exception from the statement leaves the present fields alone. The
    // new ones are added in column order, which keeps field index and store column equal.
    ClearFields();
    ReadResultSet(q, fields, Rows(), &autoInc);
    for (const auto &f : fields)
        AddFieldDef(f.first, f.second);
    // A CALL may leave further result sets; drain them so the connection stays in step.
    while (q.nextResult()) {
    }
    q.finish();
}

// The parameters are filled in at every open, so a new value takes effect with Close and Open.
void TQuery::DoOpen() { LoadFrom(ExpandedSql()); }

void TQuery::ExecSQL()
{
    const QString sql = ExpandedSql();
    TMySQLDatabase *db = connOf(m_db, sql);
    TraceSql(sql);
    QSqlQuery q = db->Exec(sql);
    // Read before nextResult moves the query to a further result, whose count would replace this
    // one.
    m_rowsAffected = q.numRowsAffected();
    while (q.nextResult()) {
    }
    q.finish();
}

void TQuery::Refresh()
{
    // The position has to be taken before Close. Both ways out call EnableControls, so a failing
    // Open can't leave the controls disabled.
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
    // The text is rebuilt at each open, so lines put into SQL by hand are lost; conditions belong
    // in Where and OrderBy. Those still pass through ExpandedSql and may hold ":name" parameters.
    SQL.clear();
    SQL << QStringLiteral("SELECT * FROM ") + SqlIdent(TableName);
    if (!Where.trimmed().isEmpty())
        SQL << QStringLiteral("WHERE ") + Where;
    if (!OrderBy.trimmed().isEmpty())
        SQL << QStringLiteral("ORDER BY ") + OrderBy;
    TQuery::DoOpen();
    // Without a key from the caller, the first auto-increment field is taken, and failing that the
    // first field: columns name and id, with id numbered by the server, give id.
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

QStringList TTable::keyNames() const { return KeyFields.isEmpty() ? QStringList{KeyField} : KeyFields; }

QString TTable::keyCondition(const TRow &row) const
{
    QStringList parts;
    // Every key name must be a field of the open dataset, as its index picks the value from the
    // row. The key has to be unique, since this condition alone selects what is updated or
    // deleted.
    for (const QString &k : keyNames())
        parts << SqlIdent(k) + u'=' + SqlLiteral(row[size_t(FieldByName(k)->Index())]);
    return parts.join(QStringLiteral(" AND "));
}

void TTable::DoPost(TRow &row, const TRow &oldRow, bool inserting)
{
    QString sql;
    if (inserting) {
        QStringList cols, vals;
        for (int i = 0; i < FieldCount(); ++i) {
            const TField *f = Fields(i);
            // NULL values are left out of the INSERT, so the server can apply its defaults and
            // number the key.
            if (f->FieldKind != TFieldKind::Data || row[size_t(i)].isNull())
                continue;
            CheckStorableText(Connection(), TableName, f->FieldName, row[size_t(i)], f->Label());
            cols << SqlIdent(f->FieldName);
            vals << SqlLiteral(row[size_t(i)]);
        }
        // A row with no values gives "() VALUES ()", which MySQL accepts. The strings are passed
        // in one arg call because chained calls would also replace a "%1" found inside a value.
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(SqlIdent(TableName), cols.join(u','), vals.join(u','));
    } else {
        QStringList sets;
        for (int i = 0; i < FieldCount(); ++i) {
            const TField *f = Fields(i);
            if (f->FieldKind != TFieldKind::Data || row[size_t(i)] == oldRow[size_t(i)])
                continue;
            CheckStorableText(Connection(), TableName, f->FieldName, row[size_t(i)], f->Label());
            sets << SqlIdent(f->FieldName) + u'=' + SqlLiteral(row[size_t(i)]);
        }
        // Nothing has changed in the data fields, so neither an UPDATE nor the read-back is sent.
        if (sets.isEmpty())
            return;
        // The old row supplies the key, so an edited key still finds its record: changing id 5 to
        // 7 gives "SET id=7 WHERE id=5", and the read-back below then looks for 7.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(SqlIdent(TableName), sets.join(u','), keyCondition(oldRow));
    }
    TMySQLDatabase *db = connOf(Connection(), sql);
    TraceSql(sql);
    QSqlQuery q = db->Exec(sql);
    // A key column left empty on insert is the one the server numbers.
    TRow keyRow = row;
    // The new number must be fetched before q is finished. It goes into a copy, so row keeps the
    // posted values until the server's row has been read.
    for (const QString &k : keyNames()) {
        const size_t i = size_t(FieldByName(k)->Index());
        if (inserting && keyRow[i].isNull())
            keyRow[i] = q.lastInsertId();
    }
    // Holds the first key column's value, also when the caller supplied it and the server numbered
    // nothing.
    if (inserting)
        m_lastId = keyRow[size_t(FieldByName(keyNames().constFirst())->Index())];
    q.finish();
    // Read the row back: the server's defaults, conversions and the assigned key.
    const QString back = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(SqlIdent(TableName), keyCondition(keyRow));
    TraceSql(back);
    QSqlQuery r = db->Exec(back);
    // When no row comes back, the posted values stay in place. Columns are matched by name, so a
    // field that is not in the table keeps its value.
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
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(SqlIdent(TableName), keyCondition(row));
    TraceSql(sql);
    connOf(Connection(), sql)->Exec(sql);
}

// ---------------- TStoredProc ----------------

TStoredProc::TStoredProc(QObject *parent, TMySQLDatabase *db) : TDataSet(parent), m_db(db)
{
    // Each result set can bring different columns, and DoOpen defines the fields afresh from the
    // selected one.
    KeepFieldsOnClose = false;
}

TParam &TStoredProc::AddParam(const QString &name, TParamDirection dir, const QVariant &value)
{
    TParam p;
    p.Name = name;
    p.Direction = dir;
    p.Value = value;
    // The returned reference points into the vector, so the next AddParam may invalidate it; set
    // the value before adding another.
    m_params.push_back(p);
    return m_params.back();
}

TParam &TStoredProc::ParamByName(const QString &name)
{
    // Case is ignored and the first match wins. Unlike in TQuery, an unknown name is an error,
    // because the order of the parameters matters to the call.
    for (TParam &p : m_params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw EAppError(QStringLiteral("Nincs ilyen paraméter: %1").arg(name));
}

namespace {
// Characters that can't stand in a plain variable name become "_": "p-total" gives "@sp_p_total".
// The names must still differ after this, or two parameters would share one variable.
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
    // An In value of 5 followed by an Out parameter named total gives the arguments (5,
    // @sp_total). The variable has to be the one run() sets before the call and selects after it.
    for (const TParam &p : m_params)
        args << (p.Direction == TParamDirection::In ? SqlLiteral(p.Value) : outVar(p));
    return QStringLiteral("CALL ") + SqlIdent(StoredProcName) + u'(' + args.join(QStringLiteral(", ")) + u')';
}

void TStoredProc::run()
{
    const QString call = CallText();
    TMySQLDatabase *db = connOf(m_db, call);
    auto exec = [&](const QString &sql) {
        TraceSql(sql);
        return db->Exec(sql);
    };
    QStringList outs;
    for (const TParam &p : m_params) {
        if (p.Direction == TParamDirection::In)
            continue;
        // Session variables outlive a call, so an Out variable is set to NULL first and can't show
        // the value of an earlier run.
        exec(QStringLiteral("SET ") + outVar(p) + u'=' +
                    (p.Direction == TParamDirection::InOut ? SqlLiteral(p.Value) : QStringLiteral("NULL")));
        outs << outVar(p);
    }
    m_sets.clear();
    {
        QSqlQuery q = exec(call);
        // The first result is already current after exec, hence the test at the end. Results
        // without rows, such as the closing status of a CALL, are passed over.
        do {
            if (q.isSelect()) {
                TResultSet rs;
                ReadResultSet(q, rs.fields, rs.rows);
                m_sets.push_back(std::move(rs));
            }
        } while (q.nextResult());
        q.finish();
    }
    // Asked for only after all result sets are read and the call is finished: the connection can't
    // take another statement earlier.
    if (!outs.isEmpty()) {
        QSqlQuery o = exec(QStringLiteral("SELECT ") + outs.join(QStringLiteral(", ")));
        if (o.next()) {
            int i = 0;
            // The columns follow the order of outs, which is the parameter order without the In
            // ones, so i advances only on those.
            for (TParam &p : m_params)
                if (p.Direction != TParamDirection::In)
                    p.Value = o.value(i++);
        }
    }
    m_ran = true;
}

void TStoredProc::DoOpen()
{
    // m_ran means the result sets are already in memory. It is used up here, so ExecProc followed
    // by its Open calls the procedure once, while a later plain Open calls it again.
    if (!m_ran)
        run();
    m_ran = false;
    ClearFields();
    // A procedure that returned no rows opens the dataset without fields.
    if (m_selected < int(m_sets.size())) {
        TResultSet &rs = m_sets[size_t(m_selected)];
        for (const auto &f : rs.fields)
            AddFieldDef(f.first, f.second);
        // Copied and not moved, so that SelectResultSet can come back to this set later.
        Rows() = rs.rows;
    }
}

void TStoredProc::ExecProc()
{
    Close();
    // Set before Open, so a selection left from an earlier call does not carry over.
    m_selected = 0;
    run();
    Open();
}

void TStoredProc::SelectResultSet(int i)
{
    // Checked before Close, so a wrong index leaves the dataset as it was. The index starts at 0,
    // but the message counts from 1.
    if (i < 0 || i >= int(m_sets.size()))
        throw EAppError(QStringLiteral("Nincs ilyen eredményhalmaz: %1").arg(i + 1));
    Close();
    m_selected = i;
    // Makes DoOpen show the stored set without calling the procedure again.
    m_ran = true;
    Open();
}
