// The base A4 invoice layout: header, lines with their packaging fees, VAT summary and footer.
#include "common/DisplayFormat.h"
#include "common/LangLoadMy.h"
#include "common/ReportFrame.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "invoicing/rptSzla.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"
#include <QFileInfo>

namespace {
// Elements that run to the right edge take W minus their own left as width, so they end exactly at
// the margin.
constexpr double W = 538; // width between the margins

// One row drives two elements: buildHeader makes the title from it and buildLines the value, both
// with the same Left, Width and alignment, so a heading stays above its figures. Field serves as
// both the element name and the data field, and later lookups by name depend on that.
struct TCol {
    const char *Title, *TitleCaption, *Field;
    double Left, Width;
    bool Right;
};
// The line columns: title element, its caption, the value element (named after its field).
const TCol LineCols[] = {
    {"QRLabel8", "Megnevezés", "cikkszam_nev", 0, 168, false},
    {"QRLabel7", "M.e.", "mert", 170, 30, false},
    {"QRLabel9", "Menny.", "db", 202, 50, true},
    {"QRLabel10", "Net.egységár", "egysar", 254, 66, true},
    {"QRLabel11", "Nettó érték", "sornetto", 322, 62, true},
    {"QRLabel12", "Áfa %", "afakulcs", 386, 30, true},
    {"QRLabel13", "ÁFA", "sorafa", 418, 56, true},
    {"QRLabel14", "Bruttó", "sorbrutto", 476, 62, true},
};

// The summary's value columns: net, VAT, gross.
constexpr double SumX[] = {330, 400, 470};
// The gross column starts at 470 and ends at 470 + 68 = 538, which is W; the columns before it
// keep a gap of 2, since 330 + 68 = 398 and the next starts at 400.
constexpr double SumW = 68;

// A column that the result set lacks reads as empty text, so tests such as == "I" turn false
// instead of failing on a missing field.
QString str(TDataSet &ds, const char *field)
{
    TField *f = ds.FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

// Returns the element it was given, so the call can wrap an Add call and be followed by SetFont or
// a property.
TReportElement *right(TReportElement *e)
{
    e->Alignment = Qt::AlignRight;
    return e;
}

// The tests stop at the first failure, so load runs just for a path that is not blank and exists;
// a file that cannot be read as a picture also ends with Enabled false.
void loadPicture(TReportElement *e, const QString &file)
{
    // a missing file leaves the picture out
    e->Enabled = !file.trimmed().isEmpty() && QFileInfo::exists(file) && e->Picture.load(file);
}
} // namespace

TqrSzla::TqrSzla(int invoice) : TqrSzla(QStringLiteral("qrSzla"), invoice, true) {}

// The variants pass translate as false because they add elements and change captions after this
// body has run; they call TranslateReport at the end of their own construction, so that their
// texts are translated too. The constructor lays out elements but opens no data: OpenData has to
// run before the report is delivered.
TqrSzla::TqrSzla(const QString &name, int invoice, bool translate) : TInvoiceReport(name, invoice)
{
    // Numbers the Hungarian way, as the screens write them.
    Formatters = ProgramReportFormatters();
    FontFamily = QStringLiteral("Arial");
    FontSize = 8;
    Page.Paper = TPaperKind::A4;
    Page.LeftMargin = Page.RightMargin = 10;
    Page.TopMargin = Page.BottomMargin = 10;
    // The bands get their elements whether or not a given invoice will show them;
    // applyInvoiceRules and the BeforePrint hooks later switch Enabled, so they can look the
    // elements up by name.
    buildHeader();
    buildLines();
    buildSummary();
    buildFooter();
    if (translate)
        TranslateReport(*this);
}

// A name that is not in the report is skipped silently, so a misspelt one leaves the old caption
// without any error. Captions are read as UTF-8 for their accented letters, while element names
// are plain Latin-1.
void TqrSzla::setCaptions(std::initializer_list<std::pair<const char *, const char *>> captions)
{
    for (const auto &[name, caption] : captions)
        if (TReportElement *e = FindElement(QString::fromLatin1(name)))
            e->Caption = QString::fromUtf8(caption);
}

// Names that are not found are skipped, so one list can serve layouts that lack some of the
// elements.
void TqrSzla::setShown(std::initializer_list<const char *> names, bool shown)
{
    for (const char *n : names)
        if (TReportElement *e = FindElement(QString::fromLatin1(n)))
            e->Enabled = shown;
}

// Opens a gap of dy: elements starting at top or lower move down and the band grows by as much.
// The test looks at an element's Top alone, so one that starts above and reaches past top stays
// where it is. With top 188 and dy 10 in the base header, the titles go from 190 to 200, the line
// below them from 202 to 212, and the height from 206 to 216.
void TqrSzla::shiftDown(TReportBand &band, double top, double dy)
{
    for (const auto &e : band.Elements())
        if (e->Top >= top)
            e->Top += dy;
    band.Height += dy;
}

void TqrSzla::buildHeader()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *h = PageHeader();
    h->Height = 206;
    h->AddLine("qrFelsoVonal", 0, 0, W)->Enabled = !s.cegespapir;
    loadPicture(h->AddPicture("QRImage1", QString(), 0, 4, 110, 40), s.kep1);
    right(h->AddField("szlatip_nev", "szlatip_nev", 250, 4, W - 250, 18))->SetFont(14, true);
    // The originalReference helper of the variants finds this element by its name and binds it to
    // another field, so the name has to stay in step with it.
    right(h->AddField("eredetistr2", "eredetistr2", 250, 22, W - 250));
    h->AddLabel("QRLabel24", "Szlaszám", 380, 35, 58);
    right(h->AddField("szlastr", "szlastr", 440, 33, W - 440, 14))->SetFont(11, true);

