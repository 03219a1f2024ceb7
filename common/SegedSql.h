#pragma once
// Part of the utility unit; include common/Seged.h.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDateEdit;

// ---- Null-safe field conversions ----
QString VarToStrDef(const QVariant &v, const QString &def);
// Raise EAppError for a value that is not NULL and not a number.
int VarToIntDef(const QVariant &v, int def);
double VarToFloatDef(const QVariant &v, double def);
QString VarIntToStr(const QVariant &v);
QString VarToFixedWidth(const QVariant &v, int width);
QString VarPadLeft(const QVariant &v, int width);
QString VarReplaceChar(const QVariant &v, QChar a, QChar b);
bool VarIsYes(const QVariant &v);
QString BoolToIN(bool b);
QVariant VarIfThen(bool condition, const QVariant &a, const QVariant &b);

// ---- Tolerant parsing of typed text ----
QString CleanNumberText(const QString &text);
QString NumberCharsOnly(const QString &text);
int StrToIntLoose(const QString &text, int bound);
qint64 StrToInt64Loose(const QString &text);
double StrToFloatLoose(const QString &text, double def);
// An invalid (null) date when the text is no valid date.
QDate StrToDateLoose(const QString &text);
QString DigitsOnly(const QString &text);
QString DigitsAndCapitalsOnly(const QString &text);
double SafeDiv(double dividend, double divisor);

// ---- Texts and numbers for display and files ----
QString IntToStrPad(qint64 number, int width, QChar pad = u'0');
QString PadLeftText(const QString &text, int width, QChar pad);
QString LeftStr(const QString &text, int n);
QString RightStr(const QString &text, int n);
// Field n (from 1) of text split at every character of separators, trimmed.
QString ExtractField(const QString &separators, const QString &text, int n);
QString NumberMask(int decimals);
QString RemoveChars(const QString &chars, const QString &text);
QString DeleteChars(const QString &text, const QString &chars);
QString PeriodText(const QDate &first, const QDate &last);
int YearOf(const QDate &d);
int MonthOf(const QDate &d);
int DayOf(const QDate &d);
int WeekOfYear(const QDate &d);
void GetCurrentMonth(QDate &first, QDate &last);
void SetPickersToCurrentMonth(QDateEdit *first, QDateEdit *last);
QDateTime NowUtc();

// ---- Values for SQL text ----
QString EscapeSqlText(const QVariant &v);
QString EscapeSqlTextNl(const QVariant &v);
// A complete string literal; NULL gives ''.
QString VarToSqlStr(const QVariant &v);
QString UnescapeLineBreaks(const QString &text);
// 'yyyy-mm-dd', or 'mm/dd/yyyy' with usForm.
QString DateToSql(bool usForm, const QDate &d);
QString DateToSql(const QDate &d);
QString FloatToStrSep(QChar separator, double value);

// ---- Editing a dataset's SQL lines (each returns the whole new text, lines joined with CR LF) ----
QString SetWhere(const QStringList &lines, const QString &condition, bool firstOnly = false);
QString AddToWhere(const QStringList &lines, const QString &extra);
QString GetWhereLine(const QStringList &lines);
QString SetOrderBy(const QStringList &lines, const QString &order);
QString BuildLikeFilter(const QString &columns, const QString &text, bool withAnd);
QString BuildWordLikeFilter(const QString &columns, const QString &text, bool withAnd);
// The text with LIKE's escape character and wildcards escaped, so a pattern matches it literally.
QString EscapeLikeText(const QString &text);
// A LIKE pattern that finds the text anywhere, "%", "_" and "\" taken literally, as an SQL literal.
// NULL (which matches nothing) for a text the database cannot hold, as SearchTextLiteral.
QString LikeContainsLiteral(const QString &text);
// A text typed into a search box as an SQL literal for a comparison; NULL, which matches nothing,
// when the database's character set cannot hold one of its characters (such a text is in no row, and
// the server would refuse to compare it).
QString SearchTextLiteral(const QString &text);
// LIKE condition over the ";"-separated columns: every word of the text must occur in one of the
// columns, "%" and "_" matched as themselves. Empty for a blank text.
QString BuildLiteralWordFilter(const QString &columns, const QString &text, bool withAnd);
