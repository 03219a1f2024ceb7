#pragma once
#include <QDateTime>
#include <QString>

// Number and date formatting with the pattern language of the old program's format strings, under the
// Hungarian locale (decimal ",", group separator blank, date separator ".").
//
// FormatFloat: "0" digit, "#" optional digit, the first "." marks the decimals, a "," anywhere in the
// section turns on grouping by three, text in '...' or "..." is literal, "E+"/"E-" is the exponent,
// up to three ";"-separated sections for positive, negative and zero values. Other characters are
// literal; a literal inside the integer digits (the blanks of "### ### ##0.00") is written only once a
// digit has been written before it, so small numbers carry no leading blanks. An empty format gives the
// shortest general form.
QString FormatFloat(const QString &format, double value);
// The same with explicit separators (for files and SQL-side texts).
QString FormatFloat(const QString &format, double value, QChar decimalSep, QChar thousandSep);

// d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after an hour token), yy yyyy, h hh, n nn,
// s ss, z zzz, am/pm a/p ampm, c t tt, "/" as the date separator ".", ":" as the time separator,
// quoted text literal. Letters are case-insensitive, as in the old program.
QString FormatDateTimeDelphi(const QString &format, const QDateTime &dt);

// An edit mask as the settings hold it ("99999999-9-99;0;_") laid over a stored value, as masked
// fields show it; an empty value stays empty.
QString ApplyEditMask(const QString &editMask, const QString &value);
