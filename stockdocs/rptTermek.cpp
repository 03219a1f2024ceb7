/*
 * Builds the product and production lists and sends them to preview, printer or another output.
 * Each Make function creates a TqrTermekBase, puts a query or procedure call into its Qry, lays
 * out the bands from TCol tables through columns and, where rows are grouped, group, then
 * translates the report and returns it with the query still closed. The Print functions pass it to
 * output or printOrPreview, which call OpenData first. Field names in the tables must match the
 * columns of the query, and the sort order must keep the rows of a group together.
 */
#include "stockdocs/rptTermek.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "platform/dataset/Query.h"
#include <vector>

namespace {
// A format of blanks counts as unset and gives the whole-number default, so the result is never
// empty; sumExpr relies on that when it puts the format into an expression.
QString amountFormat()
{
    const QString f = Beall.ProgramSettings.formatft;
    return f.trimmed().isEmpty() ? QStringLiteral("### ### ##0") : f;
}
// Works like amountFormat, but the default keeps up to two decimals, since quantities need not be
// whole.
QString quantityFormat()
{
    const QString f = Beall.ProgramSettings.formatdb;
    return f.trimmed().isEmpty() ? QStringLiteral("### ### ##0.##") : f;
}

// The kind decides format and alignment together. kQty, kAmount and kPlain are right-aligned,
// kPlain without a format of its own; kLine and kNumber are padded with zeros to two and five
// digits and stay on the left, as do dates, codes and text.
enum TKind { kText, kCode, kQty, kAmount, kLine, kNumber, kDate, kPlain };
// One column of a list or one item of a group header. The field is given without the "Qry."
// prefix, which the helpers add. The last member has a default, so table rows may leave it out.
struct TCol {
    const char *caption, *field;
    double left, width;
    TKind kind;
    const char *second = nullptr; // a second name printed under the first
};

void columns(TqrTermekBase &r, const std::vector<TCol> &cols, double top, const QString &heading)
{
    TReportBand *head = r.PageHeader();
    head->AddLabel("lblAlcim", heading, 0, TReportFrame::HeaderTop, 400)->Bold = true;
    const double t = top;
    head->Height = t + 16;
    TReportBand *d = r.Detail();
    d->Height = 12;
    int i = 0;
    for (const TCol &c : cols) {
        const QString n = QString::number(i++);
        TReportElement *l = head->AddLabel("lblCol" + n, QString::fromUtf8(c.caption), c.left, t, c.width);
        l->SetFont(7.5, true);
        TReportElement *e = d->AddField("qrCol" + n, "Qry." + QString::fromLatin1(c.field), c.left, 0, c.width);
        switch (c.kind) {
        case kCode: e->EditMask = Beall.ProgramSettings.cikkszammaszk; break;
        case kQty: e->DisplayFormat = quantityFormat(); break;
        case kAmount: e->DisplayFormat = amountFormat(); break;
        case kLine: e->DisplayFormat = "00"; break;
        case kNumber: e->DisplayFormat = "00000"; break;
        case kDate: e->DisplayFormat = "yyyy.mm.dd"; break;
        default: break;
        }
        if (c.kind == kQty || c.kind == kAmount || c.kind == kPlain)
            l->Alignment = e->Alignment = Qt::AlignRight;
        // One column with a second name is enough to raise the detail band from 12 to 23 for the
        // whole list; the second field starts at 11, just under the first.
        if (c.second) {
            d->AddField("qrCol2" + n, "Qry." + QString::fromLatin1(c.second), c.left, 11, c.width);
            d->Height = 23;
        }
    }
    head->AddLine("qrFejVonal", 0, t + 14, r.UsableWidth());
}

// Starts a new group whenever expr changes from one row to the next. The rows must therefore
// arrive sorted by it, or the same key would get several headers. The group is returned so that
// the caller can attach a footer.
TReportGroup *group(TqrTermekBase &r, const QString &expr, const std::vector<TCol> &shown)
{
    TReportGroup *g = r.AddGroup("qrCsoport", expr);
    g->Header->Height = 18;
    int i = 0;
    for (const TCol &c : shown) {
        const QString n = QString::number(i++);
        if (*c.caption)
            g->Header->AddLabel("lblCsop" + n, QString::fromUtf8(c.caption), c.left, 3, 60)->Bold = true;
        // A caption takes the first 60 units and pushes its field 62 to the right. The employee
        // item at 60 with width 50 thus prints its field from 122 to 172, and the next item has to
        // start beyond that; in MakeProduction it starts at 180.
        TReportElement *e = g->Header->AddField("qrCsop" + n, "Qry." + QString::fromLatin1(c.field),
                                                c.left + (*c.caption ? 62 : 0), 3, c.width);
        e->Bold = true;
        if (c.kind == kNumber)
            e->DisplayFormat = "00000";
        if (c.kind == kDate)
            e->DisplayFormat = "yyyy.mm.dd";
        if (c.kind == kCode)
            e->EditMask = Beall.ProgramSettings.cikkszammaszk;
    }
    return g;
}

// Gives, for instance, FORMATNUMERIC('### ### ##0',SUM(Qry.osszft)). Both values go in with a
// single arg call, so a percent sign in the format is not taken for the second place marker.
QString sumExpr(const QString &column)
{
    return QStringLiteral("FORMATNUMERIC('%1',SUM(Qry.%2))").arg(amountFormat(), column);
}

std::unique_ptr<TqrTermekBase> make(const QString &name, const QString &title)
{
    auto r = std::make_unique<TqrTermekBase>(name, title);
    return r;
}

// Opens the data first, because the output step is handed the query along with the report; a read
// error leaves here before anything is put out.
void output(TqrTermekBase &r)
{
    r.OpenData();
    OutputListReport(r, *r.Qry);
}

// The printer is resolved before the branch, so the report carries the same printer name whether
// it is printed or previewed.
void printOrPreview(TqrTermekBase &r, bool print)
{
    r.OpenData();
    r.PrinterName = ResolvePrinterName(Beall.WorkstationSettings.OtherPrinter, InstalledPrinterNames(),
                                       DefaultPrinterName());
    if (print)
        r.Print();
    else
        r.Preview();
}
} // namespace

