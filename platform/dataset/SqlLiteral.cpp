/*
 * Turns typed values, texts and names into SQL text, and finds where quoted parts and comments end
 * in SQL that is already written. SqlLiteral picks the form by the variant's type and falls back
 * on SqlQuoteText, which builds on SqlEscapeText. The two scanners take the index where a token
 * may start and return where it ends, so a caller can step over it whole. The trace hook is the
 * one piece of shared state.
 */
#include "platform/dataset/SqlLiteral.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QThread>
#include <QTime>

namespace {
TSqlTraceHook g_trace = nullptr;
}

void SetSqlTraceHook(TSqlTraceHook hook) { g_trace = hook; }

void TraceSql(const QString &sql)
{
    // The hook keeps the program's last statement for its error report; lists read on a worker
    // thread report theirs when they are asked for.
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, so the hook is called
    // on whatever thread runs.
    if (g_trace && (!app || QThread::currentThread() == app->thread()))
        g_trace(sql);
}

QString SqlEscapeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

QString SqlQuoteText(const QString &text)
{
    QString s = SqlEscapeText(text);
    s.replace(u'\'', QLatin1String("''"));
    return u'\'' + s + u'\'';
}

QString SqlFloatText(double value)
{
    // Negative zero compares equal to 0 as well, so it prints as 0 and not as -0.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString SqlLiteral(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return SqlFloatText(value.toDouble());
    case QMetaType::QDate:
        return u'\'' + value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    case QMetaType::QDateTime:
        return u'\'' + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
    case QMetaType::QTime:
        return u'\'' + value.toTime().toString(QStringLiteral("HH:mm:ss")) + u'\'';
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        // 0x without digits is no byte literal, so an empty array is written as an empty text.
        return b.isEmpty() ? QStringLiteral("''") : QStringLiteral("0x") + QString::fromLatin1(b.toHex());
    }
    default:
        return SqlQuoteText(value.toString());
    }
}

QString SqlIdent(const QString &name)
{
    QString n = name;
    n.replace(u'`', QLatin1String("``"));
    return u'`' + n + u'`';
}

qsizetype SqlQuotedEnd(QStringView sql, qsizetype i)
{
    const qsizetype n = sql.size();
    // Read unchecked: i must be a valid index that stands on the opening quote.
    const QChar quote = sql[i];
    for (qsizetype j = i + 1; j < n; ++j) {
        if (sql[j] == u'\\' && quote != u'`') {
            ++j;
        } else if (sql[j] == quote) {
            // In 'a''b' the quote after a is followed by another, so both are passed and the one
            // after b closes.
            if (j + 1 < n && sql[j + 1] == quote)
                ++j;
            else
                return j;
        }
    }
    return n;
}

qsizetype SqlCommentEnd(QStringView sql, qsizetype i, bool *executable)
{
    if (executable)
        *executable = false;
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    // The line feed is not part of the comment: the result is its own index.
    const auto lineEnd = [&] {
        const qsizetype e = sql.indexOf(u'\n', i);
        return e < 0 ? n : e;
    };
    if (c == u'#')
        return lineEnd();
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        // "a--1" is a minus and a negative number, not a comment.
        const bool blankAfter = i + 2 >= n || sql[i + 2].unicode() <= 0x20 || sql[i + 2].unicode() == 0x7F;
        return blankAfter ? lineEnd() : i;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        if (executable)
            *executable = (i + 2 < n && sql[i + 2] == u'!') ||
                          (i + 3 < n && sql[i + 2] == u'M' && sql[i + 3] == u'!');
        const qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
        return e < 0 ? n : e + 2;
    }
    return i;
}
