/*
 * Prints the customer ranking, envelopes, registered mail sheets and bonus point lists. Each
 * constructor binds the report elements to query fields, an opening method runs the query, and a
 * Print function ties the two together. The ranking is given its SQL and period by the caller,
 * while the other reports hold their own SQL. Envelope and registered mail go straight to print or
 * preview and are skipped when the customer has no row; ranking and points ask for the output mode
 * after their rows are open.
 */
#include "masterdata/rptCustomerRanking.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/NyomValaszt.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/GridHtmlExport.h"
#include "masterdata/CustomerRanking.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"

namespace {
// Hands the element back so that further properties can be set in the same statement.
TReportElement *right(TReportElement *e)
{
    e->Alignment = Qt::AlignRight;
    return e;
}

// Gives the footer expression for one field: pont becomes FORMATNUMERIC('...', SUM(Qry.pont)) with
// the money format inside the quotes.
QString moneySum(const char *field)
{
    return QStringLiteral("FORMATNUMERIC('%1', SUM(Qry.%2))").arg(Beall.ProgramSettings.formatft, QString::fromLatin1(field));
}

// Preview, print or export of the rows; -1 when cancelled, else the mode.
int outputWithMode(TReport &report, TDataSet &rows, bool html)
{
    // The setting is copied into a local variable before it goes to ChoosePrintMode, so the stored
    // printer name is not touched.
    QString printer = Beall.WorkstationSettings.OtherPrinter;
    const int mode = ChoosePrintMode(printer, html);
    if (mode < 0)
        return mode;
    report.PrinterName = PrinterForReport(printer);
    if (mode == 0)
        report.Preview();
    else if (mode == 1)
        report.Print();
    else if (mode == 2)
        ExportDataSet(rows, QString(), false);
    return mode;
}

// Asks nothing: the caller has already decided between print and preview, and the printer is the
// one from the workstation settings.
void printOrPreview(TReport &report, bool print)
{
    report.PrinterName = PrinterForReport(Beall.WorkstationSettings.OtherPrinter);
    if (print)
        report.Print();
    else
        report.Preview();
}

// Capital MM is the month in QDate's format; 5 March 2024 gives 2024.03.05 on its side of the
// dash.
QString periodText(const QDate &from, const QDate &to)
{
    return from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") + to.toString(QStringLiteral("yyyy.MM.dd"));
}
} // namespace

// ---- ranking ----

TqrUgyfelSorba::TqrUgyfelSorba()
    : TReportFrame(QStringLiteral("QrUgyfelSorba"), QStringLiteral("Ügyfelek vásárlási értékei")), Qry(new TQuery())
{
    FontSize = 8;
    Qry->setObjectName("Qry");
    // No SQL is set here because Open receives the finished statement from its caller.
    SetMaster(Qry);
    TReportBand *h = PageHeader();
    h->AddLabel("lblIdoszak", QString(), 0, HeaderTop, 300)->Tag = 999;
    const double top = HeaderTop + 16, w = UsableWidth();
    // One table drives both heading and data field, so they share left and width. number marks the
    // columns that are right aligned; their display format is not set here but on the query fields
    // in Open.
    struct {
        const char *label, *caption, *element, *field;
        double left, width;
        bool number;
    } cols[] = {{"lblUgyfel", "ügyfél", "qrUgyfelNev", "ugyfel_nev", 0, 250, false},
                {"lblVasarlas", "Vás.szám", "qrVasarlas", "vasarlas", 255, 60, true},
                {"lblNetto", "Nettó", "qrNetto", "netto", 320, 110, true},
                {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 435, 110, true},
                {"lblArkat", "árkat.", "qrArkat", "arkat", 550, 60, true},
                {"lblKedv", "Kedv.%", "qrKedvezmeny", "kedvezmeny", 615, w - 615, true}};
    h->Height = top + 16;
    Detail()->Height = 14;
    for (const auto &c : cols) {
        TReportElement *l = h->AddLabel(c.label, QString::fromUtf8(c.caption), c.left, top, c.width);
        l->Bold = true;
        TReportElement *f = Detail()->AddField(c.element, QStringLiteral("Qry.") + c.field, c.left, 1, c.width);
        if (c.number) {
            right(l);
            right(f);
        }
    }
    h->AddLine("qrFejVonal", 0, top + 14, w);
    TranslateReport(*this);
}

