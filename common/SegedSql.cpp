/*
 * Turns nullable field values and typed text into C++ values, and builds the literals, WHERE lines
 * and LIKE filters of SQL text. The functions share no state, so they may be called in any order.
 * The VarTo conversions to numbers throw on bad text, while the Loose parsers fall back to 0, a
 * bound or a default. Values meant for SQL pass through plainText, which fixes their text form,
 * and then through escaping or quoting. The LIKE builders treat only the search text this way:
 * column names, conditions and sort orders go into the SQL exactly as the caller gives them.
 */
#include "common/Seged.h"
#include "platform/AppError.h"
#include "platform/dataset/SqlLiteral.h"
#include "platform/dataset/StorableText.h"
#include <QDateEdit>
#include <cmath>

// ---- Null-safe field conversions ----

namespace {
bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

double parseNumber(const QVariant &v, bool *ok)
{
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        s.replace(u',', u'.');
        return s.toDouble(ok);
    }
    return v.toDouble(ok);
}
} // namespace

QString VarToStrDef(const QVariant &v, const QString &def) { return isNull(v) ? def : v.toString(); }

int VarToIntDef(const QVariant &v, int def)
{
    if (isNull(v))
        return def;
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok)
        return i;
    // Text such as "12,0" fails toInt but is still a whole number, so it gets a second try as a
    // double and gives 12. "12,5" differs from its truncated value and throws.
    const double d = parseNumber(v, &ok);
    if (!ok || d != std::trunc(d))
        throw EAppError(QStringLiteral("\"%1\" nem érvényes egész szám.").arg(v.toString()));
    return int(d);
}

double VarToFloatDef(const QVariant &v, double def)
{
    if (isNull(v))
        return def;
    bool ok = false;
    const double d = parseNumber(v, &ok);
    if (!ok)
        throw EAppError(QStringLiteral("\"%1\" nem érvényes szám.").arg(v.toString()));
    return d;
}

// A value that is not a number also gives "0", because toLongLong returns 0 when it fails; nothing
// is thrown here, unlike in VarToIntDef.
QString VarIntToStr(const QVariant &v) { return isNull(v) ? QStringLiteral("0") : QString::number(v.toLongLong()); }

QString VarToFixedWidth(const QVariant &v, int width)
{
    const QString s = isNull(v) ? QString() : v.toString();
    // Cutting comes before padding, so the result has exactly width characters: for width 4,
    // "abcdef" gives "abcd" and "ab" gets two spaces at its end.
    return s.left(width).leftJustified(width, u' ');
}

QString VarPadLeft(const QVariant &v, int width)
{
    // Only pads: a text longer than width stays whole and can push later columns to the right.
    return (isNull(v) ? QString() : v.toString()).rightJustified(width, u' ');
}

QString VarReplaceChar(const QVariant &v, QChar a, QChar b)
{
    QString s = isNull(v) ? QString() : v.toString();
    s.replace(a, b);
    return s;
}

// Only the exact capital "I" counts as yes; NULL, "i" and every other text are no. BoolToIN writes
// the matching form.
bool VarIsYes(const QVariant &v) { return !isNull(v) && v.toString() == u"I"; }
QString BoolToIN(bool b) { return b ? QStringLiteral("I") : QStringLiteral("N"); }
QVariant VarIfThen(bool condition, const QVariant &a, const QVariant &b) { return condition ? a : b; }

// ---- Tolerant parsing ----

QString CleanNumberText(const QString &text)
{
    // Keeps digits, a minus in first place and the first separator, which stays as typed; later
    // separators vanish but their digits remain. "-1 234,50" gives "-1234,50", and "1.234,5" gives
    // "1.2345".
    const QString t = text.trimmed();
    QString out;
    bool sep = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9')
            out += c;
        else if (c == u'-' && i == 0)
            out += c;
        else if ((c == u',' || c == u'.') && !sep) {
            out += c;
            sep = true;
        }
    }
    return out;
}

QString NumberCharsOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u',' || c == u'-' || c == u'.')
            out += c;
    return out;
}

// The bound is both the lower limit and the answer for unreadable text, but blank text gives 0
// whatever the bound is. With bound 1, "-3" gives 1 and "12 db" gives 12. A kept separator makes
// toInt fail, so "12,5" gives the bound too.
int StrToIntLoose(const QString &text, int bound)
{
    if (text.trimmed().isEmpty())
        return 0;
    const QString t = CleanNumberText(text).trimmed();
    bool ok = false;
    const int i = t.toInt(&ok);
    if (!ok)
        return bound;
    return std::max(i, bound);
}

