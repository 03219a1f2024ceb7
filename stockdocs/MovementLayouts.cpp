// The stock-document layouts besides the delivery note: each told by what differs from it.
#include "stockdocs/MovementLayouts.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/ReportFrame.h"
#include "common/Seged.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/rptBevszall.h"
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>

// When set, it gets the finished pages, the printer name and the number of copies in place of the
// real print, and its result is returned. It also lets PrintMovementDocument80() take the print
// branch when the configured printer is not installed.
TMovementJobOutput MovementJobOutput;

namespace {
// The rightmost columns of the A4 layouts end on it: in the quotation the gross column starts at
// 455 and is 83 wide, and 455 + 83 = 538.
constexpr double W = 538; // between the margins of A4, report units

TReportElement *right(TReportElement *e)
{
    e->Alignment = Qt::AlignRight;
    return e;
}

// A name the layout does not have is passed over, so one list of names can serve several layouts.
// Code that uses the result of FindElement() directly has no such guard and needs the element to
// be there.
void showEl(TReport &r, const char *name, bool on)
{
    if (TReportElement *e = r.FindElement(QString::fromLatin1(name)))
        e->Enabled = on;
}

QString fieldText(TDataSet &ds, const char *field) { return ds.FieldByName(QString::fromLatin1(field))->AsString(); }

// Zero or fewer copies print nothing and return false, before the output hook is asked.
// PrintMovementDocument80() therefore raises its count to at least 1, while the purchase ticket
// passes szallpld as it stands.
bool printJob(const TReportDocument &doc, const QString &printer, int copies)
{
    if (copies <= 0)
        return false;
    if (MovementJobOutput)
        return MovementJobOutput(doc, printer, copies);
    return PrintReportDocumentOrTell(doc, printer, copies);
}

// Builds the expression of a total as text, with formatft inside the quotes and the field inside
// SUM. The format is fixed when the layout is built, so a later change of the setting does not
// reach a report that already exists.
QString money(const QString &field) { return "FORMATNUMERIC('" + Beall.ProgramSettings.formatft + "', SUM(" + field + "))"; }

// Moves every element of the band from top down by dy and makes the band taller, to make room.
void openUp(TReportBand *band, double top, double dy)
{
    // With top 148 and dy 30 an element at 154 moves to 184 and one at 147 stays. New elements for
    // the gap must be added after the call, otherwise they would be moved as well.
    for (const auto &e : band->Elements())
        if (e->Top >= top)
            e->Top += dy;
    band->Height += dy;
}

// The price groups of a layout hidden or shown by the look of the document.
void applyPriceLook(TReport &r, const TBevSzallLook &look)
{
    // The unit price needs NetGroup, the net columns NetGroup and NetColumns, the VAT rate
    // GrossGroup and NetColumns, the gross GrossGroup alone. With NetGroup on and NetColumns off,
    // for instance, a line shows its unit price but neither a net amount nor a VAT rate.
    for (const char *n : {"lblEgysegar", "qrSorar"})
        showEl(r, n, look.NetGroup);
    for (const char *n : {"lblNetto", "qrNettoSor", "qrNettoOssz"})
        showEl(r, n, look.NetGroup && look.NetColumns);
    for (const char *n : {"lblAfa", "qrAfakulcs"})
        showEl(r, n, look.GrossGroup && look.NetColumns);
    for (const char *n : {"lblBrutto", "qrSorbrutto", "qrBruttoOssz"})
        showEl(r, n, look.GrossGroup);
}

// ---- the quotation ----

class TqrArajanlat : public TMovementReport {
public:
    // The constructor lays out what is the same for every quotation. What depends on the document
    // is left to ApplyRunRules() and the BeforePrint handler, since both read the current row of
    // Qry.
    explicit TqrArajanlat(int id) : TMovementReport(QStringLiteral("QrArajanlat"), id)
    {
        const TProgramSettings &s = Beall.ProgramSettings;
        // The header elements are placed by hand inside its 150 units. The last one, qrHiba,
        // starts at 132 and is 13 high, so it ends at 145, and it may stretch further with a long
        // text.
        TReportBand *h = StartOwnHeader(150, QString(), 20);
        TitleLabel()->Tag = 999;
        right(h->AddField("qrMozgazstr", "Qry.mozgazstr", 400, 2, 138, 16))->SetFont(12, true);
        AddIssuerBlock(h, true);
        h->AddLabel("lblUgyfel", "Ügyfél adatai", 280, 24, 180)->SetFont(8, false, true);
        h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 280, 36, 258)->SetFont(10, true);
        h->AddLabel("lblSzallcim", "Szállítási cím", 280, 50, 70);
        h->AddField("qrSzallcim", "Qry.telephely", 352, 50, 186);
        h->AddLabel("lblUgyfKozpont", "Központ", 280, 62, 70);
        h->AddField("qrUgyfKozpont", "Qry.kozpont", 352, 62, 186);
        h->AddField("qrKapcs", "Qry.kapcs", 280, 74, 258);
        h->AddLine("qrKozepVonal", 0, 114, W);
        h->AddLabel("lblDatum", "Dátum", 0, 118, 34);
        h->AddField("qrDatum", "Qry.datum", 36, 118, 64)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        h->AddLabel("lblErvenyes", "Árajánlat érvényesség", 120, 118, 110);
        h->AddField("qrSzallhat", "Qry.szallhat", 232, 118, 64)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        h->AddLabel("lblDevizanem", "Devizanem", 384, 118, 56);
        h->AddField("qrVat", "Qry.vat", 440, 118, 30);
        TReportElement *memo = h->AddMemo("qrHiba", QString(), 0, 132, W, 13);
        memo->DataField = QStringLiteral("Qry.hiba");
        memo->WordWrap = memo->Stretch = true;

        // the column captions once, above the first line
        TReportBand *t = Title();
        t->Height = 20;
        // The captions repeat the columns of the detail band below, with the same left edge and
        // width, so a column moved in one must be moved in the other.
        t->AddLabel("lblMegnevezes", "Megnevezés", 0, 2, 200);
        t->AddLabel("lblMe", "M.e.", 205, 2, 30);
        right(t->AddLabel("lblMenny", "Menny.", 240, 2, 50));
        right(t->AddLabel("lblEgysegar", "Egységár", 295, 2, 55));
        right(t->AddLabel("lblNetto", "Nettó", 355, 2, 60));
        right(t->AddLabel("lblAfa", "Áfa%", 420, 2, 30));
        right(t->AddLabel("lblBrutto", "Bruttó", 455, 2, 83));
        t->AddLine("qrAlsoVonal", 0, 17, W);

        TReportBand *d = Detail();
        d->Height = 30;
        d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 0, 2, 200);
        d->AddField("qrMert", "Qry.mert", 205, 2, 30);
        right(d->AddField("qrDb", "Qry.db", 240, 2, 50))->DisplayFormat = s.formatdb;
        // Only the starting field: ApplyRunRules() replaces it with the unit price field the look
        // calls for.
        right(d->AddField("qrSorar", "Qry.sorar", 295, 2, 55))->DisplayFormat = s.formatft;
        right(d->AddField("qrNettoSor", "Qry.netto", 355, 2, 60))->DisplayFormat = s.formatft;
        right(d->AddField("qrAfakulcs", "Qry.afakulcs", 420, 2, 30));
        right(d->AddField("qrSorbrutto", "Qry.sorbrutto", 455, 2, 83))->DisplayFormat = s.formatft;
        d->AddField("qrCikkszam", "Qry.cikkszam", 0, 15, 120)->EditMask = s.cikkszammaszk;
        TReportElement *remark = d->AddField("qrSormegj", "Qry.sormegj", 10, 28, 528, 14);
        remark->SetFont(8, false, true);
        // Runs before each line. A remark stands at 28 and is 14 high, so the band grows from 30
        // to 44; without one the field is switched off and the space closed. Both cases are set
        // each time, because the band and its elements are used again for the next line.
        d->BeforePrint = [this](TReportBand &band, bool &) {
            const bool hasRemark = !Qry->FieldByName("sormegj")->AsString().trimmed().isEmpty();
            band.Height = hasRemark ? 44 : 30;
            band.Element("qrSormegj")->Enabled = hasRemark;
            // A name of more than 40 characters is printed in size 7; one of exactly 40 still gets
            // 0. The 0 has to be written back, or the small size would stay for the lines after a
            // long name.
            band.Element("qrCikkszamNev")->FontSize = Qry->FieldByName("cikkszam_nev")->AsString().size() > 40 ? 7 : 0;
        };

