// The worksheet of a service job.
#include "stockdocs/rptMLap.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include <QFileInfo>

namespace {
// The right edge shared by the bands: the last column starts at 464 and is 74 wide, 464 + 74 =
// 538. Widening one column means moving those to its right.
constexpr double W = 538;

// Hands the element back, so that alignment can be combined with a format or a font in one
// statement.
TReportElement *right(TReportElement *e)
{
    e->Alignment = Qt::AlignRight;
    return e;
}
} // namespace

// Lays the bands out once. What depends on the settings or on the record is left to ApplyRunRules,
// which finds the elements by the names given here, so renaming one means changing it there too.
// The two flags come from the caller and are not read from the data.
TqrMLap::TqrMLap(int movementId, bool reversed, bool booked)
    : TMovementReport(QStringLiteral("QrMLap"), movementId), m_reversed(reversed), m_booked(booked)
{
    Qry->StoredProcName = QStringLiteral("sp_rpt_munkalap");
    buildHeader();
    buildLines();
    buildSummary();
}

void TqrMLap::buildHeader()
{
    TReportBand *h = StartOwnHeader(232, QStringLiteral("Munkalap"), 20);
    TReportElement *number = right(h->AddExpr("qrSzam", "FORMATNUMERIC('S-00000',Qry.mozgaz)", 400, 2, 138, 16));
    number->SetFont(12, true);

    AddIssuerBlock(h, false);

    h->AddLabel("lblUgyfel", "Ügyfél adatai", 280, 24, 180)->SetFont(8, false, true);
    h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 280, 36, 258)->SetFont(10, true);
    h->AddField("qrCimCim", "Qry.cim_cim", 280, 50, 258);
    h->AddField("qrIrszvaros", "Qry.irszvaros", 280, 62, 258);
    h->AddLabel("lblSzallcim", "Szállítási cím", 280, 74, 70);
    h->AddLabel("lblUgyfKozpont", "Központ", 280, 86, 70);
    h->AddField("qrSzlavaros", "Qry.szlavaros", 352, 86, 80);
    h->AddField("qrSzlaCim", "Qry.szla_cim", 434, 86, 104);
    h->AddLabel("lblUi", "ü.i.", 280, 98, 20);
    h->AddField("qrKapcsolat", "Qry.kapcsolat", 302, 98, 90);
    h->AddField("qrUgyfTelefon", "Qry.telefon", 394, 98, 70);
    h->AddField("qrFax", "Qry.fax", 466, 98, 72);

    h->AddLine("qrKozepVonal", 0, 114, W);
    h->AddLabel("lblMunkaszam", "Munkaszám", 0, 118, 60);
    h->AddField("qrMunkaszam", "Qry.munkaszam", 62, 118, 60);
    h->AddField("qrMunkaszamNev", "Qry.munkaszam_nev", 124, 118, 150);
    h->AddLabel("lblSztorno", "Sztornó bizonylat", 280, 118, 120)->Bold = true;
    h->AddLabel("lblArajanlat", "árajánlat", 0, 132, 60);
    h->AddExpr("qrArajanlat", "FORMATNUMERIC('00000',Qry.arajanlat)", 62, 132, 60);
    h->AddLabel("lblKiallitas", "Kiállítás", 130, 132, 50);
    h->AddField("qrBizonylat", "Qry.bizonylat", 182, 132, 90);
    h->AddLabel("lblSsz", "Ssz.", 280, 132, 24);
    h->AddExpr("qrSsz", "FORMATNUMERIC('S-00000',Qry.mozgaz)", 306, 132, 70);
    h->AddLabel("lblDatum", "Dátum", 380, 132, 34);
    h->AddField("qrDatum", "Qry.datum", 416, 132, 64)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    h->AddLabel("lblKedv", "Kedv.%", 280, 146, 36);
    h->AddField("qrKedvezmeny", "Qry.kedvezmeny", 318, 146, 40);
    h->AddLabel("lblUgyfkod", "ügyf.kód", 380, 146, 44);
    h->AddField("qrUgyfkod", "Qry.ugyfelkod", 426, 146, 60);
    // Stays empty until ApplyRunRules puts the copy number in.
    TReportElement *copy = right(h->AddLabel("qrPeldany", QString(), 400, 160, 138));
    copy->Tag = 999;
    // Disabled because it is not printed itself: it holds the wording that ApplyRunRules appends
    // to the number, so a pld of 2 gives "2. példány".
    h->AddLabel("lblPeldany", ". példány", 400, 160, 60)->Enabled = false;
    h->AddLabel("lblKeszulek", "Javításra átvett tétel", 0, 160, 110)->Bold = true;
    h->AddField("qrKeszulek", "Qry.keszulek", 112, 160, 280);

    h->AddLabel("lblHiba", "Hiba leírása", 0, 176, 110)->Bold = true;
    // Wraps but does not stretch, unlike the remark in the summary. The next row starts at 190,
    // right below 176 + 13, so there is no room to grow.
    TReportElement *fault = h->AddMemo("qrHiba", QString(), 112, 176, 426, 13);
    fault->DataField = QStringLiteral("Qry.hiba");
    fault->WordWrap = true;
    h->AddLabel("lblMunka", "Végzett munka", 0, 190, 110)->Bold = true;
    TReportElement *work = h->AddMemo("qrMunka", QString(), 112, 190, 426, 13);
    work->DataField = QStringLiteral("Qry.munka");
    work->WordWrap = true;
    h->AddLabel("lblAnyagok", "Felhasznált anyagok, munkadíjak", 0, 204, 200)->SetFont(8, false, true);
    h->AddLabel("lblSorszam", "#", 0, 216, 16);
    h->AddLabel("lblMegnevezes", "Megnevezés", 18, 216, 160);
    h->AddLabel("lblMe", "M.e.", 180, 216, 28);
    right(h->AddLabel("lblMenny", "Menny.", 210, 216, 44));
    right(h->AddLabel("lblEar", "Eár", 256, 216, 50));
    // Sits one row above the unit price caption in the same column, just as qrBear shares the
    // column of qrAr in the detail band but on another row.
    right(h->AddLabel("lblBrutEar", "Brut.eár", 256, 204, 50));
    right(h->AddLabel("lblNetto", "Nettó", 308, 216, 60));
    right(h->AddLabel("lblAfakulcs", "áfa %", 370, 216, 34));
    right(h->AddLabel("lblAfa", "áfa", 406, 216, 56));
    right(h->AddLabel("lblBrutto", "Bruttó", 464, 216, 74));
    h->AddLine("qrAlsoVonal", 0, 230, W);
}

