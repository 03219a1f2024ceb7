#pragma once
#include "platform/dataset/DisplayFormat.h" // ApplyEditMask
#include "platform/report/ReportData.h"
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// Band report engine. Geometry of bands and elements is in report units of 1/72 inch (the units the
// layouts were designed in); page size and margins are in millimetres.

enum class TBandType { Title, PageHeader, ColumnHeader, GroupHeader, Detail, Child, GroupFooter, Summary, PageFooter };
enum class TElementKind { Label, DBText, Expr, SysData, Memo, Picture, Shape, Barcode };
enum class TSysDataKind { PageNumber, PageCount, Date, Time, DateTime, ReportTitle, DetailCount };
enum class TShapeKind { HorzLine, VertLine, Rectangle };
enum class TBarcodeType { Ean13, Ean8, Code128, Code39 };
enum class TPaperKind { A4, A5, PrinterPaper, Roll73 };

constexpr double ReportUnitsPerMm = 72.0 / 25.4;

struct TPageSetup {
    TPaperKind Paper = TPaperKind::A4;
    bool Landscape = false;
    double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10; // mm
    // The detail band is printed in this many columns: label sheets fill them left to right, row
    // by row; page columns (ColumnsDown) fill each column downwards to the page's end and then go on
    // at the top of the next, with the group bands in the flow.
    int Columns = 1;
    double ColumnGap = 0; // report units
    bool ColumnsDown = false;
};

struct TFrame {
    bool Left = false, Top = false, Right = false, Bottom = false;
    double Width = 1;
};

// Display formatting of values. A new report uses the program's number, date and edit-mask
// formatting; callers may replace any of them.
struct TReportFormatters {
    std::function<QString(const QString &format, double value)> FormatFloat;
    std::function<QString(const QString &format, const QDateTime &value)> FormatDateTime;
    std::function<QString(const QString &mask, const QString &text)> FormatMask;
};

class TReportBand;
class TReport;

class TReportElement {
public:
    QString Name;
    TElementKind Kind = TElementKind::Label;
    double Left = 0, Top = 0, Width = 0, Height = 13;
    bool Enabled = true;
    int Tag = 0; // 999: never translated
    QString Caption;   // label and memo text, the prefix of system data, fixed barcode data
    QString Suffix;    // system data: text after the value
    QString DataField; // "Qry.field" or "field" (the band's own data source)
    QString DisplayFormat, EditMask;
    QString Expression; // Expr: a field, "SUM(Qry.x)", "COUNT", "FORMATNUMERIC('fmt',SUM(Qry.x))"
    TSysDataKind SysData = TSysDataKind::PageNumber;
    QString PictureFile;
    QImage Picture;
    TShapeKind Shape = TShapeKind::HorzLine;
    double PenWidth = 1;
    TBarcodeType Barcode = TBarcodeType::Code128;
    bool ShowBarcodeText = true;
    int ZintSymbology = 0, ZintOption2 = 0; // set: this zint symbology instead of Barcode
    QString FontFamily; // empty: the report's
    double FontSize = 0; // points; 0: the report's
    bool Bold = false, Italic = false, Underline = false;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool AutoSize = false;
    bool WordWrap = false;
    bool Stretch = false; // the band grows to show the whole wrapped text
    TFrame Frame;

    TReportBand *Band() const { return m_band; }
    void SetFont(double size, bool bold = false, bool italic = false)
    {
        FontSize = size;
        Bold = bold;
        Italic = italic;
    }

private:
    friend class TReportBand;
    friend class TReportLayout;
    friend class TReport;
    TReportBand *m_band = nullptr;
    // running aggregate of an Expr
    double m_sum = 0, m_min = 0, m_max = 0;
    int m_count = 0;
    bool m_any = false;
};

class TReportBand {
public:
    TReportBand(TReport *report, TBandType type, const QString &name) : m_report(report), m_type(type), Name(name) {}
    TReportBand(const TReportBand &) = delete;
    TReportBand &operator=(const TReportBand &) = delete;

private:
    TReport *m_report;
    TBandType m_type;

public:
    QString Name;
    double Height = 20;
    bool Enabled = true;
    // Runs before the band prints for the current row; may hide, resize or re-caption elements and
    // change the band's height, or set print to false to skip the band this time.
    std::function<void(TReportBand &band, bool &print)> BeforePrint;
    // Child bands: the rows they print and the routine that re-runs their query for the master row.
    TReportDataSource *Source = nullptr;
    QString SourceName;
    std::function<void()> Refresh;

