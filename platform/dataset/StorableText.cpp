/*
 * Decides whether a character set can hold a text before the text goes to the server.
 * CheckStorableText lets plain ASCII through, gets the column's set from ColumnCharset and the
 * first misfit from FirstUnstorableChar, and throws with that character in the message.
 * DatabaseHoldsText asks the same of the database's own set and answers with a bool. What was
 * learned about sets, tables and databases is kept in three global hashes, guarded by g_lock.
 */
#include "platform/dataset/StorableText.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/SqlLiteral.h"
#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace {
// How a set is tested: Everything refuses no character, Bmp refuses those above U+FFFF, Codec asks
// a converter about each one.
enum class TReach { Everything, Bmp, Codec };

struct TCharset {
    TReach reach = TReach::Everything;
    QByteArray codec;
    QHash<char32_t, bool> known; // answers of the converter so far
};

// The converter names of the server's single- and multi-byte sets.
QByteArray codecOf(const QString &charset)
{
    static const QHash<QString, QByteArray> names{
        {"latin1", "windows-1252"}, {"latin2", "ISO-8859-2"}, {"cp1250", "windows-1250"},
        {"cp1251", "windows-1251"}, {"cp1256", "windows-1256"}, {"cp1257", "windows-1257"},
        {"cp850", "IBM850"},        {"cp852", "IBM852"},      {"cp866", "IBM866"},
        {"greek", "ISO-8859-7"},    {"hebrew", "ISO-8859-8"}, {"latin5", "ISO-8859-9"},
        {"latin7", "ISO-8859-13"},  {"koi8r", "KOI8-R"},      {"koi8u", "KOI8-U"},
        {"ascii", "US-ASCII"},      {"macroman", "macintosh"}, {"sjis", "Shift_JIS"},
        {"cp932", "windows-31j"},   {"ujis", "EUC-JP"},       {"eucjpms", "EUC-JP"},
        {"euckr", "EUC-KR"},        {"gbk", "GBK"},           {"gb2312", "GB2312"},
        {"big5", "Big5"},           {"tis620", "TIS-620"},
    };
    // A name that is not listed is tried as the converter's name unchanged.
    return names.value(charset, charset.toLatin1());
}

TCharset makeCharset(const QString &name)
{
    TCharset cs;
    if (name == QLatin1String("utf8mb3") || name == QLatin1String("utf8") || name == QLatin1String("ucs2")) {
        // These sets have no form for a code point above U+FFFF, so an emoji such as U+1F600 does
        // not fit.
        cs.reach = TReach::Bmp;
    } else if (!name.startsWith(QLatin1String("utf")) && name != QLatin1String("binary")) {
        cs.codec = codecOf(name);
        // codecHolds converts there and back, so both directions must exist; otherwise the set
        // stays at Everything and refuses nothing.
        if (QStringEncoder(cs.codec.constData()).isValid() && QStringDecoder(cs.codec.constData()).isValid())
            cs.reach = TReach::Codec;
    }
    return cs;
}

// A character fits when it comes back unchanged from the set's bytes; the converter writes a
// substitute for one that does not.
bool codecHolds(const QByteArray &codec, char32_t cp)
{
    const QString s = QString::fromUcs4(&cp, 1);
    QStringEncoder enc(codec.constData(), QStringConverter::Flag::Stateless);
    const QByteArray bytes = enc.encode(s);
    if (enc.hasError())
        return false;
    QStringDecoder dec(codec.constData(), QStringConverter::Flag::Stateless);
    const QString back = dec.decode(bytes);
    return !dec.hasError() && back == s;
}

// Guards the three hashes below, including the converter answers inside each TCharset.
QMutex g_lock;
QHash<QString, TCharset> g_charsets;
// Per connection, database and table: the lower-case column names with their character sets.
QHash<QString, QHash<QString, QString>> g_tables;
// Per connection and database: the database's character set.
QHash<QString, QString> g_databases;

// The caller must hold g_lock, since this fills g_charsets and the set's known answers. It must
// not take the lock itself: QMutex is not recursive, and FirstUnstorableChar already has it.
bool holds(const QString &charset, char32_t cp)
{
    auto it = g_charsets.find(charset);
    if (it == g_charsets.end())
        it = g_charsets.insert(charset, makeCharset(charset));
    TCharset &cs = *it;
    switch (cs.reach) {
    case TReach::Everything: return true;
    case TReach::Bmp: return cp <= 0xFFFF;
    case TReach::Codec: break;
    }
    const auto known = cs.known.constFind(cp);
    if (known != cs.known.cend())
        return *known;
    const bool ok = codecHolds(cs.codec, cp);
    cs.known.insert(cp, ok);
    return ok;
}

