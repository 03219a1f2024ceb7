#include "interfaces/ExportDataSet.h"
#include "common/NyomValaszt.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/report/Report.h"
#include "platform/dataset/DataSet.h"
#include <QApplication>
#include <cmath>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

namespace {
QString exportFolder() { return GetMyDocumentsFolder(); }

// A value of a field as the export writes it: the field's own text form (Hungarian numbers, dates
// yyyy.mm.dd), quoted when it holds the separator, a quote or a line break.
void appendValue(QString &out, const TField *f, const QVariant &v, QChar separator, bool quote)
{
    if (v.isNull())
        return;
    // Whole numbers are most of a list's numbers: written at once, as the field's own text form does.
    if (f->IsFloatType() || f->DataType == TFieldType::Currency || f->DataType == TFieldType::BCD) {
        const double d = v.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 1e15) {
            out += QString::number(qint64(d));
            return;
        }
    } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
        out += QString::number(v.toLongLong());
        return;
    }
    const QString t = f->PlainText(v);
    if (quote && (t.contains(separator) || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r'))) {
        out += u'"';
        out += QString(t).replace(u"\""_qs, u"\"\""_qs);
        out += u'"';
    } else {
        out += t;
    }
}

QString rowsAsText(TDataSet &ds, QChar separator, bool header, bool quote, const QString &lineEnd)
{
    const int fields = ds.FieldCount();
    const int rows = ds.RecordCount();
    QString out;
    out.reserve(qsizetype(rows + 1) * fields * 8);
    if (header) {
        for (int i = 0; i < fields; ++i) {
            if (i)
                out += separator;
            out += ds.Fields(i)->FieldName;
        }
        out += lineEnd;
    }
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < fields; ++i) {
            if (i)
                out += separator;
            appendValue(out, ds.Fields(i), ds.CellValue(r, i), separator, quote);
        }
        out += lineEnd;
    }
    return out;
}
} // namespace

QString DataSetToCsv(TDataSet &ds) { return rowsAsText(ds, u';', true, true, QStringLiteral("\r\n")); }

bool WriteDataSetCsv(TDataSet &ds, const QString &fileName)
{
    QSaveFile f(fileName);
    // UTF-8 with its mark: spreadsheet programs then read the accented letters right.
    return f.open(QIODevice::WriteOnly) && f.write("\xEF\xBB\xBF") >= 0 && f.write(DataSetToCsv(ds).toUtf8()) >= 0 &&
           f.commit();
}

void ExportDataSet(TDataSet &ds, const QString &fileName, bool toClipboard)
{
    if (!ds.Active())
        return;
    if (toClipboard) {
        QApplication::clipboard()->setText(rowsAsText(ds, u'\t', false, false, QStringLiteral("\n")));
        return;
    }
    const QString proposed = fileName.isEmpty() ? exportFolder() + QStringLiteral("/File001.csv") : fileName;
    QFileDialog dlg(QApplication::activeWindow(), QStringLiteral("Határolt szöveg export"), QString(),
                    QStringLiteral("CSV (*.csv);;Szöveg (*.txt)"));
    dlg.setObjectName("sdExport");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    QDir().mkpath(QFileInfo(proposed).absolutePath());
    dlg.setDirectory(QFileInfo(proposed).absolutePath());
    dlg.selectFile(QFileInfo(proposed).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString target = dlg.selectedFiles().constFirst();
    if (!WriteDataSetCsv(ds, target))
        ShowErrorBox(QStringLiteral("A fájl nem írható: ") + target);
    else
        ShowInfoBox(target + QStringLiteral(" file kész."));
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