void TqrMLap::buildLines()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *d = Detail();
    // Height for the two rows at 2 and 14; the handler below makes the band taller when there is a
    // remark.
    d->Height = 28;
    d->AddField("qrSor", "Qry.sor", 0, 2, 16);
    d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 18, 2, 160);
    d->AddField("qrMert", "Qry.mert", 180, 2, 28);
    right(d->AddField("qrDb", "Qry.db", 210, 2, 44))->DisplayFormat = s.formatdb;
    right(d->AddField("qrAr", "Qry.ar", 256, 2, 50))->DisplayFormat = s.formatft;
    right(d->AddField("qrNettoSor", "Qry.netto", 308, 2, 60))->DisplayFormat = s.formatft;
    right(d->AddField("qrAfakulcs", "Qry.afakulcs", 370, 2, 34));
    right(d->AddField("qrAfaSor", "Qry.afa", 406, 2, 56))->DisplayFormat = s.formatft;
    right(d->AddField("qrBruttoSor", "Qry.brutto", 464, 2, 74))->DisplayFormat = s.formatft;
    d->AddField("qrCikkszam", "Qry.cikkszam", 18, 14, 80)->EditMask = s.cikkszammaszk;
    d->AddLabel("lblVtsz", "Vtsz", 100, 14, 24);
    d->AddField("qrVtsz", "Qry.vtsz", 126, 14, 50);
    d->AddField("qrKategoria", "Qry.kategoria_nev", 180, 14, 70);
    d->AddField("qrSzarmazas", "Qry.szarmazas_nev", 252, 14, 54);
    d->AddField("qrTermekszam", "Qry.termekszam", 308, 14, 60);
    right(d->AddField("qrBear", "Qry.bear", 256, 14, 50))->DisplayFormat = s.formatft;
    // Starts at 26 and is 13 high, so it ends at 39 and needs the band height of 40.
    TReportElement *remark = d->AddField("qrSormegj", "Qry.sormegj", 18, 26, 520, 13);
    remark->SetFont(8, false, true);
    // The same band serves one line after another, so both the height and the visibility are set
    // in either case. Setting them only for lines with a remark would leave the taller band to the
    // lines that follow. A remark of blanks counts as none.
    d->BeforePrint = [this](TReportBand &band, bool &) {
        const bool hasRemark = !Qry->FieldByName("sormegj")->AsString().trimmed().isEmpty();
        band.Height = hasRemark ? 40 : 28;
        band.Element("qrSormegj")->Enabled = hasRemark;
    };
}