    h->AddLabel("QRLabel2", "Számlakibocsátó", 0, 52, 120)->SetFont(7, false, true);
    h->AddField("ttulajdonos", "ttulajdonos", 0, 62, 255, 14)->SetFont(10, true);
    h->AddField("tirszvaroscim", "tirszvaroscim", 0, 76, 255);
    // Field names both the element and its data, so applyInvoiceRules can hide a label together
    // with its value.
    const struct {
        const char *Label, *Caption, *Field;
    } issuer[] = {{"QRLabel28", "Adószám", "tadoszam"},   {"QRLabel34", "Köz.adósz.", "tkozadoszam"},
                  {"QRLabel30", "Bankszla", "tbank"},     {"QRLabel33", "Nyilv.szám", "tvallig"},
                  {"QRLabel40", "Eng.sz.", "teng_szam"}};
    // Five rows, 11 apart, land at 88, 99, 110, 121 and 132, which keeps them above the line at
    // 146. A sixth would start at 143 and run into it.
    double y = 88;
    for (const auto &r : issuer) {
        h->AddLabel(r.Label, QString::fromUtf8(r.Caption), 0, y, 60);
        h->AddField(r.Field, r.Field, 62, y, 190);
        y += 11;
    }

    h->AddLabel("QRLabel3", "Vevő", 280, 52, 120)->SetFont(7, false, true);
    h->AddField("ugyfel_nev", "ugyfel_nev", 280, 62, W - 280, 14)->SetFont(10, true);
    h->AddField("irszvaroscim", "irszvaroscim", 280, 76, W - 280);
    h->AddLabel("QRLabel25", "Adószám / Köz.adószám", 280, 88, 100);
    h->AddField("adoszam", "adoszam", 382, 88, 72);
    h->AddField("kozadoszam", "kozadoszam", 456, 88, W - 456);
    const struct {
        const char *Label, *Caption, *Field;
    } buyer[] = {{"QRLabel38", "V.kód", "ugyfelkod"},
                 {"QRLabel39", "Swift/iban", "swiftiban"},
                 {"QRLabel29", "Eng.sz.", "eng_szam"},
                 {"QRLabel19", "Ü.i.", "kapcsstr"}};
    // The buyer's tax numbers occupy the row at 88, so this list starts one row lower and its four
    // rows, 99 to 132, stand level with the issuer's.
    y = 99;
    for (const auto &r : buyer) {
        h->AddLabel(r.Label, QString::fromUtf8(r.Caption), 280, y, 100);
        h->AddField(r.Field, r.Field, 382, y, W - 382);
        y += 11;
    }

