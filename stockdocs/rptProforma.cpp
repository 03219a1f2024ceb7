// The proforma (payment request) of a quotation.
#include "stockdocs/rptProforma.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QDir>
#include <QFileInfo>
#include <cmath>

// The figure and the words both come from the one rounded n, so they cannot differ on a sheet. A
// gross of 12345.5 becomes 12346, and 12346.5 becomes 12346 as well. The currency is added to the
// words only.
TProformaPayable ProformaPayable(double gross, const QString &currency)
{
    const double n = std::nearbyint(gross); // the default rounding mode takes a half to the even number
    TProformaPayable p;
    p.Payable = FormatFloat(QStringLiteral("### ### ##0"), n) + QStringLiteral(".-");
    p.Words = QStringLiteral("azaz ") + AmountToWords(n) + QLatin1Char(' ') + currency;
    return p;
}

namespace {
// Full width of the layout: the last column starts at 482 and is 56 wide, the customer block
// starts at 280 and is 258 wide, and both end at 538.
constexpr double W = 538;

TReportElement *right(TReportElement *e)
{
    e->Alignment = Qt::AlignRight;
    return e;
}
} // namespace

// The bands are built before the procedure's rows are read; ApplyRunRules later finds the elements
// by the names given to them here. ReportTitle also serves PrintProforma as the name of the PDF
// file.
TqrProforma::TqrProforma(int movementId) : TMovementReport(QStringLiteral("QrProforma"), movementId)
{
    Qry->StoredProcName = QStringLiteral("sp_rpt_proforma");
    ReportTitle = GetProformaNumberText(movementId);
    buildHeader();
    buildLines();
    buildSummary();
    buildFooter();
}

// Puts the issuer on the left, from Tbl, and the customer on the right, from Qry. The issuer's
// bank account is the exception and comes from the procedure as Qry.tbank. The caption row at the
// bottom uses the same left edges and widths as buildLines, so change the two together.
void TqrProforma::buildHeader()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *h = StartOwnHeader(196, QStringLiteral("Díjbekérő"), 22);

    h->AddLabel("lblKibocsato", "Kibocsátó", 0, 26, 180)->SetFont(8, false, true);
    h->AddField("qrTulajNev", "Tbl.tulajdonos", 0, 38, 260)->SetFont(10, true);
    h->AddField("qrTulajCim", "Tbl.irszvaroscim", 0, 52, 260);
    h->AddLabel("lblTAdoszam", "Adószám", 0, 64, 60);
    h->AddField("qrTAdoszam", "Tbl.adoszam", 62, 64, 190)->EditMask = s.adoszammaszk;
    h->AddLabel("lblTKozadoszam", "Köz.adósz.", 0, 76, 60);
    h->AddField("qrTKozadoszam", "Tbl.kozadoszam", 62, 76, 190);
    h->AddLabel("lblTBank", "Bankszámla", 0, 88, 60);
    h->AddField("qrTBank", "Qry.tbank", 62, 88, 190)->EditMask = s.bankmaszk;
    h->AddLabel("lblVallig", "Váll.ig.sz", 0, 100, 60);
    h->AddField("qrVallig", "Tbl.vallig", 62, 100, 190);

    h->AddLabel("lblMegrendelo", "Megrendelő", 280, 26, 180)->SetFont(8, false, true);
    h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 280, 38, 258)->SetFont(10, true);
    h->AddField("qrKozpont", "Qry.kozpont", 280, 52, 258);
    h->AddLabel("lblAdoszam", "Adószám", 280, 64, 60);
    h->AddField("qrAdoszam", "Qry.adoszam", 342, 64, 196)->EditMask = s.adoszammaszk;
    h->AddLabel("lblKozadoszam", "Köz.adósz.", 280, 76, 60);
    h->AddField("qrKozadoszam", "Qry.kozadoszam", 342, 76, 196);
    h->AddField("qrUgyfBank", "Qry.bankszamla", 342, 88, 196)->EditMask = s.bankmaszk;
    h->AddLabel("lblUgyfelkod", "Ügyfélkód", 280, 100, 60);
    h->AddField("qrUgyfelkod", "Qry.ugyfelkod", 342, 100, 196);

    h->AddLine("qrKozepVonal", 0, 118, W);
    h->AddLabel("lblKiadva", "Kiadva", 0, 122, 40);
    h->AddField("qrKiadva", "Qry.dat_kiadva", 42, 122, 70)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    h->AddLabel("lblFizmod", "Fiz.mód.", 120, 122, 44);
    h->AddField("qrFizmod", "Qry.fiztip_nev", 166, 122, 110);
    h->AddLabel("lblBizonylatszam", "Bizonylatszám", 280, 122, 70);
    h->AddField("qrSzlastr", "Qry.szlastr", 352, 122, 70)->Bold = true;
    h->AddField("qrSzlatipNev", "Qry.szlatip_nev", 424, 122, 114);
    h->AddLabel("lblKedvezmeny", "Kedvezmény", 280, 136, 70);
    h->AddField("qrKedvezmeny", "Qry.kedvezmeny", 352, 136, 60);

    h->AddLine("qrFejVonal", 0, 154, W);
    h->AddLabel("lblSorszam", "#", 0, 158, 16);
    h->AddLabel("lblMegnevezes", "Megnevezés", 18, 158, 150);
    h->AddLabel("lblMe", "M.e.", 170, 158, 28);
    right(h->AddLabel("lblMenny", "Menny.", 200, 158, 46));
    right(h->AddLabel("lblEgysegar", "Egységár (ÁFA nélkül)", 248, 158, 70))->WordWrap = true;
    right(h->AddLabel("lblNetto", " Érték (ÁFA nélkül)", 320, 158, 64))->WordWrap = true;
    right(h->AddLabel("lblAfakulcs", " Áfakulcs %", 386, 158, 42))->WordWrap = true;
    right(h->AddLabel("lblAfa", "Áthárított ÁFA", 430, 158, 50))->WordWrap = true;
    right(h->AddLabel("lblBrutto", " Érték (ÁFÁ-val)", 482, 158, 56))->WordWrap = true;
    // These captions wrap and need room for two lines: 158 + 26 = 184, which stays above the
    // closing line at 192.
    for (const char *n : {"lblEgysegar", "lblNetto", "lblAfakulcs", "lblAfa", "lblBrutto"})
        h->Element(QString::fromLatin1(n))->Height = 26;
    h->AddLine("qrAlsoVonal", 0, 192, W);
}

