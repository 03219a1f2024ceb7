/*
 * Holds text helpers without state: one reads a typed number, the other estimates the lines a
 * message needs.
 */
#include "chatclient/ChatText.h"
#include "common/SegedSql.h"
#include <QRegularExpression>

int CleanStrToInt(const QString &text)
{
    bool ok = false;
    const int n = CleanNumberText(text).trimmed().toInt(&ok);
    return ok ? n : 0;
}

int CountWrappedLines(const QString &text, int width)
{
    if (text.isEmpty())
        return 0;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // A break at the very end starts no line of its own.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // At width 40, a line of 100 characters adds 100 / 40 = 2, while one of exactly 40 adds 1.
    int n = int(lines.size());
    for (const QString &l : lines)
        if (width > 0 && l.size() > width)
            n += int(l.size()) / width;
    return n;
}
