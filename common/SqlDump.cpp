/*
 * Writes the rows of a table as INSERT statements, reading them from the MySQL client library one
 * at a time so that the whole table is never held in memory. StreamTableInserts appends to a byte
 * buffer and calls back when it is full; DumpTableToFile uses that call to write the buffer to a
 * file and move the progress bar. What remains below the chunk size stays in the buffer for the
 * caller to write. The connection is busy until the last row is read, so nothing else may query it
 * meanwhile. TDumpTimeZone should span the dump, to match the time zone set by DumpSessionLines.
 */
#include "common/SqlDump.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/SqlLiteral.h"
#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>
#include <cstring>
#include <mysql.h>

namespace {
// Takes the client library's own connection out of the Qt driver. A missing connection, a driver
// with another kind of handle and a null handle all end in the same exception, so the caller gets
// a usable pointer or none.
MYSQL *handleOf(TMySQLDatabase *db, const QString &sql)
{
    if (!db || !db->Connected())
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), sql);
    const QSqlDatabase &qdb = db->Db();
    const QVariant h = qdb.driver() ? qdb.driver()->handle() : QVariant();
    // The driver registers the pointer type under its struct name.
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), sql);
    // The variant holds the pointer as its value, so its data is the address of a pointer and is
    // read through once.
    MYSQL *m = *static_cast<MYSQL *const *>(h.constData());
    if (!m)
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), sql);
    return m;
}

// Must come directly after the failed call, because the library reports the error of the latest
// call on the connection.
[[noreturn]] void raise(MYSQL *m, const QString &sql)
{
    throw EDatabaseError(QString::fromUtf8(mysql_error(m)), sql, int(mysql_errno(m)));
}

// Rows are read one by one as the server sends them; freeing reads away whatever an error left unread,
// so the connection can run the next statement.
struct TResult {
    MYSQL_RES *res = nullptr;
    ~TResult()
    {
        if (res)
            mysql_free_result(res);
    }
};

// How a value is written: Number as received, Bits as a decimal number, Quoted in quotes without
// escaping, Text in quotes with escapes, Binary as a hexadecimal literal.
enum class TKind : unsigned char { Number, Bits, Quoted, Text, Binary };

TKind kindOf(const MYSQL_FIELD &f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG: case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE: case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: case MYSQL_TYPE_YEAR:
        return TKind::Number;
    case MYSQL_TYPE_BIT:
        return TKind::Bits;
    case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE: case MYSQL_TYPE_TIME: case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return TKind::Quoted;
    default:
        // Text and binary columns share their type codes, so the character set decides; 63 is the
        // library's number for binary data.
        return f.charsetnr == 63 ? TKind::Binary : TKind::Text;
    }
}

// What a text byte becomes inside the quotes; 0 for itself. Same rules as the program's other SQL
// text (backslash doubled, CR and LF as \r \n, quote doubled), plus NUL and Ctrl-Z, which a text
// file should not carry raw.
struct TEscapes {
    const char *with[256] = {};
    TEscapes()
    {
        with[size_t('\\')] = "\\\\";
        with[size_t('\r')] = "\\r";
        with[size_t('\n')] = "\\n";
        with[size_t('\'')] = "''";
        with[0] = "\\0";
        with[0x1a] = "\\Z";
    }
};
const TEscapes escapes;

// Copies whole runs between the special bytes instead of single bytes: a'b is added as a, then the
// doubled quote, then b. Working on bytes is enough for UTF-8, where no part of a multi-byte
// character has the value of an escaped one.
void appendText(QByteArray &out, const char *p, unsigned long len)
{
    out += '\'';
    const char *run = p;
    const char *end = p + len;
    for (; p < end; ++p) {
        // The cast matters where char is signed: a byte above 127 would otherwise index before the
        // table.
        const char *e = escapes.with[static_cast<unsigned char>(*p)];
        if (!e)
            continue;
        out.append(run, p - run);
        out += e;
        run = p + 1;
    }
    out.append(run, end - run);
    out += '\'';
}

