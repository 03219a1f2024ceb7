/*
 * Builds the page header and footer that reports derived from this frame share, and connects the
 * datasets they print from. The constructor sets up the page, registers the owner query as a data
 * source and places the elements, but does not open the query. OpenOwner has to run before the
 * header fields have a row to show, and SetMaster supplies the report's own data.
 */
#include "common/ReportFrame.h"
#include "common/Seged.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"

QString ReportWebAddress;

TReportFrame::TReportFrame(const QString &name, const QString &title, bool landscape)
    : TReport(name), m_owner(std::make_unique<TQuery>())
{
    ReportTitle = title;
    Formatters = ProgramReportFormatters();
    FontFamily = QStringLiteral("Arial");
    FontSize = 9;
    Page.Paper = TPaperKind::A4;
    Page.Landscape = landscape;
    Page.LeftMargin = Page.RightMargin = 10;
    Page.TopMargin = Page.BottomMargin = 10;

    m_owner->setObjectName("Tulaj");
    m_owner->SQL = QStringList{"SELECT * FROM vw_tulajdonos", "ORDER BY tulajdonos", "LIMIT 1;"};
    m_ownerSource = std::make_unique<TDataSetSource>(m_owner.get());
    AddDataSource(QStringLiteral("Tulaj"), m_ownerSource.get());

    // Depends on the paper orientation and margins set above: portrait leaves 210 - 20 = 190 mm,
    // landscape 277 mm.
    const double w = UsableWidth();
    TReportBand *head = PageHeader();
    head->Height = HeaderTop;
    TReportElement *owner = head->AddField("qrTulajdonos", "Tulaj.tulajdonos", 0, 0, w * 0.6, 14);
    owner->SetFont(10, true);
    head->AddField("qrIrszvaroscim", "Tulaj.irszvaroscim", 0, 15, w * 0.6);
    head->AddField("qrTelefon", "Tulaj.telefon", 0, 28, w * 0.6);
    // Starts at 42 and is 20 high, so it ends at 62, just above HeaderTop (66).
    m_title = head->AddLabel("lblCim", title, 0, 42, w, 20);
    m_title->SetFont(14, true);
    m_title->Alignment = Qt::AlignHCenter;

    TReportBand *foot = PageFooter();
    foot->Height = 14;
    auto small = [foot](TReportElement *e) {
        e->FontSize = 7;
        e->Tag = 999;
        return e;
    };
    // The footer elements follow each other with gaps of 5 units (0-55, 60-140, 145-295 and so
    // on); changing one width means moving those after it.
    foot->AddLine("qrVonal", 0, 0, w);
    small(foot->AddSysData("qrOldal", TSysDataKind::PageNumber, QStringLiteral("oldal: "), 0, 3, 55));
    small(foot->AddSysData("qrDatumIdo", TSysDataKind::DateTime, QString(), 60, 3, 80));
    small(foot->AddSysData("qrRiportCim", TSysDataKind::ReportTitle, QString(), 145, 3, 150));
    small(foot->AddLabel("lblRiportNev", name, 300, 3, 80));
    small(foot->AddLabel("lblProgram", QStringLiteral("Tarnix"), 385, 3, 40));
    TReportElement *web = small(foot->AddLabel("lblWeb", ReportWebAddress, 430, 3, w - 430));
    web->Alignment = Qt::AlignRight;
}

// Defined here because the unique_ptr members need the complete dataset types, which the header
// only declares.
TReportFrame::~TReportFrame() = default;

double TReportFrame::UsableWidth() const
{
    const double paper = Page.Landscape ? 297 : 210;
    return (paper - Page.LeftMargin - Page.RightMargin) * ReportUnitsPerMm;
}

void TReportFrame::OpenOwner()
{
    // Closing first makes a repeated call read the row again.
    m_owner->Close();
    m_owner->Open();
    m_owner->First();
}

void TReportFrame::SetMaster(TQuery *qry)
{
    // The source holds a plain pointer, so the caller keeps the query alive while the report uses
    // it.
    m_masterSource = std::make_unique<TDataSetSource>(qry);
    SetDataSource(QStringLiteral("Qry"), m_masterSource.get());
}