TqrUgyfelSorba::~TqrUgyfelSorba() { delete Qry; }

// The statement must return the fields named in the constructor's table, such as ugyfel_nev,
// vasarlas and netto. SetFloatDisplayFormats works on the query's fields and therefore follows its
// opening.
void TqrUgyfelSorba::Open(const QString &sql, const QString &period)
{
    Qry->Close();
    Qry->SQL = QStringList{sql};
    LastSql = sql;
    Qry->Open();
    SetFloatDisplayFormats(*Qry, false);
    FindElement("lblIdoszak")->Caption = period;
    OpenOwner();
}

void PrintCustomerRanking(const QString &sql, QWidget *window)
{
    // The cast gives null when window is null or of another class. The report then prints with an
    // empty period.
    auto *form = qobject_cast<Tfrm_UgyfelSorba *>(window);
    const QString period = form ? form->PeriodText() : QString();
    TqrUgyfelSorba report;
    report.Open(sql, period);
    QString printer = Beall.WorkstationSettings.OtherPrinter;
    // Passing true also offers the HTML export, which comes back as mode 3.
    const int mode = ChoosePrintMode(printer, true);
    if (mode < 0)
        return;
    report.PrinterName = PrinterForReport(printer);
    // Preview and print use the report's own query, but both exports take their data from the
    // window: mode 2 its query, mode 3 its grid. Without the window these two modes do nothing.
    if (mode == 0)
        report.Preview();
    else if (mode == 1)
        report.Print();
    else if (mode == 2 && form)
        ExportDataSet(*form->Qry, QString(), false);
    else if (mode == 3 && form)
        ExportGridToHtml(form->DBGrid1, form->windowTitle(), period, QString(), QString(),
                         QStringLiteral("vasarlas;netto;brutto"));
}

// ---- envelope ----

TqrBoritek::TqrBoritek() : TReport(QStringLiteral("QrBoritek")), Qry(new TQuery())
{
    // The sender stands at the top left from 10, 10 and the addressee at the lower right from 280,
    // 200, on a landscape A5 page.
    ReportTitle = QStringLiteral("Boríték nyomtatás");
    Page.Paper = TPaperKind::A5;
    Page.Landscape = true;
    Qry->setObjectName("Qry");
    Qry->SQL = QStringList{"SELECT * FROM vw_boritek", "WHERE ugyfel = :pugyfel;"};
    // SetDataSource is given a plain pointer, so the report itself keeps the source alive in
    // m_source.
    m_source = std::make_unique<TDataSetSource>(Qry);
    SetDataSource(QStringLiteral("Qry"), m_source.get());
    TReportBand *d = Detail();
    d->Height = 360;
    d->AddField("qrTulajdonos", "Qry.tulajdonos", 10, 10, 260)->Bold = true;
    d->AddField("qrIrsz", "Qry.irsz", 10, 25, 50);
    d->AddField("qrTcimstr", "Qry.tcimstr", 60, 25, 210);
    // The note that the letter contains an invoice is always created; Open switches it on or off.
    TReportElement *inv = d->AddLabel("lblSzamla", QStringLiteral("A küldemény számlát tartalmaz"), 10, 60, 260);
    inv->Italic = true;
    TReportElement *name = d->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 280, 200, 280, 16);
    name->Bold = true;
    name->FontSize = 12;
    d->AddField("qrKapcsolat2", "Qry.kapcsolat2", 280, 218, 280);
    d->AddField("qrCimVaros", "Qry.cim_varos", 280, 236, 280, 16)->FontSize = 12;
    d->AddField("qrCimstr", "Qry.cimstr", 280, 254, 280);
    d->AddField("qrCimIrsz", "Qry.cim_irsz", 280, 280, 100, 16)->FontSize = 12;
    TranslateReport(*this);
}

