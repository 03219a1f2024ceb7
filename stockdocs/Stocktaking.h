#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One line of a count or terminal file: its line number (from 1), the article code and the quantity.
struct TCountLine {
    int Line = 0;
    QString Code;
    double Quantity = 0;
};

// A count file: double quotes dropped, fields split at ";", "|" and TAB; no quantity counts 1, a
// quantity that is no number counts 0. Empty lines are skipped (their numbers still count).
QList<TCountLine> ParseCountFile(const QString &text);
// A terminal result file: fields split at TAB; a missing or invalid quantity is 0.
QList<TCountLine> ParseTerminalFile(const QString &text);
// One line of the terminal article file: five fields, each followed by a TAB. A TAB or line break
// inside a field would break the terminal's line, so it becomes a blank.
QString TerminalArticleLine(const QStringList &fields);

// Loads the lines into the counts as one transaction behind the guard row 'osszegzo': the load area
// is emptied and filled, then carried into cikkszam.ujdb (lines of one code summed). full: every other
// article, except the ones kept per size, first counts 0; otherwise counts are first cleared (count
// file) or kept (terminal). Returns the lines whose code matches no article, "<n>. sor: <code>".
enum class TCountSource { CountFile, Terminal };
enum class TCountStart { Cleared, Zero, Kept };
QStringList LoadCounts(const QList<TCountLine> &lines, TCountSource source, TCountStart start);
// "Alaphelyzet": no article counted.
void ResetCounts();
// "Minden 0": every article counted 0, except the ones kept per size (they are counted per size).
void ZeroCounts();
// "Módosít": every differing count booked as a correction and every count cleared, in one
// transaction; the number of corrections.
int ApplyCounts(const QString &user);
// The terminal article file's lines, with or without prices and quantities.
QStringList TerminalArticleLines(bool withPrice, bool withQuantity);
// Whether the logged-in user may take stock; false after showing the refusal.
bool MayTakeStock();
