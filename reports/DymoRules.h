#pragma once
#include <QByteArray>
#include <QHash>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// What the barcode label window and the sheet label designer decide without a window or a database:
// the lines of the label outputs, the raw template filling and the sheet geometry.

// The switches of the group "Használt mezők": INI key, caption, default.
struct TLabelSwitch {
    const char *Key;
    const char *Caption;
    bool Default;
};
const std::vector<TLabelSwitch> &LabelSwitches();
// Switch state by INI key ("cikkszam", "Keszlet" ...); a missing key is off.
using TLabelSwitches = QHash<QString, bool>;
TLabelSwitches DefaultLabelSwitches();

// One row of the label query, by column name (lower case); numbers as double, vkod as int.
using TLabelRow = QVariantHash;
// The row's label count; 0 for NULL.
int LabelCount(const TLabelRow &row);
// A number in general form with a decimal comma ("12", "12,5").
QString GeneralNumberText(const QVariant &v);

// The words of one command line of the label tool: the tool, printer, tray, copies, the switched-on
// fields, the line remark when there is one, and the label file last. Double quotes are taken out of
// every value. formatAmount formats kisker_ar, brutto and mert2ar as displayed.
QStringList DymoCommandWords(const QString &tool, const QString &printer, const QString &labelFile,
                             const TLabelRow &row, const TLabelSwitches &sw, const QString &owner,
                             const QString &amountFormat);
// The words as one script line in the label tool's code page (Hungarian letters CP852, control
// characters blank), every word quoted so that the shell runs and expands nothing of them.
QByteArray DymoScriptLine(const QStringList &words);

// Ticket: eight lines a label, vkod times.
QStringList TicketLines(const TLabelRow &row, const QString &owner);
// CSV: the header of the switched-on fields and one line of the row (added vkod times by the caller).
QString LabelCsvHeader(const TLabelSwitches &sw);
QString LabelCsvLine(const TLabelRow &row, const TLabelSwitches &sw, const QString &owner,
                     const QString &amountFormat);

// Output chosen by the label file's extension (exact, case included).
enum class TLabelOutput { None, CommandFile, RawGpl, RawEpl, RawXpml };
TLabelOutput LabelOutputOf(const QString &labelFile);
// The template lines with the placeholders of the row filled in, in the fixed order.
QStringList FillLabelTemplate(const QStringList &lines, const TLabelRow &row, const QString &owner);
// The raw jobs of one row: ".gpl" vkod jobs without accents, ".epl" one job ending "P<vkod>",
// ".xpml" one job without accents; lines end with CR LF.
QList<QByteArray> RawLabelJobs(TLabelOutput kind, const QStringList &templateLines, const TLabelRow &row,
                               const QString &owner);

// ---- A4 sheet ----
inline constexpr double LabelPixelsPerMm = 3.78164;
struct TSheetGeometry {
    double LabelWidth = 0; // mm
    int Labels = 0;        // rounded rows times columns
    QSize Preview;         // pixels
    QString Summary;       // "47,50 x 22: 52 pcs"
};
TSheetGeometry SheetGeometry(double sideMargin, double topMargin, int columns, double height,
                             const QString &heightText);
// A stored element position held inside the preview (left 0..width-15, top 0..height-15).
QPoint HoldInPreview(QPoint pos, QSize preview);
// The symbology printed for a choice of "Vonalkód típusa": Code39 choices print as Code128A.
int PrintedBarcodeChoice(int choice);
// The choices' captions, index = VK_BarTyp.
const QStringList &BarcodeChoiceCaptions();
// zint's symbology of a choice and its option 2 (the check digit where the code makes it optional).
void ZintSymbologyOf(int choice, bool checkDigit, int &symbology, int &option2);