qint64 StrToInt64Loose(const QString &text)
{
    bool ok = false;
    const qint64 i = CleanNumberText(text).trimmed().toLongLong(&ok);
    return ok ? i : 0;
}

double StrToFloatLoose(const QString &text, double def)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return def;
    // NumberCharsOnly keeps each minus and separator, so a misplaced one makes the conversion fail
    // and def is returned instead of a changed number. "1 234,5 Ft" gives 1234.5, while "1-2"
    // gives def.
    t = NumberCharsOnly(t);
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : def;
}

QDate StrToDateLoose(const QString &text)
{
    QString t = text;
    // Handles dates typed without separators: "20240315" becomes "2024.03.15", the form the rest
    // of the function splits.
    if (t.size() == 8)
        t = t.mid(0, 4) + u'.' + t.mid(4, 2) + u'.' + t.mid(6, 2);
    t.remove(u' ');
    t.replace(u'-', u'.');
    // Ten characters hold a full date, so a time after it is cut off: "2024-03-15 10:20" has
    // become "2024.03.1510:20" here and leaves "2024.03.15". A closing period after the day goes
    // the same way.
    t = t.trimmed().left(10).leftJustified(10, u' ');
    if (t.trimmed().isEmpty())
        return QDate();
    // Slashes mean month/day/year order, so the parts are rearranged: "03/15/2024" becomes
    // "2024.03.15".
    if (t.contains(u'/')) {
        const QString y = ExtractField(QStringLiteral("/"), t, 3).rightJustified(4, u'0');
        const QString m = ExtractField(QStringLiteral("/"), t, 1).rightJustified(2, u'0');
        const QString d = ExtractField(QStringLiteral("/"), t, 2).rightJustified(2, u'0');
        t = y + u'.' + m + u'.' + d;
    }
    const QString seps = QStringLiteral("./-");
    const int y = StrToIntLoose(ExtractField(seps, t, 1), 0);
    const int m = StrToIntLoose(ExtractField(seps, t, 2), 0);
    const int d = StrToIntLoose(ExtractField(seps, t, 3), 0);
    // A missing or unreadable part has become 0 above, so "2024.03" has day 0 and ends here as a
    // null date, as does a day its month does not have.
    if (y < 1 || !QDate::isValid(y, m, d))
        return QDate();
    return QDate(y, m, d);
}

QString DigitsOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

QString DigitsAndCapitalsOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            out += c;
    return out;
}

double SafeDiv(double dividend, double divisor) { return divisor == 0 ? 0 : dividend / divisor; }

// ---- Display and files ----

QString IntToStrPad(qint64 number, int width, QChar pad) { return QString::number(number).rightJustified(width, pad); }
QString PadLeftText(const QString &text, int width, QChar pad) { return text.rightJustified(width, pad); }
// A negative n must become 0 because QString::left returns the whole text for it; RightStr clamps
// for the same reason with QString::right.
QString LeftStr(const QString &text, int n) { return text.left(std::max(0, n)); }
QString RightStr(const QString &text, int n) { return text.right(std::max(0, n)); }

QString ExtractField(const QString &separators, const QString &text, int n)
{
    if (n < 1)
        return QString();
    int field = 1;
    int start = 0;
    // The loop runs one step past the last character so that the end of the text closes the last
    // field; the end test must come first, or text[i] would read out of range. Neighbouring
    // separators enclose an empty field: in "a;;b" split at ";", field 2 is empty and field 3 is
    // "b". A missing field looks the same as an empty one.
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.contains(text[i])) {
            if (field == n)
                return text.mid(start, i - start).trimmed();
            ++field;
            start = i + 1;
        }
    }
    return QString();
}

QString NumberMask(int decimals)
{
    // Two decimals give "### ### ### ##0.00"; zero or fewer leave out the period as well.
    QString m = QStringLiteral("### ### ### ##0");
    if (decimals > 0)
        m += u'.' + QString(decimals, u'0');
    return m;
}

QString RemoveChars(const QString &chars, const QString &text)
{
    QString out;
    for (QChar c : text)
        if (!chars.contains(c))
            out += c;
    return out;
}

QString DeleteChars(const QString &text, const QString &chars) { return RemoveChars(chars, text); }

QString PeriodText(const QDate &first, const QDate &last)
{
    return first.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") + last.toString(QStringLiteral("yyyy.MM.dd"));
}

int YearOf(const QDate &d) { return d.year(); }
int MonthOf(const QDate &d) { return d.month(); }
int DayOf(const QDate &d) { return d.day(); }
// QDate counts ISO 8601 weeks, so 1 January can give 52 or 53, a week of the previous year.
int WeekOfYear(const QDate &d) { return d.weekNumber(); }