    TBandType Type() const { return m_type; }
    TReport *Report() const { return m_report; }
    const std::vector<std::unique_ptr<TReportElement>> &Elements() const { return m_elements; }
    TReportElement *Element(const QString &name) const;

    TReportElement *AddElement(TElementKind kind, const QString &name, double left, double top, double width,
                               double height);
    // width 0: the label sizes itself to its text
    TReportElement *AddLabel(const QString &name, const QString &caption, double left, double top,
                             double width = 0, double height = 13);
    TReportElement *AddField(const QString &name, const QString &dataField, double left, double top,
                             double width, double height = 13);
    TReportElement *AddExpr(const QString &name, const QString &expression, double left, double top,
                            double width, double height = 13);
    TReportElement *AddSysData(const QString &name, TSysDataKind kind, const QString &prefix, double left,
                               double top, double width = 0, double height = 13);
    TReportElement *AddMemo(const QString &name, const QString &text, double left, double top, double width,
                            double height = 13);
    TReportElement *AddPicture(const QString &name, const QString &file, double left, double top, double width,
                               double height);
    TReportElement *AddLine(const QString &name, double left, double top, double length, bool vertical = false);
    TReportElement *AddFrame(const QString &name, double left, double top, double width, double height);
    TReportElement *AddBarcode(const QString &name, TBarcodeType type, const QString &dataField, double left,
                               double top, double width, double height);

private:
    std::vector<std::unique_ptr<TReportElement>> m_elements;
};

struct TReportGroup {
    QString Name;
    QString Expression;                 // a field ("Qry.prntip") or an expression of fields
    std::function<QVariant()> KeyFunc;  // used instead of Expression when set
    TReportBand *Header = nullptr;
    TReportBand *Footer = nullptr;
    bool Enabled = true;
};

// One laid-out page item. Rect is in report units from the paper's top-left corner.
struct TRenderItem {
    enum Kind { TextItem, LineItem, RectItem, ImageItem, BarcodeItem };
    Kind ItemKind = TextItem;
    QRectF Rect;
    QString Text; // printed text; the encoded data of a barcode
    QString Name; // element name
    QString BandName;
    QString FontFamily;
    double FontSize = 10;
    bool Bold = false, Italic = false, Underline = false;
    int Flags = 0; // Qt alignment and word-wrap flags
    double PenWidth = 1;
    QImage Picture;
    QList<QRectF> Bars; // barcode bars, page units
    struct TBarText {
        QPointF Baseline; // anchor on the text's baseline
        double Size;
        QString Text;
        int HAlign = 0; // 0 centre, 1 left, 2 right of the anchor
    };
    QList<TBarText> BarTexts;
};

struct TReportPage {
    QList<TRenderItem> Items;
};

// The laid-out report: what the preview shows, the printer and PDF get, and tests read.
struct TReportDocument {
    QString Title;
    QSizeF PaperMm; // oriented paper size
    bool Landscape = false;
    TPaperKind Paper = TPaperKind::A4;
    QList<TReportPage> Pages;

    int PageCount() const { return int(Pages.size()); }
    // Texts of a page (1-based), in print order.
    QStringList Texts(int page) const;
    // Every text item of the report, optionally only those of one element.
    QList<const TRenderItem *> TextItems(const QString &elementName = QString()) const;
    // The first item of an element on a page (1-based; 0: any page).
    const TRenderItem *Find(const QString &elementName, int page = 0) const;
    // The page (1-based) of the first text item whose text equals text, 0 when none.
    int PageOf(const QString &text) const;
    bool Contains(const QString &text) const { return PageOf(text) > 0; }
};

class TReport {
public:
    explicit TReport(const QString &name);
    ~TReport();
    TReport(const TReport &) = delete;
    TReport &operator=(const TReport &) = delete;

    QString Name;
    QString ReportTitle;
    TPageSetup Page;
    QString FontFamily = QStringLiteral("Arial");
    double FontSize = 10;
    QString PrinterName; // empty or not installed: the default printer
    int Copies = 1;
    // Zoom of the preview when it opens (1 = 100 %); 0 fits the page into the window.
    double PreviewZoom = 0;
    TReportFormatters Formatters;

