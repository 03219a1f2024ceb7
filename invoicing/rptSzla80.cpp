// The invoice on the till's 80 mm roll: continuous paper, the head once, no page footer.
#include "common/DisplayFormat.h"
#include "common/LangLoadMy.h"
#include "common/ReportFrame.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "invoicing/rptSzlaVariants.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"

namespace {
// Builds a narrow receipt whose bands are set up once and whose summary is arranged only while
// printing. The constructor creates the title, detail and summary elements, the summary ones all
// at height 0. OpenData must then run before output: it opens Qry, has the shared step fill the
// captions and switch elements on or off, and applies the roll's own rules. When the summary
// prints, layoutSummary stacks the elements still enabled and sets the band's height to fit. The
// Enabled flags, the VAT row count and the current row of Qry link these steps.
constexpr double W = 195; // 73 mm less the margins

QString str(TDataSet &ds, const char *field)
{
    TField *f = ds.FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

TReportElement *right(TReportElement *e)
{
    // Returns the same element, so a field can be added, aligned and formatted in one expression.
    e->Alignment = Qt::AlignRight;
    return e;
}

// Places the shown elements of each row one under the other from y; gives the y below them.
double stack(TReportBand &b, std::initializer_list<std::initializer_list<const char *>> rows, double y, double rowHeight)
{
    // A row moves y on only if at least one of its elements is shown, so hidden rows leave no gap.
    // From y 2 with height 12 and the middle of three rows hidden, the others land at 2 and 14 and
    // the result is 26. Unknown names count as hidden.
    for (const auto &row : rows) {
        bool any = false;
        for (const char *n : row)
            if (TReportElement *e = b.Element(QString::fromLatin1(n)); e && e->Enabled) {
                e->Top = y;
                any = true;
            }
        if (any)
            y += rowHeight;
    }
    return y;
}
} // namespace

// The order of calls matters in here: elements must be added before Element() looks them up, and
// the translation comes last.
TqrSzla80::TqrSzla80(int invoice) : TInvoiceReport(QStringLiteral("qrSzla80"), invoice)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    Formatters = ProgramReportFormatters();
    FontFamily = QStringLiteral("Arial");
    FontSize = 7;
    Page.Paper = TPaperKind::Roll73;
    Page.LeftMargin = Beall.WorkstationSettings.MarginLeft;
    Page.RightMargin = 2;
    Page.TopMargin = Page.BottomMargin = 2;