// SHOW FULL COLUMNS also lists temporary tables, which information_schema leaves out.
bool readColumns(TMySQLDatabase *db, const QString &table, QHash<QString, QString> &out)
{
    QSqlQuery q(db->Db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SHOW FULL COLUMNS FROM ") + SqlIdent(table)))
        return false;
    while (q.next()) {
        // Column 2 is the collation, which is NULL for a column without text; that ends up as an
        // empty character set. latin2_hungarian_ci gives latin2, and binary, having no underscore,
        // is kept whole.
        const QString collation = q.value(2).toString();
        // A collation's name starts with its character set's name.
        const qsizetype cut = collation.indexOf(u'_');
        out.insert(q.value(0).toString().toLower(), cut < 0 ? collation : collation.left(cut));
    }
    return true;
}
} // namespace

qsizetype FirstUnstorableChar(const QString &text, const QString &charset)
{
    const QString name = charset.toLower();
    QMutexLocker lock(&g_lock);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // ASCII counts as storable in whatever set, without asking the converter.
        if (c.unicode() < 0x80)
            continue;
        char32_t cp = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text[i + 1]);
            if (!holds(name, cp))
                return i;
            // The low half was judged together with the high one, so the loop must not meet it
            // alone.
            ++i;
            continue;
        }
        // A lone half of a surrogate pair is no character at all.
        if (c.isSurrogate() || !holds(name, cp))
            return i;
    }
    return -1;
}

QString ColumnCharset(TMySQLDatabase *db, const QString &table, const QString &column)
{
    if (!db)
        db = MainConnection();
    if (!db || !db->Connected() || table.isEmpty())
        return QString();
    // The database name is part of the key because the same table name can mean another table in
    // another database.
    const QString key = db->ConnectionName() + u'\n' + db->Db().databaseName() + u'\n' + table;
    const QString col = column.toLower();
    // Held during the query too, so threads that ask for the same new table read it from the
    // server once.
    QMutexLocker lock(&g_lock);
    auto it = g_tables.constFind(key);
    if (it != g_tables.cend() && it->contains(col))
        return it->value(col);
    // A table not seen yet, or one that has gained columns since.
    QHash<QString, QString> cols;
    if (!readColumns(db, table, cols))
        return QString();
    g_tables.insert(key, cols);
    return cols.value(col);
}

bool DatabaseHoldsText(const QString &text, TMySQLDatabase *db)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return true;
    if (!db)
        db = MainConnection();
    if (!db || !db->Connected())
        return true;
    const QString key = db->ConnectionName() + u'\n' + db->Db().databaseName();
    QString charset;
    {
        // The lock lasts only for this block: FirstUnstorableChar takes it again at the end, and a
        // second lock on the same thread would hang. Two threads may both run the query, but they
        // store the same answer.
        QMutexLocker lock(&g_lock);
        charset = g_databases.value(key);
    }
    if (charset.isEmpty()) {
        QSqlQuery q(db->Db());
        q.setForwardOnly(true);
        // A failed query refuses nothing and stores nothing, so the next call asks again.
        if (!q.exec(QStringLiteral("SELECT @@character_set_database")) || !q.next())
            return true;
        charset = q.value(0).toString().toLower();
        QMutexLocker lock(&g_lock);
        g_databases.insert(key, charset);
    }
    return FirstUnstorableChar(text, charset) < 0;
}

void CheckStorableText(TMySQLDatabase *db, const QString &table, const QString &column, const QVariant &value,
                       const QString &label)
{
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return;
    const QString text = value.toString();
    bool plain = true;
    for (QChar c : text)
        plain = plain && c.unicode() < 0x80;
    if (plain)
        return;
    const QString charset = ColumnCharset(db, table, column);
    if (charset.isEmpty())
        return;
    const qsizetype at = FirstUnstorableChar(text, charset);
    if (at < 0)
        return;
    const QChar c = text[at];
    const bool pair = c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    const char32_t cp = pair ? QChar::surrogateToUcs4(c, text[at + 1]) : char32_t(c.unicode());
    // A single arg call fills all places in one pass, so a %2 inside the label is not replaced.
    // The code is padded to four digits: ő is 151 in hexadecimal and shows as U+0151; a surrogate
    // pair is shown as its two units together.
    throw EAppError(QStringLiteral("A(z) \"%1\" mező olyan karaktert tartalmaz, amelyet az adatbázis nem tud "
                                   "tárolni: \"%2\" (U+%3).")
                        .arg(label.isEmpty() ? column : label, text.mid(at, pair ? 2 : 1),
                             QString::number(uint(cp), 16).toUpper().rightJustified(4, u'0')));
}
