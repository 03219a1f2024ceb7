/*
 * Turns a dataset into delimited text as a string, as a file or through the Tfrm_Hatarolt dialog.
 * The string and the file share defaultLines, so they hold the same rows and fields.
 * OutputListReport uses the dialog as its CSV branch, beside preview and print.
 */
#include "interfaces/ExportDataSet.h"
#include "common/NyomValaszt.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "interfaces/Hatarolt.h"
#include "platform/AppError.h"
#include "platform/report/Report.h"
#include "platform/dataset/DataSet.h"
#include <QApplication>

namespace {
TDelimitedOptions defaultOptions(TDataSet &ds)
{
    TDelimitedOptions o;
    // Selects all fields of the dataset; the other options keep their initial values.
    o.Ticked = ds.FieldNames();
    return o;
}

QStringList defaultLines(TDataSet &ds) { return DelimitedLines(ds, defaultOptions(ds)); }
} // namespace

QString DataSetToCsv(TDataSet &ds)
{
    QString out;
    // The last line gets its CR LF too.
    for (const QString &l : defaultLines(ds))
        out += l + QStringLiteral("\r\n");
    return out;
}

bool WriteDataSetCsv(TDataSet &ds, const QString &fileName)
{
    try {
        WriteFileWhole(fileName, DelimitedBytes(defaultLines(ds)));
        return true;
    } catch (const EAppError &) {
        // Only EAppError turns into false; other exceptions reach the caller.
        return false;
    }
}

void ExportDataSet(TDataSet &ds, const QString &fileName, bool toClipboard)
{
    Tfrm_Hatarolt dlg(ds, QApplication::activeWindow());
    if (toClipboard) {
        // The dialog object is built but not shown; it does the copying with its initial settings.
        dlg.CopyToClipboard();
        return;
    }
    dlg.SetFileName(ProposedExportFile(fileName));
    dlg.exec();
}

void OutputListReport(TReport &report, TDataSet &csvRows)
{
    QString printer = Beall.WorkstationSettings.OtherPrinter;
    const int mode = ChoosePrintMode(printer, false);
    if (mode == pmCancel)
        return;
    report.PrinterName = PrinterForReport(printer);
    switch (mode) {
    case pmPreview: report.Preview(); break;
    case pmPrint: report.Print(); break;
    case pmCsv: ExportDataSet(csvRows, QString(), false); break;
    default: break;
    }
}