        TReportBand *m = Summary();
        m->Height = 100;
        m->AddLine("qrOsszVonal", 0, 1, W);
        m->AddLabel("lblOsszesen", "Összesen", 240, 4, 100)->Bold = true;
        // The totals end under their columns: 335 + 80 = 415 is the right edge of the net column,
        // 355 + 60, and 430 + 108 = 538 that of the gross.
        right(m->AddExpr("qrNettoOssz", money("Qry.netto"), 335, 4, 80))->Bold = true;
        right(m->AddExpr("qrBruttoOssz", money("Qry.sorbrutto"), 430, 4, 108))->Bold = true;
        m->AddLabel("lblMegjegyzes", "Megjegyzés", 0, 24, 60);
        TReportElement *rem = m->AddMemo("qrMegjegyzes", QString(), 62, 24, 476, 13);
        rem->DataField = QStringLiteral("Qry.megjegyzes");
        rem->WordWrap = rem->Stretch = true;
        // The picture is switched on only when its path is set and the file exists. It ends at 94
        // of the band's 100.
        m->AddPicture("qrPecset", s.ph, 210, 44, 110, 50)->Enabled = !s.ph.isEmpty() && QFileInfo::exists(s.ph);
        UseFooter();
    }

protected:
    // Needs Qry open, because kind texts and the afas flag come from its row. The look decides
    // both which unit price goes into qrSorar and which price groups stay, so field and visibility
    // come from the same answer.
    void ApplyRunRules() override
    {
        const TProgramSettings &s = Beall.ProgramSettings;
        const TBevSzallLook look = BevSzallLook(s, Kind, 0, Language, fieldText(*Qry, "afas"));
        TitleLabel()->Caption = MovementTitle({Kind, fieldText(*Qry, "konyvelve"), Language, fieldText(*Qry, "prntip_nev"),
                                               fieldText(*Qry, "prntip_nev1"), fieldText(*Qry, "prntip_nev2"), false});
        FindElement("qrSorar")->DataField = QStringLiteral("Qry.") + look.UnitPriceField;
        applyPriceLook(*this, look);
        showEl(*this, "qrLogo", !s.kep1.isEmpty() && QFileInfo::exists(s.kep1));
    }
    void UseFooter()
    {
        TReportBand *f = PageFooter();
        f->Height = 26;
        // All footer elements are set to 0 first and only then the two below to 999; the other way
        // round the loop would wipe these out. The two elements added at the end come after the
        // loop and keep the tag they were made with.
        for (const auto &e : f->Elements())
            e->Tag = 0;
        f->Element("lblRiportNev")->Tag = 999;
        f->Element("lblProgram")->Tag = 999;
        f->AddLabel("lblKeszitette", "Készítette:", 0, 14, 55)->FontSize = 7;
        f->AddField("qrFelhasznalo", "Qry.felhasznalo", 57, 14, 150)->FontSize = 7;
    }
};

// ---- the purchase ticket ----

class TqrVetelijegy : public TMovementReport {
public:
    // The title is fixed text and no price rule applies: the net, VAT and gross columns print for
    // any document, and ApplyRunRules() deals only with the logo.
    explicit TqrVetelijegy(int id) : TMovementReport(QStringLiteral("QrVetelijegy"), id)
    {
        const TProgramSettings &s = Beall.ProgramSettings;
        TReportBand *h = StartOwnHeader(186, QStringLiteral("Vételi jegy"), 20);
        AddIssuerBlock(h, true);
        // The customer of the document is the seller here, so ugyfel_nev and the identity fields
        // stand under the seller's caption, and the issuer block shows the buying side.
        h->AddLabel("lblElado", "Eladó adatai", 280, 24, 180)->SetFont(8, false, true);
        h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 280, 36, 258)->SetFont(10, true);
        h->AddLabel("lblEladoCim", "Cím", 280, 50, 90);
        h->AddField("qrUgyfelCim", "Qry.telephely", 372, 50, 166);
        h->AddLabel("lblSzigszam", "Személy ig. szám", 280, 62, 90);
        h->AddField("qrSzigszam", "Qry.szigszam", 372, 62, 166);
        h->AddLabel("lblAdoazon", "Adóazonosító", 280, 74, 90);
        h->AddField("qrAdoazon", "Qry.adoazon", 372, 74, 166);
        h->AddLine("qrKozepVonal", 0, 114, W);
        h->AddLabel("lblKiadas", "Kiadás dátuma", 0, 118, 80);
        h->AddField("qrDatum", "Qry.datum", 82, 118, 64)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        h->AddLabel("lblBizonylatszam", "Bizonylatszám", 280, 118, 90);
        h->AddField("qrMozgazstr", "Qry.mozgazstr", 372, 118, 166);
        h->AddLabel("lblFizmod", "Fizetés módja", 0, 132, 80);
        h->AddField("qrFiztip", "Qry.fiztip_nev", 82, 132, 190);
        h->AddLabel("lblFizhat", "Fizetési határidő", 280, 132, 90);
        h->AddField("qrFizhat", "Qry.dat_fizhat", 372, 132, 166)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        h->AddLine("qrFejVonal", 0, 150, W);
        // These captions belong to the page header, so they come back on each page, unlike those
        // of the quotation, which stand once above the first line.
        h->AddLabel("lblMegnevezes", "Megnevezés", 0, 154, 190);
        h->AddLabel("lblMe", "M.e.", 192, 154, 30);
        right(h->AddLabel("lblMenny", "Menny.", 222, 154, 48));
        right(h->AddLabel("lblEgysegar", "Egységár", 272, 154, 60));
        right(h->AddLabel("lblNetto", "Nettó", 334, 154, 64));
        right(h->AddLabel("lblAfa", "Áfa%", 400, 154, 30));
        right(h->AddLabel("lblAfaErtek", "áfa", 432, 154, 46));
        right(h->AddLabel("lblBrutto", "Bruttó", 480, 154, 58));
        h->AddLine("qrAlsoVonal", 0, 170, W);

        TReportBand *d = Detail();
        d->Height = 16;
        d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 0, 2, 190);
        d->AddField("qrMert", "Qry.mert", 192, 2, 30);
        right(d->AddField("qrDb", "Qry.db", 222, 2, 48))->DisplayFormat = s.formatdb;
        right(d->AddField("qrSorar", "Qry.sorar", 272, 2, 60))->DisplayFormat = s.formatft;
        right(d->AddField("qrNettoSor", "Qry.netto", 334, 2, 64))->DisplayFormat = s.formatft;
        right(d->AddField("qrAfakulcs", "Qry.afakulcs", 400, 2, 30));
        // Besides the rate this layout prints the VAT amount. Caption, line and total end at 478
        // together: 432 + 46 in the columns, 400 + 78 in the summary.
        right(d->AddField("qrAfaSor", "Qry.afa", 432, 2, 46))->DisplayFormat = s.formatft;
        right(d->AddField("qrSorbrutto", "Qry.sorbrutto", 480, 2, 58))->DisplayFormat = s.formatft;

        TReportBand *m = Summary();
        m->Height = 110;
        m->AddLine("qrOsszVonal", 0, 1, W);
        m->AddLabel("lblOsszesen", "Összesen", 200, 4, 100)->Bold = true;
        right(m->AddExpr("qrNettoOssz", money("Qry.netto"), 300, 4, 98))->Bold = true;
        right(m->AddExpr("qrAfaOssz", money("Qry.afa"), 400, 4, 78))->Bold = true;
        right(m->AddExpr("qrBruttoOssz", money("Qry.sorbrutto"), 480, 4, 58))->Bold = true;
        m->AddLabel("lblMegjegyzes", "Megjegyzés", 0, 24, 60);
        TReportElement *rem = m->AddMemo("qrMegjegyzes", QString(), 62, 24, 476, 13);
        rem->DataField = QStringLiteral("Qry.megjegyzes");
        rem->WordWrap = rem->Stretch = true;
        // Each signature line shares its left edge and width with the centred caption below it, 40
        // and 140 or 358 and 140, so the caption sits in the middle under its line.
        m->AddLine("qrAtadoVonal", 40, 84, 140);
        m->AddLine("qrAtvevoVonal", 358, 84, 140);
        m->AddLabel("lblAtado", "Eladó", 40, 86, 140)->Alignment = Qt::AlignHCenter;
        m->AddLabel("lblAtvevo", "Vevő", 358, 86, 140)->Alignment = Qt::AlignHCenter;
        PageFooter()->AddLabel("lblKeszitette", "Készítette:", 0, 14, 55)->FontSize = 7;
        PageFooter()->AddField("qrFelhasznalo", "Qry.felhasznalo", 57, 14, 150)->FontSize = 7;
        PageFooter()->Height = 26;
    }

protected:
    void ApplyRunRules() override
    {
        const TProgramSettings &s = Beall.ProgramSettings;
        showEl(*this, "qrLogo", !s.kep1.isEmpty() && QFileInfo::exists(s.kep1));
    }
};

// ---- the ship-to delivery note ----