TqrBoritek::~TqrBoritek() { delete Qry; }

// Moves every element of every band sideways by changing Left. The move is relative to the current
// position, so two calls with 24 add up to 48.
void TqrBoritek::Shift(double units)
{
    for (TReportBand *b : Bands())
        for (const auto &e : b->Elements())
            e->Left += units;
}

void TqrBoritek::Open(int customer, bool containsInvoice)
{
    // the column exists only on servers set up for centred envelopes
    QString centre;
    // A failed query is a normal case here: the exception is swallowed, centre stays empty and the
    // envelope keeps its default position.
    try {
        centre = SelectStr(QStringLiteral("SELECT boritekkozepre FROM beallit;"));
    } catch (const EAppError &) {
    }
    if (centre == QLatin1String("I"))
        Shift(24);
    TReportElement *inv = FindElement("lblSzamla");
    inv->Enabled = containsInvoice;
    Qry->Close();
    Qry->ParamByName("pugyfel").SetValue(customer);
    LastSql = Qry->ExpandedSql();
    Qry->Open();
}

void PrintEnvelope(int customer, bool print, bool containsInvoice)
{
    TqrBoritek report;
    report.Open(customer, containsInvoice);
    // An unknown customer gives no row, and then no envelope is printed or previewed.
    if (report.Qry->IsEmpty())
        return;
    printOrPreview(report, print);
}

// ---- registered mail ----

TqrAjanlott::TqrAjanlott() : TReport(QStringLiteral("QrAjanlott")), Qry(new TQuery()), Tulaj(new TQuery())
{
    ReportTitle = QStringLiteral("Boríték nyomtatás");
    Page.Paper = TPaperKind::A5;
    Page.Landscape = true;
    Qry->setObjectName("Qry");
    // Two queries feed the sheet: Qry is the addressee and the main source, Tulaj the sender.
    Qry->SQL = QStringList{"SELECT * FROM ugyfel", "WHERE ugyfel = :pugyfel;"};
    Tulaj->setObjectName("Tulaj");
    // COALESCE is needed because CONCAT returns NULL as soon as one part is NULL, which would
    // blank the whole line. With a missing city only the part before the comma is empty. LIMIT 1
    // keeps the sender to a single row.
    Tulaj->SQL = QStringList{"SELECT tulajdonos, COALESCE(irsz, '') AS irsz,",
                             " CONCAT(COALESCE(varos, ''), ', ', COALESCE(cim, '')) AS varoscim", "FROM tulajdonos LIMIT 1;"};
    m_source = std::make_unique<TDataSetSource>(Qry);
    m_ownerSource = std::make_unique<TDataSetSource>(Tulaj);
    // Elements refer to these names as a prefix, as in Qry.ugyfel_nev and Tulaj.irsz, so a renamed
    // source needs its fields renamed too.
    SetDataSource(QStringLiteral("Qry"), m_source.get());
    AddDataSource(QStringLiteral("Tulaj"), m_ownerSource.get());
    TReportBand *d = Detail();
    d->Height = 300;
    d->AddLabel("lblCimzett", QStringLiteral("Címzett:"), 10, 10, 100)->Bold = true;
    d->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 10, 28, 300);
    d->AddField("qrCimIrsz", "Qry.cim_irsz", 10, 44, 50);
    d->AddField("qrCimVaros", "Qry.cim_varos", 60, 44, 250);
    d->AddField("qrCimCim", "Qry.cim_cim", 10, 60, 300);
    d->AddLabel("lblFelado", QStringLiteral("Feladó:"), 10, 100, 100)->Bold = true;
    d->AddField("qrTulajdonos", "Tulaj.tulajdonos", 10, 118, 300);
    d->AddField("qrIrsz", "Tulaj.irsz", 10, 134, 50);
    d->AddField("qrVaroscim", "Tulaj.varoscim", 60, 134, 250);
    TranslateReport(*this);
}

