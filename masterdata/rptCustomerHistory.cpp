/*
 * Prints a partner's turnover, document or invoice history and customer notes. Each constructor
 * lays out the bands and sets the query text; an opening method then fills in the parameters or
 * conditions, opens the rows and calls OpenOwner, and only after that is the report previewed,
 * printed or exported. The invoice history differs: it runs over rows the caller already holds and
 * puts their position back afterwards. Turnover and history share addColumns for their columns,
 * while the notes build their own bands.
 */
#include "masterdata/rptCustomerHistory.h"
#include "common/LangLoadMy.h"
#include "common/KozosDB.h"
#include "common/NyomValaszt.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"
#include <QPrinterInfo>

namespace {
// One report column, from which addColumns makes both the heading and the data field. left and
// width apply to both, so the two stay aligned; kind decides the alignment and the display format.
struct TCol {
    const char *label, *caption, *element, *field;
    double left, width;
    int kind; // 0 text, 1 quantity, 2 money, 3 date
};

// Returns its argument so that a call can wrap the creation of an element and still set Bold or
// DisplayFormat on the result.
TReportElement *right(TReportElement *e)
{
    e->Alignment = Qt::AlignRight;
    return e;
}

// Column titles in the page header and the fields in the detail band.
void addColumns(TReportFrame &r, const std::vector<TCol> &cols, double top)
{
    // The number formats come from the program settings, so quantities (formatdb) and money
    // (formatft) follow the user's setup.
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *h = r.PageHeader();
    h->Height = top + 16;
    TReportBand *d = r.Detail();
    d->Height = 14;
    for (const TCol &c : cols) {
        // The captions are plain char strings with accented letters, hence fromUtf8. The field
        // gets the prefix Qry., so a column given as osszar is bound to Qry.osszar.
        TReportElement *l = h->AddLabel(c.label, QString::fromUtf8(c.caption), c.left, top, c.width);
        l->Bold = true;
        TReportElement *f = d->AddField(c.element, QStringLiteral("Qry.") + c.field, c.left, 1, c.width);
        // Numbers are right aligned in heading and field alike. Dates only get a format, and kind
        // 0 keeps the defaults.
        if (c.kind == 1 || c.kind == 2) {
            right(l);
            right(f)->DisplayFormat = c.kind == 1 ? s.formatdb : s.formatft;
        } else if (c.kind == 3) {
            f->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        }
    }
    h->AddLine("qrFejVonal", 0, top + 14, r.UsableWidth());
}

// Builds a sum expression for a footer: osszar becomes FORMATNUMERIC('...', SUM(Qry.osszar)) with
// the money format between the quotes. Both values go into one arg call, which replaces them in a
// single pass, so a percent sign in the format is not taken for a placeholder.
QString moneySum(const char *field)
{
    return QStringLiteral("FORMATNUMERIC('%1', SUM(Qry.%2))").arg(Beall.ProgramSettings.formatft, QString::fromLatin1(field));
}

// Preview, print on the report printer or export of the rows.
void outputWithMode(TReport &report, TDataSet &rows, QString printer)
{
    // printer is this function's own copy, so the workstation setting it came from stays as it
    // was. A negative mode means the user cancelled, and nothing is output.
    const int mode = ChoosePrintMode(printer, false);
    if (mode < 0)
        return;
    report.PrinterName = PrinterForReport(printer);
    if (mode == 0)
        report.Preview();
    else if (mode == 1)
        report.Print();
    else if (mode == 2)
        ExportDataSet(rows, QString(), false);
}
} // namespace

// ---- turnover ----