class TqrBevSzall2 : public TMovementReport {
public:
    explicit TqrBevSzall2(int id) : TMovementReport(QStringLiteral("QrBevSzall2"), id)
    {
        const TProgramSettings &s = Beall.ProgramSettings;
        // The name has to be replaced before Qry is opened. The lines of this procedure use other
        // field names than the quotation: the unit price is ar, the gross brutto and the net
        // sornetto, instead of sorar, sorbrutto and netto.
        Qry->StoredProcName = QStringLiteral("sp_rpt_bevszall2");
        TReportBand *h = StartOwnHeader(186, QString(), 20);
        TitleLabel()->Tag = 999;
        h->AddLabel("lblSorszam", "Sorszám", 400, 2, 50);
        right(h->AddField("qrMozgazstr", "Qry.mozgazstr", 450, 2, 88, 16))->SetFont(12, true);
        AddIssuerBlock(h, true);
        h->Element("lblBankszla")->Caption = QStringLiteral("Bank/swift");
        h->AddField("qrKozadoszam", "Tbl.kozadoszam", 0, 110, 200);
        h->AddLabel("lblUgyfel", "Ügyfél adatai", 280, 24, 180)->SetFont(8, false, true);
        h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 280, 36, 258)->SetFont(10, true);
        h->AddLabel("lblUgyfCim", "Cím", 280, 50, 50);
        h->AddField("qrUgyfKozpont", "Qry.kozpont", 332, 50, 206);
        h->AddLabel("lblSzallitas", "Szállítás", 280, 64, 50);
        h->AddField("qrCnev", "Qry.cnev", 332, 64, 206);
        h->AddField("qrCirsz", "Qry.cirsz", 332, 76, 40);
        h->AddField("qrCvaros", "Qry.cvaros", 374, 76, 164);
        h->AddField("qrCcimUtca", "Qry.ccim", 332, 88, 206);
        h->AddLabel("lblUi", "Ü.i.", 280, 100, 50);
        h->AddField("qrKapcstelmob", "Qry.kapcstelmob", 332, 100, 206);
        h->AddLine("qrKozepVonal", 0, 124, W);
        h->AddLabel("lblMegrend", "Megrend.", 0, 128, 50);
        h->AddField("qrMegrendeles", "Qry.megrendeles", 52, 128, 120);
        h->AddLabel("lblDatum", "Dátum", 280, 128, 34);
        h->AddField("qrDatum", "Qry.datum", 316, 128, 64)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        h->AddLabel("lblDevizanem", "Devizanem", 384, 128, 56);
        h->AddField("qrVat", "Qry.vat", 440, 128, 30);
        TReportElement *copy = right(h->AddLabel("qrPeldany", QString(), 400, 140, 138));
        copy->Tag = 999;
        // Two elements share one place. This one is switched off and only holds the words that
        // ApplyRunRules() puts behind the number in qrPeldany.
        h->AddLabel("lblPeldany", ". példány", 400, 140, 60)->Enabled = false;
        h->AddLine("qrFejVonal", 0, 154, W);
        h->AddLabel("lblMegnevezes", "Megnevezés", 0, 158, 220);
        h->AddLabel("lblMe", "M.e.", 225, 158, 30);
        right(h->AddLabel("lblMenny", "Menny.", 260, 158, 50));
        right(h->AddLabel("lblEgysegar", "Egységár", 315, 158, 70));
        right(h->AddLabel("lblAfa", "Áfa%", 390, 158, 40));
        right(h->AddLabel("lblBrutto", "Bruttó", 435, 158, 103));
        h->AddLine("qrAlsoVonal", 0, 174, W);

        TReportBand *d = Detail();
        d->Height = 30;
        d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 0, 2, 220);
        d->AddField("qrMert", "Qry.mert", 225, 2, 30);
        right(d->AddField("qrDb", "Qry.db", 260, 2, 50))->DisplayFormat = s.formatdb;
        right(d->AddField("qrSorar", "Qry.ar", 315, 2, 70))->DisplayFormat = s.formatft;
        right(d->AddField("qrAfakulcs", "Qry.afakulcs", 390, 2, 40));
        right(d->AddField("qrSorbrutto", "Qry.brutto", 435, 2, 103))->DisplayFormat = s.formatft;
        d->AddField("qrCikkszam", "Qry.cikkszam", 0, 15, 120)->EditMask = s.cikkszammaszk;
        TReportElement *remark = d->AddField("qrSormegj", "Qry.sormegj", 10, 28, 528, 14);
        remark->SetFont(8, false, true);
        // The same arithmetic as in the quotation, 30 without and 44 with a remark, but a long
        // article name keeps its size here.
        d->BeforePrint = [this](TReportBand &band, bool &) {
            const bool hasRemark = !Qry->FieldByName("sormegj")->AsString().trimmed().isEmpty();
            band.Height = hasRemark ? 44 : 30;
            band.Element("qrSormegj")->Enabled = hasRemark;
        };

        TReportBand *m = Summary();
        m->Height = 110;
        m->AddLine("qrOsszVonal", 0, 1, W);
        m->AddLabel("lblOsszesen", "Összesen", 200, 4, 80)->Bold = true;
        m->AddLabel("lblNettoOssz", "Nettó", 280, 4, 40);
        right(m->AddExpr("qrNettoOssz", money("Qry.sornetto"), 320, 4, 90))->Bold = true;
        m->AddLabel("lblBruttoOssz", "Bruttó", 415, 4, 40);
        right(m->AddExpr("qrBruttoOssz", money("Qry.brutto"), 455, 4, 83))->Bold = true;
        m->AddLabel("lblMegjegyzes", "Megjegyzés", 0, 24, 60);
        TReportElement *rem = m->AddMemo("qrMegjegyzes", QString(), 62, 24, 476, 13);
        rem->DataField = QStringLiteral("Qry.megjegyzes");
        rem->WordWrap = rem->Stretch = true;
        m->AddLine("qrAtadoVonal", 40, 84, 140);
        m->AddLine("qrAtvevoVonal", 358, 84, 140);
        m->AddLabel("lblAtado", "Átadó", 40, 86, 140)->Alignment = Qt::AlignHCenter;
        m->AddLabel("lblAtvevo", "Átvevő", 358, 86, 140)->Alignment = Qt::AlignHCenter;
        PageFooter()->AddLabel("lblKeszitette", "Készítette:", 0, 14, 55)->FontSize = 7;
        PageFooter()->AddField("qrFelhasznalo", "Qry.felhasznalo", 57, 14, 150)->FontSize = 7;
        PageFooter()->Height = 26;
    }

protected:
    void ApplyRunRules() override
    {
        const TProgramSettings &s = Beall.ProgramSettings;
        TitleLabel()->Caption = fieldText(*Qry, "prntip_nev");
        // the copy number only once one was counted
        const int pld = Qry->FieldByName("pld")->AsInteger();
        // With pld 2 the text is the number followed by the caption of lblPeldany, that is 2.
        // példány; with 0 it stays empty.
        FindElement("qrPeldany")->Caption = pld > 0 ? QString::number(pld) + FindElement("lblPeldany")->Caption : QString();
        // Prices are hidden when szallnincsar is on, except for kind A, which keeps them.
        const bool prices = !(s.szallnincsar && Kind != QLatin1String("A"));
        for (const char *n : {"lblEgysegar", "qrSorar", "lblAfa", "qrAfakulcs", "lblBrutto", "qrSorbrutto", "lblOsszesen",
                              "lblNettoOssz", "qrNettoOssz", "lblBruttoOssz", "qrBruttoOssz"})
            showEl(*this, n, prices);
        // This second step only hides, so it cannot bring back what the price rule removed. With
        // afas N the VAT and gross columns go, while the unit price and the net total follow the
        // rule above.
        if (fieldText(*Qry, "afas") == QLatin1String("N"))
            for (const char *n : {"lblAfa", "qrAfakulcs", "lblBrutto", "qrSorbrutto", "lblBruttoOssz", "qrBruttoOssz"})
                showEl(*this, n, false);
        // Only in language 0 is the atvevo text of the document put behind the caption; in the
        // others the caption stays as it is.
        if (Language == 0)
            FindElement("lblAtvevo")->Caption = QStringLiteral("átvevő ") + fieldText(*Qry, "atvevo");
        showEl(*this, "qrLogo", !s.kep1.isEmpty() && QFileInfo::exists(s.kep1));
    }
};

// ---- the product-detail delivery note: the delivery note with each line's detail rows ----

