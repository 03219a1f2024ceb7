#pragma once
#include "platform/report/Report.h"
#include <QDialog>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

// Preview of a laid-out report: zoom, paging and printing on the report's printer.
class TReportPreview : public QDialog {
    Q_OBJECT
public:
    TReportPreview(const TReportDocument &doc, const QString &printerName, int copies, QWidget *parent = nullptr,
                   double zoom = 0);
    ~TReportPreview() override;
    int PageCount() const { return m_doc.PageCount(); }
    const TReportDocument &Document() const { return m_doc; }
    int CurrentPage() const;
    void SetCurrentPage(int page);
    double ZoomFactor() const;
    void ZoomIn();
    void ZoomOut();
    QPrintPreviewWidget *PreviewWidget() const { return m_view; }
    // Prints the shown document; false, with a message to the user, when it could not be printed.
    bool PrintDocument();
    // Scrolls the view to the top of the first page.
    void ShowTopOfFirstPage();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void updatePageLabel();
    TReportDocument m_doc;
    QString m_printerName;
    int m_copies;
    QPrinter *m_printer;
    QPrintPreviewWidget *m_view;
    QLabel *m_pageLabel;
};