TqrUgyfelForgalom::TqrUgyfelForgalom()
    : TReportFrame(QStringLiteral("QrUgyfelForgalom"), QStringLiteral("Ügyfél forgalma")), Qry(new TQuery())
{
    // The SQL is only set here; the parameters get their values in Open. The period label is
    // created empty for the same reason.
    FontSize = 8;
    Qry->setObjectName("Qry");
    Qry->SQL = QStringList{"CALL sp_rpt_ugyfelforg(:pd1, :pd2, :pugyfel);"};
    SetMaster(Qry);
    TReportBand *h = PageHeader();
    h->AddLabel("lblIdoszak", QString(), 0, HeaderTop, 300)->Tag = 999;
    addColumns(*this,
               {{"lblTipus", "Típus", "qrPrntip", "prntip", 0, 30, 0},
                {"lblCikkszam", "Cikkszám", "qrCikkszam", "cikkszam", 32, 80, 0},
                {"lblMegnevezes", "Megnevezés", "qrCikkszamNev", "cikkszam_nev", 114, 170, 0},
                {"lblMennyiseg", "Mennyiség", "qrOsszdb", "osszdb", 286, 60, 1},
                {"lblNetto", "Nettó", "qrOsszar", "osszar", 348, 75, 2},
                {"lblDeviza", "Deviza", "qrVat", "vat", 428, 35, 0},
                {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 465, UsableWidth() - 465, 2}},
               HeaderTop + 16);
    // The article number is shown through the mask from the settings, which addColumns knows
    // nothing about, so it is set afterwards on the finished element.
    FindElement("qrCikkszam")->EditMask = Beall.ProgramSettings.cikkszammaszk;
    // A new group starts when ugyfel changes, and its footer carries that partner's totals.
    TReportGroup *g = AddGroup(QStringLiteral("qrUgyfel"), QStringLiteral("Qry.ugyfel"));
    g->Header->Height = 16;
    g->Header->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 0, 2, 400)->Bold = true;
    TReportBand *f = AddGroupFooter(g, QStringLiteral("qrUgyfelLab"));
    f->Height = 18;
    f->AddLine("qrLabVonal", 0, 1, UsableWidth());
    f->AddLabel("lblOsszesen", QStringLiteral("Összesen"), 114, 3, 100)->Bold = true;
    // The net sum is 90 wide against the column's 75, which leaves room for longer totals. It
    // starts at 333 so that its right edge, 333 + 90 = 423, matches the column's 348 + 75 = 423.
    // Move both if the column moves.
    right(f->AddExpr("qrOsszarOssz", moneySum("osszar"), 333, 3, 90))->Bold = true;
    right(f->AddExpr("qrBruttoOssz", moneySum("brutto"), 465, 3, UsableWidth() - 465))->Bold = true;
    TranslateReport(*this);
}

TqrUgyfelForgalom::~TqrUgyfelForgalom() { delete Qry; }

// Closes the query first, so the same report can be opened again with other parameters. The
// display formats are set once the query is open, and OpenOwner comes last.
void TqrUgyfelForgalom::Open(int partner, const QDate &from, const QDate &to)
{
    Qry->Close();
    Qry->ParamByName("pd1").SetValue(from);
    Qry->ParamByName("pd2").SetValue(to);
    Qry->ParamByName("pugyfel").SetValue(partner);
    LastSql = Qry->ExpandedSql();
    Qry->Open();
    SetFloatDisplayFormats(*Qry, false);
    // QDate wants capital MM for the month, since mm would mean minutes; the DisplayFormat strings
    // of the report elements are written with small mm instead.
    FindElement("lblIdoszak")->Caption =
        from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") + to.toString(QStringLiteral("yyyy.MM.dd"));
    OpenOwner();
}

// The rows are fetched before the print mode is asked, so cancelling costs a query but prints
// nothing. The report owns the query, and both go away on return.
void PrintCustomerTurnover(int partner, const QDate &from, const QDate &to)
{
    TqrUgyfelForgalom report;
    report.Open(partner, from, to);
    outputWithMode(report, *report.Qry, Beall.WorkstationSettings.OtherPrinter);
}

// ---- history ----

