#pragma once
#include <QString>
#include <QVariant>

// The system's quoting rules for values in SQL text, shared by the dataset layer and the utility unit.

// Inside of a string literal: backslash doubled, CR as \r, LF as \n; no quotes added.
QString SqlEscapeText(const QString &text);
// A complete string literal: escaped, single quotes doubled, enclosed in single quotes.
QString SqlQuoteText(const QString &text);
// A number in the shortest general form (up to 15 significant digits) with "." as decimal separator.
QString SqlFloatText(double value);
// A typed value as SQL: NULL, plain integers, floats with ".", dates 'yyyy-mm-dd', date-times
// 'yyyy-mm-dd hh:mm:ss', byte arrays 0x..., everything else as a quoted text.
QString SqlLiteral(const QVariant &value);
// An identifier in back-quotes.
QString SqlIdent(const QString &name);

// Reading SQL text the way the server does.
// The index of the quote that closes the quoted part opening at i (' " or `), past doubled quotes
// and, outside back-quotes, backslash escapes; the text's length when it is not closed.
qsizetype SqlQuotedEnd(QStringView sql, qsizetype i);
// The index just after the comment that starts at i; i when none starts there. Comments are "#" and
// "-- " (the dashes followed by a blank or control character, or the end of the text) to the end of
// the line, and "/* */" blocks. executable tells of a "/*!" or "/*M!" block, which the server runs.
qsizetype SqlCommentEnd(QStringView sql, qsizetype i, bool *executable = nullptr);

// Every SQL text that the dataset layer runs is reported here (the error log keeps the last one).
using TSqlTraceHook = void (*)(const QString &sql);
void SetSqlTraceHook(TSqlTraceHook hook);
void TraceSql(const QString &sql);