class TqrBevSzall5 : public TqrBevSzall {
public:
    // Takes the finished TqrBevSzall layout and changes it by element name, so renaming
    // lblEredeti, qrBizonylat or the totals in the base class breaks this constructor.
    explicit TqrBevSzall5(int id) : TqrBevSzall(id), m_child(new TQuery)
    {
        // The random number makes the name differ from one report object to the next; the footer
        // shows the plain name instead.
        Name = QStringLiteral("QrBevSzall5") + QString::number(QRandomGenerator::global()->bounded(2147483647));
        PageFooter()->Element("lblRiportNev")->Caption = QStringLiteral("QrBevSzall5");
        FindElement("lblEredeti")->Caption = QStringLiteral("Kiállítás");
        FindElement("qrBizonylat")->DataField = QStringLiteral("Qry.datum");
        FindElement("qrBizonylat")->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        m_child->setObjectName("QryChild");
        m_child->SQL = QStringList{"SELECT * FROM vw_szalltermreszlet", "WHERE (mozgas = :pmozgas) AND (sor = :psor);"};
        m_source = std::make_unique<TDataSetSource>(m_child.get());
        // Run for each line of the document. Closing first drops the detail rows of the previous
        // line; with szalltermreszlet off the query then stays closed and there is nothing to
        // print below the line. Otherwise it is opened for this document and the sor of the
        // current line.
        TReportBand *c = AddChild(QStringLiteral("ChildBand1"), QStringLiteral("QryChild"), m_source.get(), [this] {
            m_child->Close();
            if (!Beall.ProgramSettings.szalltermreszlet)
                return;
            m_child->ParamByName("pmozgas").SetValue(MovementId);
            m_child->ParamByName("psor").SetValue(Qry->FieldByName("sor")->AsInteger());
            m_child->Open();
            // The formats are set after each Open(), so they land on the fields of the rows just
            // read.
            SetFloatDisplayFormats(*m_child, false);
        });
        c->Height = 13;
        c->AddField("qrReszletNev", "QryChild.cikkszam_nev", 20, 0, 250)->FontSize = 8;
        c->AddField("qrReszletMert", "QryChild.mert", 275, 0, 40)->FontSize = 8;
        right(c->AddField("qrReszletDb", "QryChild.db", 320, 0, 60))->FontSize = 8;
        // a line with a remark is printed taller
        auto base = Detail()->BeforePrint;
        // Wraps the base handler instead of replacing it. base is a copy taken before the
        // assignment, so the call does not lead back here. The base sets its height first, and 48
        // then overrides it for a line with a remark.
        Detail()->BeforePrint = [this, base](TReportBand &band, bool &print) {
            base(band, print);
            if (!Qry->FieldByName("sormegj")->AsString().trimmed().isEmpty())
                band.Height = 48;
        };
        // the totals keep the layout's own format
        FindElement("qrNettoOssz")->Expression = QStringLiteral("FORMATNUMERIC('### ### ##0.0', SUM(Qry.netto))");
        FindElement("qrBruttoOssz")->Expression = QStringLiteral("FORMATNUMERIC('### ### ##0.0', SUM(Qry.sorbrutto))");
    }

protected:
    void ApplyRunRules() override
    {
        // The general formats go on first, so whatever the base rules set comes after them and
        // wins.
        SetFloatDisplayFormats(*Qry, false);
        TqrBevSzall::ApplyRunRules();
    }

private:
    // m_source was given a pointer to m_child. Members are destroyed in reverse order of
    // declaration, so the source goes before the query it reads; keep this order.
    std::unique_ptr<TQuery> m_child;
    std::unique_ptr<TDataSetSource> m_source;
};

// ---- the concrete delivery note: the delivery note with the plant's data and each line's recipe ----

class TqrBevSzall3 : public TqrBevSzall {
public:
    explicit TqrBevSzall3(int id) : TqrBevSzall(id), m_recept(new TStoredProc)
    {
        const TProgramSettings &s = Beall.ProgramSettings;
        Name = QStringLiteral("QrBevSzall3") + QString::number(QRandomGenerator::global()->bounded(2147483647));
        PageFooter()->Element("lblRiportNev")->Caption = QStringLiteral("QrBevSzall3");
        TReportBand *h = PageHeader();
        // Makes room for the two new rows at 150 and 163: whatever stands at 148 or lower moves
        // down by 30 before they are added.
        openUp(h, 148, 30);
        h->AddLabel("lblGepjarmu", "Gépjármű", 0, 150, 50);
        h->AddField("qrRendszamFej", "Qry.rendszam", 52, 150, 70);
        h->AddLabel("lblRakodas", "Rakodási idő", 126, 150, 64);
        h->AddField("qrBetelment", "Qry.betelment", 190, 150, 40)->DisplayFormat = QStringLiteral("hh:nn");
        h->AddLabel("lblFelhasznalhato", "Felhasználható", 236, 150, 72);
        h->AddField("qrBetbedolgozhato", "Qry.betbedolgozhato", 308, 150, 40)->DisplayFormat = QStringLiteral("hh:nn");
        h->AddLabel("lblOnsuly", "Gépjármű önsúly", 354, 150, 80);
        right(h->AddField("qrOnsuly", "Qry.onsuly", 434, 150, 50))->DisplayFormat = s.formatdb;
        h->AddLabel("lblEkaer", "EKÁER", 0, 163, 40);
        h->AddField("qrEkaer", "Qry.ekaer", 52, 163, 120);
        h->AddLabel("lblKapcsolat", "Kapcsolat", 180, 163, 50);
        h->AddField("qrKapcsBeton", "Qry.kapcs", 232, 163, 306);
        FindElement("lblNetto")->Enabled = false;
        // "#" and the line's gross only
        TReportBand *d = Detail();
        d->AddField("qrSor", "Qry.sor", 0, 2, 14);
        // The line number takes the left 14 units, so the article name starts at 16 and is 184
        // wide, ending at 200. Its caption is moved to 16 further down.
        for (const auto &e : d->Elements())
            if (e->Name == QLatin1String("qrCikkszamNev"))
                e->Left = 16, e->Width = 184;
        TReportBand *hh = PageHeader();
        hh->AddLabel("lblSorszam", "#", 0, 184, 14);
        hh->Element("lblMegnevezes")->Left = 16;

        m_recept->setObjectName("QryRecept");
        m_recept->StoredProcName = QStringLiteral("sp_beton_termek");
        m_recept->AddParam("pmozgas", TParamDirection::In, id);
        // psor starts as 0 and gets the real line number in the child handler, while pmozgas stays
        // fixed for the life of the report.
        m_recept->AddParam("psor", TParamDirection::In, 0);
        m_source = std::make_unique<TDataSetSource>(m_recept.get());
        // The recipe is read for each line, with no setting to turn it off. The procedure is
        // closed, given the sor of the current line and opened again, so a line gets only its own
        // rows.
        TReportBand *c = AddChild(QStringLiteral("ChildRecept"), QStringLiteral("QryRecept"), m_source.get(), [this] {
            m_recept->Close();
            m_recept->ParamByName("psor").SetValue(Qry->FieldByName("sor")->AsInteger());
            m_recept->Open();
        });
        c->Height = 13;
        c->AddField("qrReceptCikkszam", "QryRecept.cikkszam", 20, 0, 70)->FontSize = 8;
        c->AddField("qrReceptNev", "QryRecept.cikkszam_nev", 92, 0, 180)->FontSize = 8;
        TReportElement *rdb = right(c->AddField("qrReceptDb", "QryRecept.db", 276, 0, 60));
        rdb->FontSize = 8;
        rdb->DisplayFormat = s.formatdb;
        c->AddField("qrReceptMert", "QryRecept.mert", 340, 0, 30)->FontSize = 8;
        c->AddField("qrReceptSzarm", "QryRecept.szarmazas", 374, 0, 100)->FontSize = 8;

        TReportBand *m = Summary();
        // The old height becomes the top of the new block, and its rows are placed relative to it,
        // so a change in the base summary carries the block along. Four rows, 14 apart, take up 56
        // of the 84 units added.
        const double top = m->Height;
        m->Height += 84;
        m->AddLabel("lblErkezes", "Érkezés", 0, top, 60);
        m->AddField("qrBeterkezes", "Qry.beterkezes", 62, top, 40)->DisplayFormat = QStringLiteral("hh:nn");
        m->AddLabel("lblUritKezd", "Ürítés kezdete", 110, top, 70);
        m->AddField("qrBeturitkezd", "Qry.beturitkezd", 182, top, 40)->DisplayFormat = QStringLiteral("hh:nn");
        m->AddLabel("lblUritVege", "Ürítés vége", 230, top, 60);
        m->AddField("qrBeturitvege", "Qry.beturitvege", 292, top, 40)->DisplayFormat = QStringLiteral("hh:nn");
        m->AddLabel("lblUzembe", "Üzembe vissza", 340, top, 70);
        m->AddField("qrBetuzbevissza", "Qry.betuzbevissza", 412, top, 40)->DisplayFormat = QStringLiteral("hh:nn");
        m->AddLabel("lbl1622", "16-22 óra között", 0, top + 14, 80);
        m->AddField("qrBet1622", "Qry.bet1622", 82, top + 14, 14);
        m->AddLabel("lblEjjeli", "Éjjeli, hétvégi", 110, top + 14, 70);
        m->AddField("qrBetejjel", "Qry.betejjel", 182, top + 14, 14);
        m->AddLabel("lblTeli", "Téli", 230, top + 14, 30);
        m->AddField("qrBetteli", "Qry.betteli", 262, top + 14, 14);
        m->AddLabel("lblAllas", "Állásidő", 340, top + 14, 50);
        m->AddField("qrBetallas", "Qry.betallas", 392, top + 14, 14);
        m->AddLabel("lblViz", "A megrendelő által kért vízmennyiség (liter)", 0, top + 28, 220);
        right(m->AddField("qrBetviz", "Qry.betviz", 222, top + 28, 50))->DisplayFormat = s.formatdb;
        m->AddLabel("lblNettoBrutto", "Nettó / Bruttó", 0, top + 42, 80);
        right(m->AddField("qrAr", "Qry.ar", 82, top + 42, 80))->DisplayFormat = s.formatft;
        right(m->AddField("qrBruttoFej", "Qry.brutto", 166, top + 42, 80))->DisplayFormat = s.formatft;
        m->AddLabel("lblTomeg", "Száll. nettó tömege", 280, top + 42, 100);
        right(m->AddExpr("qrTomeg", "FORMATNUMERIC('" + s.formatdb + "', SUM(Qry.suly))", 382, top + 42, 80));
    }

protected:
    void ApplyRunRules() override
    {
        const TProgramSettings &s = Beall.ProgramSettings;
        // The base rules run first, because they may switch elements on; the title and the lists
        // below then have the last word.
        TqrBevSzall::ApplyRunRules();
        TitleLabel()->Caption = fieldText(*Qry, "prntip_nev");
        // These go whatever the settings say. lblNetto is listed although the constructor already
        // switched it off, since the base rules may have shown it again. qrSorbrutto and the two
        // money totals are not listed, so the base rules hold for them.
        for (const char *n : {"lblKedv", "qrKedvezmeny", "lblVtsz", "qrVtsz", "qrKategoria", "lblSzallmod", "qrSzallmod",
                              "lblRendszam", "qrRendszam", "qrSorar", "lblEgysegar", "qrNettoSor", "qrAfakulcs", "lblAfa",
                              "lblNetto", "qrBear", "lblBrutEar", "qrSzarmazas", "qrTermekszam", "lblOsszsuly",
                              "qrOsszsuly", "lblSuly", "qrSuly"})
            showEl(*this, n, false);
        // vansuly decides over the total weight and also over the recipe quantities, while the
        // article and unit columns of the recipe stay.
        for (const char *n : {"lblTomeg", "qrTomeg", "qrReceptDb"})
            showEl(*this, n, s.vansuly);
        // The signature places are switched on last, so they print even where the base rules hid
        // them.
        for (const char *n : {"lblAtado", "lblAtvevo", "qrAtadoVonal", "qrAtvevoVonal"})
            showEl(*this, n, true);
    }

private:
    std::unique_ptr<TStoredProc> m_recept;
    std::unique_ptr<TDataSetSource> m_source;
};

