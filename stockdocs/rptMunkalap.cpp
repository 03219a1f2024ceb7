// The repair work sheet.
#include "stockdocs/rptMunkalap.h"
#include "common/LangLoadMy.h"
#include "common/NyomValaszt.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Munkalap.h"

namespace {
// Returns the element, so it can wrap an Add call or a FindElement directly.
TReportElement *bold(TReportElement *e)
{
    e->Bold = true;
    return e;
}

// A wrapping memo bound to a field. The height of 13 is one text row, and Stretch lets longer text
// grow beyond it.
TReportElement *memo(TReportBand *b, const char *name, const char *field, double left, double top, double width)
{
    TReportElement *m = b->AddMemo(QString::fromLatin1(name), QString(), left, top, width, 13);
    m->DataField = QString::fromLatin1(field);
    m->WordWrap = m->Stretch = true;
    return m;
}
} // namespace

// Sets up the query and the layout but reads nothing from the database for the sheet; OpenData
// does that. The order counts: the bands have to exist before they are translated, and the
// workstation's own labels come last.
TqrMunkalap::TqrMunkalap(int key)
    : TReportFrame(QStringLiteral("QrMunkalap"), QStringLiteral("Munkalap")), m_qry(std::make_unique<TQuery>())
{
    // The LEFT JOINs keep the sheet printable when the customer, the part, the mechanic or the
    // vehicle type is not filled in: those fields are then null, but the row remains. An inner
    // join would drop the whole sheet.
    m_qry->SQL = QStringList{
        "SELECT",
        "  munkalap.*,",
        "  ugyfel.ugyfel_nev,",
        "  gktipus.gktipus_nev,",
        "  fn_cimstr(ugyfel.szla_irsz, ugyfel.szla_varos, ugyfel.szla_kerulet, ugyfel.szla_cim, ugyfel.szla_kozterulet,",
        "            ugyfel.szla_hazszam, ugyfel.szla_epulet, ugyfel.szla_lepcsohaz, ugyfel.szla_szint, ugyfel.szla_ajto, '')",
        "    AS cimstr,",
        "  ugyfel.telefon,",
        "  ugyfel.kapcsolat,",
        "  cikkszam.cikkszam_nev,",
        "  szerelo.szerelo_kod,",
        "  szerelo.szerelo_nev",
        "FROM munkalap",
        "  LEFT JOIN ugyfel ON (munkalap.ugyfel = ugyfel.ugyfel)",
        "  LEFT JOIN cikkszam ON (munkalap.cikkszam = cikkszam.cikkszam)",
        "  LEFT JOIN szerelo ON (munkalap.szerelo = szerelo.szerelo)",
        "  LEFT JOIN gktipus ON (munkalap.gktipus = gktipus.gktipus)",
        "WHERE munkalap = :pmunkalap;"};
    // The key is bound as a parameter, so the SQL text stays the same for every sheet.
    m_qry->ParamByName("pmunkalap").SetValue(key);
    // The frame gets a bare pointer while m_qry keeps the ownership, so the query must not be
    // replaced as long as the report is in use.
    SetMaster(m_qry.get());
    buildHeader();
    buildSheet();
    buildForm();
    TranslateReport(*this);
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    // These two captions are set on each workstation and replace the built-in "Rendszám" and
    // "Km.óra". Set before TranslateReport, they could be overwritten by a translation.
    FindElement("lblRendszam")->Caption = w.Label2;
    FindElement("lblKmora")->Caption = w.Label3;
}

// Defined here, where Query.h supplies the full type, because the unique_ptr needs the complete
// TQuery to delete it.
TqrMunkalap::~TqrMunkalap() = default;