void TqrMLap::buildSummary()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *m = Summary();
    m->Height = 110;
    m->AddLine("qrOsszVonal", 0, 1, W);
    m->AddLabel("lblOsszesen", "Összesen", 200, 4, 100)->Bold = true;
    // The totals end where their columns do: 290 + 78 equals 308 + 60, 384 + 78 equals 406 + 56,
    // and 464 + 74 equals the full width. The display format is pasted between single quotes into
    // the expression, so it must not contain one itself.
    right(m->AddExpr("qrNettoOssz", "FORMATNUMERIC('" + s.formatft + "', SUM(Qry.netto))", 290, 4, 78))->Bold = true;
    right(m->AddExpr("qrAfaOssz", "FORMATNUMERIC('" + s.formatft + "', SUM(Qry.afa))", 384, 4, 78))->Bold = true;
    right(m->AddExpr("qrBruttoOssz", "FORMATNUMERIC('" + s.formatft + "', SUM(Qry.brutto))", 464, 4, 74))->Bold = true;
    m->AddLabel("lblMegjegyzes", "Megjegyzés", 0, 24, 60);
    TReportElement *memo = m->AddMemo("qrMmegj", QString(), 62, 24, 476, 13);
    memo->DataField = QStringLiteral("Qry.mmegj");
    // This memo may stretch, as the remark has free space below it down to the signature lines at
    // 80.
    memo->WordWrap = memo->Stretch = true;
    m->AddLine("qrAtvevoVonal", 40, 80, 140);
    m->AddLine("qrAtadoVonal", 358, 80, 140);
    m->AddLabel("lblAtvevo", "átvevő", 40, 82, 140)->Alignment = Qt::AlignHCenter;
    m->AddLabel("lblAtado", "átadó", 358, 82, 140)->Alignment = Qt::AlignHCenter;
}

// Passes over a name that is not in the layout, so a rule may mention an element that this report
// lacks. The direct FindElement calls in ApplyRunRules have no such check and need their element
// to exist.
void TqrMLap::show(const char *name, bool on)
{
    if (TReportElement *e = FindElement(QString::fromLatin1(name)))
        e->Enabled = on;
}

// Fits the finished layout to the settings and the current record. It reads fields of Qry, so the
// query has to be open by then. The rules run from the particular to the general, and a later one
// may switch off what an earlier one has switched on.
void TqrMLap::ApplyRunRules()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    if (!m_booked)
        TitleLabel()->Caption = QStringLiteral("Munkalap (nem befejezett)");
    show("lblSztorno", m_reversed);
    // Replaces the whole caption instead of adding to it, so repeated runs do not pile up numbers.
    FindElement("qrPeldany")->Caption = Qry->FieldByName("pld")->AsString() + FindElement("lblPeldany")->Caption;
    show("lblBrutEar", s.szallvanbrutear);
    show("qrBear", s.szallvanbrutear);
    show("qrKategoria", s.szallvankat);
    show("qrSzarmazas", s.szallvanszarm);
    show("qrTermekszam", s.szallvantermszam);
    // without net columns the unit price is the gross one
    FindElement("qrAr")->DataField = s.szallvannet ? QStringLiteral("Qry.ar") : QStringLiteral("Qry.bear");
    // Captions, line values and totals go together, otherwise a heading would stand over an empty
    // column.
    for (const char *n : {"lblNetto", "lblAfakulcs", "lblAfa", "qrNettoSor", "qrAfakulcs", "qrAfaSor", "qrNettoOssz",
                          "qrAfaOssz"})
        show(n, s.szallvannet);
    // The caption and the value appear for a discount above zero; an empty or zero one leaves the
    // place blank.
    const bool discount = Qry->FieldByName("kedvezmeny")->AsFloat() > 0;
    show("lblKedv", discount);
    show("qrKedvezmeny", discount);
    // Has to come after the column rules: with szallvanbrutear and szallnincsar both on, the gross
    // unit price is enabled above and hidden again here. The gross columns, which the net rule
    // leaves alone, disappear as well.
    if (s.szallnincsar)
        for (const char *n : {"lblEar", "lblBrutEar", "lblNetto", "lblAfakulcs", "lblAfa", "lblBrutto", "qrAr", "qrBear",
                              "qrNettoSor", "qrAfakulcs", "qrAfaSor", "qrBruttoSor", "qrNettoOssz", "qrAfaOssz",
                              "qrBruttoOssz"})
            show(n, false);
    show("qrLogo", !s.kep1.isEmpty() && QFileInfo::exists(s.kep1));
}

// A preview shows the sheet without touching pld. On paper each copy goes through the whole cycle
// of counting, reading, preparing and printing.
void PrintWorkSheet(int MovementId, bool print, bool reversed, bool booked)
{
    TqrMLap report(MovementId, reversed, booked);
    report.PrepareDocument();
    if (!print) {
        report.OpenRun();
        report.Preview();
        report.CloseRun();
        return;
    }
    const QString printer = Beall.WorkstationSettings.DeliveryNotePrinter;
    // A szallpld of 0 or less prints nothing. With pld at 4 and two copies, the count goes to 5
    // for the first and 6 for the second.
    for (int i = 0; i < Beall.ProgramSettings.szallpld; ++i) {
        // counted before the data are read, so that each copy prints its own number
        ExecSql(QStringLiteral("UPDATE mozgas SET pld=pld+1 WHERE mozgas=%1;").arg(MovementId));
        report.OpenRun();
        report.Prepare();
        report.CloseRun();
        // The failed copy is taken off the count again and the remaining ones are not attempted;
        // the copies already printed stay counted. GREATEST keeps the number from falling below
        // zero.
        if (!PrintMovementOnPaper(report.Document(), printer)) {
            ExecSql(QStringLiteral("UPDATE mozgas SET pld=GREATEST(pld-1,0) WHERE mozgas=%1;").arg(MovementId));
            return;
        }
    }
}