TqrAjanlott::~TqrAjanlott()
{
    delete Qry;
    delete Tulaj;
}

// Only the addressee query depends on the customer. Both are closed before opening, so a second
// call reads fresh rows.
void TqrAjanlott::Open(int customer)
{
    Qry->Close();
    Qry->ParamByName("pugyfel").SetValue(customer);
    LastSql = Qry->ExpandedSql();
    Qry->Open();
    Tulaj->Close();
    Tulaj->Open();
}

void PrintRegisteredMailList(int customer, bool print)
{
    TqrAjanlott report;
    report.Open(customer);
    if (report.Qry->IsEmpty())
        return;
    printOrPreview(report, print);
}

// ---- bonus points ----

TqrPont::TqrPont(bool perCustomer)
    : TReportFrame(perCustomer ? QStringLiteral("QrPontSzla") : QStringLiteral("QrPont"), QStringLiteral("Ügyfelek vásárlási pontjai")),
      Qry(new TQuery())
{
    FontSize = 9;
    Qry->setObjectName("Qry");
    SetMaster(Qry);
    TReportBand *h = PageHeader();
    const double w = UsableWidth();
    // The flag picks one of two reports with different queries and bands. The matching opening
    // method must follow: OpenPerCustomer when it is true, Open when it is false.
    if (perCustomer) {
        Qry->SQL = QStringList{"SELECT", " ugyfel_nev,", " pont", "FROM ugyfel", "WHERE (vevo = 'I') AND (torolve='N')",
                               "ORDER BY 1;"};
        h->AddLabel("lblSzamlak", QStringLiteral("Számlák alapján"), 0, HeaderTop, 300);
        const double top = HeaderTop + 16;
        h->Height = top + 16;
        h->AddLabel("lblUgyfel", QStringLiteral("ügyfél"), 0, top, 300)->Bold = true;
        right(h->AddLabel("lblPont", QStringLiteral("Pont"), 400, top, 120))->Bold = true;
        h->AddLine("qrFejVonal", 0, top + 14, w);
        Detail()->Height = 14;
        Detail()->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 0, 1, 390);
        right(Detail()->AddField("qrPont", "Qry.pont", 400, 1, 120));
        Summary()->Height = 18;
        Summary()->AddLabel("lblMindosszesen", QStringLiteral("Mindösszesen"), 0, 3, 200)->Bold = true;
        right(Summary()->AddExpr("qrPontOssz", moneySum("pont"), 400, 3, 120))->Bold = true;
    } else {
        // Points are quantity times the article's points, summed per movement. pont is the plain
        // sum, jopont turns it negative for prntip V: 3 pieces at 5 points give 15, or -15 for V.
        // The footers add up jopont, so V movements reduce the totals. Only posted movements that
        // are not storno and whose document type has a non-zero cszorzo count.
        Qry->SQL = QStringList{
            "SELECT u.ugyfel_nev, m.mozgas, m.ugyfel, u.ugyfelkod, m.datum, m.prntip, m.mozgaz,",
            " SUM(s.db * c.pont) AS pont, IF(m.prntip = 'V', -SUM(s.db * c.pont), SUM(s.db * c.pont)) AS jopont",
            "FROM mozgas m",
            " JOIN ugyfel u ON u.ugyfel = m.ugyfel",
            " JOIN prntip p ON p.prntip = m.prntip",
            " JOIN mozgas_sorok s ON s.mozgas = m.mozgas",
            " JOIN cikkszam c ON c.cikkszam = s.cikkszam",
            "WHERE m.konyvelve = 'I' AND m.storno = 'N' AND m.prntip IN ('S','V','Z') AND u.vevo = 'I'",
            " AND p.cszorzo <> 0 AND m.datum BETWEEN :d1 AND :d2",
            "GROUP BY u.ugyfel_nev, m.mozgas, m.ugyfel, u.ugyfelkod, m.datum, m.prntip, m.mozgaz",
            "ORDER BY u.ugyfel_nev, m.mozgas;"};
        h->AddLabel("lblIdoszak", QString(), 0, HeaderTop, 300)->Tag = 999;
        h->Height = HeaderTop + 18;
        // The group header repeats for each customer and holds the column headings as well, which
        // is why the page header has none.
        TReportGroup *g = AddGroup(QStringLiteral("qrUgyfel"), QStringLiteral("Qry.ugyfel"));
        g->Header->Height = 34;
        g->Header->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 0, 2, 350)->Bold = true;
        g->Header->AddField("qrUgyfelkod", "Qry.ugyfelkod", 360, 2, 80);
        g->Header->AddLabel("lblMozgas", QStringLiteral("Mozgás"), 120, 18, 100)->Bold = true;
        g->Header->AddLabel("lblDatum", QStringLiteral("Dátum"), 20, 18, 90)->Bold = true;
        right(g->Header->AddLabel("lblPont", QStringLiteral("Pont"), 300, 18, 120))->Bold = true;
        Detail()->Height = 14;
        Detail()->AddField("qrDatum", "Qry.datum", 20, 1, 90)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        Detail()->AddField("qrPrntip", "Qry.prntip", 120, 1, 25);
        // The number is padded with zeros to five digits, so 42 is shown as 00042.
        Detail()->AddField("qrMozgaz", "Qry.mozgaz", 150, 1, 80)->DisplayFormat = QStringLiteral("00000");
        right(Detail()->AddField("qrJopont", "Qry.jopont", 300, 1, 120))->DisplayFormat = Beall.ProgramSettings.formatft;
        TReportBand *f = AddGroupFooter(g, QStringLiteral("qrUgyfelLab"));
        f->Height = 18;
        // The rule covers only the points column, from 300 to 420, directly above its sum.
        f->AddLine("qrLabVonal", 300, 1, 120);
        f->AddLabel("lblOsszesen", QStringLiteral("összesen"), 120, 3, 100)->Bold = true;
        right(f->AddExpr("qrJopontOssz", moneySum("jopont"), 300, 3, 120))->Bold = true;
        // The same expression as in the group footer, but in the summary band it gives the total
        // over all customers.
        Summary()->Height = 18;
        Summary()->AddLabel("lblMindosszesen", QStringLiteral("Mindösszesen"), 120, 3, 150)->Bold = true;
        right(Summary()->AddExpr("qrJopontMind", moneySum("jopont"), 300, 3, 120))->Bold = true;
    }
    TranslateReport(*this);
}