void TqrMunkalap::buildHeader()
{
    const double w = UsableWidth();
    TReportBand *h = PageHeader();
    h->Height = 150;
    // The workshop stands in its own block below.
    for (const char *n : {"qrTulajdonos", "qrIrszvaroscim", "qrTelefon"})
        h->Element(QString::fromLatin1(n))->Enabled = false;
    TitleLabel()->Top = 0;
    TitleLabel()->Width = w / 2;
    TitleLabel()->SetFont(16, true);
    // "ML" and the number, set when the sheet is read.
    TReportElement *number = h->AddLabel("qrSzam", QString(), w / 2, 0, w / 2, 20);
    number->Tag = 999;
    number->Alignment = Qt::AlignRight;
    number->SetFont(16, true);

    // Two equal boxes with a gap of 12 between them: for a width of 538, half is 269, each box is
    // 263 wide and the second one starts at 275.
    const double half = w / 2;
    h->AddFrame("qrMegrendeloKeret", 0, 28, half - 6, 86);
    h->AddLabel("lblMegrendelo", "Megrendelő", 4, 30, 120)->SetFont(8, false, true);
    h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 4, 44, half - 14)->SetFont(10, true);
    h->AddField("qrCimstr", "Qry.cimstr", 4, 58, half - 14);
    h->AddField("qrUgyfTelefon", "Qry.telefon", 4, 71, half - 14);
    h->AddLabel("lblKapcsolat", "Kapcsolattartó", 4, 92, 80)->SetFont(8, false, true);
    h->AddField("qrKapcsolat", "Qry.kapcsolat", 86, 92, half - 96);

    h->AddFrame("qrSzervizKeret", half + 6, 28, half - 6, 86);
    h->AddLabel("lblSzerviz", "Szerviz", half + 10, 30, 120)->SetFont(8, false, true);
    h->AddField("qrTulajNev", "Tulaj.tulajdonos", half + 10, 44, half - 18)->SetFont(10, true);
    h->AddField("qrTulajCim", "Tulaj.irszvaroscim", half + 10, 58, half - 18);
    h->AddField("qrTelemil", "Tulaj.telemil", half + 10, 71, half - 18);
    h->AddLine("qrFejVonal", 0, 124, w);
}

void TqrMunkalap::buildSheet()
{
    const double w = UsableWidth();
    TReportBand *d = Detail();
    d->Height = 170;
    // Places a caption and, 112 further right, its bold field. It returns the field, which lets
    // the date below receive its display format in the same statement. Captions are read as UTF-8
    // because of their accents, while the names are plain ASCII.
    auto pair = [d](const char *label, const char *caption, const char *name, const char *field, double left,
                    double top) {
        d->AddLabel(QString::fromLatin1(label), QString::fromUtf8(caption), left, top, 110);
        return bold(d->AddField(QString::fromLatin1(name), QString::fromLatin1(field), left + 112, top, 150));
    };
    pair("lblGyartmany", "Gyártmány", "qrGktipus", "Qry.gktipus_nev", 0, 2);
    pair("lblTipus", "Típus", "qrCikkszamNev", "Qry.cikkszam_nev", 0, 16);
    pair("lblRendszam", "Rendszám", "qrRendszam", "Qry.rendszam", 280, 2);
    pair("lblKmora", "Km.óra", "qrKmora", "Qry.kmora", 280, 16);
    pair("lblDatum", "Bejelentés időpontja", "qrMunkalapDatum", "Qry.datum", 0, 30)->DisplayFormat =
        QStringLiteral("yyyy.mm.dd");

    d->AddLabel("lblHiba", "Bejelentett hiba leírása", 0, 52, w)->SetFont(8, false, true);
    memo(d, "qrHibaleir", "Qry.hibaleir", 0, 66, w);
    d->AddLabel("lblMunka", "Elvégzett munka", 0, 92, w)->SetFont(8, false, true);
    memo(d, "qrElvmunka", "Qry.elvmunka", 0, 106, w);
    d->AddLabel("lblMegjegyzes", "Megjegyzés", 0, 132, w)->SetFont(8, false, true);
    memo(d, "qrMegjegyzes", "Qry.megjegyzes", 0, 146, w);
}

