/*
 * Draws a prepared report document to a PDF file, a printer or a preview window. One page renderer
 * serves these outputs, given a scale from report units (72 to the inch) to device pixels, and one
 * function supplies the paper layout. The report methods run Prepare() before they pass the
 * document on, and printing problems come back as text that is shown in a message box.
 */
#include "platform/MsgBox.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportPreview.h"
#include <QFileInfo>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

QString ResolvePrinterName(const QString &wanted, const QStringList &installed, const QString &defaultName)
{
    // The comparison ignores case and outer blanks, but the name returned is spelled as installed.
    // An unknown name is no error: it falls through to the default printer, then to the first
    // installed one, and is empty only when there is neither.
    if (!wanted.trimmed().isEmpty())
        for (const QString &p : installed)
            if (p.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0)
                return p;
    if (!defaultName.isEmpty())
        return defaultName;
    return installed.isEmpty() ? QString() : installed.first();
}

QStringList InstalledPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

QPageLayout ReportPageLayout(const TReportDocument &doc)
{
    QPageSize size;
    if (doc.Paper == TPaperKind::A4)
        size = QPageSize(QPageSize::A4);
    else if (doc.Paper == TPaperKind::A5)
        size = QPageSize(QPageSize::A5);
    else {
        QSizeF mm = doc.PaperMm;
        // QPageLayout swaps the sides of a landscape page itself, so the size is turned beforehand
        // to cancel that out. A landscape PaperMm of 200 x 100 becomes 100 x 200 here and comes
        // out as 200 x 100 again.
        if (doc.Landscape)
            mm.transpose();
        size = QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
    return QPageLayout(size, doc.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void RenderReportPage(QPainter &painter, const TReportDocument &doc, int pageIndex, double scale)
{
    if (pageIndex < 0 || pageIndex >= doc.PageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on coordinates are report units; at 720 dots per inch the scale is 10, so x 50
    // lands on dot 500.
    painter.scale(scale, scale);
    for (const TRenderItem &it : doc.Pages[pageIndex].Items) {
        switch (it.ItemKind) {
        case TRenderItem::TextItem: {
            painter.save();
            painter.setPen(Qt::black);
            // The font is a hundred times too large, so the painter shrinks by the same factor and
            // the rectangle grows by it. A 10 point font is 1000 pixels high and ends up as 10
            // units. The inner save and restore keep this scale away from the next item.
            painter.scale(1 / ReportFontScale, 1 / ReportFontScale);
            painter.setFont(ReportFont(it.FontFamily, it.FontSize, it.Bold, it.Italic, it.Underline));
            const QRectF r(it.Rect.topLeft() * ReportFontScale, it.Rect.size() * ReportFontScale);
            painter.drawText(r, it.Flags, it.Text);
            painter.restore();
            break;
        }
        case TRenderItem::LineItem:
            painter.setPen(QPen(Qt::black, it.PenWidth));
            painter.drawLine(it.Rect.topLeft(), it.Rect.bottomRight());
            break;
        case TRenderItem::RectItem:
            painter.setPen(QPen(Qt::black, it.PenWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(it.Rect);
            break;
        case TRenderItem::ImageItem: {
            // The picture keeps its proportions and sits at the top left of its rectangle: 200 x
            // 100 in a 50 x 50 box is drawn 50 x 25.
            QSizeF s = QSizeF(it.Picture.size()).scaled(it.Rect.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(it.Rect.topLeft(), s), it.Picture);
            break;
        }
        case TRenderItem::BarcodeItem: {
            // An outline would widen the bars and narrow the gaps between them, so they are filled
            // without a pen.
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            for (const QRectF &b : it.Bars)
                painter.drawRect(b);
            painter.setBrush(Qt::NoBrush);
            for (const auto &t : it.BarTexts) {
                painter.save();
                painter.setPen(Qt::black);
                painter.scale(1 / ReportFontScale, 1 / ReportFontScale);
                const QFont f = ReportFont(it.FontFamily, std::max(4.0, t.Size), false, false);
                painter.setFont(f);
                // Takes off the unit of slack that ReportTextWidth adds, which would otherwise
                // shift the text when aligned.
                const double w = ReportTextWidth(f, t.Text) - 1;
                double x = t.Baseline.x();
                // The baseline point is the middle of the text for 0, its right end for 2 and its
                // left end otherwise. With x 100 and width 30 the text starts at 85, 70 or 100.
                if (t.HAlign == 0)
                    x -= w / 2;
                else if (t.HAlign == 2)
                    x -= w;
                painter.drawText(QPointF(x, t.Baseline.y()) * ReportFontScale, t.Text);
                painter.restore();
            }
            break;
        }
        }
    }
    painter.restore();
}

bool WriteReportPdf(const TReportDocument &doc, const QString &path)
{
    const QFileInfo fi(path);
    // The folder has to exist already; it is not created here.
    if (!fi.absoluteDir().exists())
        return false;
    QPdfWriter pdf(path);
    pdf.setResolution(720);
    pdf.setCreator(QStringLiteral("Tarnix"));
    pdf.setTitle(doc.Title);
    // The layout must be set before the painter begins, since that opens the first page.
    pdf.setPageLayout(ReportPageLayout(doc));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    for (int i = 0; i < doc.PageCount(); ++i) {
        // begin() has already opened page one, so a new page is started only before the later
        // ones.
        if (i > 0)
            pdf.newPage();
        RenderReportPage(p, doc, i, pdf.resolution() / 72.0);
    }
    return p.end();
}

bool PrintReportDocument(const TReportDocument &doc, const QString &printerName, int copies, QString *error)
{
    // Stores the message if the caller wants one and returns false, so that a failure can be
    // reported and returned in one statement.
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString name = ResolvePrinterName(printerName, InstalledPrinterNames(), DefaultPrinterName());
    if (name.isEmpty())
        return fail(QStringLiteral("Nincs elérhető nyomtató."));
    const QString failed = QStringLiteral("A nyomtatás nem sikerült: ");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    if (!printer.isValid())
        return fail(failed + QStringLiteral("a(z) \"%1\" nyomtató nem használható.").arg(name));
    printer.setDocName(doc.Title);
    // Puts the origin at the corner of the paper instead of the printable area, matching the zero
    // margins of the layout.
    printer.setFullPage(true);
    printer.setPageLayout(ReportPageLayout(doc));
    // a copy count below 1 still prints the document once
    printer.setCopyCount(std::max(1, copies));
    QPainter p;
    if (!p.begin(&printer))
        return fail(failed + QStringLiteral("a(z) \"%1\" nyomtató nem nyitható meg.").arg(name));
    for (int i = 0; i < doc.PageCount(); ++i) {
        if (i > 0 && !printer.newPage()) {
            p.end();
            return fail(failed + QStringLiteral("a(z) \"%1\" nyomtató nem fogadta a(z) %2. oldalt.").arg(name).arg(i + 1));
        }
        RenderReportPage(p, doc, i, printer.resolution() / 72.0);
    }
    // end() runs first, so the printer state is read after the job has been closed.
    if (!p.end() || printer.printerState() == QPrinter::Error)
        return fail(failed + QStringLiteral("a(z) \"%1\" nyomtató hibát jelzett.").arg(name));
    return true;
}

bool PrintReportDocumentOrTell(const TReportDocument &doc, const QString &printerName, int copies)
{
    QString error;
    if (PrintReportDocument(doc, printerName, copies, &error))
        return true;
    PlatformMessageBox({QStringLiteral("Hiba"), error, TMsgIcon::Error, QMessageBox::Ok, QMessageBox::Ok});
    return false;
}

bool TReport::Print()
{
    Prepare();
    return PrintReportDocumentOrTell(m_document, PrinterName, Copies);
}

bool TReport::ExportToPdf(const QString &path)
{
    Prepare();
    return WriteReportPdf(m_document, path);
}

void TReport::Preview(QWidget *parent)
{
    Prepare();
    // The dialog lives on the stack, which works because exec() returns only after it is closed.
    TReportPreview dlg(m_document, PrinterName, Copies, parent, PreviewZoom);
    dlg.exec();
}

QWidget *TReport::PreviewModeless(QWidget *parent)
{
    Prepare();
    auto *dlg = new TReportPreview(m_document, PrinterName, Copies, parent, PreviewZoom);
    // The window deletes itself when closed, so the returned pointer must not be used after that.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    return dlg;
}