    h->AddLine("qrVonal1", 0, 146, W);
    const struct {
        const char *Label, *Caption, *Field;
    } dates[] = {{"QRLabel1", "Kelt", "dat_kiadva"},         {"QRLabel20", "Teljesítés", "dat_szallhat"},
                 {"QRLabel21", "Fiz.hat.", "dat_fizhat"},    {"QRLabel22", "Fiz.mód.", "fiztip_nev"},
                 {"QRLabel41", "Devizanem", "vat"},          {"qr25", "Kedv%", "kedvezmeny"}};
    double x = 0;
    // Six columns with a pitch of 90 and a width of 88: the last one starts at 450 and ends at
    // 538, the right margin.
    for (const auto &d : dates) {
        h->AddLabel(d.Label, QString::fromUtf8(d.Caption), x, 148, 88)->FontSize = 7;
        TReportElement *v = h->AddField(d.Field, d.Field, x, 158, 88);
        if (QByteArray(d.Field).startsWith("dat_"))
            v->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        x += 90;
    }
    // Despite its name this field holds the currency, as its caption shows and as OpenData does
    // when it compares it with HUF.
    h->Element("vat")->Bold = true;
    h->Element("kedvezmeny")->DisplayFormat = QStringLiteral("0.##");
    h->AddLine("qrVonal2", 0, 171, W);
    h->AddLabel("QRLabel5", "Száll.lev.", 0, 175, 50);
    h->AddField("mozgaz", "mozgaz", 52, 175, 230);
    h->AddLabel("Storno", "Sztornó bizonylat", 290, 175, 128)->Bold = true;
    right(h->AddLabel("Kisadozo", "*** Kisadózó ***", 420, 175, W - 420))->Bold = true;

    for (const TCol &c : LineCols) {
        TReportElement *t = h->AddLabel(c.Title, QString::fromUtf8(c.TitleCaption), c.Left, 190, c.Width);
        t->Bold = true;
        if (c.Right)
            right(t);
    }
    h->AddLine("qrVonal3", 0, 202, W);
}