// Draws a form to be completed by hand: numbered dotted rows for materials and labour, dotted
// totals and two signature lines. Apart from the mechanic's name nothing here comes from the
// record, so the amounts are not calculated.
void TqrMunkalap::buildForm()
{
    const double w = UsableWidth();
    const QString dots(60, u'.');
    TReportBand *m = Summary();
    m->Height = 330;
    m->AddLine("qrUrlapVonal", 0, 4, w);
    bold(m->AddLabel("lblAnyagok", "Felhasznált anyagok, munkadíjak", 0, 8, w));
    m->AddLabel("lblFejMegnevezes", "megnevezés", 20, 26, 250);
    m->AddLabel("lblFejDb", "db", 280, 26, 50)->Alignment = Qt::AlignRight;
    m->AddLabel("lblFejEgysegar", "egységár", 340, 26, 90)->Alignment = Qt::AlignRight;
    m->AddLabel("lblFejOsszesen", "összesen", 440, 26, w - 440)->Alignment = Qt::AlignRight;
    for (int i = 1; i <= 5; ++i) {
        // The rows stand at 46, 66, 86, 106 and 126, below the headings at 26 and clear of the
        // totals that begin at 160.
        const double top = 26 + i * 20;
        TReportElement *n = m->AddLabel(QStringLiteral("lblSor%1").arg(i), QStringLiteral("%1.").arg(i), 0, top, 18);
        n->Tag = 999;
        TReportElement *line = m->AddLabel(QStringLiteral("lblPontok%1").arg(i), QString(110, u'.'),
                                           20, top, w - 20);
        line->Tag = 999;
    }
    const char *const totals[][2] = {{"lblAnyagOssz", "Anyag összesen"}, {"lblMunkadij", "Munkadíj"},
                                     {"lblKiszallas", "Kiszállás"},      {"lblAfa", "ÁFA"},
                                     {"lblFizetendo", "Fizetendő"},      {"lblUrlapDatum", "dátum:"}};
    double top = 160;
    // Six rows in steps of 20, from 160 to 260, which leaves space before the signature lines at
    // 300. A further row would fit at 280, but a second one would run into them.
    for (const auto &t : totals) {
        m->AddLabel(QString::fromLatin1(t[0]), QString::fromUtf8(t[1]), 280, top, 100);
        // The dotted part takes its caption's name plus "Pontok", for example lblAfaPontok, which
        // keeps the element names distinct.
        m->AddLabel(QString::fromLatin1(t[0]) + "Pontok", dots.left(40), 380, top, w - 380)->Tag = 999;
        top += 20;
    }
    // Looked up by name after the loop, so the entry in the table above has to keep this name.
    bold(FindElement("lblFizetendo"));
    m->AddLine("qrMegrendeloAlairas", 20, 300, 180);
    m->AddLine("qrSzereloAlairas", w - 200, 300, 180);
    m->AddLabel("lblAlairMegrendelo", "Megrendelő", 20, 304, 180)->Alignment = Qt::AlignHCenter;
    TReportElement *mechanic = m->AddField("qrSzereloNev", "Qry.szerelo_nev", w - 200, 304, 180);
    mechanic->Alignment = Qt::AlignHCenter;
}

// Has to be called before previewing, printing or exporting, since the constructor leaves the
// query closed and the sheet number blank.
void TqrMunkalap::OpenData()
{
    OpenOwner();
    m_qry->Open();
    // A key without a sheet leaves the number empty instead of formatting a value that is not
    // there.
    FindElement("qrSzam")->Caption = m_qry->IsEmpty() ? QString() : WorkSheetNumber(m_qry->FieldByName("munkalap")->AsInteger());
}

// The user chooses first and the data are read afterwards, so cancelling opens no query.
void PrintRepairSheet(int key)
{
    TqrMunkalap r(key);
    QString printer = Beall.WorkstationSettings.OtherPrinter;
    const int mode = ChoosePrintMode(printer, false);
    if (mode == pmCancel)
        return;
    r.OpenData();
    // Set before the switch, so the preview and the direct print start with the same printer.
    r.PrinterName = PrinterForReport(printer);
    switch (mode) {
    case pmPreview: r.Preview(); break;
    case pmPrint: r.Print(); break;
    // Exports the records of the sheet's query, not the page: the captions and the blank form are
    // not part of it.
    case pmCsv: ExportDataSet(*r.Qry(), QString(), false); break;
    default: break;
    }
}
