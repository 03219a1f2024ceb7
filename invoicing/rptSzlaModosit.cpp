// The modifying document: one block for each corrected datum, translated through table nyelv.
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/ReportFrame.h"
#include "common/SegedSys.h"
#include "common/TBeall.h"
#include "invoicing/rptSzlaVariants.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"
#include <QFileInfo>

namespace {
constexpr double W = 538;
}

// Builds on TReport directly instead of the base invoice layout, so none of the base rules apply
// to it. The layout and the query text are set up here, but the invoice number is bound and the
// data are read in OpenData.
TqrSzlaModosit::TqrSzlaModosit(int invoice) : TReport(QStringLiteral("qrSzlaModosit")), Qry(new TQuery()), m_invoice(invoice)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    Formatters = ProgramReportFormatters();
    FontFamily = QStringLiteral("Arial");
    FontSize = 9;
    Page.Paper = TPaperKind::A4;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 10;
    Qry->setObjectName("Qry");
    Qry->SQL = QStringList{"SELECT * FROM vw_szlamodosit", "WHERE szla = :pszla;"};
    m_source = std::make_unique<TDataSetSource>(Qry);
    // Fields without a prefix, such as szlastr, are read from this source.
    SetDataSource(QStringLiteral("Qry"), m_source.get());

    TReportBand *h = PageHeader();
    h->Height = 50;
    TReportElement *logo = h->AddPicture("QRImage1", QString(), 0, 0, 110, 40);
    logo->Enabled = !s.kep1.trimmed().isEmpty() && QFileInfo::exists(s.kep1) && logo->Picture.load(s.kep1);

    TReportBand *d = Detail();
    d->AddField("szlatip_nev", "szlatip_nev", 0, 4, W, 20)->SetFont(14, true);
    d->Element("szlatip_nev")->Alignment = Qt::AlignHCenter;
    const struct {
        const char *Label, *Caption, *Field;
    } rows[] = {{"QRLabel1", "Okirat kelte", "dat_kiadva"},
                {"QRLabel2", "Okirat sorszáma", "szlastr"},
                {"QRLabel3", "Módosított számla száma", "eredetistr"},
                {"QRLabel4", "Okirat kibocsátó neve", "ttulajdonos"},
                {"QRLabel5", "Kibocsátó székhelye", "tcimstr"},
                {"QRLabel6", "Kibocsátó adószáma", "tadoszam"},
                {"QRLabel7", "Vevő neve", "ugyfel_nev"},
                {"QRLabel8", "Vevő székhelye", "cimstr"},
                {"QRLabel9", "Vevő adószáma", "adoszam"},
                {"QRLabel10", "Módosított adat", "szlamodadat_nev"}};
    // Ten rows, 15 apart, run from 30 to 165 and leave y at 180 for the corrected value. Its memo
    // is 40 high and ends at 220, the line follows at 224 and the band closes at 230, so a new row
    // moves all of these down by itself.
    double y = 30;
    for (const auto &r : rows) {
        d->AddLabel(r.Label, QString::fromUtf8(r.Caption), 0, y, 160)->Bold = true;
        TReportElement *v = d->AddField(r.Field, r.Field, 165, y, W - 165);
        if (QByteArray(r.Field).startsWith("dat_"))
            v->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        y += 15;
    }
    d->AddLabel("QRLabel11", "Helyes adat", 0, y, 160)->Bold = true;
    // The memo is created with empty text and bound to its field afterwards; it wraps because a
    // corrected value may be longer than one line.
    d->AddMemo("helyesertek", QString(), 165, y, W - 165, 40)->DataField = QStringLiteral("helyesertek");
    d->Element("helyesertek")->WordWrap = true;
    d->AddLine("qrVonal1", 0, y + 44, W);
    d->Height = y + 50;

    TReportBand *b = Summary();
    b->Height = 110;
    b->AddLine("qrVonalKib", 20, 50, 160);
    b->AddLabel("QRLabel12", "Kibocsátó (ph)", 20, 52, 160)->Alignment = Qt::AlignHCenter;
    b->AddField("megjegyzes", "megjegyzes", 0, 72, W, 36)->WordWrap = true;

    TReportBand *f = PageFooter();
    f->Height = 24;
    // Returns the element, so the page number can still be aligned in the same statement.
    auto small = [](TReportElement *e) {
        e->FontSize = 6;
        e->Tag = 999;
        return e;
    };
    f->AddLine("qrVonalLab", 0, 0, W);
    small(f->AddSysData("qrDatumIdo", TSysDataKind::Date, QString(), 0, 3, 80));
    small(f->AddSysData("qrRiportCim", TSysDataKind::ReportTitle, QString(), 85, 3, 80));
    small(f->AddLabel("lblRiportNev", "qrSzlaModosit", 170, 3, 60));
    small(f->AddLabel("lblProgram", "Tarnix", 232, 3, 35));
    small(f->AddLabel("lblWeb", ReportWebAddress, 270, 3, 150));
    small(f->AddSysData("qrOldal", TSysDataKind::PageNumber, QStringLiteral("oldal: "), 440, 3, W - 440))->Alignment =
        Qt::AlignRight;
    small(f->AddLabel("lblLablec", "", 0, 13, 300));
}

// Qry is held by a plain pointer and owned by this report, so it has to be deleted here.
TqrSzlaModosit::~TqrSzlaModosit() { delete Qry; }

// Translation comes first and the fixed captions after it, so that the table can neither fill
// lblLablec nor alter the program name. The language is that of the customer on the invoice,
// looked up through szla and ugyfel.
void TqrSzlaModosit::OpenData()
{
    TranslateModifyingDocument(
        *this, SelectInt(QStringLiteral("SELECT ugyfel.nyelv FROM szla JOIN ugyfel ON (szla.ugyfel = ugyfel.ugyfel) "
                                        "WHERE szla.szla = %1;")
                             .arg(m_invoice)));
    FindElement("lblLablec")->Caption = QString();
    FindElement("lblProgram")->Caption = QStringLiteral("Tarnix");
    Qry->Close();
    Qry->ParamByName("pszla").SetValue(m_invoice);
    Qry->Open();
    Qry->First();
    // Taken after the query is open; a result without the column gives an empty title.
    ReportTitle = Qry->FindField("szlastr") ? Qry->FieldByName("szlastr")->AsString() : QString();
}

// A language of 0 or less leaves the Hungarian captions as they were built. Otherwise the whole
// nyelv table is opened once and each caption is looked up in it, so a report with many captions
// needs a single query.
void TranslateModifyingDocument(TReport &report, int language)
{
    if (language <= 0)
        return;
    TQuery nyelv;
    nyelv.SetSql(QStringLiteral("SELECT * FROM nyelv;"));
    nyelv.Open();
    // The callback holds a reference to the local query, so it may be used just during this call,
    // while the table is still open.
    report.Translate([&nyelv, language](const QString &text) { return TranslateFromTable(nyelv, text, language); });
    nyelv.Close();
}