// The object name is what the "Qry." prefix in the field and group expressions refers to, so it
// must stay in step with them. As master, the query supplies the rows for the detail band.
TqrTermekBase::TqrTermekBase(const QString &name, const QString &title) : TReportFrame(name, title), Qry(new TQuery())
{
    Qry->setObjectName("Qry");
    SetMaster(Qry);
    PreviewZoom = 0.8;
    FontSize = 8;
}

// The query has no parent object and belongs to this report, so a pointer to it must not be kept
// beyond the report's life.
TqrTermekBase::~TqrTermekBase() { delete Qry; }

// Needs the SQL, and the filter if there is one, to be set already. Closing first makes a second
// call read the rows afresh.
void TqrTermekBase::OpenData()
{
    Qry->Close();
    Qry->Open();
    OpenOwner();
}

// In these rows cikkszam is the product itself and the fields starting with t describe its parts.
// The WHERE clause leaves a single product, so the group on cikkszam gives one header with the
// parts below it in tsor order.
std::unique_ptr<TqrTermekBase> MakeProductComposition(const QString &product)
{
    auto r = make("QrTermek", "Termékleírás");
    r->Qry->SQL = QStringList{"SELECT * FROM vw_termekleiras", "WHERE cikkszam = " + VarToSqlStr(product),
                              "ORDER BY tsor;"};
    columns(*r, {{"Sor", "tsor", 0, 24, kLine}, {"Cikkszám", "tcikkszam", 28, 90, kCode},
                 {"Megnevezés", "tcikkszam_nev", 122, 200, kText, "tcikkszam_nev2"},
                 {"Kategória", "tkategoria", 326, 70, kText}, {"M.e.", "tmert", 400, 40, kText},
                 {"Db", "tdb", 444, 70, kQty}},
            TReportFrame::HeaderTop + 16, "Termékleírás (cikkjegyzék)");
    group(*r, "Qry.cikkszam", {{"", "cikkszam", 0, 90, kCode}, {"", "cikkszam_nev", 94, 250, kText},
                               {"", "cikkszam_nev2", 350, 160, kText}});
    TranslateReport(*r);
    return r;
}