    // Singleton bands, created on first use.
    TReportBand *Title();
    TReportBand *PageHeader();
    TReportBand *ColumnHeader();
    TReportBand *Detail();
    TReportBand *Summary();
    TReportBand *PageFooter();
    bool HasBand(TBandType type) const;
    // A band printed under each detail row from its own rows; refresh re-runs its query for the row.
    TReportBand *AddChild(const QString &name, const QString &sourceName, TReportDataSource *source,
                          std::function<void()> refresh = {});
    // Groups nest in the order they are added (first = outermost).
    TReportGroup *AddGroup(const QString &name, const QString &expression);
    TReportBand *AddGroupFooter(TReportGroup *group, const QString &name);
    const std::vector<std::unique_ptr<TReportGroup>> &Groups() const { return m_groups; }

    // The master rows of the detail band, known as name ("Qry") in field references.
    void SetDataSource(const QString &name, TReportDataSource *source);
    // Further named sources (the issuer block "Tbl" and the like), read at their current row.
    void AddDataSource(const QString &name, TReportDataSource *source);
    TReportDataSource *DataSource(const QString &name = QString()) const;

    TReportElement *FindElement(const QString &name) const;
    TReportBand *FindBand(const QString &name) const;
    QList<TReportBand *> Bands() const;

    // Replaces the report title and every label caption whose Tag is not 999.
    void Translate(const std::function<QString(const QString &)> &translate);
    // Captions by element name from section of an INI file; a missing file or key keeps the caption.
    void ApplyLanguageFile(const QString &path, const QString &section = QStringLiteral("lang"),
                           bool includePageFooter = true);

    // Lays the report out twice (the second pass knows the page count); returns the page count.
    // Every output prepares anew, so changes made after Prepare show in the output.
    int Prepare();
    int PageCount() const { return m_pageCount; }
    // The page being laid out (1-based), for hooks.
    int PageNumber() const { return m_currentPage; }
    // Master rows printed so far.
    int DetailCount() const { return m_detailCount; }
    const TReportDocument &Document() const { return m_document; }
    const TReportDocument &PageModel() const { return m_document; }
    QDateTime PrintTime() const { return m_printTime; }

    // The value text of an element for the current row, as it would print.
    QString ElementText(const TReportElement &e) const;
    // A value in the element's display format or edit mask.
    QString FormatValue(const TReportElement &e, const QVariant &v) const;

    // Outputs. Print tells the user when there is no printer or the printing fails, and gives false;
    // PDF gives false when the file cannot be written (nothing is shown).
    bool Print();
    bool ExportToPdf(const QString &path);
    void Preview(QWidget *parent = nullptr);         // modal
    QWidget *PreviewModeless(QWidget *parent = nullptr); // deletes itself on close

private:
    friend class TReportLayout;
    TReportBand *singleton(TBandType type, const QString &name);
    QVariant fieldValue(const TReportElement &e, const QString &ref) const;
    TReportDataSource *sourceOf(const TReportElement &e, const QString &ref, QString &field) const;
    QString exprText(const TReportElement &e) const;

    std::vector<std::unique_ptr<TReportBand>> m_bands;
    std::vector<std::unique_ptr<TReportGroup>> m_groups;
    QString m_masterName = QStringLiteral("Qry");
    QMap<QString, TReportDataSource *> m_sources; // key: lower-case name
    TReportDocument m_document;
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_detailCount = 0;
    QDateTime m_printTime;
    const TReportBand *m_currentBand = nullptr;
};

// Printer choice shared by every printout: the wanted name when it is installed (matched without
// regard to case), otherwise the default printer; empty when there is no printer at all.
QString ResolvePrinterName(const QString &wanted, const QStringList &installed, const QString &defaultName);
QStringList InstalledPrinterNames();
QString DefaultPrinterName();

// Draws one page of a laid-out report; scale is device pixels per report unit.
class QPainter;
class QPageLayout;
QPageLayout ReportPageLayout(const TReportDocument &doc);
void RenderReportPage(QPainter &painter, const TReportDocument &doc, int pageIndex, double scale);
// False with the reason ("Nincs elérhető nyomtató.", "A nyomtatás nem sikerült: ...") in error.
bool PrintReportDocument(const TReportDocument &doc, const QString &printerName, int copies,
                         QString *error = nullptr);
// The same, telling the user the reason in an error box when it fails.
bool PrintReportDocumentOrTell(const TReportDocument &doc, const QString &printerName, int copies);
bool WriteReportPdf(const TReportDocument &doc, const QString &path);