// Sets up what is the same for the whole invoice, then leaves the decisions that depend on a line
// to the BeforePrint hook, which reads the current record of Qry.
void TqrSzla::buildLines()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *d = Detail();
    d->Height = 23;
    for (const TCol &c : LineCols) {
        TReportElement *e = d->AddField(c.Field, c.Field, c.Left, 1, c.Width);
        if (c.Right)
            right(e);
    }
    // These masks come from the program settings; OpenData replaces the four money masks, but not
    // the quantity's, when the invoice is in a foreign currency.
    d->Element("db")->DisplayFormat = s.formatdb;
    for (const char *f : {"egysar", "sornetto", "sorafa", "sorbrutto"})
        d->Element(f)->DisplayFormat = s.formatft;
    d->Element("afakulcs")->DisplayFormat = QStringLiteral("0.##");
    d->AddField("kodtipus", "kodtipus", 0, 11, 40)->FontSize = 7;
    d->AddField("vtsz", "vtsz", 42, 11, 80)->FontSize = 7;
    d->AddField("sormegj", "sormegj", 124, 11, 250)->FontSize = 7;
    d->AddLabel("QRLabel37", "Mozgás biz.", 380, 11, 50)->FontSize = 7;
    d->AddField("smozgazstr", "smozgazstr", 432, 11, W - 432)->FontSize = 7;

    // The same elements are reused from line to line, so whatever the hook changes has to be set
    // in both directions; otherwise a small font or a hidden field would carry over to the
    // following lines. The variants keep a copy of this hook and run it before their own
    // adjustments.
    d->BeforePrint = [this](TReportBand &band, bool &print) {
        TField *sor = Qry->FindField("sor");
        if (!sor || sor->IsNull()) { // an invoice without lines
            print = false;
            return;
        }
        // Above 5,000,000 gross the whole line goes from size 8 to 7 so that its long amounts fit;
        // exactly 5,000,000 still prints at 8. The loop also resets the sizes left by the previous
        // line, so it has to precede the two exceptions below it.
        const bool big = Qry->FieldByName("sorbrutto")->AsFloat() > 5000000;
        for (const TCol &c : LineCols)
            band.Element(c.Field)->FontSize = big ? 7 : 8;
        // No else branch is needed, because the loop has just restored the normal size. A name of
        // 40 characters keeps that size, one of 41 gets 7.
        if (str(*Qry, "cikkszam_nev").size() > 40)
            band.Element("cikkszam_nev")->FontSize = 7;
        // Sets the size outright, whatever the loop chose: a unit of up to 9 characters gets 8, a
        // longer one 6 to fit its 30 wide column.
        band.Element("mert")->FontSize = str(*Qry, "mert").size() < 10 ? 8 : 6;
        // Every line of a combined invoice names its delivery note, so it keeps the second row for it.
        const bool mozgas = str(*Qry, "gyujtoszla") == QLatin1String("I") || Beall.ProgramSettings.szlavanszall;
        // A customs code or a remark opens the second row, and so does a delivery note; kodtipus
        // alone does not. With no delivery note, an empty vtsz and a remark of "x", the line is 23
        // high; without the remark it is 12.
        const bool twoRows = mozgas || !(str(*Qry, "vtsz").isEmpty() && str(*Qry, "sormegj").isEmpty());
        for (const char *f : {"kodtipus", "vtsz", "sormegj"})
            band.Element(f)->Enabled = twoRows;
        band.Element("QRLabel37")->Enabled = band.Element("smozgazstr")->Enabled = mozgas;
        // The second row starts at 11, so its elements have to be disabled whenever the band
        // shrinks to 12.
        band.Height = twoRows ? 23 : 12;
        TReportElement *rate = band.Element("afakulcs");
        // With VatColumnAm the column reads field am, without a numeric mask, and prints whatever
        // the rate is. Otherwise a rate of 0 leaves the cell empty.
        if (VatColumnAm) {
            rate->DataField = QStringLiteral("am");
            rate->DisplayFormat.clear();
            rate->Enabled = true;
        } else
            rate->Enabled = Qry->FieldByName("afakulcs")->AsFloat() != 0;
    };

    // The callback binds the invoice and the number of the line on which Qry stands, then opens
    // the query afresh, so the fee rows belong to that line. The fields carry the QryCsom prefix
    // to be read from this source instead of the main one. applyInvoiceRules switches the band on
    // or off for the whole invoice.
    TReportBand *csom = AddChild("QRChildCsom", "QryCsom", m_csomSource.get(), [this] {
        QryCsom->Close();
        QryCsom->ParamByName("pszla").SetValue(InvoiceId());
        QryCsom->ParamByName("psor").SetValue(Qry->FieldByName("sor")->AsInteger());
        QryCsom->Open();
    });
    csom->Height = 11;
    csom->AddField("csomanyag_nev", "QryCsom.csomanyag_nev", 20, 0, 190)->FontSize = 7;
    right(csom->AddField("mennyiseg", "QryCsom.mennyiseg", 214, 0, 48))->DisplayFormat = QStringLiteral("### ### ##0.000");
    right(csom->AddField("termekdij", "QryCsom.termekdij", 264, 0, 58))->DisplayFormat = QStringLiteral("### ### ##0.00");
    right(csom->AddField("osszdij", "QryCsom.osszdij", 324, 0, 62))->DisplayFormat = QStringLiteral("### ### ##0.00");
    for (const auto &e : csom->Elements())
        e->FontSize = 7;
}

