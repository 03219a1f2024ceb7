// The print dispatcher of stock documents and the print protocol of the A4 layouts.
#include "common/KozosDB.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/MovementLayouts.h"
#include "stockdocs/rptBevszall.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

// While this is unset, paper goes to PrintReportDocumentOrTell. Once set, it takes over the prints
// that pass through PrintMovementOnPaper, the warranty certificate and the worksheet included.
TMovementPaperOutput MovementPaperOutput;

// The result matters to the callers that count copies: on false, RunMovementPrint and
// PrintWorkSheet take the last count back and stop, so false has to mean that this copy did not
// come out.
bool PrintMovementOnPaper(const TReportDocument &doc, const QString &printer)
{
    if (MovementPaperOutput)
        return MovementPaperOutput(doc, printer);
    return PrintReportDocumentOrTell(doc, printer, 1);
}

// Writes beside the target and renames, so that whoever waits for the file never reads half of it.
bool WriteMovementPdf(const TReportDocument &doc, const QString &path)
{
    // The temporary file lies in the target's own folder, so the rename never has to move data
    // between drives.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    if (!WriteReportPdf(doc, part)) {
        QFile::remove(part);
        return false;
    }
    // QFile::rename does not overwrite, so an earlier PDF of the same name has to go first. It is
    // touched only after the new one has been written in full.
    QFile::remove(path);
    if (!QFile::rename(part, path))
        return false;
    NoteDocumentPdfWritten(path);
    return true;
}

namespace {

bool folderWritable(const QString &folder)
{
    const QFileInfo fi(folder);
    return !folder.trimmed().isEmpty() && fi.isDir() && fi.isWritable();
}

QString pdfFolderMessage(const QString &folder)
{
    return QStringLiteral("A PDF mappa nem létezik, vagy nem írható: %1").arg(folder);
}
} // namespace

// PrepareDocument runs once, while OpenRun and CloseRun enclose each reading of the data. The
// report keeps the prepared document, which is why it can be written or printed after CloseRun.
void RunMovementPrint(TMovementReport &report, bool print, bool toPdf)
{
    const TWorkstationSettings &ws = Beall.WorkstationSettings;
    report.PrepareDocument();
    if (!print) {
        report.OpenRun();
        report.Preview();
        report.CloseRun();
        return;
    }
    if (toPdf) {
        // The name acts as a switch here and is not passed on. When it is blank the PDF is dropped
        // without a message, the same rule as in ChooseMovementLayout.
        if (ws.PdfPrinterName.trimmed().isEmpty())
            return;
        if (!folderWritable(ws.PdfFolder)) {
            ShowErrorBox(pdfFolderMessage(ws.PdfFolder));
            return;
        }
        // A title such as S/12 becomes S-12.pdf, so the slash cannot be taken for a subfolder.
        const QString path = QDir(ws.PdfFolder).filePath(FileSafeName(report.ReportTitle) + QStringLiteral(".pdf"));
        report.OpenRun();
        report.Prepare();
        report.CloseRun();
        if (!WriteMovementPdf(report.Document(), path))
            ShowErrorBox(pdfFolderMessage(ws.PdfFolder));
        return;
    }
    // Settled before the loop, so the user is asked at most once and the copies of one document
    // share a printer.
    const QString printer =
        Beall.ProgramSettings.nyomtatokerdezszall ? ChoosePrinter() : ws.DeliveryNotePrinter;
    // Kind "S" with szallpld 3 gives three runs; with 0 the loop is skipped, and nothing is
    // printed or counted.
    const int runs = MovementPrintRuns(report.Kind, Beall.ProgramSettings.szallpld, false);
    for (int i = 0; i < runs; ++i) {
        // counted before the data are read, so that each copy prints its own number
        ExecSql(QStringLiteral("UPDATE mozgas SET pld=COALESCE(pld,0)+1 WHERE mozgas=%1;").arg(report.MovementId));
        report.OpenRun();
        report.Prepare();
        report.CloseRun();
        if (!PrintMovementOnPaper(report.Document(), printer)) {
            // a copy that did not print is not counted, and the rest are not tried
            ExecSql(QStringLiteral("UPDATE mozgas SET pld=GREATEST(COALESCE(pld,0)-1,0) WHERE mozgas=%1;")
                        .arg(report.MovementId));
            return;
        }
    }
}

TMovementLayout ChooseMovementLayoutFor(int MovementId, bool print, bool toPdf)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TLayoutChoiceInput in;
    in.Kind = SelectStr(QStringLiteral("SELECT prntip FROM mozgas WHERE mozgas = %1;").arg(MovementId));
    // An unknown document and one with an empty prntip end here alike, before the further queries.
    if (in.Kind.isEmpty())
        return TMovementLayout::Nothing;
    in.Print = print;
    in.ToPdf = toPdf;
    in.PdfPrinterSet = !Beall.WorkstationSettings.PdfPrinterName.trimmed().isEmpty();
    // The head is queried only when betonkevero is on, because && stops at the first false.
    in.Concrete = s.betonkevero &&
                  SelectStr(QStringLiteral("SELECT ezbeton FROM mozgas WHERE mozgas = %1;").arg(MovementId)) ==
                      QLatin1String("I");
    in.Detailed = s.szalltermreszlet;
    in.PurchaseTicket = IsPurchaseTicket(MovementId);
    in.InvoiceDesign = Beall.WorkstationSettings.InvoiceDesign;
    in.ShipTo = s.vansokcim;
    return ChooseMovementLayout(in);
}

void PrintMovementDocument(int MovementId, bool print, bool toPdf)
{
    // Without print the PDF wish is dropped, so the layouts below see a plain preview.
    toPdf = print && toPdf;
    switch (ChooseMovementLayoutFor(MovementId, print, toPdf)) {
    case TMovementLayout::Nothing: return;
    case TMovementLayout::Quotation: PrintQuotation(MovementId, print, toPdf); return;
    case TMovementLayout::Concrete: PrintConcreteDeliveryNote(MovementId, print, toPdf); return;
    case TMovementLayout::Detailed: PrintMovementDetailed(MovementId, print, toPdf); return;
    case TMovementLayout::PurchaseTicket: PrintPurchaseTicket(MovementId, print, toPdf); return;
    // This layout takes no PDF flag, since ChooseMovementLayout does not pick it for a PDF.
    case TMovementLayout::Receipt80: PrintMovementDocument80(MovementId, print); return;
    case TMovementLayout::ShipTo: PrintMovementShipTo(MovementId, print, toPdf); return;
    case TMovementLayout::Base: {
        TqrBevSzall report(MovementId);
        RunMovementPrint(report, print, toPdf);
        return;
    }
    }
}