// The purchase ticket's printing: no printer question and one job of szallpld copies, counted before
// printing, also to PDF.
void runPurchaseTicket(TqrVetelijegy &r, bool print, bool toPdf)
{
    const TWorkstationSettings &ws = Beall.WorkstationSettings;
    // The kind is read by a query of its own, ahead of the report's dataset, which is opened only
    // later by OpenRun().
    r.Kind = SelectStr(QStringLiteral("SELECT prntip FROM mozgas WHERE mozgas=%1;").arg(r.MovementId));
    r.OpenOwner();
    // A preview counts no copy and leaves pld as it is.
    if (!print) {
        r.OpenRun();
        r.Preview();
        r.CloseRun();
        return;
    }
    // Without a PDF printer the request ends before the counter is raised.
    if (toPdf && ws.PdfPrinterName.trimmed().isEmpty())
        return;
    const int copies = Beall.ProgramSettings.szallpld;
    // A null pld counts as 0: with szallpld 2 the first print makes it 2 and the next one 4. The
    // update comes before OpenRun(), so the data read for the ticket already follows the new
    // number.
    ExecSql(QStringLiteral("UPDATE mozgas SET pld=COALESCE(pld,0)+%1 WHERE mozgas=%2;").arg(copies).arg(r.MovementId));
    r.OpenRun();
    // The pages are complete after Prepare(), so the dataset can be closed before a file or a
    // printer is touched; Document() is used without it.
    r.Prepare();
    r.CloseRun();
    if (toPdf) {
        const QString path = QDir(ws.PdfFolder).filePath(FileSafeName(r.ReportTitle) + QStringLiteral(".pdf"));
        if (!WriteMovementPdf(r.Document(), path))
            ShowErrorBox(QStringLiteral("A PDF mappa nem létezik, vagy nem írható: %1").arg(ws.PdfFolder));
        return;
    }
    printJob(r.Document(), ws.DeliveryNotePrinter, copies);
}
} // namespace

// The layout is built on the stack and run to its end before the function returns. The handlers
// inside hold its this pointer, so the object must stay where it is while it prints; the same goes
// for the functions below.
void PrintQuotation(int MovementId, bool print, bool toPdf)
{
    TqrArajanlat r(MovementId);
    RunMovementPrint(r, print, toPdf);
}

void PrintConcreteDeliveryNote(int MovementId, bool print, bool toPdf)
{
    TqrBevSzall3 r(MovementId);
    RunMovementPrint(r, print, toPdf);
}

void PrintMovementDetailed(int MovementId, bool print, bool toPdf)
{
    TqrBevSzall5 r(MovementId);
    RunMovementPrint(r, print, toPdf);
}

// The only one of the five layout classes here that does not go through RunMovementPrint(); its
// copies and its counter are handled by runPurchaseTicket().
void PrintPurchaseTicket(int MovementId, bool print, bool toPdf)
{
    TqrVetelijegy r(MovementId);
    runPurchaseTicket(r, print, toPdf);
}

void PrintMovementShipTo(int MovementId, bool print, bool toPdf)
{
    TqrBevSzall2 r(MovementId);
    RunMovementPrint(r, print, toPdf);
}

// ---- the 80 mm receipts ----

QString ReceiptPayableText(double gross)
{
    // Rounds to whole units and drops the sign, so -1250.4 becomes 1250. In the default rounding
    // mode a half goes to the even neighbour: 1234.5 gives 1234 and 1235.5 gives 1236. The sign is
    // taken off last, so a small negative amount cannot end as minus zero.
    return FormatFloat(QStringLiteral("### ### ##0"), std::fabs(std::nearbyint(gross)));
}

void PrintMovementDocument80(int MovementId, bool print)
{
    PrintMovementDocument80(MovementId, print, Beall.WorkstationSettings.MarginLeft);
}