TqrPont::~TqrPont() { delete Qry; }

// Belongs to the report built with perCustomer false, since only that one has the :d1 and :d2
// parameters and the lblIdoszak label.
void TqrPont::Open(const QDate &from, const QDate &to)
{
    Qry->Close();
    Qry->ParamByName("d1").SetValue(from);
    Qry->ParamByName("d2").SetValue(to);
    LastSql = Qry->ExpandedSql();
    Qry->Open();
    // The field is looked up after opening and checked for null, so a result without pont is
    // simply left unformatted.
    if (TField *f = Qry->FindField("pont"))
        f->DisplayFormat = Beall.ProgramSettings.formatft;
    FindElement("lblIdoszak")->Caption = periodText(from, to);
    OpenOwner();
}

// The counterpart for perCustomer true. The query has no parameters, so its text goes into LastSql
// as it stands and no period is shown.
void TqrPont::OpenPerCustomer()
{
    Qry->Close();
    LastSql = Qry->SqlText();
    Qry->Open();
    if (TField *f = Qry->FindField("pont"))
        f->DisplayFormat = Beall.ProgramSettings.formatft;
    OpenOwner();
}

void PrintBonusPoints(const QDate &from, const QDate &to)
{
    TqrPont report(false);
    report.Open(from, to);
    // With false no HTML export is offered, so modes 0 to 2 cover every choice. The returned mode
    // is not needed here.
    outputWithMode(report, *report.Qry, false);
}

void PrintInvoiceBonusPoints()
{
    TqrPont report(true);
    report.OpenPerCustomer();
    outputWithMode(report, *report.Qry, false);
}