TqrUgyfelTortenet::TqrUgyfelTortenet(bool invoices)
    : TReportFrame(invoices ? QStringLiteral("QrUgyfelTortenet2") : QStringLiteral("QrUgyfelTortenet1"),
                   QStringLiteral("Ügyféltörténet")),
      Qry(new TQuery()), m_invoices(invoices)
{
    FontSize = 8;
    Qry->setObjectName("Qry");
    // BETWEEN takes in both boundary values. This query serves the movements only; for invoices it
    // stays closed and UseRows supplies the rows.
    Qry->SQL = QStringList{"SELECT * FROM vw_ugyfeltortenet", "WHERE (datum BETWEEN :d1 AND :d2) AND (ugyfel = :pugyfel)",
                           "ORDER BY mozgas;"};
    SetMaster(Qry);
    TReportBand *h = PageHeader();
    h->AddLabel("lblIdoszak", QString(), 0, HeaderTop, 250)->Tag = 999;
    h->AddLabel("lblUgyfel", QString(), 250, HeaderTop, UsableWidth() - 250)->Tag = 999;
    const double top = HeaderTop + 16;
    const double w = UsableWidth();
    // The two layouts read different fields: documents show ar, brutto, ar1 and brutto1, invoices
    // show netto and brutto with payment type and payment date. In both, the last column takes
    // whatever width is left up to the right edge.
    if (!invoices)
        addColumns(*this,
                   {{"lblDatum", "Dátum", "qrDatum", "datum", 0, 60, 3},
                    {"lblBizonylat", "Bizonylat", "qrBizonylat", "mozgazstr", 62, 90, 0},
                    {"lblNetto", "Nettó", "qrAr", "ar", 160, 90, 2},
                    {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 255, 90, 2},
                    {"lblNetto1", "Nettó (bevétel)", "qrAr1", "ar1", 350, 95, 2},
                    {"lblBrutto1", "Bruttó (bevétel)", "qrBrutto1", "brutto1", 450, w - 450, 2}},
                   top);
    else
        addColumns(*this,
                   {{"lblDatum", "Dátum", "qrDatum", "dat_kiadva", 0, 55, 3},
                    {"lblSzamlaszam", "Számlaszám", "qrSzlastr", "szlastr", 57, 80, 0},
                    {"lblTipus", "Típus", "qrTipus", "szlatip_nev", 139, 80, 0},
                    {"lblNetto", "Nettó", "qrNetto", "netto", 221, 75, 2},
                    {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 298, 75, 2},
                    {"lblFiztip", "Fiz.tip", "qrFiztip", "fiztip_nev", 380, 100, 0},
                    {"lblFizetve", "Fizetve", "qrFizetve", "dat_fizetve", 482, w - 482, 3}},
                   top);
    TReportBand *m = Summary();
    m->Height = 18;
    m->AddLine("qrOsszVonal", 0, 1, w);
    // Each sum repeats the left and width of its column above, for example 160 and 90 for ar, so a
    // change there has to be made here too.
    if (!invoices) {
        m->AddLabel("lblOsszesen", QStringLiteral("összesen"), 62, 3, 90)->Bold = true;
        right(m->AddExpr("qrArOssz", moneySum("ar"), 160, 3, 90))->Bold = true;
        right(m->AddExpr("qrBruttoOssz", moneySum("brutto"), 255, 3, 90))->Bold = true;
        right(m->AddExpr("qrAr1Ossz", moneySum("ar1"), 350, 3, 95))->Bold = true;
        right(m->AddExpr("qrBrutto1Ossz", moneySum("brutto1"), 450, 3, w - 450))->Bold = true;
    } else {
        m->AddLabel("lblOsszesen", QStringLiteral("összesen"), 57, 3, 80)->Bold = true;
        right(m->AddExpr("qrNettoOssz", moneySum("netto"), 221, 3, 75))->Bold = true;
        right(m->AddExpr("qrBruttoOssz", moneySum("brutto"), 298, 3, 75))->Bold = true;
    }
    TranslateReport(*this);
}

TqrUgyfelTortenet::~TqrUgyfelTortenet() { delete Qry; }

// Only fills the two labels the constructor left empty, so it does not depend on the rows and may
// run before them.
void TqrUgyfelTortenet::SetHeading(const QString &periodText, const QString &partnerName)
{
    FindElement("lblIdoszak")->Caption = periodText;
    FindElement("lblUgyfel")->Caption = partnerName;
}

void TqrUgyfelTortenet::OpenMovements(int partner, const QDate &from, const QDate &to)
{
    Qry->Close();
    Qry->ParamByName("d1").SetValue(from);
    Qry->ParamByName("d2").SetValue(to);
    Qry->ParamByName("pugyfel").SetValue(partner);
    LastSql = Qry->ExpandedSql();
    Qry->Open();
    OpenOwner();
}

// Makes the caller's dataset the master in place of Qry. It stays the caller's property: the
// destructor deletes only Qry. No parameters are set and LastSql is left alone.
void TqrUgyfelTortenet::UseRows(TQuery *rows)
{
    SetMaster(rows);
    OpenOwner();
}

void PrintCustomerHistory(int partner, const QDate &from, const QDate &to, const QString &periodText,
                          const QString &partnerName)
{
    TqrUgyfelTortenet report(false);
    report.SetHeading(periodText, partnerName);
    report.OpenMovements(partner, from, to);
    outputWithMode(report, *report.Qry, Beall.WorkstationSettings.OtherPrinter);
}