// Creates the elements of the summary; those with a Top of 0 have no real place yet, because their
// position depends on which blocks the invoice shows. layoutSummary places them when the band is
// about to print.
void TqrSzla::buildSummary()
{
    TReportBand *b = Summary();
    b->Height = 160;
    b->AddField("megjegyzes", "megjegyzes", 0, 2, 235, 60)->WordWrap = true;
    TReportElement *ph = b->AddPicture("QRImagePh", QString(), 0, 64, 100, 50);
    loadPicture(ph, Beall.ProgramSettings.ph);
    right(b->AddLabel("QRLabel23", "Nettó", SumX[0], 2, SumW));
    right(b->AddLabel("QRLabel26", "Áthárított ÁFA", SumX[1], 2, SumW));
    right(b->AddLabel("QRLabel27", "Bruttó", SumX[2], 2, SumW));
    // The rows have to exist before their captions can be set below.
    EnsureVatRows(3);
    b->Element("lblAfa0")->Caption = QStringLiteral("0% ÁFA");
    b->Element("lblAfa1")->Caption = QStringLiteral("12% ÁFA");
    b->Element("lblAfa2")->Caption = QStringLiteral("25% ÁFA");
    b->AddLine("qrVonalOssz", 250, 0, W - 250);
    b->AddLabel("QRLabel15", "Összesen", 250, 0, 78)->Bold = true;
    right(b->AddLabel("no", "", SumX[0], 0, SumW))->Bold = true;
    right(b->AddLabel("ao", "", SumX[1], 0, SumW))->Bold = true;
    right(b->AddLabel("bo", "", SumX[2], 0, SumW))->Bold = true;
    b->AddLabel("Afa1", "Áthárított ÁFA Forintban", 250, 0, 150)->WordWrap = true;
    right(b->AddLabel("Afa2", "", SumX[1], 0, SumW));
    right(b->AddLabel("lblArfolyam", "", SumX[2], 0, SumW));
    b->AddLabel("FALabel", "FA", 250, 0, 78)->Bold = true;
    b->AddLabel("Kerek1", "Kerekítés", 250, 0, 78);
    right(b->AddLabel("Kerek2", "", SumX[2], 0, SumW));
    b->AddLabel("QRLabel36", "Fizetendő", 250, 0, 100, 16)->SetFont(11, true);
    right(b->AddLabel("Kerek", "", 352, 0, W - 352, 16))->SetFont(11, true);
    b->AddLabel("BrutFt", "", 250, 0, W - 250, 22)->WordWrap = true;
    b->AddField("termdijszoveg", "termdijszoveg", 0, 0, W)->WordWrap = true;
    b->AddField("eprszoveg", "eprszoveg", 0, 0, W)->WordWrap = true;
    b->AddLine("qrVonalKib", 20, 0, 160);
    b->AddLabel("QRLabel31", "Kibocsátó (ph)", 20, 0, 160)->Alignment = Qt::AlignHCenter;
    b->AddLine("qrVonalAtv", W - 180, 0, 160);
    b->AddLabel("QRLabel32", "Átvétel igazolás", W - 180, 0, 160)->Alignment = Qt::AlignHCenter;
    b->BeforePrint = [this](TReportBand &band, bool &) { layoutSummary(band); };
}

// m_vatRows counts the rows made so far, so a call adds just the missing ones and a smaller number
// changes nothing. Going from 3 to 5 rows adds lblAfa3, n3, a3, b3 and the same four for index 4.
// Rows made here that an invoice does not need are skipped by layoutSummary if they are disabled.
void TqrSzla::EnsureVatRows(int rows)
{
    TReportBand *b = Summary();
    for (; m_vatRows < rows; ++m_vatRows) {
        const QString n = QString::number(m_vatRows);
        b->AddLabel("lblAfa" + n, QString(), 250, 0, 78);
        // Picks one letter of "nab" for each column: n at 330, a at 400 and b at 470.
        for (int c = 0; c < 3; ++c)
            right(b->AddLabel(QStringLiteral("nab").mid(c, 1) + n, QString(), SumX[c], 0, SumW));
    }
}