// Prints or previews the receipt in one of two forms. With szallevkent80 a line shows net and
// gross prices in rows of their own; otherwise quantity times gross price stands in a single row
// beside the line's total.
void PrintMovementDocument80(int MovementId, bool print, int marginLeftMm)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    const bool withNet = s.szallevkent80;
    TReportFrame r(withNet ? QStringLiteral("QrBevSzall801") : QStringLiteral("QrBevSzall80"), QString());
    if (!withNet)
        r.Name += QString::number(QRandomGenerator::global()->bounded(2147483647));
    r.Page.Paper = TPaperKind::Roll73;
    r.Page.LeftMargin = marginLeftMm;
    r.Page.RightMargin = 2;
    r.Page.TopMargin = r.Page.BottomMargin = 2;
    r.FontSize = 8;
    // All positions follow from the printable width: with a left margin of 3 mm it is 73 - 3 - 2 =
    // 68 mm, turned into report units. A larger margin makes it narrower, and columns placed from
    // the right edge move with it.
    const double w = (73 - marginLeftMm - 2) * ReportUnitsPerMm;
    TStoredProc qry;
    qry.StoredProcName = QStringLiteral("sp_rpt_bevszall80");
    qry.AddParam("pmozgas", TParamDirection::In, MovementId);
    TDataSetSource src(&qry);
    r.SetDataSource(QStringLiteral("Qry"), &src);
    r.ReportTitle = GetMovementNumberText(MovementId);

    TReportBand *h = r.PageHeader();
    h->Height = 142;
    // The frame's own owner lines are switched off, because the owner's data is placed by hand
    // further down, from 56 to 80, over the full width.
    for (const char *n : {"qrTulajdonos", "qrIrszvaroscim", "qrTelefon", "lblCim"})
        h->Element(QString::fromLatin1(n))->Enabled = false;
    h->AddField("qrPrntipNev", "Qry.prntip_nev", 0, 0, w, 16)->SetFont(11, true);
    h->AddLabel("lblDatum", "Dátum", 0, 18, 40);
    h->AddField("qrDatum", "Qry.datum", 42, 18, 70)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    h->AddLabel("lblSorszam", "Sorszám", 0, 30, 40);
    h->AddField("qrMozgazstr", "Qry.mozgazstr", 42, 30, w - 42);
    h->AddLabel("lblUgyfel", "Ügyfél adatai", 0, 44, w)->Italic = true;
    h->AddField("qrTulajNev", "Tulaj.tulajdonos", 0, 56, w)->Bold = true;
    h->AddField("qrTulajAdoszam", "Tulaj.adoszam", 0, 68, w)->EditMask = s.adoszammaszk;
    h->AddField("qrTulajCim", "Tulaj.irszvaroscim", 0, 80, w);
    h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 0, 96, w)->Bold = true;
    h->AddField("qrIrszvaroscimUgyfel", "Qry.irszvaroscim", 0, 116, w);
    h->AddLine("qrFejVonal", 0, 140, w);

    TReportBand *d = r.Detail();
    TReportElement *dbszorar = nullptr;
    if (!withNet) {
        d->Height = 40;
        d->AddField("qrSor", "Qry.sor", 0, 2, 14);
        d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 16, 2, w - 16);
        dbszorar = d->AddLabel("qrDbszorar", QString(), 16, 14, w - 90);
        dbszorar->Tag = 999;
        right(d->AddField("qrBrutto", "Qry.brutto", w - 72, 14, 72))->DisplayFormat = s.formatft;
        d->AddField("qrCikkszam", "Qry.cikkszam", 16, 26, 60)->EditMask = s.cikkszammaszk;
        d->AddField("qrKategoria", "Qry.kategoria_nev", 80, 26, 60)->FontSize = 7;
        d->AddField("qrSzin", "Qry.szin", 144, 26, w - 144)->FontSize = 7;
        d->AddField("qrSormegj", "Qry.sormegj", 16, 38, w - 16)->FontSize = 7;
    } else {
        d->Height = 52;
        d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 0, 2, w);
        d->AddLabel("lblVtsz", "KN kód", 0, 14, 34);
        d->AddField("qrVtsz", "Qry.vtsz", 36, 14, 60);
        d->AddLabel("lblMenny", "Mennyiség", 100, 14, 50);
        right(d->AddField("qrDb", "Qry.db", 150, 14, w - 150))->DisplayFormat = s.formatdb;
        d->AddLabel("lblEgys", "Nettó / bruttó egys.", 0, 26, 100);
        // The two price columns halve what is left beside the caption of 100 units: with w 190
        // each is 45 wide, the net at 100 and the gross at 145. The totals row below uses the same
        // split.
        right(d->AddField("qrNetear", "Qry.netear", 100, 26, (w - 100) / 2))->DisplayFormat = s.formatft;
        right(d->AddField("qrBrutear", "Qry.brutear", 100 + (w - 100) / 2, 26, (w - 100) / 2))->DisplayFormat = s.formatft;
        d->AddLabel("lblOssz", "Nettó / bruttó össz", 0, 38, 100);
        right(d->AddField("qrNetto", "Qry.netto", 100, 38, (w - 100) / 2))->DisplayFormat = s.formatft;
        right(d->AddField("qrBrutto", "Qry.brutto", 100 + (w - 100) / 2, 38, (w - 100) / 2))->DisplayFormat = s.formatft;
        d->AddField("qrSormegj", "Qry.sormegj", 0, 52, w)->FontSize = 7;
    }
    // dbszorar is null in the net form, which has no such label, hence the test below. qry is held
    // by reference, so the handler may run only while this function does.
    d->BeforePrint = [&qry, dbszorar, withNet](TReportBand &band, bool &) {
        const bool hasRemark = !qry.FieldByName("sormegj")->AsString().trimmed().isEmpty();
        // The remark stands at the lower edge of the normal band, at 38 of 40 or at 52 of 52, so
        // it needs the band raised to 52 or 68.
        band.Height = withNet ? (hasRemark ? 68 : 52) : (hasRemark ? 52 : 40);
        band.Element("qrSormegj")->Enabled = hasRemark;
        if (dbszorar) {
            const TProgramSettings &st = Beall.ProgramSettings;
            // With db 3, mert kg and brutear 127 the row reads 3 kg X 127, the numbers shaped by
            // formatdb and formatft. The price is the gross one for a unit; the line's gross total
            // stands to the right.
            dbszorar->Caption = FormatFloat(st.formatdb, qry.FieldByName("db")->AsFloat()) + u' ' +
                                qry.FieldByName("mert")->AsString() + QStringLiteral(" X ") +
                                FormatFloat(st.formatft, qry.FieldByName("brutear")->AsFloat());
        }
    };

    TReportBand *m = r.Summary();
    m->Height = 110;
    m->AddLine("qrOsszVonal", 0, 1, w);
    m->AddLabel("lblFizetendo", "Fizetendő", 0, 4, 80)->SetFont(11, true);
    TReportElement *payable = right(m->AddLabel("qrFizetendo", QString(), 80, 4, w - 80));
    payable->SetFont(11, true);
    payable->Tag = 999;
    m->AddLabel("lblNettoOssz", "Nettó", 0, 22, 60);
    right(m->AddExpr("qrNettoOssz", "FORMATNUMERIC('### ### ##0',SUM(Qry.netto))", 60, 22, w - 60));
    m->AddLabel("lblSulyOssz", "Súly", 0, 34, 60);
    right(m->AddExpr("qrSulyOssz", "FORMATNUMERIC('### ### ##0.00',SUM(Qry.suly))", 60, 34, w - 60));
    TReportElement *memo = m->AddMemo("qrMegjegyzes", QString(), 0, 48, w);
    memo->DataField = QStringLiteral("Qry.megjegyzes");
    memo->WordWrap = memo->Stretch = true;
    m->AddLabel("lblKeszitette", "Készítette:", 0, 64, 50);
    m->AddField("qrFelhasznalo", "Qry.felhasznalo", 52, 64, w - 52);
    m->AddSysData("qrNyomtatva", TSysDataKind::DateTime, QString(), 0, 78, w)->FontSize = 7;
    m->AddLabel("lblProgram80", "Tarnix", 0, 90, 40)->FontSize = 7;
    m->AddLabel("lblWeb80", ReportWebAddress, 42, 90, w - 110)->FontSize = 7;
    right(m->AddLabel("lblRiportNev80", withNet ? "QrBevSzall801" : "QrBevSzall80", w - 68, 90, 68))->FontSize = 7;
    // The page footer is off; the lines with the program, its web address and the report name
    // stand at the end of the summary instead.
    r.PageFooter()->Enabled = false;

    r.OpenOwner();
    qry.Open();
    qry.First();
    if (withNet && !qry.IsEmpty())
        r.ReportTitle = qry.FieldByName("mozgazstr")->AsString();
    // The amount is the brutossz of the first row, not a sum over the lines, so qry has to be open
    // by now. Without a row the text stays empty.
    payable->Caption = qry.IsEmpty() ? QString() : ReceiptPayableText(qry.FieldByName("brutossz")->AsFloat());
    showEl(r, "lblSulyOssz", s.vansuly);
    showEl(r, "qrSulyOssz", s.vansuly);
    showEl(r, "lblNettoOssz", s.nettoalap);
    showEl(r, "qrNettoOssz", s.nettoalap);
    // the quick-sale customer's receipt is shorter: its address line falls off
    const int customer = SelectInt(QStringLiteral("SELECT ugyfel FROM mozgas WHERE mozgas=%1;").arg(MovementId));
    // The address at 116 is switched off, the line moves from 140 to 110 and the header shrinks
    // from 142 to 112, both by 30. With gyorsugyfel 0 the rule is off, so a customer key of 0 does
    // not match it.
    if (s.gyorsugyfel > 0 && customer == s.gyorsugyfel) {
        h->Height = 112;
        h->Element("qrIrszvaroscimUgyfel")->Enabled = false;
        h->Element("qrFejVonal")->Top = 110;
    }
    const QString printer = Beall.WorkstationSettings.DeliveryNotePrinter;
    // When the printer is unset or not installed, a print request ends in a preview. The name is
    // compared without regard to case, and a set MovementJobOutput counts as a printer.
    const bool installed = !printer.trimmed().isEmpty() &&
                           InstalledPrinterNames().contains(printer, Qt::CaseInsensitive);
    if (print && (installed || MovementJobOutput)) {
        r.Prepare();
        // At least one copy is asked for even when szallpld is 0, because printJob() drops any
        // count below 1.
        printJob(r.Document(), printer, qMax(1, s.szallpld));
    } else {
        r.Preview();
    }
    qry.Close();
}

// ---- the printouts the editor and the main window print directly ----

