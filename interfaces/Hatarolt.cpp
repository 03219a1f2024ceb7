#include "interfaces/Hatarolt.h"
#include "common/Seged.h"
#include "platform/dataset/DataSet.h"
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QSaveFile>

QStringList DelimitedLines(TDataSet &ds, QChar separator)
{
    QStringList lines;
    QString head;
    for (int i = 0; i < ds.FieldCount(); ++i)
        head += ds.Fields(i)->Label() + separator;
    lines << head;
    for (int r = 0; r < ds.RecordCount(); ++r) {
        QString line;
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const TField *f = ds.Fields(i);
            QString text = EscapeSqlTextNl(f->FormatValue(ds.CellValue(r, i)));
            if (separator != u'\t')
                text.replace(separator, u',');
            line += text + separator;
        }
        line.chop(1);
        lines << line;
    }
    return lines;
}

void ExportDataSet(TDataSet &ds, const QString &fileName, bool toClipboard)
{
    if (toClipboard) {
        QApplication::clipboard()->setText(DelimitedLines(ds, u'\t').join(QStringLiteral("\r\n")) +
                                           QStringLiteral("\r\n"));
        return;
    }
    QFileDialog dlg(QApplication::activeWindow(), QStringLiteral("Határolt szöveg export"));
    dlg.setObjectName("dlgHatarolt");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters({QStringLiteral("CSV állományok (*.csv)"), QStringLiteral("Text állományok (*.txt)"),
                        QStringLiteral("Minden állomány (*)")});
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    dlg.selectFile(fileName.isEmpty() ? GetMyDocumentsFolder() + QStringLiteral("/File001.csv") : fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString target = dlg.selectedFiles().constFirst();
    QSaveFile f(target);
    const QByteArray bytes =
        TextToCodePage(DelimitedLines(ds, u';').join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), "windows-1250");
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        ShowErrorBox(QStringLiteral("A file nem írható: ") + target);
        return;
    }
    ShowInfoBox(target + QStringLiteral(" file kész."));
}