void appendBinary(QByteArray &out, const char *p, unsigned long len)
{
    // A "0x" without digits is not a value, so empty data is written as an empty string. The bytes
    // DE 01 become 0xde01.
    if (len == 0) {
        out += "''";
        return;
    }
    static const char hex[] = "0123456789abcdef";
    const qsizetype at = out.size();
    out.resize(at + 2 + qsizetype(len) * 2);
    char *o = out.data() + at;
    *o++ = '0';
    *o++ = 'x';
    for (unsigned long i = 0; i < len; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        *o++ = hex[b >> 4];
        *o++ = hex[b & 15];
    }
}

// A BIT value comes as its bytes, most significant first; it is written as the number.
void appendBits(QByteArray &out, const char *p, unsigned long len)
{
    // A BIT column has at most 64 bits, so the value fits. The bytes 01 02 give 1 * 256 + 2 = 258.
    quint64 v = 0;
    for (unsigned long i = 0; i < len; ++i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    out += QByteArray::number(v);
}
} // namespace

qint64 StreamTableInserts(TMySQLDatabase *db, const QString &table, const TInsertStyle &style, QByteArray &out,
                          const std::function<void(qint64)> &chunkFull, qsizetype chunkBytes)
{
    const QString sql = QStringLiteral("SELECT * FROM ") + SqlIdent(table);
    LastSql = sql;
    MYSQL *m = handleOf(db, sql);
    const QByteArray query = sql.toUtf8();
    if (mysql_real_query(m, query.constData(), static_cast<unsigned long>(query.size())) != 0)
        raise(m, sql);
    TResult r;
    r.res = mysql_use_result(m);
    if (!r.res)
        raise(m, sql);
    const unsigned n = mysql_num_fields(r.res);
    const MYSQL_FIELD *fields = mysql_fetch_fields(r.res);
    std::vector<TKind> kinds(n);
    QStringList names;
    for (unsigned i = 0; i < n; ++i) {
        kinds[i] = kindOf(fields[i]);
        const QString name = QString::fromUtf8(fields[i].name);
        names << (style.quoteNames ? SqlIdent(name) : name.toLower());
    }
    const QByteArray header = ((style.ignore ? QStringLiteral("INSERT IGNORE INTO ") : QStringLiteral("INSERT INTO ")) +
                               (style.quoteNames ? SqlIdent(table) : table) + QStringLiteral(" (") + names.join(u',') +
                               (style.quoteNames ? QStringLiteral(") VALUES ") : QStringLiteral(") VALUES")))
                                  .toUtf8();
    qint64 rows = 0;
    int inStatement = 0;
    qsizetype statementStart = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r.res)) {
        // Values may contain NUL bytes, so their ends are known only from these lengths, which
        // hold for the current row alone.
        const unsigned long *len = mysql_fetch_lengths(r.res);
        // The header opens a statement only when a row is there to follow. With two rows per
        // statement, three rows give one statement of two, the gap, and one statement of one; an
        // empty table adds nothing.
        if (inStatement == 0) {
            if (rows > 0)
                out += style.statementGap;
            statementStart = out.size();
            out += header;
        } else {
            out += ',';
        }
        out += style.rowBreak;
        out += '(';
        for (unsigned i = 0; i < n; ++i) {
            if (i)
                out += ',';
            const char *p = row[i];
            // A null pointer is SQL NULL; an empty string arrives as a valid pointer with length
            // 0.
            if (!p) {
                out += "NULL";
                continue;
            }
            switch (kinds[i]) {
            case TKind::Number: out.append(p, qsizetype(len[i])); break;
            case TKind::Bits: appendBits(out, p, len[i]); break;
            case TKind::Quoted:
                out += '\'';
                out.append(p, qsizetype(len[i]));
                out += '\'';
                break;
            case TKind::Text: appendText(out, p, len[i]); break;
            case TKind::Binary: appendBinary(out, p, len[i]); break;
            }
        }
        out += ')';
        ++rows;
        ++inStatement;
        // A limit of zero or less is off. The size is tested after the row is added, so a
        // statement can pass the limit by part of its last row.
        if ((style.rowsPerStatement > 0 && inStatement >= style.rowsPerStatement) ||
            (style.statementBytes > 0 && out.size() - statementStart >= style.statementBytes)) {
            out += style.statementEnd;
            inStatement = 0;
        }
        if (chunkFull && out.size() >= chunkBytes) {
            // What is written away still counts towards the open statement's size.
            const qsizetype before = out.size();
            chunkFull(rows);
            // The start may become negative on purpose. With a start of 100 and 1000 bytes written
            // away it is -900, and 50 new bytes then count as 950.
            statementStart -= before - out.size();
        }
    }
    // The fetch returns null both at the end and on a broken read; the error number tells them
    // apart, so a partial table is not taken for a whole one.
    if (mysql_errno(m) != 0)
        raise(m, sql);
    if (inStatement > 0)
        out += style.statementEnd;
    return rows;
}