// Stacks the visible blocks from top to bottom with y as the next free position, so a hidden block
// leaves no gap. With three VAT rows and no optional block, the rows stand at 14, 25 and 36, the
// line at 48, the totals at 50 and the payable amount at 64. The signatures then come at 144, and
// 160 goes to layoutSummaryTail.
void TqrSzla::layoutSummary(TReportBand &b)
{
    const auto place = [&b](const char *name, double top) {
        if (TReportElement *e = b.Element(QString::fromLatin1(name)))
            e->Top = top;
    };
    const auto shown = [&b](const char *name) {
        TReportElement *e = b.Element(QString::fromLatin1(name));
        return e && e->Enabled;
    };
    double y = 14;
    for (int i = 0; i < m_vatRows; ++i) {
        const QString n = QString::number(i);
        if (!b.Element("lblAfa" + n)->Enabled)
            continue;
        for (const QString &p : {QStringLiteral("lblAfa"), QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("b")})
            b.Element(p + n)->Top = y;
        y += 11;
    }
    place("qrVonalOssz", y + 1);
    y += 3;
    for (const char *e : {"QRLabel15", "no", "ao", "bo"})
        place(e, y);
    y += 14;
    // When Afa2 is shown, the text keeps a width of 150 and stops at 400, where the amount begins;
    // without it the text may run to the right margin.
    if (shown("Afa1") || shown("Afa2")) {
        TReportElement *a1 = b.Element("Afa1");
        a1->Width = shown("Afa2") ? 150 : W - 250;
        for (const char *e : {"Afa1", "Afa2", "lblArfolyam"})
            place(e, y);
        y += 12;
    }
    if (shown("FALabel")) {
        place("FALabel", y);
        y += 12;
    }
    if (shown("Kerek1")) {
        place("Kerek1", y);
        place("Kerek2", y);
        y += 12;
    }
    place("QRLabel36", y);
    place("Kerek", y);
    y += 18;
    if (shown("BrutFt")) {
        place("BrutFt", y);
        y += 24;
    }
    // The stamp picture starts at 64 and is 50 high, so it ends at 114; the floor of 120 keeps the
    // texts and signatures clear of it on short summaries.
    y = std::max(y, 120.0);
    for (const char *f : {"termdijszoveg", "eprszoveg"}) {
        TReportElement *e = b.Element(QString::fromLatin1(f));
        // Decided at print time from the record on which Qry stands; an empty text is hidden and
        // gives up its 12 units.
        e->Enabled = !str(*Qry, f).isEmpty();
        if (e->Enabled) {
            e->Top = y;
            y += 12;
        }
    }
    y += 24;
    for (const char *e : {"qrVonalKib", "qrVonalAtv"})
        place(e, y);
    for (const char *e : {"QRLabel31", "QRLabel32"})
        place(e, y + 2);
    // Runs after the signatures are placed, so a variant can replace them; it receives the bottom
    // edge so far and its result becomes the height of the band.
    b.Height = layoutSummaryTail(b, y + 16);
}

void TqrSzla::buildFooter()
{
    TReportBand *f = PageFooter();
    f->Height = 32;
    auto small = [](TReportElement *e) {
        e->FontSize = 6;
        e->Tag = 999;
        return e;
    };
    f->AddLine("qrVonalLab", 0, 0, W);
    small(f->AddSysData("qrDatumIdo", TSysDataKind::DateTime, QString(), 0, 3, 80));
    small(f->AddSysData("qrRiportCim", TSysDataKind::ReportTitle, QString(), 85, 3, 80));
    small(f->AddLabel("lblRiportNev", Name, 170, 3, 40));
    small(f->AddLabel("lblProgram", "Tarnix", 212, 3, 35));
    small(f->AddLabel("lblWeb", ReportWebAddress, 250, 3, 150));
    right(small(f->AddSysData("qrOldal", TSysDataKind::PageNumber, QStringLiteral("oldal: "), 440, 3, W - 440)));
    small(f->AddLabel("lblLablec", "", 0, 13, 300));
    TReportElement *pages = right(small(f->AddLabel("lblOsszOldal", "", 440, 13, W - 440)));
    small(f->AddLabel("lblNgm", "Megfelel a 23/2014. (VI. 30.) NGM rendeletben előírtaknak", 0, 22, 400));
    // The number of pages is not known while the layout is built, so the caption is written when
    // the footer prints.
    f->BeforePrint = [this, pages](TReportBand &, bool &) {
        pages->Caption = QStringLiteral("összesen: ") + QString::number(PageCount()) + QStringLiteral(" oldal");
    };
}