    TReportBand *t = Title();
    t->AddLine("qrFelsoVonal", 0, 0, W)->Enabled = !s.cegespapir;
    t->AddField("szlatip_nev", "szlatip_nev", 0, 2, W, 18)->SetFont(14, true);
    t->Element("szlatip_nev")->Alignment = Qt::AlignHCenter;
    t->AddField("eredetistr", "eredetistr", 0, 20, W);
    t->AddLabel("Storno", "Könyveletlen bizonylat", 0, 31, W)->Bold = true;
    t->AddLabel("Kisadozo", "*** Kisadózó ***", 0, 42, W)->Bold = true;
    t->AddLabel("QRLabel24", "Szlaszám", 0, 53, 50);
    right(t->AddField("szlastr", "szlastr", 52, 53, W - 52))->SetFont(10, true);
    // Each entry is a line of the head. No Label means the value takes the full width; an empty
    // Field means a heading without a value.
    const struct {
        const char *Label, *Caption, *Field;
        double Top;
    } rows[] = {
        {"QRLabel2", "Számlakibocsátó", "", 68},   {nullptr, "", "ttulajdonos", 78},
        {nullptr, "", "tirszvaroscim", 89},         {"QRLabel28", "Adószám", "tadoszam", 100},
        {"QRLabel34", "Köz.adósz.", "tkozadoszam", 111}, {"QRLabel30", "Bankszla", "tbank", 122},
        {"QRLabel33", "Nyilv.sz", "tvallig", 133},  {"QRLabel3", "Vevő", "", 147},
        {nullptr, "", "ugyfel_nev", 157},           {nullptr, "", "irszvaroscim", 168},
        {"QRLabel25", "Adószám", "adoszam", 179},   {"QRLabel42", "Köz.adósz.", "kozadoszam", 190},
        {"QRLabel1", "Kelt", "dat_kiadva", 204},    {"QRLabel20", "Teljesítés", "dat_szallhat", 215},
        {"QRLabel21", "Fiz.hat.", "dat_fizhat", 226}, {"QRLabel22", "Fiz.mód.", "fiztip_nev", 237},
        {"QRLabel41", "Deviza", "vat", 248},
    };
    for (const auto &r : rows) {
        // Headings without a field, such as "Vevő", are set in italics. A labelled value starts at
        // 62 and is 133 wide, which leaves a gap of 2 after the 60-wide label; an unlabelled one
        // starts at 0 and is 195 wide.
        if (r.Label)
            t->AddLabel(r.Label, QString::fromUtf8(r.Caption), 0, r.Top, 60)->Italic = !*r.Field;
        if (*r.Field) {
            TReportElement *v = t->AddField(r.Field, r.Field, r.Label ? 62 : 0, r.Top, r.Label ? W - 62 : W);
            // The date columns are recognised by the dat_ prefix of their field, so a new date in
            // the table needs that prefix to get this format.
            if (QByteArray(r.Field).startsWith("dat_"))
                v->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        }
    }
    t->Element("ttulajdonos")->Bold = t->Element("ugyfel_nev")->Bold = true;
    t->AddLine("qrVonal2", 0, 261, W);
    // The column titles fill three rows because the roll is too narrow for one. Their left edges
    // and widths match the detail fields below, and both use rows 10 apart (263, 273, 283 here, 1,
    // 11, 21 there), so a column moved in one place must be moved in the other.
    const struct {
        const char *Name, *Caption;
        double Left, Top, Width;
        bool Right;
    } titles[] = {
        {"QRLabelSor", "#", 0, 263, 14, false},          {"QRLabel8", "Megnevezés", 16, 263, W - 16, false},
        {"QRLabelKN", "KN", 0, 273, 40, false},          {"QRLabel9", "Menny.", 42, 273, 40, true},
        {"QRLabel7", "Mért.egys.", 84, 273, 40, false},  {"QRLabel10", "Nettó egys.", 126, 273, W - 126, true},
        {"QRLabel12", "áfa %", 42, 283, 40, true},       {"QRLabel13", "áthárított ÁFA", 84, 283, 50, true},
        {"QRLabel14", "Bruttó érték", 136, 283, W - 136, true},
    };
    for (const auto &c : titles) {
        TReportElement *e = t->AddLabel(c.Name, QString::fromUtf8(c.Caption), c.Left, c.Top, c.Width);
        e->Bold = true;
        if (c.Right)
            right(e);
    }
    t->AddLine("qrVonal3", 0, 295, W);
    t->Height = 298;

    TReportBand *d = Detail();
    d->Height = 34;
    d->AddField("sor", "sor", 0, 1, 14);
    d->AddField("cikkszam_nev", "cikkszam_nev", 16, 1, W - 16)->Bold = true;
    d->AddField("vtsz", "vtsz", 0, 11, 40);
    right(d->AddField("db", "db", 42, 11, 40))->DisplayFormat = s.formatdb;
    d->AddField("mert", "mert", 84, 11, 40);
    right(d->AddField("egysar", "egysar", 126, 11, W - 126))->DisplayFormat = s.formatft;
    right(d->AddField("afakulcs", "afakulcs", 42, 21, 40))->DisplayFormat = QStringLiteral("0.##");
    right(d->AddField("sorafa", "sorafa", 84, 21, 50))->DisplayFormat = s.formatft;
    right(d->AddField("sorbrutto", "sorbrutto", 136, 21, W - 136))->DisplayFormat = s.formatft;
    d->AddField("sormegj", "sormegj", 16, 31, W - 16)->FontSize = 6;
    // Runs for each row before it prints, so height and visibility follow the current line and
    // must be set both ways each time; a value left from the previous line would otherwise stay.
    d->BeforePrint = [this](TReportBand &band, bool &print) {
        TField *sor = Qry->FindField("sor");
        // A row without a line number holds no invoice line, so the band is left out.
        if (!sor || sor->IsNull()) {
            print = false;
            return;
        }
        // The remark needs both the setting and a text. It sits at 31, so the band grows from 32
        // to 42 only when it is shown.
        const bool remark = Beall.ProgramSettings.vanszlamegj && !str(*Qry, "sormegj").isEmpty();
        band.Element("sormegj")->Enabled = remark;
        band.Height = remark ? 42 : 32;
        TReportElement *rate = band.Element("afakulcs");
        // VatColumnAm is set by FillInvoiceSummary, so it is known by the time lines print. The
        // numeric format is cleared because am holds text. Without the flag, a rate of 0 is left
        // blank.
        if (VatColumnAm) {
            rate->DataField = QStringLiteral("am");
            rate->DisplayFormat.clear();
            rate->Enabled = true;
        } else
            rate->Enabled = Qry->FieldByName("afakulcs")->AsFloat() != 0;
    };