namespace {
// Lines of a document with the customer and kind, for the acknowledgement and the short forms.
const char *const DirectSql =
    "SELECT mozgas.mozgas, mozgas.prntip, mozgas.mozgaz, mozgas.datum, mozgas.megjegyzes, mozgas.storno,\r\n"
    "  ugyfel.ugyfel_nev, ugyfel.ugyfelkod, ugyfel.cim_cim, prntip.prntip_nev,\r\n"
    "  CONCAT_WS(', ', NULLIF(ugyfel.cim_irsz, ''), NULLIF(ugyfel.cim_varos, '')) AS irszvaros,\r\n"
    "  CONCAT_WS(', ', NULLIF(ugyfel.szla_irsz, ''), NULLIF(ugyfel.szla_varos, '')) AS szlavaros, ugyfel.szla_cim,\r\n"
    "  fn_cimstr(ugyfel.cim_irsz, ugyfel.cim_varos, ugyfel.cim_kerulet, ugyfel.cim_cim, ugyfel.cim_kozterulet,\r\n"
    "    ugyfel.cim_hazszam, ugyfel.cim_epulet, ugyfel.cim_lepcsohaz, ugyfel.cim_szint, ugyfel.cim_ajto, '') AS cim,\r\n"
    "  mozgas_sorok.sor, mozgas_sorok.cikkszam, mozgas_sorok.cikkszam_nev, cikkszam.mert, cikkszam.vtsz,\r\n"
    "  cikkszam.suly, mozgas_sorok.db, mozgas_sorok.ar, mozgas_sorok.afakulcs,\r\n"
    "  mozgas_sorok.ar * mozgas_sorok.db AS netto,\r\n"
    "  mozgas_sorok.ar * mozgas_sorok.db * mozgas_sorok.afakulcs / 100 AS afa,\r\n"
    "  mozgas_sorok.ar * mozgas_sorok.db * (1 + mozgas_sorok.afakulcs / 100) AS brutto,\r\n"
    "  mozgas_sorok.ar + mozgas_sorok.ar * mozgas_sorok.afakulcs / 100 AS bear\r\n"
    "FROM mozgas\r\n"
    "  INNER JOIN mozgas_sorok ON (mozgas_sorok.mozgas = mozgas.mozgas)\r\n"
    "  LEFT JOIN cikkszam ON (cikkszam.cikkszam = mozgas_sorok.cikkszam)\r\n"
    "  LEFT JOIN ugyfel ON (ugyfel.ugyfel = mozgas.ugyfel)\r\n"
    "  LEFT JOIN prntip ON (prntip.prntip = mozgas.prntip)\r\n"
    "WHERE mozgas.mozgas=:pmozgas\r\n"
    "ORDER BY mozgas.mozgas, mozgas_sorok.sor;";

// Needs the report's dataset open: the rows are read in Prepare() or during the preview, so each
// caller opens qry just before this call and closes it after.
void outputDirect(TReport &r, bool print)
{
    if (print) {
        r.Prepare();
        PrintMovementOnPaper(r.Document(), Beall.WorkstationSettings.OtherPrinter);
    } else {
        r.Preview();
    }
}

// The number as "<letter>-00000".
QString numberExpr(const QString &prefix)
{
    // The prefix lands inside a quoted literal of the expression, so an apostrophe in it would end
    // the literal too early and is removed. With prefix S a mozgaz of 123 prints as S-00123.
    QString p = prefix;
    p.remove(u'\'');
    return "FORMATNUMERIC('" + p + "-00000',Qry.mozgaz)";
}

// The short forms: lines with code, name, unit, quantity and gross prices.
void printSlip(int MovementId, bool print, bool second)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportFrame r(second ? QStringLiteral("QrCetli2") : QStringLiteral("QrCetli"), GetMovementNumberText(MovementId));
    r.Page.Paper = second ? TPaperKind::PrinterPaper : TPaperKind::A5;
    // The first form is laid out for A5, where 148 mm less 20 mm leaves 128 mm. The second takes
    // the width of the printer's own paper, so the columns are placed relative to w.
    const double w = second ? r.UsableWidth() : (148 - 20) * ReportUnitsPerMm;
    TQuery qry;
    // DirectSql takes the lines by INNER JOIN, so a document without lines gives no row at all,
    // while a missing article, customer or kind only leaves fields empty. Amounts are worked out
    // in the query: ar 100, db 3 and afakulcs 27 give netto 300, afa 81, brutto 381 and bear 127.
    // The swap below changes the table name throughout the text, in the field list and the join
    // alike, so both tables need the columns used here.
    qry.SetSql(QString::fromUtf8(DirectSql));
    // an unbooked document's lines are still in mozgas_sorok1; the second form prints only booked ones
    if (!second && SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas = %1;").arg(MovementId)) ==
                       QLatin1String("N"))
        qry.SetSql(qry.SqlText().replace(QStringLiteral("mozgas_sorok"), QStringLiteral("mozgas_sorok1")));
    qry.ParamByName("pmozgas").SetValue(MovementId);
    r.SetMaster(&qry);

    TReportBand *h = r.PageHeader();
    r.TitleLabel()->Caption = QString();
    r.TitleLabel()->Enabled = false;
    h->Height = 150;
    if (!second) {
        h->AddField("qrHonlap", "Tulaj.honlap", w * 0.6, 0, w * 0.4)->Alignment = Qt::AlignRight;
        h->AddField("qrEmil", "Tulaj.emil", w * 0.6, 14, w * 0.4)->Alignment = Qt::AlignRight;
        // The kind letter is read when the form is built and becomes part of the expression; the
        // second form prints the plain mozgaz field without a letter.
        right(h->AddExpr("qrSzam", numberExpr(SelectStr(QStringLiteral("SELECT prntip FROM mozgas WHERE mozgas = %1;")
                                                               .arg(MovementId))),
                         w * 0.6, 28, w * 0.4, 16))
            ->SetFont(12, true);
    } else {
        right(h->AddField("qrSzam", "Qry.mozgaz", w * 0.6, 28, w * 0.4, 16))->SetFont(12, true);
    }
    h->AddLabel("lblDatum", "Dátum", 0, 48, 40);
    h->AddField("qrDatumBiz", "Qry.datum", 42, 48, 70)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    h->AddLabel("lblUgyfel", "Ügyfél", 0, 62, 40);
    h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 42, 62, w - 42)->Bold = true;
    h->AddLabel("lblSzallcim", "Szállítási cím", 0, 76, 70);
    h->AddField("qrCim", "Qry.cim", 72, 76, w - 72);
    h->AddLabel("lblUgyfelkod", second ? "ügyf.kód" : "ügyfélkód", 0, 90, 60);
    h->AddField("qrUgyfelkod", "Qry.ugyfelkod", 62, 90, 80);
    h->AddLine("qrFejVonal", 0, 114, w);
    // Column starts shared by captions, lines and totals. The first three count from the left and
    // the rest back from the right edge, so only the name column between c[2] and c[3] changes
    // with the paper: with w 500 it runs from 90 to 260.
    const double c[] = {0, 18, 90, w - 240, w - 200, w - 140, w - 70};
    h->AddLabel("lblSor", "#", c[0], 118, 16);
    h->AddLabel("lblCikkszam", "Cikkszám", c[1], 118, 70);
    h->AddLabel("lblMegnevezes", "Megnevezés", c[2], 118, c[3] - c[2]);
    h->AddLabel("lblMe", "M.e.", c[3], 118, 38);
    right(h->AddLabel("lblMenny", "Menny.", c[4], 118, 56));
    right(h->AddLabel("lblEar", "Eár", c[5], 118, 66));
    right(h->AddLabel("lblBrutto", "Bruttó", c[6], 118, 70));
    h->AddLine("qrAlsoVonal", 0, 134, w);

    TReportBand *d = r.Detail();
    // The second form is taller for the weight row at 13; its height falls back to 14 below when
    // vansuly is off.
    d->Height = second ? 26 : 14;
    d->AddField("qrSor", "Qry.sor", c[0], 1, 16);
    d->AddField("qrCikkszam", "Qry.cikkszam", c[1], 1, 70)->EditMask = s.cikkszammaszk;
    d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", c[2], 1, c[3] - c[2]);
    d->AddField("qrMert", "Qry.mert", c[3], 1, 38);
    right(d->AddField("qrDb", "Qry.db", c[4], 1, 56))->DisplayFormat = s.formatdb;
    right(d->AddField("qrBear", "Qry.bear", c[5], 1, 66))->DisplayFormat = s.formatft;
    right(d->AddField("qrBrutto", "Qry.brutto", c[6], 1, 70))->DisplayFormat = s.formatft;

    TReportBand *m = r.Summary();
    m->Height = 60;
    m->AddLine("qrOsszVonal", 0, 1, w);
    m->AddLabel("lblOsszesen", "Összesen", c[4], 4, 60)->Bold = true;
    right(m->AddExpr("qrBruttoOssz", money("Qry.brutto"), c[5], 4, w - c[5]))->Bold = true;
    m->AddLabel("lblMegjegyzes", "Megjegyzés", 0, 24, 60);
    TReportElement *rem = m->AddMemo("qrMegjegyzes", QString(), 62, 24, w - 62);
    rem->DataField = QStringLiteral("Qry.megjegyzes");
    rem->WordWrap = rem->Stretch = true;
    // The weight elements are made only for the second form, and prices can be switched off only
    // there: the first form prints them whatever szallnincsar says.
    if (second) {
        d->AddLabel("lblSuly", "Súly", c[3], 13, 38);
        right(d->AddField("qrSuly", "Qry.suly", c[4], 13, 56))->DisplayFormat = s.formatdb;
        m->AddLabel("lblSulyOssz", "Súly", c[3], 18, 38);
        right(m->AddExpr("qrSulyOssz", "FORMATNUMERIC('" + s.formatdb + "', SUM(Qry.suly))", c[4], 18, 56));
        for (const char *n : {"lblSuly", "qrSuly", "lblSulyOssz", "qrSulyOssz"})
            showEl(r, n, s.vansuly);
        if (!s.vansuly)
            d->Height = 14;
        for (const char *n : {"lblEar", "lblBrutto", "qrBear", "qrBrutto", "qrBruttoOssz", "lblOsszesen"})
            showEl(r, n, !s.szallnincsar);
    }
    // Comes after the last element is added, so that the call can reach all captions of the form.
    TranslateReport(r);
    r.OpenOwner();
    qry.Open();
    outputDirect(r, print);
    qry.Close();
}
} // namespace