// Turns the finished layout into the report of one invoice: reopens the query, fills the summary,
// applies the rules, then takes the title. Later changes to the title have to follow this call,
// because it overwrites ReportTitle.
void TqrSzla::OpenData()
{
    Qry->Close();
    Qry->Open();
    Qry->First();
    FillInvoiceSummary(*this, InvoiceId(), m_szla);
    // m_szla has just been filled by the call above, so the currency is known here. HUF and an
    // empty currency keep the masks from the settings; EUR, for example, gets two decimals.
    if (m_szla.vat != QLatin1String("HUF") && !m_szla.vat.isEmpty())
        // a foreign-currency line keeps its cents
        for (const char *f : {"egysar", "sornetto", "sorafa", "sorbrutto"})
            Detail()->Element(f)->DisplayFormat = NumberMask(2);
    // Back to the first record, because applyInvoiceRules and the title read the invoice's header
    // data from the current one.
    Qry->First();
    applyInvoiceRules();
    ReportTitle = str(*Qry, "pdftitle");
}

// Handles the choices that hold for the whole invoice, once for each opening, while the line hook
// handles those that change from line to line. Most variants call this first and then override
// parts of it, so they rely on its results.
void TqrSzla::applyInvoiceRules()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TStoredProc &q = *Qry;
    const auto shown = [this](std::initializer_list<const char *> names, bool on) {
        for (const char *n : names)
            if (TReportElement *e = FindElement(QString::fromLatin1(n)))
                e->Enabled = on;
    };
    // Without "I" in termdijas no packaging fee rows print under any line.
    FindBand("QRChildCsom")->Enabled = str(q, "termdijas") == QLatin1String("I");
    const bool mozgas = str(q, "gyujtoszla") == QLatin1String("I") || s.szlavanszall;
    shown({"QRLabel37", "smozgazstr"}, mozgas);
    // In the base header the contact row moves from 132 up to 121, the place of the hidden licence
    // number. The list includes alkalmazott_nev because some variants rename the contact element
    // to that.
    if (str(q, "eng_szam").isEmpty()) {
        // the contact text takes the licence number's room
        shown({"QRLabel29", "eng_szam"}, false);
        const double top = FindElement("QRLabel29")->Top;
        for (const char *n : {"QRLabel19", "kapcsstr", "alkalmazott_nev"})
            if (TReportElement *e = FindElement(QString::fromLatin1(n)))
                e->Top = top;
    }
    FindElement("szlatip_nev")->FontSize = str(q, "szlatip") == QLatin1String("W") ? 12 : 14;
    const bool egyeni = str(q, "tegyeni") == QLatin1String("I");
    // The number needs both conditions here: tegyeni has to be "I" and the value has to be filled.
    shown({"QRLabel33", "tvallig"}, egyeni && !str(q, "tvallig").isEmpty());
    shown({"QRLabel40", "teng_szam"}, !str(q, "teng_szam").isEmpty());
    TReportElement *status = FindElement("Storno");
    status->Enabled = str(q, "storno") == QLatin1String("I");
    // Comes after the reversal test so that the unfinished status wins: with storno "I" and kesz
    // "N" just the unfinished text prints.
    if (str(q, "kesz") == QLatin1String("N")) {
        status->Caption = QStringLiteral("Könyveletlen bizonylat");
        status->Enabled = true;
    }
    // The column is looked for before its value is read, so a result set without it simply hides
    // the discount.
    shown({"qr25", "kedvezmeny"}, q.FindField("kedvezmeny") && q.FieldByName("kedvezmeny")->AsFloat() != 0);
    shown({"QRLabel5", "mozgaz"}, s.szlavanszall);
    // The base layout has no element of this name; the variants that print the article code in a
    // column of its own add one.
    if (TReportElement *code = FindElement("cikkszam"))
        code->EditMask = s.cikkszammaszk;
}