// Joins the product table twice: c2 is the finished product, c1 the part used in it. Each line
// multiplies the part's two prices by the quantity, and the group footer sets the sums against the
// product's own stored prices. Two lines of 2 x 150 and 3 x 100 give a computed 600 to compare
// with c2.nyilv_ar. An empty product code lists all products marked as such and not deleted.
std::unique_ptr<TqrTermekBase> MakeProductCost(const QString &product)
{
    auto r = make("QrTermekAr", "Termékek kalkulált ára");
    r->Qry->SQL = QStringList{"SELECT", "  c2.cikkszam,", "  c2.cikkszam_nev,", "  c2.kategoria,", "  c2.kisker_ar,",
                              "  c2.nyilv_ar,", "  termek.sor,", "  c1.cikkszam AS sor_cikkszam,",
                              "  c1.cikkszam_nev AS sor_cikkszam_nev,", "  termek.db AS sor_db,",
                              "  termek.db * c1.kisker_ar AS sor_kisker_ar,", "  termek.db * c1.nyilv_ar AS sor_nyilv_ar",
                              "FROM (cikkszam AS c1", "  INNER JOIN termek ON (c1.cikkszam = termek.cikk))",
                              "  INNER JOIN cikkszam AS c2 ON (termek.cikkszam = c2.cikkszam)",
                              "WHERE (c2.termek = 'I') and (c2.torolve = 'N')", "ORDER BY c2.cikkszam, termek.sor;"};
    if (!product.isEmpty()) {
        const QString code = product;
        // The code is captured by value because the filter runs when the rows are read, after this
        // function has returned. The field tested is the product's code, not sor_cikkszam, so all
        // parts of the chosen product stay.
        r->Qry->SetFilter([code](const TDataSet &ds) { return ds.FieldByName("cikkszam")->AsString() == code; });
        r->Qry->SetFiltered(true);
    }
    columns(*r, {{"Sor", "sor", 0, 24, kLine}, {"Cikkszám", "sor_cikkszam", 28, 90, kCode},
                 {"Megnevezés", "sor_cikkszam_nev", 122, 190, kText}, {"Db", "sor_db", 316, 60, kQty},
                 {"Nyilv.ár", "sor_nyilv_ar", 380, 70, kAmount}, {"Kisker ár", "sor_kisker_ar", 454, 70, kAmount}},
            TReportFrame::HeaderTop + 16, "Termékek kalkulált ára");
    TReportGroup *g = group(*r, "Qry.cikkszam", {{"", "cikkszam", 0, 90, kCode}, {"", "cikkszam_nev", 94, 250, kText},
                                                 {"", "kategoria", 350, 100, kText}});
    TReportBand *foot = r->AddGroupFooter(g, "qrCsoportLab");
    foot->Height = 28;
    foot->AddLabel("lblKeszlet", "Készletben", 250, 2, 100)->Bold = true;
    // These two come from c2 and are the same on every row of the group, so printing the plain
    // field is enough; the computed row below needs SUM.
    foot->AddField("qrKeszletNyilv", "Qry.nyilv_ar", 380, 2, 70)->DisplayFormat = amountFormat();
    foot->AddField("qrKeszletKisker", "Qry.kisker_ar", 454, 2, 70)->DisplayFormat = amountFormat();
    foot->AddLabel("lblSzamitott", "Számított", 250, 14, 100)->Bold = true;
    foot->AddExpr("qrSzamNyilv", sumExpr("sor_nyilv_ar"), 380, 14, 70)->Alignment = Qt::AlignRight;
    foot->AddExpr("qrSzamKisker", sumExpr("sor_kisker_ar"), 454, 14, 70)->Alignment = Qt::AlignRight;
    for (const char *n : {"qrKeszletNyilv", "qrKeszletKisker"})
        r->FindElement(n)->Alignment = Qt::AlignRight;
    TranslateReport(*r);
    return r;
}