void PrintDocumentSlip(int MovementId, bool print) { printSlip(MovementId, print, false); }

void PrintDocumentSlip2(int MovementId, bool print) { printSlip(MovementId, print, true); }

// Lists the goods handed over, without prices, and ends in a signature line. The caller supplies
// the prefix of the number and says whether this is a reversal; the document's own storno field is
// not looked at here.
void PrintReceiptAcknowledgement(int MovementId, const QString &prefix, bool print, bool reversed)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportFrame r(QStringLiteral("QrAtvet"), QStringLiteral("Átvételi elismervény"));
    const double w = r.UsableWidth();
    TQuery qry;
    // The same query as for the slips; the amounts it works out are simply not placed on this
    // form.
    qry.SetSql(QString::fromUtf8(DirectSql));
    qry.ParamByName("pmozgas").SetValue(MovementId);
    r.SetMaster(&qry);

    TReportBand *h = r.PageHeader();
    h->Height = 200;
    h->AddLabel("lblKiadas", "Kiadás dátuma", 0, 70, 80);
    h->AddField("qrDatumBiz", "Qry.datum", 82, 70, 80)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    right(h->AddExpr("qrSzam", numberExpr(prefix), w - 160, 70, 160, 16))->SetFont(12, true);
    h->AddLabel("lblSztorno", "Sztornó bizonylat", w - 160, 88, 160)->Enabled = reversed;
    h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 0, 96, w * 0.6)->SetFont(10, true);
    h->AddField("qrCimCim", "Qry.cim_cim", 0, 110, w * 0.6);
    h->AddField("qrIrszvaros", "Qry.irszvaros", 0, 122, w * 0.6);
    h->AddLabel("lblSzallcim", "Szállítási cím", 0, 136, 80);
    h->AddLabel("lblKozpont", "Központ", 0, 148, 80);
    h->AddField("qrSzlaVaros", "Qry.szlavaros", 82, 148, 150);
    h->AddField("qrSzlaCim", "Qry.szla_cim", 236, 148, w - 236);
    h->AddLine("qrFejVonal", 0, 166, w);
    h->AddLabel("lblSor", "#", 0, 170, 16);
    h->AddLabel("lblMegnevezes", "Megnevezés", 18, 170, 220);
    h->AddLabel("lblMe", "M.e.", 240, 170, 40);
    h->AddLabel("lblCikkszam", "Cikkszám", 282, 170, 90);
    h->AddLabel("lblVtsz", "Vtsz", 374, 170, 80);
    right(h->AddLabel("lblMenny", "Menny.", w - 80, 170, 80));
    h->AddLine("qrAlsoVonal", 0, 186, w);

    TReportBand *d = r.Detail();
    d->Height = 14;
    d->AddField("qrSor", "Qry.sor", 0, 1, 16);
    d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 18, 1, 220);
    d->AddField("qrMert", "Qry.mert", 240, 1, 40);
    d->AddField("qrCikkszam", "Qry.cikkszam", 282, 1, 90)->EditMask = s.cikkszammaszk;
    d->AddField("qrVtsz", "Qry.vtsz", 374, 1, 80);
    right(d->AddField("qrDb", "Qry.db", w - 80, 1, 80))->DisplayFormat = s.formatdb;

    TReportBand *m = r.Summary();
    m->Height = 90;
    m->AddLine("qrOsszVonal", 0, 1, w);
    m->AddLabel("lblMegjegyzes", "Megjegyzés", 0, 6, 60);
    TReportElement *rem = m->AddMemo("qrMegjegyzes", QString(), 62, 6, w - 62);
    rem->DataField = QStringLiteral("Qry.megjegyzes");
    rem->WordWrap = rem->Stretch = true;
    m->AddLine("qrAlairasVonal", w - 180, 60, 160);
    m->AddLabel("lblAtvetel", "átvétel igazolás", w - 180, 62, 160)->Alignment = Qt::AlignHCenter;

    TranslateReport(r);
    r.OpenOwner();
    qry.Open();
    outputDirect(r, print);
    qry.Close();
}

// Reads sp_rpt_bevszall instead of DirectSql, so the line fields are sorar, netto and sorbrutto.
// The procedure is bound through a TDataSetSource under the name Qry, the prefix that the fields
// and sums below rely on.
void PrintAssemblyDocument(int MovementId, bool print)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportFrame r(QStringLiteral("QrTermBiz"), GetMovementNumberText(MovementId));
    const double w = r.UsableWidth();
    TStoredProc qry;
    qry.StoredProcName = QStringLiteral("sp_rpt_bevszall");
    qry.AddParam("pmozgas", TParamDirection::In, MovementId);
    TDataSetSource src(&qry);
    r.SetDataSource(QStringLiteral("Qry"), &src);
    r.TitleLabel()->Caption = QStringLiteral("Összeállítás");

    TReportBand *h = r.PageHeader();
    h->Height = 120;
    h->AddLabel("lblKeszites", "Készítés dátuma", 0, 70, 90);
    h->AddField("qrDatumBiz", "Qry.datum", 92, 70, 80)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    // Five digits and no letter: a mozgaz of 123 prints as 00123.
    right(h->AddExpr("qrSzam", "FORMATNUMERIC('00000',Qry.mozgaz)", w - 160, 70, 160, 16))->SetFont(12, true);
    h->AddLabel("lblMunkaszam", "Munkaszám", 0, 84, 90);
    h->AddField("qrMunkaszam", "Qry.munkaszam", 92, 84, 120);
    h->AddLine("qrFejVonal", 0, 100, w);
    h->AddLabel("lblSor", "#", 0, 104, 16);
    h->AddLabel("lblMegnevezes", "Megnevezés", 18, 104, 170);
    h->AddLabel("lblMe", "M.e.", 190, 104, 30);
    h->AddLabel("lblCikkszam", "Cikkszám", 222, 104, 80);
    right(h->AddLabel("lblMenny", "Menny.", 304, 104, 50));
    right(h->AddLabel("lblEgysegar", "Egységár", 356, 104, 56));
    right(h->AddLabel("lblNetto", "Nettó", 414, 104, 60));
    // The gross column takes whatever is left of the page: it starts at 476 and is w - 476 wide,
    // so w must be larger than that. The line and the total use the same expression.
    right(h->AddLabel("lblBrutto", "Bruttó", 476, 104, w - 476));

    TReportBand *d = r.Detail();
    d->Height = 14;
    d->AddField("qrSor", "Qry.sor", 0, 1, 16);
    d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 18, 1, 170);
    d->AddField("qrMert", "Qry.mert", 190, 1, 30);
    d->AddField("qrCikkszam", "Qry.cikkszam", 222, 1, 80)->EditMask = s.cikkszammaszk;
    right(d->AddField("qrDb", "Qry.db", 304, 1, 50))->DisplayFormat = s.formatdb;
    right(d->AddField("qrSorar", "Qry.sorar", 356, 1, 56))->DisplayFormat = s.formatft;
    right(d->AddField("qrNettoSor", "Qry.netto", 414, 1, 60))->DisplayFormat = s.formatft;
    right(d->AddField("qrSorbrutto", "Qry.sorbrutto", 476, 1, w - 476))->DisplayFormat = s.formatft;

    TReportBand *m = r.Summary();
    m->Height = 24;
    m->AddLine("qrOsszVonal", 0, 1, w);
    m->AddLabel("lblOsszesen", "Összesen", 304, 4, 100)->Bold = true;
    // The net total ends at 356 + 118 = 474, the same edge as the net column at 414 + 60.
    right(m->AddExpr("qrNettoOssz", money("Qry.netto"), 356, 4, 118))->Bold = true;
    right(m->AddExpr("qrBruttoOssz", money("Qry.sorbrutto"), 476, 4, w - 476))->Bold = true;

    TranslateReport(r);
    r.OpenOwner();
    qry.Open();
    outputDirect(r, print);
    qry.Close();
}