qint64 EstimatedTableRows(TMySQLDatabase *db, const QString &table)
{
    QSqlQuery q = db->Exec(QStringLiteral("SELECT TABLE_ROWS FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                          "DATABASE() AND TABLE_NAME = %1")
                               .arg(SqlQuoteText(table)));
    // No matching row, or a NULL count, gives 0, which DumpTableToFile takes as no estimate and
    // leaves the bar still.
    return q.next() ? q.value(0).toLongLong() : 0;
}

TDumpTimeZone::TDumpTimeZone(TMySQLDatabase *db) : m_db(db)
{
    // The old zone is kept in a variable of the connection, so a second object on the same
    // connection would overwrite it while the first is alive.
    m_db->Exec(QStringLiteral("SET @tarnix_dump_tz = @@session.time_zone, SESSION time_zone = '+00:00'"));
}

TDumpTimeZone::~TDumpTimeZone()
{
    // An exception leaving a destructor would end the program, so a failed restore is swallowed.
    try {
        m_db->Exec(QStringLiteral("SET SESSION time_zone = @tarnix_dump_tz"));
    } catch (...) {
    }
}

QByteArray DumpSessionLines(const QByteArray &lineEnd)
{
    // The SQL mode keeps a stored 0 in an auto-increment column from becoming the next number. It
    // also replaces the whole mode, so backslash escapes, which appendText writes, are in force on
    // loading.
    return "SET NAMES utf8mb4;" + lineEnd + "SET SQL_MODE = 'NO_AUTO_VALUE_ON_ZERO';" + lineEnd +
           "SET TIME_ZONE = '+00:00';" + lineEnd;
}

void WriteDumpChunk(QFile &f, QByteArray &buf)
{
    // A short write counts as a failure too. The buffer is emptied only after everything was
    // taken.
    if (f.write(buf) != buf.size())
        throw EAppError(QStringLiteral("A fájl nem írható: %1 (%2)").arg(f.fileName(), f.errorString()));
    buf.clear();
}

qint64 DumpTableToFile(TMySQLDatabase *db, const QString &table, const TInsertStyle &style, QFile &f, QByteArray &buf,
                     QProgressBar *bar, int slot)
{
    // Asked before the streaming starts, since the connection cannot run another query while rows
    // are unread.
    const qint64 estimate = bar ? EstimatedTableRows(db, table) : 0;
    return StreamTableInserts(db, table, style, buf, [&](qint64 rows) {
        WriteDumpChunk(f, buf);
        // Each table owns one slot of the bar. The estimate may be below the true count, so the
        // share is capped one step short of the next slot. Multiplying before dividing keeps the
        // integer share from being 0.
        if (bar && estimate > 0)
            bar->setValue(slot * DumpSlotSteps + int(std::min<qint64>(DumpSlotSteps - 1, rows * DumpSlotSteps / estimate)));
        // Keeps the window alive during a long table. Handlers that run here must not use this
        // connection, as its rows are still being read.
        QCoreApplication::processEvents();
    });
}