// The procedure delivers the totals per material; the group prints the production's number, date
// and employee once above them. The footer sum has the same left edge and width as the value
// column, 414 and 90.
std::unique_ptr<TqrTermekBase> MakeMaterialRequirement(int production)
{
    auto r = make("QrTermAnyagigeny", "Gyártás anyagfelhasználása");
    r->Qry->SQL = QStringList{"CALL sp_rpt_anyagigeny(" + QString::number(production) + ");"};
    columns(*r, {{"Cikkszám", "cikkszam", 0, 90, kCode},
                 {"Megnevezés", "cikkszam_nev", 94, 230, kText, "cikkszam_nev2"},
                 {"Mennyiség", "osszdb", 330, 80, kQty}, {"érték (nyilv.ár)", "osszft", 414, 90, kAmount}},
            TReportFrame::HeaderTop + 16, "Gyártás anyagfelhasználása");
    TReportGroup *g = group(*r, "Qry.gyartas", {{"", "gyartas", 0, 50, kNumber}, {"", "datum", 60, 70, kDate},
                                                {"", "alkalmazott", 140, 60, kText}});
    TReportBand *foot = r->AddGroupFooter(g, "qrCsoportLab");
    foot->Height = 16;
    TReportElement *e = foot->AddExpr("qrOsszFt", sumExpr("osszft"), 414, 2, 90);
    e->Alignment = Qt::AlignRight;
    e->Bold = true;
    TranslateReport(*r);
    return r;
}

// Has no group, so the production number goes into the page header from the argument rather than
// from a field. Captions start at HeaderTop + 32 here to leave the row at HeaderTop + 16 free for
// it.
std::unique_ptr<TqrTermekBase> MakePlannedRequirement(int production)
{
    auto r = make("QrTervIgeny", "Gyártás anyagigénye (összehasonlító)");
    r->Qry->SQL = QStringList{"CALL sp_rpt_tervigeny(" + QString::number(production) + ");"};
    columns(*r, {{"Cikkszám", "cikkszam", 0, 80, kCode},
                 {"Megnevezés", "cikkszam_nev", 82, 150, kText, "cikkszam_nev2"},
                 {"Kategória", "kategoria", 234, 50, kText}, {"Mert.", "mert", 286, 30, kText},
                 {"Származás", "szarmazas", 318, 50, kText}, {"Készlet", "klt_van", 370, 50, kQty},
                 {"Szükséges", "klt_kell", 422, 50, kQty}, {"Hiányzik", "hiany", 474, 50, kQty}},
            TReportFrame::HeaderTop + 32, "Gyártás anyagigénye");
    r->PageHeader()->AddLabel("lblGyartas", "Gyártás:", 0, TReportFrame::HeaderTop + 16, 50);
    // Pads to five digits, so 42 prints as 00042; a longer number is not cut.
    r->PageHeader()->AddLabel("lblGyartasSzam", QString::number(production).rightJustified(5, u'0'), 52,
                              TReportFrame::HeaderTop + 16, 60);
    TranslateReport(*r);
    return r;
}

// Lines and products are inner joined, so a production without lines gives no rows. The employee
// is outer joined, so a production without one still prints, with the name left empty. The line
// value is quantity times nyilv_ar: 4 pieces at 250 give 1000.
std::unique_ptr<TqrTermekBase> MakeProduction(int production)
{
    auto r = make("QrGyartas", "Gyártás adatlap");
    r->Qry->SQL = QStringList{
        "SELECT", " gyartas.gyartas,", " gyartas.datum,", " gyartas.alkalmazott,", " alkalmazott.alkalmazott_nev,",
        " gyartas.konyvelve,", " gyartas_sorok.sor,", " gyartas_sorok.cikkszam,", " cikkszam.cikkszam_nev,",
        " gyartas_sorok.db,", " cikkszam.nyilv_ar,", " gyartas_sorok.db*cikkszam.nyilv_ar AS ossznyilvar",
        "FROM gyartas", " INNER JOIN gyartas_sorok ON (gyartas.gyartas = gyartas_sorok.gyartas)",
        " INNER JOIN cikkszam ON (gyartas_sorok.cikkszam = cikkszam.cikkszam)",
        " LEFT OUTER JOIN alkalmazott ON (gyartas.alkalmazott = alkalmazott.alkalmazott)",
        "WHERE gyartas.gyartas = " + QString::number(production), "ORDER BY gyartas_sorok.sor;"};
    columns(*r, {{"Sor", "sor", 0, 24, kLine}, {"Cikkszám", "cikkszam", 28, 90, kCode},
                 {"Megnevezés", "cikkszam_nev", 122, 190, kText}, {"Mennyiség", "db", 316, 60, kQty},
                 {"Egységár", "nyilv_ar", 380, 70, kAmount}, {"érték (nyilv.ár)", "ossznyilvar", 454, 70, kAmount}},
            TReportFrame::HeaderTop + 16, "Gyártás adatlap");
    group(*r, "Qry.gyartas", {{"", "gyartas", 0, 50, kNumber}, {"Alkalmazott", "alkalmazott", 60, 50, kText},
                              {"", "alkalmazott_nev", 180, 120, kText}, {"Legyártva", "konyvelve", 300, 20, kText},
                              {"", "datum", 390, 70, kDate}});
    TranslateReport(*r);
    return r;
}