void GetCurrentMonth(QDate &first, QDate &last)
{
    const QDate today = QDate::currentDate();
    first = QDate(today.year(), today.month(), 1);
    // Stepping back one day from the first of the next month finds the last day for each month
    // length, leap years included.
    last = first.addMonths(1).addDays(-1);
}

void SetPickersToCurrentMonth(QDateEdit *first, QDateEdit *last)
{
    QDate a, b;
    GetCurrentMonth(a, b);
    if (first)
        first->setDate(a);
    if (last)
        last->setDate(b);
}

QDateTime NowUtc() { return QDateTime::currentDateTimeUtc(); }

// ---- SQL values ----

namespace {
// Gives numbers and dates a fixed form that does not depend on the user's locale: a period as
// decimal sign, year first, and times cut to whole seconds. NULL becomes an empty text, so the
// callers below cannot tell the two apart.
QString plainText(const QVariant &v)
{
    if (isNull(v))
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStrSep(u'.', v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}
} // namespace

// Returns the escaped text without surrounding quotes, so the caller must supply them; VarToSqlStr
// returns the complete literal.
QString EscapeSqlText(const QVariant &v) { return SqlEscapeText(plainText(v)); }

QString EscapeSqlTextNl(const QVariant &v)
{
    QString s = plainText(v);
    // Dropping LF first and then turning CR into LF leaves one LF for each CR LF pair. In the
    // other order the new LFs would be removed too. Both steps come before escaping, so
    // SqlEscapeText sees the final line ends.
    s.remove(u'\n');
    s = SqlEscapeText(s.replace(u'\r', u'\n'));
    return s;
}

QString VarToSqlStr(const QVariant &v) { return SqlQuoteText(plainText(v)); }

QString UnescapeLineBreaks(const QString &text)
{
    QString s = text;
    // Turns written-out line breaks into real ones, in the form with doubled backslashes and then
    // in the form with single ones. The backslash pairs for r and n must stand together; one of
    // them alone is left as it is.
    s.replace(QLatin1String("\\\\r\\\\n"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    s.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    return s;
}

QString DateToSql(bool usForm, const QDate &d)
{
    // A null date formats as an empty text, so the result is then just two quotes.
    return u'\'' + d.toString(usForm ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("yyyy-MM-dd")) + u'\'';
}

QString DateToSql(const QDate &d) { return DateToSql(false, d); }

QString FloatToStrSep(QChar separator, double value)
{
    QString s = SqlFloatText(value);
    if (separator != u'.')
        s.replace(u'.', separator);
    return s;
}

// ---- SQL lines ----

namespace {
const QString crlf = QStringLiteral("\r\n");
}

QString SetWhere(const QStringList &lines, const QString &condition, bool firstOnly)
{
    QStringList out = lines;
    // The whole matching line is replaced, including a closing semicolon or further conditions on
    // it. The line must begin with WHERE without indentation, while AddToWhere and GetWhereLine
    // also accept leading spaces. Unless firstOnly is set, each such line gets the same condition.
    for (QString &l : out)
        if (l.toUpper().startsWith(QLatin1String("WHERE"))) {
            l = QStringLiteral("WHERE ") + condition;
            if (firstOnly)
                break;
        }
    return out.join(crlf);
}

QString AddToWhere(const QStringList &lines, const QString &extra)
{
    QStringList out = lines;
    for (QString &l : out)
        if (l.trimmed().toUpper().startsWith(QLatin1String("WHERE"))) {
            // The semicolon moves behind the added text: "WHERE A=1;" with " AND B=2" gives "WHERE
            // A=1 AND B=2;". Nothing is put between the two, so extra must bring its own leading
            // space and AND. Without a WHERE line the text comes back unchanged.
            const int semi = l.indexOf(u';');
            if (semi >= 0) {
                l.remove(semi, 1);
                l += extra + u';';
            } else {
                l += extra;
            }
            break;
        }
    return out.join(crlf);
}

QString GetWhereLine(const QStringList &lines)
{
    for (const QString &l : lines)
        if (l.trimmed().toUpper().startsWith(QLatin1String("WHERE")))
            return l;
    return QString();
}

QString SetOrderBy(const QStringList &lines, const QString &order)
{
    QStringList out = lines;
    for (QString &l : out)
        if (l.toUpper().startsWith(QLatin1String("ORDER"))) {
            // The new line closes the statement with a semicolon, so the ORDER line has to be its
            // last one.
            l = QStringLiteral("ORDER BY ") + order + u';';
            break;
        }
    return out.join(crlf);
}

namespace {
QStringList likeColumns(const QString &columns)
{
    QStringList out;
    for (const QString &c : columns.split(u';')) {
        // The list ends at the first blank name, not just at the end of the text: "A;;B" gives
        // only A. At most 15 columns are used.
        if (c.trimmed().isEmpty() || out.size() == 15)
            break;
        out << c.trimmed();
    }
    return out;
}

// Joins one condition per column with OR, inside brackets so that the group can be combined with
// AND. "%" and "_" in the word keep their wildcard meaning, unlike in LikeContainsLiteral. The
// callers make sure cols is not empty, because an empty list would give "()", which is no valid
// SQL.
QString likeGroup(const QStringList &cols, const QString &word)
{
    // A backslash is LIKE's escape character: double it so that it matches itself.
    QString pattern = word;
    pattern.replace(u'\\', QLatin1String("\\\\"));
    QStringList conds;
    for (const QString &c : cols)
        conds << u'(' + c + QStringLiteral(" LIKE ") + SearchTextLiteral(u'%' + pattern + u'%') + u')';
    return u'(' + conds.join(QStringLiteral(" OR ")) + u')';
}
} // namespace

QString BuildLikeFilter(const QString &columns, const QString &text, bool withAnd)
{
    if (text.isEmpty())
        return QString();
    const QStringList cols = likeColumns(columns);
    if (cols.isEmpty())
        return QString();
    // The text is searched as one phrase, inner spaces included; BuildWordLikeFilter is the one
    // that splits it into words.
    const QString g = likeGroup(cols, text);
    return withAnd ? QStringLiteral(" AND ") + g : g;
}

QString BuildWordLikeFilter(const QString &columns, const QString &text, bool withAnd)
{
    QString t = text;
    t.replace(u',', u' ');
    t.replace(u';', u' ');
    if (t.trimmed().isEmpty())
        return QString();
    const QStringList cols = likeColumns(columns);
    if (cols.isEmpty())
        return QString();
    QStringList groups;
    // Only the first six space-separated positions are read, and an empty one between two spaces
    // uses up a position. "a, b" has become "a", an empty field and "b", which takes three of the
    // six.
    for (int i = 1; i <= 6; ++i) {
        const QString w = ExtractField(QStringLiteral(" "), t, i);
        if (!w.isEmpty())
            groups << likeGroup(cols, w);
    }
    // Text that is not blank can still yield no word when its first six positions are empty;
    // returning here avoids an empty pair of brackets.
    if (groups.isEmpty())
        return QString();
    const QString g = u'(' + groups.join(QStringLiteral(" AND ")) + u')';
    return withAnd ? QStringLiteral(" AND ") + g : g;
}

QString EscapeLikeText(const QString &text)
{
    QString p = text;
    // The backslash must be doubled first; done later, it would also double the ones added before
    // "%" and "_". "50%" becomes "50\%".
    p.replace(u'\\', QLatin1String("\\\\"));
    p.replace(u'%', QLatin1String("\\%"));
    p.replace(u'_', QLatin1String("\\_"));
    return p;
}

QString SearchTextLiteral(const QString &text)
{
    return DatabaseHoldsText(text) ? VarToSqlStr(text) : QStringLiteral("NULL");
}

// The outer "%" signs are added after escaping and so remain wildcards. Quoting as an SQL literal
// comes last, over the finished pattern.
QString LikeContainsLiteral(const QString &text) { return SearchTextLiteral(u'%' + EscapeLikeText(text) + u'%'); }

// Words are joined with AND and columns with OR, so each word may be found in a different column.
// Unlike BuildWordLikeFilter, it skips blank column names instead of stopping at them, has no
// limit on columns or words, and splits only at white space, so a comma stays part of its word.
QString BuildLiteralWordFilter(const QString &columns, const QString &text, bool withAnd)
{
    QStringList cols;
    for (const QString &c : columns.split(u';'))
        if (!c.trimmed().isEmpty())
            cols << c.trimmed();
    QStringList groups;
    for (const QString &w : text.simplified().split(u' ', Qt::SkipEmptyParts)) {
        QStringList conds;
        for (const QString &c : cols)
            conds << u'(' + c + QStringLiteral(" LIKE ") + LikeContainsLiteral(w) + u')';
        groups << u'(' + conds.join(QStringLiteral(" OR ")) + u')';
    }
    // Without columns each group is just "()", so the groups built above are thrown away here.
    if (groups.isEmpty() || cols.isEmpty())
        return QString();
    const QString g = u'(' + groups.join(QStringLiteral(" AND ")) + u')';
    return withAnd ? QStringLiteral(" AND ") + g : g;
}