void TqrProforma::buildLines()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    const bool formatted = s.formatszla;
    // Right-aligns in any case, but sets the formatft pattern only when formatszla is on;
    // otherwise the field keeps its default display.
    auto money = [&](TReportElement *e) {
        right(e);
        if (formatted)
            e->DisplayFormat = s.formatft;
        return e;
    };
    TReportBand *d = Detail();
    d->Height = 33;
    d->AddField("qrSor", "Qry.sor", 0, 2, 16);
    d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 18, 2, 150);
    d->AddField("qrMert", "Qry.mert", 170, 2, 28);
    TReportElement *qty = right(d->AddField("qrDb", "Qry.db", 200, 2, 46));
    money(d->AddField("qrEgysar", "Qry.egysar", 248, 2, 70));
    money(d->AddField("qrNettoSor", "Qry.netto", 320, 2, 64));
    right(d->AddField("qrAfakulcs", "Qry.afakulcs", 386, 2, 42));
    money(d->AddField("qrAfaSor", "Qry.afa", 430, 2, 50));
    money(d->AddField("qrBruttoSor", "Qry.brutto", 482, 2, 56));
    TReportElement *code = d->AddField("qrCikkszam", "Qry.cikkszam", 18, 16, 80);
    d->AddLabel("lblBesszam", "Bes.szám", 100, 16, 44);
    d->AddField("qrVtsz", "Qry.vtsz", 146, 16, 60);
    if (formatted) {
        code->EditMask = s.cikkszammaszk;
        qty->DisplayFormat = s.formatdb;
    }
    TReportElement *remark = d->AddField("qrSormegj", "Qry.sormegj", 18, 30, 520, 14);
    remark->SetFont(8, false, true);
    // Sizes the band for the current row: the remark starts at 30 and is 14 high, so a row with
    // one gets 45 and a row without gets 33. The band object is reused from row to row, so the
    // height and the Enabled flag must be set both ways; otherwise a row would inherit them from
    // the one before. A remark of blanks counts as none.
    d->BeforePrint = [this](TReportBand &band, bool &) {
        const bool hasRemark = !Qry->FieldByName("sormegj")->AsString().trimmed().isEmpty();
        band.Height = hasRemark ? 45 : 33;
        band.Element("qrSormegj")->Enabled = hasRemark;
    };
}