// Each order puts the outer group's key first and the production number second, which is what the
// two nested groups of the summary need. Zero has no case of its own and takes the default, by
// employee.
QString ProductionSummaryOrder(int order)
{
    switch (order) {
    case 1: return "ORDER BY gyartas_sorok.cikkszam, gyartas.gyartas;";
    // date first, so that a date heads one group
    case 2: return "ORDER BY gyartas.datum, gyartas.gyartas, gyartas_sorok.sor;";
    case 3: return "ORDER BY gyartas.ugyfel, gyartas.gyartas, gyartas_sorok.sor;";
    default: return "ORDER BY gyartas.alkalmazott, gyartas.gyartas, gyartas_sorok.sor;";
    }
}

// Takes only productions with konyvelve 'I' and a date from the first to the last day, both
// included. The outer joins keep productions that lack lines, an employee or a customer. The order
// chosen steers the sorting, the heading, the outer group and the filter field alike.
std::unique_ptr<TqrTermekBase> MakeProductionSummary(const QString &key, int customer, int order, const QDate &from,
                                                     const QDate &to)
{
    auto r = make("QrGyartasAlkalmazott", "Gyártás (összeállítás alkalmazottanként)");
    r->Qry->SQL = QStringList{
        "SELECT",
        // the header's own columns by name: its product code would hide the line's cikkszam
        "  gyartas.gyartas, gyartas.datum, gyartas.konyvelve, gyartas.alkalmazott, gyartas.ugyfel,",
        "  gyartas.szerzodes, gyartas.munkaszam,", "  alkalmazott.alkalmazott_nev,", "  gyartas_sorok.sor,", "  gyartas_sorok.cikkszam,",
        "  cikkszam.cikkszam_nev,", "  cikkszam.kategoria,", "  cikkszam.mert,", "  gyartas_sorok.db,",
        "  ugyfel.ugyfel_nev", "FROM gyartas", " LEFT OUTER JOIN gyartas_sorok ON (gyartas.gyartas = gyartas_sorok.gyartas)",
        " LEFT OUTER JOIN cikkszam ON (gyartas_sorok.cikkszam = cikkszam.cikkszam)",
        " LEFT OUTER JOIN alkalmazott ON (gyartas.alkalmazott = alkalmazott.alkalmazott)",
        " LEFT OUTER JOIN ugyfel ON (gyartas.ugyfel = ugyfel.ugyfel)",
        "WHERE (gyartas.konyvelve = 'I') AND (gyartas.datum BETWEEN " + VarToSqlStr(from.toString("yyyy-MM-dd")) +
            " AND " + VarToSqlStr(to.toString("yyyy-MM-dd")) + ")",
        ProductionSummaryOrder(order)};
    // The three tables are indexed by order and must keep the sequence used in
    // ProductionSummaryOrder and in the switch for the outer header. The date entry of filterOn is
    // null because a date has no single key to filter by.
    static const char *const headings[] = {"Gyártás (alkalmazottanként)", "Gyártás (termékenként)",
                                           "Gyártás (dátum szerint)", "Gyártás (ügyfelenként)"};
    static const char *const groupOn[] = {"Qry.alkalmazott", "Qry.cikkszam", "Qry.datum", "Qry.ugyfel"};
    static const char *const filterOn[] = {"alkalmazott", "cikkszam", nullptr, "ugyfel"};
    order = qBound(0, order, 3);
    // "Csak egy": only the rows of the one key given, read client side
    const QString field = filterOn[order] ? QString::fromLatin1(filterOn[order]) : QString();
    // Customer 17 becomes "17" so that it can be compared as text like the other keys. Customer -1
    // or an empty key gives an empty value, and then no filter is set and the whole period is
    // listed.
    const QString value = order == 3 ? (customer == -1 ? QString() : QString::number(customer)) : key;
    if (!field.isEmpty() && !value.isEmpty()) {
        r->Qry->SetFilter([field, value](const TDataSet &ds) { return ds.FieldByName(field)->AsString() == value; });
        r->Qry->SetFiltered(true);
    }
    const double top = TReportFrame::HeaderTop + 16;
    columns(*r, {{"Sor", "sor", 0, 24, kLine}, {"Cikkszám", "cikkszam", 28, 90, kCode},
                 {"Megnevezés", "cikkszam_nev", 122, 200, kText}, {"Kategória", "kategoria", 326, 70, kText},
                 {"Mert.", "mert", 400, 40, kText}, {"Db", "db", 444, 70, kPlain}},
            top, QString::fromUtf8(headings[order]));
    r->PageHeader()->AddLabel("lblIdoszak",
                              from.toString("yyyy.MM.dd") + " - " + to.toString("yyyy.MM.dd"), 300,
                              TReportFrame::HeaderTop, 200);
    std::vector<TCol> outer;
    switch (order) {
    case 0: outer = {{"", "alkalmazott", 0, 60, kText}, {"", "alkalmazott_nev", 64, 200, kText}}; break;
    case 1: outer = {{"", "cikkszam", 0, 90, kCode}, {"", "cikkszam_nev", 94, 250, kText}}; break;
    case 2: outer = {{"", "datum", 0, 90, kDate}}; break;
    default: outer = {{"", "ugyfel_nev", 0, 250, kText}}; break;
    }
    // For customers the group breaks on the id while the header shows the name, so two customers
    // of the same name stay apart.
    group(*r, QString::fromLatin1(groupOn[order]), outer);
    // Added after the outer group so that it nests inside it. When sorted by product, a production
    // with three different products appears under each of the three.
    TReportGroup *inner = r->AddGroup("qrCsoport2", "Qry.gyartas");
    inner->Header->Height = 16;
    inner->Header->AddLabel("lblGyartas", "Gyártás", 10, 2, 40);
    inner->Header->AddField("qrGyartas", "Qry.gyartas", 52, 2, 40)->DisplayFormat = "00000";
    inner->Header->AddField("qrDatum", "Qry.datum", 100, 2, 60)->DisplayFormat = "yyyy.mm.dd";
    inner->Header->AddLabel("lblUgyfel", "ügyfél", 170, 2, 40);
    inner->Header->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 212, 2, 180);
    inner->Header->AddField("qrSzerzodes", "Qry.szerzodes", 400, 2, 120);
    TranslateReport(*r);
    return r;
}

void PrintProductComposition(const QString &product)
{
    auto r = MakeProductComposition(product);
    output(*r);
}

// An empty product code prints the cost list of all products.
void PrintProductCost(const QString &product)
{
    auto r = MakeProductCost(product);
    output(*r);
}

void PrintMaterialRequirement(int production)
{
    auto r = MakeMaterialRequirement(production);
    output(*r);
}

void PrintPlannedRequirement(int production)
{
    auto r = MakePlannedRequirement(production);
    output(*r);
}

void PrintProduction(int production, bool print)
{
    auto r = MakeProduction(production);
    printOrPreview(*r, print);
}

// The key matters for the employee and product orders and the customer for the customer order; the
// date order uses neither.
void PrintProductionSummary(const QString &key, int customer, bool print, int order, const QDate &from, const QDate &to)
{
    auto r = MakeProductionSummary(key, customer, order, from, to);
    printOrPreview(*r, print);
}