    // The tops given here are placeholders; only the left edges and widths count, since
    // layoutSummary sets the tops later.
    TReportBand *b = Summary();
    b->AddLine("qrVonalOssz", 0, 0, W);
    right(b->AddLabel("QRLabel23", "Nettó", 50, 0, 45));
    right(b->AddLabel("QRLabel26", "áthárított ÁFA", 97, 0, 48));
    right(b->AddLabel("QRLabel27", "Bruttó", 147, 0, W - 147));
    // Rows 0 to 2 must exist before their captions are set below. Those captions last only until
    // FillInvoiceSummary writes the invoice's own VAT names or hides the row.
    EnsureVatRows(3);
    b->Element("lblAfa0")->Caption = QStringLiteral("0%");
    b->Element("lblAfa1")->Caption = QStringLiteral("12%");
    b->Element("lblAfa2")->Caption = QStringLiteral("25%");
    b->AddLabel("QRLabel15", "Össz", 0, 0, 48)->Bold = true;
    right(b->AddLabel("no", "", 50, 0, 45))->Bold = true;
    right(b->AddLabel("ao", "", 97, 0, 48))->Bold = true;
    right(b->AddLabel("bo", "", 147, 0, W - 147))->Bold = true;
    b->AddLabel("Afa1", "Áthárított ÁFA Forintban", 0, 0, 95)->WordWrap = true;
    right(b->AddLabel("Afa2", "", 97, 0, 48));
    right(b->AddLabel("lblArfolyam", "", 147, 0, W - 147));
    b->AddLabel("FALabel", "FA", 0, 0, 48)->Bold = true;
    b->AddLabel("Kerek1", "Kerekítés", 0, 0, 60);
    right(b->AddLabel("Kerek2", "", 97, 0, W - 97));
    b->AddLabel("QRLabel36", "Fizetendő", 0, 0, 80, 16)->SetFont(10, true);
    right(b->AddLabel("Kerek", "", 82, 0, W - 82, 16))->SetFont(10, true);
    b->AddLabel("BrutFt", "", 0, 0, W, 22)->WordWrap = true;
    b->AddField("megjegyzes", "megjegyzes", 0, 0, W, 44)->WordWrap = true;
    b->AddField("termdijszoveg", "termdijszoveg", 0, 0, W, 22)->WordWrap = true;
    b->AddField("eprszoveg", "eprszoveg", 0, 0, W, 22)->WordWrap = true;
    // the page footer's items close the receipt
    b->AddSysData("qrDatumIdo", TSysDataKind::DateTime, QString(), 0, 0, 100)->FontSize = 6;
    b->AddSysData("qrRiportCim", TSysDataKind::ReportTitle, QString(), 102, 0, W - 102)->FontSize = 6;
    b->AddSysData("qrOldal", TSysDataKind::PageNumber, QStringLiteral("oldal: "), 0, 0, 60)->FontSize = 6;
    b->AddLabel("lblOsszOldal", "", 62, 0, W - 62)->FontSize = 6;
    b->AddLabel("lblLablec", "", 0, 0, W)->FontSize = 6;
    b->AddLabel("lblNgm", "Megfelel a 23/2014. (VI. 30.) NGM rendeletben előírtaknak", 0, 0, W, 18)->WordWrap = true;
    b->Element("lblNgm")->FontSize = 6;
    for (const char *n : {"lblOsszOldal", "lblLablec", "lblNgm"})
        b->Element(n)->Tag = 999;
    // The layout waits until printing because OpenData decides which elements are shown and how
    // many VAT rows there are.
    b->BeforePrint = [this](TReportBand &band, bool &) { layoutSummary(band); };
    // Comes after all elements are added, so that they can be translated. VAT rows added later
    // take their captions from the data instead.
    TranslateReport(*this);
}

// Adds only the rows still missing and never removes one, so repeated calls are harmless. After
// the constructor's 3, a call with 5 adds rows 3 and 4, and a call with 2 adds none. The name
// suffix is the index that FillInvoiceSummary uses.
void TqrSzla80::EnsureVatRows(int rows)
{
    TReportBand *b = Summary();
    for (; m_vatRows < rows; ++m_vatRows) {
        const QString n = QString::number(m_vatRows);
        b->AddLabel("lblAfa" + n, QString(), 0, 0, 48);
        right(b->AddLabel("n" + n, QString(), 50, 0, 45));
        right(b->AddLabel("a" + n, QString(), 97, 0, 48));
        right(b->AddLabel("b" + n, QString(), 147, 0, W - 147));
    }
}

