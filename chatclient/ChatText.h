#pragma once
#include <QString>

// The whole number in a typed text (cleaned, trimmed); 0 when it is empty or no whole number.
int CleanStrToInt(const QString &text);
// Lines of text (CR LF, LF or CR end a line) plus one more for every full width of a long line.
int CountWrappedLines(const QString &text, int width);