void PrintCustomerHistoryInvoices(TQuery *rows, bool print, const QString &periodText, const QString &partnerName)
{
    TqrUgyfelTortenet report(true);
    report.SetHeading(periodText, partnerName);
    report.UseRows(rows);
    // The report walks through the very rows the caller passed in, so the current record is noted
    // before output and restored after it. A position of 0 or less, with no current record, is not
    // restored.
    const int at = rows->RecNo();
    report.PrinterName = PrinterForReport(Beall.WorkstationSettings.OtherPrinter);
    if (print)
        report.Print();
    else
        report.Preview();
    if (at > 0)
        rows->SetRecNo(at);
}

// ---- notes ----

TqrUgyfel_Megjegyzes::TqrUgyfel_Megjegyzes()
    : TReportFrame(QStringLiteral("qrUgyfel_Megjegyzes"), QStringLiteral("Megjegyzések")), Qry(new TQuery())
{
    FontSize = 8;
    Qry->setObjectName("Qry");
    // Open replaces these lines by position: 0 is the SELECT, 1 the WHERE and 2 the ORDER BY. Keep
    // that order when changing the text.
    Qry->SQL = QStringList{"SELECT* FROM vw_ugyfel_megjegyzes", "WHERE ugyfel_megjegyzes>0",
                           "ORDER BY ugyfel_megjegyzes DESC;"};
    SetMaster(Qry);
    PageHeader()->Height = HeaderTop + 4;
    const double w = UsableWidth();
    TReportGroup *g = AddGroup(QStringLiteral("qrUgyfel"), QStringLiteral("Qry.ugyfel"));
    TReportBand *gh = g->Header;
    gh->Height = 34;
    gh->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 0, 2, w)->Bold = true;
    gh->AddField("qrCimstr", "Qry.cimstr", 0, 16, 330);
    gh->AddField("qrTelefon", "Qry.telefon", 340, 16, w - 340);
    gh->AddLine("qrCsopVonal", 0, 31, w);
    TReportBand *d = Detail();
    d->Height = 15;
    d->AddField("qrDatum", "Qry.datum", 0, 1, 58)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    d->AddField("qrRovid", "Qry.rovid", 60, 1, 150);
    // The memo is created with no text and then bound to the field. WordWrap and Stretch let a
    // long note run over several lines although the band is only 15 high.
    TReportElement *text = d->AddMemo("qrMegjegyzes", QString(), 215, 1, w - 215);
    text->DataField = QStringLiteral("Qry.megjegyzes");
    text->WordWrap = true;
    text->Stretch = true;
    TranslateReport(*this);
}

TqrUgyfel_Megjegyzes::~TqrUgyfel_Megjegyzes() { delete Qry; }

void TqrUgyfel_Megjegyzes::Open(int customer)
{
    Qry->Close();
    // For customer 7 the condition becomes WHERE ugyfel=7, in place of the one on
    // ugyfel_megjegyzes; -1 leaves the WHERE line untouched. With ugyfel in the sort after the
    // name, two customers of the same name still form separate groups.
    if (customer != -1) {
        Qry->SQL[1] = QStringLiteral("WHERE ugyfel=%1").arg(customer);
        Qry->SQL[2] = QStringLiteral("ORDER BY ugyfel_megjegyzes DESC;");
    } else {
        // grouped by customer, so one customer's notes stand together
        Qry->SQL[2] = QStringLiteral("ORDER BY ugyfel_nev, ugyfel, ugyfel_megjegyzes DESC;");
    }
    LastSql = Qry->SqlText();
    Qry->Open();
    OpenOwner();
}

void PrintCustomerNotes(int customer)
{
    TqrUgyfel_Megjegyzes report;
    report.Open(customer);
    // Here the printer is chosen by its index in the list of installed printers. If the index is
    // still -1 or lies beyond the list, PrinterName keeps its default.
    int printer = -1;
    const int mode = ChoosePrintModeIdx(printer, false);
    if (mode < 0)
        return;
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printer >= 0 && printer < printers.size())
        report.PrinterName = printers[printer];
    if (mode == 0)
        report.Preview();
    else if (mode == 1)
        report.Print();
    else if (mode == 2)
        ExportDataSet(*report.Qry, QString(), false);
}