void TqrProforma::buildSummary()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *m = Summary();
    m->Height = 190;
    m->AddLine("qrOsszVonal", 0, 1, W);
    m->AddLabel("lblOsszesen", "Összesen", 200, 4, 100)->Bold = true;
    auto total = [&](const char *name, const char *field, double left, double width) {
        TReportElement *e = right(m->AddField(name, field, left, 4, width));
        e->Bold = true;
        if (s.formatszla)
            e->DisplayFormat = s.formatft;
        return e;
    };
    // The totals end where their columns end: 300 + 84 and 320 + 64 both give 384, 410 + 70 and
    // 430 + 50 both give 480. The first two start further left than their columns, which leaves
    // room for longer numbers.
    total("qrNetossz", "Qry.netossz", 300, 84);
    total("qrAfaossz", "Qry.afaossz", 410, 70);
    total("qrBrutossz", "Qry.brutossz", 482, 56);
    m->AddField("qrVat", "Qry.vat", 482, 18, 56)->Alignment = Qt::AlignRight;
    m->AddLabel("lblFizetendo", "Fizetendő", 300, 34, 100)->Bold = true;
    // Left without text here, like qrBetukkel below; ApplyRunRules fills both captions once the
    // gross total can be read.
    TReportElement *payable = right(m->AddLabel("qrFizetendo", QString(), 400, 34, 138));
    payable->Tag = 999;
    payable->SetFont(12, true);
    TReportElement *words = m->AddLabel("qrBetukkel", QString(), 0, 54, W);
    words->Tag = 999;
    words->Italic = true;
    TReportElement *notes = m->AddMemo("qrMegjegyzes", QString(), 0, 72, W, 13);
    notes->DataField = QStringLiteral("Qry.megjegyzes");
    notes->WordWrap = notes->Stretch = true;
    m->AddPicture("qrPecset", s.ph, 360, 92, 110, 50);
    m->AddLine("qrPhVonal", 340, 144, 160);
    m->AddLabel("lblKibocsatoPh", "Kibocsátó (ph)", 340, 146, 160)->Alignment = Qt::AlignHCenter;
    TReportElement *note = m->AddMemo(
        "lblNemSzamla",
        QStringLiteral("Számlaként, és ÁFA visszaigénylésre nem használható. A kifizetést követően jelen bizonylat "
                       "alapján ÁFÁ-s számla kerül kiállításra."),
        0, 164, W, 26);
    note->WordWrap = true;
    note->SetFont(8, false, true);
    // With no stamp path set, or no file at that path, only the picture is turned off; the line
    // and the caption under it still print.
    if (s.ph.isEmpty() || !QFileInfo::exists(s.ph))
        m->Element("qrPecset")->Enabled = false;
}

void TqrProforma::buildFooter()
{
    TReportBand *f = PageFooter();
    f->Height = 26;
    TReportElement *pages = f->AddSysData("qrOsszOldal", TSysDataKind::PageCount, QStringLiteral("összesen: "), 0, 14, 90);
    pages->Suffix = QStringLiteral(" oldal");
    pages->FontSize = 7;
    f->AddLabel("lblProgramSor", QString(), 100, 14, 300)->FontSize = 7;
}

// An unknown name is passed over without an error, so after a rename the element would simply keep
// its state.
void TqrProforma::show(const char *name, bool on)
{
    if (TReportElement *e = FindElement(QString::fromLatin1(name)))
        e->Enabled = on;
}

// Fits the built layout to the settings and to the document in Qry, so the query must be open and
// on a row. The names must match those given in the build methods; qrAfakulcs, qrFizetendo and
// qrBetukkel have to exist.
void TqrProforma::ApplyRunRules()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    auto text = [this](const char *f) { return Qry->FieldByName(QString::fromLatin1(f))->AsString(); };
    FindElement("qrAfakulcs")->DataField = s.am ? QStringLiteral("Qry.am") : QStringLiteral("Qry.afakulcs");
    show("lblVallig", s.egyeni);
    show("qrVallig", s.egyeni);
    // Switches the VAT and gross columns with their captions and totals, and the payable amount
    // with its words. The net column and its total are not in the list, so they print for a
    // VAT-free document too.
    const bool vat = ProformaShowsVat(text("afas"), s.am);
    for (const char *n : {"lblAfakulcs", "lblAfa", "lblBrutto", "qrAfakulcs", "qrAfaSor", "qrBruttoSor", "qrAfaossz",
                          "qrBrutossz", "lblFizetendo", "qrFizetendo", "qrBetukkel"})
        show(n, vat);
    const TProformaPayable p = ProformaPayable(Qry->FieldByName("brutossz")->AsFloat(), text("vat"));
    FindElement("qrFizetendo")->Caption = p.Payable;
    FindElement("qrBetukkel")->Caption = p.Words;
    const bool discount = Qry->FieldByName("kedvezmeny")->AsFloat() != 0;
    show("lblKedvezmeny", discount);
    show("qrKedvezmeny", discount);
}

// With print off, toPdf has no effect and the report is only previewed. The check for a PDF
// printer comes first, so that nothing is built or read when no PDF can be made.
void PrintProforma(int MovementId, bool print, bool toPdf)
{
    const TWorkstationSettings &ws = Beall.WorkstationSettings;
    if (print && toPdf && ws.PdfPrinterName.trimmed().isEmpty())
        return;
    TqrProforma report(MovementId);
    report.PrepareDocument();
    report.OpenRun();
    if (!print) {
        report.Preview();
        report.CloseRun();
        return;
    }
    // Prepare lays the pages out from the open query, so it must come before CloseRun; the PDF and
    // paper branches below need only the finished Document.
    report.Prepare();
    report.CloseRun();
    if (toPdf) {
        // The extension is added after FileSafeName has dealt with the title, so only the proforma
        // number passes through it.
        const QString path = QDir(ws.PdfFolder).filePath(FileSafeName(report.ReportTitle) + QStringLiteral(".pdf"));
        if (!WriteMovementPdf(report.Document(), path))
            ShowErrorBox(QStringLiteral("A PDF mappa nem létezik, vagy nem írható: %1").arg(ws.PdfFolder));
        return;
    }
    PrintMovementOnPaper(report.Document(), ws.ProformaPrinter);
}
