/*
 * Shows a report document in a dialog with a toolbar for zooming, paging and printing. The view
 * asks for its pages through a signal, and the handler draws them with the same renderer that
 * printing uses. Paging goes through one clamping method, and the page label is refreshed from
 * there and whenever the view reports a change. Printing starts a separate job from the document
 * and does not use the preview's printer object.
 */
#include "platform/report/ReportPreview.h"
#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

TReportPreview::TReportPreview(const TReportDocument &doc, const QString &printerName, int copies, QWidget *parent,
                               double zoom)
    : QDialog(parent), m_doc(doc), m_printerName(printerName), m_copies(copies)
{
    setObjectName("frm_Preview");
    setWindowTitle(doc.Title.isEmpty() ? QStringLiteral("Nyomtatási kép") : doc.Title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 700);

    // the preview draws through a printer object in memory; it never prints by itself
    m_printer = new QPrinter(QPrinter::ScreenResolution);
    // PDF output keeps the object independent of an installed printer.
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setFullPage(true);
    m_printer->setPageLayout(ReportPageLayout(m_doc));
    m_view = new QPrintPreviewWidget(m_printer, this);
    m_view->setObjectName("PreviewWidget");
    // Runs each time the view rebuilds its preview and must draw the whole document, as the view
    // takes its page count from what is drawn here.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        QPainter p(printer);
        for (int i = 0; i < m_doc.PageCount(); ++i) {
            if (i > 0)
                printer->newPage();
            RenderReportPage(p, m_doc, i, printer->resolution() / 72.0);
        }
    });
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, [this] { updatePageLabel(); });

    auto *bar = new QToolBar(this);
    // Makes a toolbar button with an object name and a handler; the action is returned for further
    // setup, such as the shortcut of the close button.
    auto add = [&](const QString &name, const QString &text, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("aTeljesOldal", QStringLiteral("Teljes oldal"), [this] { m_view->fitInView(); });
    add("aOldalszelesseg", QStringLiteral("Oldalszélesség"), [this] { m_view->fitToWidth(); });
    add("aNagyit", QStringLiteral("Nagyítás"), [this] { ZoomIn(); });
    add("aKicsinyit", QStringLiteral("Kicsinyítés"), [this] { ZoomOut(); });
    bar->addSeparator();
    add("aElso", QStringLiteral("Első oldal"), [this] { SetCurrentPage(1); });
    // On the first page this asks for page 0, which SetCurrentPage turns back into 1.
    add("aElozo", QStringLiteral("Előző oldal"), [this] { SetCurrentPage(CurrentPage() - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName("lblOldal");
    bar->addWidget(m_pageLabel);
    add("aKovetkezo", QStringLiteral("Következő oldal"), [this] { SetCurrentPage(CurrentPage() + 1); });
    add("aUtolso", QStringLiteral("Utolsó oldal"), [this] { SetCurrentPage(PageCount()); });
    bar->addSeparator();
    add("aNyomtat", QStringLiteral("Nyomtatás"), [this] { PrintDocument(); });
    QAction *close = add("aBezar", QStringLiteral("Bezár"), [this] { reject(); });
    close->setShortcut(Qt::Key_Escape);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(bar);
    lay->addWidget(m_view, 1);
    // Comes after the label is created, because the change signal leads to updatePageLabel(),
    // which uses it.
    m_view->updatePreview();
    // Zero or a negative zoom leaves the view in its own default mode.
    if (zoom > 0) {
        m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_view->setZoomFactor(zoom);
    }
    updatePageLabel();
}

TReportPreview::~TReportPreview()
{
    // The view draws through the printer, so it has to go first. Deleting it here also removes it
    // from the dialog's children, so it is not deleted twice.
    delete m_view;
    delete m_printer;
}

void TReportPreview::ShowTopOfFirstPage()
{
    // The view has no call for scrolling, so its inner scroll area is found among its children.
    for (QAbstractScrollArea *area : m_view->findChildren<QAbstractScrollArea *>()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
    }
}

void TReportPreview::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The view centres the page while it lays itself out at its final size, which hides the page
    // header; a report is read from its top.
    QMetaObject::invokeMethod(this, [this] { ShowTopOfFirstPage(); }, Qt::QueuedConnection);
}

int TReportPreview::CurrentPage() const
{
    return m_view->currentPage();
}

void TReportPreview::SetCurrentPage(int page)
{
    // Pages count from 1. With 5 pages, 6 becomes 5; with none, the inner max keeps the upper
    // bound at 1, since clamp needs a valid range.
    m_view->setCurrentPage(std::clamp(page, 1, std::max(1, PageCount())));
    updatePageLabel();
}

double TReportPreview::ZoomFactor() const
{
    return m_view->zoomFactor();
}

void TReportPreview::ZoomIn()
{
    // The same factor as in ZoomOut, so one step in and one step out cancel each other: 1.0 to
    // 1.25 and back.
    m_view->zoomIn(1.25);
}

void TReportPreview::ZoomOut()
{
    m_view->zoomOut(1.25);
}

bool TReportPreview::PrintDocument()
{
    return PrintReportDocumentOrTell(m_doc, m_printerName, m_copies);
}

void TReportPreview::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral(" %1 / %2 ").arg(CurrentPage()).arg(PageCount()));
}