void TqrSzla80::layoutSummary(TReportBand &b)
{
    // Must come before the stacking, which skips disabled elements; an empty text then takes no
    // paper.
    for (const char *f : {"termdijszoveg", "eprszoveg", "megjegyzes"})
        b.Element(QString::fromLatin1(f))->Enabled = !str(*Qry, f).isEmpty();
    b.Element("lblOsszOldal")->Caption =
        QStringLiteral("összesen: ") + QString::number(PageCount()) + QStringLiteral(" oldal");
    double y = stack(b, {{"QRLabel23", "QRLabel26", "QRLabel27"}}, 2, 10);
    // VAT rows have names built at run time, so they are placed here and not by stack. Testing the
    // label alone is enough because the four elements of a row are hidden together. With two of
    // three rows shown, they land at 12 and 22 and y ends at 32.
    for (int i = 0; i < m_vatRows; ++i) {
        const QString n = QString::number(i);
        if (!b.Element("lblAfa" + n)->Enabled)
            continue;
        for (const QString &p : {QStringLiteral("lblAfa"), QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("b")})
            b.Element(p + n)->Top = y;
        y += 10;
    }
    // The y + 2 sets the totals slightly apart from the VAT rows, so they start at 34 in that
    // example. If only the rounding row follows, it goes to 46 and y ends at 58.
    y = stack(b, {{"QRLabel15", "no", "ao", "bo"}, {"Afa1", "Afa2", "lblArfolyam"}, {"FALabel"}, {"Kerek1", "Kerek2"}},
              y + 2, 12);
    // Each step from here down to the remark and product texts is 2 more than the height given to
    // its elements, such as 18 for 16 and 46 for 44. An element made taller needs a larger step,
    // or it would overlap the next.
    y = stack(b, {{"QRLabel36", "Kerek"}}, y, 18);
    y = stack(b, {{"BrutFt"}}, y, 24);
    y = stack(b, {{"megjegyzes"}}, y, 46);
    y = stack(b, {{"termdijszoveg"}, {"eprszoveg"}}, y, 24);
    y = stack(b, {{"qrDatumIdo", "qrRiportCim"}, {"qrOldal", "lblOsszOldal"}, {"lblLablec"}}, y + 4, 9);
    y = stack(b, {{"lblNgm"}}, y, 18);
    // Set last, from the final y, so the receipt ends just under the last text however many rows
    // were shown.
    b.Height = y + 4;
}

void TqrSzla80::OpenData()
{
    // Reopens the data on the first row, because FillInvoiceSummary reads the head fields from Qry
    // and does not open it.
    Qry->Close();
    Qry->Open();
    Qry->First();
    FillInvoiceSummary(*this, InvoiceId(), m_szla);
    // Overrides the size set by the shared step, whose limit is 200 characters, since a line on
    // the roll holds less. A remark of 150 characters gets 8 there and 6 here, so this has to come
    // after it.
    if (TReportElement *e = FindElement("megjegyzes"))
        e->FontSize = str(*Qry, "megjegyzes").size() > 100 ? 6 : 8;
    // Prices and sums of a foreign currency get two decimals in place of the forint format set in
    // the constructor. An empty currency keeps the forint format.
    if (m_szla.vat != QLatin1String("HUF") && !m_szla.vat.isEmpty())
        for (const char *f : {"egysar", "sorafa", "sorbrutto"})
            Detail()->Element(f)->DisplayFormat = NumberMask(2);
    // Back to the first row for the head fields read below.
    Qry->First();
    TStoredProc &q = *Qry;
    // The title of type W gets a smaller font than the 14 of the others.
    FindElement("szlatip_nev")->FontSize = str(q, "szlatip") == QLatin1String("W") ? 12 : 14;
    const bool egyeni = str(q, "tegyeni") == QLatin1String("I");
    // The registration number and its label are switched together, so neither is printed without
    // the other.
    FindElement("QRLabel33")->Enabled = FindElement("tvallig")->Enabled = egyeni;
    // The "Könyveletlen bizonylat" line shows only while kesz is N.
    FindElement("Storno")->Enabled = str(q, "kesz") == QLatin1String("N");
    // The title is printed at the foot of the receipt and also names the PDF file, so it must be
    // set before delivery.
    ReportTitle = str(q, "pdftitle");
}
