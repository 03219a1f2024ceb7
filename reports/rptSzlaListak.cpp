// The list-report frame and the invoice members of the family.
#include "reports/rptSzlaListak.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "platform/dataset/Query.h"

namespace {
// Maps a column's kind letter to a display format. A letter without a case, such as 'c', gives an
// empty string, and placeField sets an edit mask for 'c' instead.
QString formatOf(char kind)
{
    switch (kind) {
    case 'a': return Beall.ProgramSettings.formatft;
    case 'q': return Beall.ProgramSettings.formatdb;
    case 'd': return QStringLiteral("yyyy.mm.dd");
    case 'z': return QStringLiteral("00000");
    default: return QString();
    }
}

// Shared by detail and group header. The header passes qualified as true and gets Qry.vat where
// the detail has plain vat. The element takes its name from the layout, and the constructors later
// find it by that name, so renaming one in a layout breaks the lookup.
void placeField(TReportBand *band, const TListCol &c, bool qualified)
{
    const QString field = (qualified ? QStringLiteral("Qry.") : QString()) + QString::fromLatin1(c.Field);
    TReportElement *e = band->AddField(QString::fromLatin1(c.Name), field, c.Left, 0, c.Width);
    e->DisplayFormat = formatOf(c.Kind);
    if (c.Kind == 'c')
        e->EditMask = Beall.ProgramSettings.cikkszammaszk;
    if (c.Kind == 'a' || c.Kind == 'q')
        e->Alignment = Qt::AlignRight;
}
} // namespace

QString BasisSubtitle(bool byIssueDate, const QDate &from, const QDate &to)
{
    return (byIssueDate ? QStringLiteral("Kiadás dátuma: ") : QStringLiteral("Teljesítés dátuma: ")) +
           PeriodText(from, to);
}

// Builds the whole page from the layout: title, column heads, detail, groups and summary. The
// layout is read only during construction, so the temporaries passed by the derived classes are
// enough. Qry has no SQL yet; a derived constructor must set it, and the subtitle, in its own
// body. By then all elements exist, so it can also change them through Heading or by name.
TListReport::TListReport(const TListLayout &l)
    : TReportFrame(QString::fromLatin1(l.Name), QString::fromUtf8(l.Title), l.Landscape), Qry(new TQuery())
{
    Qry->setObjectName("Qry");
    SetMaster(Qry);
    FontSize = 8;
    const double w = UsableWidth();
    TReportBand *head = PageHeader();
    TitleLabel()->Caption = QString::fromUtf8(l.Heading);
    Heading = TitleLabel();
    Subtitle = head->AddLabel("lblAlcim", QString(), 0, HeaderTop, 300);
    Subtitle->Bold = true;
    Subtitle->Tag = 999;
    TReportElement *now = head->AddSysData("qrNyomtatva", TSysDataKind::DateTime, QString(), w - 120, HeaderTop, 120);
    now->Alignment = Qt::AlignRight;
    const double top = HeaderTop + 16;
    head->Height = top + 16;
    TReportBand *detail = Detail();
    detail->Height = 13;
    // Each column yields a title in the page header and a field in the detail, with the same left
    // and width so they line up. Amounts and quantities are right-aligned in both.
    for (const TListCol &c : l.Columns) {
        TReportElement *t = head->AddLabel(QString::fromLatin1(c.Label), QString::fromUtf8(c.Caption), c.Left, top, c.Width);
        t->SetFont(7.5, true);
        if (c.Kind == 'a' || c.Kind == 'q')
            t->Alignment = Qt::AlignRight;
        placeField(detail, c, false);
    }
    head->AddLine("qrFejVonal", 0, top + 14, w);

    // Adds a total for each name in Sums by finding the column with that field and taking over its
    // left and width. A name that matches no column is passed over without notice, so a typing
    // error shows up as a missing total. For netto in the customer report it puts SUM(Qry.netto)
    // at left 302, 76 wide.
    auto sums = [&l](TReportBand *band, const QString &prefix) {
        for (const char *s : l.Sums)
            for (const TListCol &c : l.Columns)
                if (qstrcmp(c.Field, s) == 0) {
                    const QString fmt = c.Kind == 'q' ? Beall.ProgramSettings.formatdb : Beall.ProgramSettings.formatft;
                    TReportElement *e = band->AddExpr(
                        prefix + QString::fromLatin1(s),
                        QStringLiteral("FORMATNUMERIC('%1',SUM(Qry.%2))").arg(fmt, QString::fromLatin1(s)), c.Left, 3,
                        c.Width);
                    e->Alignment = Qt::AlignRight;
                    e->Bold = true;
                }
    };
    // Counts the groups from 1 for the element names: without it, two groups that both sum netto
    // would use the same name. The second group gets qrCs2netto.
    int g = 0;
    for (const TListGroup &gs : l.Groups) {
        ++g;
        TReportGroup *group = AddGroup(QString::fromLatin1(gs.Name), QStringLiteral("Qry.") + QString::fromLatin1(gs.Field));
        // A group without header fields still exists for its footer, and height 0 keeps it from
        // leaving a blank strip. The currency group of the payment-type report is such a case.
        group->Header->Height = gs.Header.empty() ? 0 : 16;
        for (const TListCol &c : gs.Header) {
            // The caption may be null or empty. Its label starts 50 to the left of the field and
            // is 48 wide, which leaves a gap of 2, so a captioned field needs a Left of at least
            // 50 to keep the label inside the band.
            if (c.Caption && *c.Caption)
                group->Header->AddLabel(QString::fromLatin1(c.Label), QString::fromUtf8(c.Caption), c.Left - 50, 2, 48)
                    ->Alignment = Qt::AlignRight;
            placeField(group->Header, c, true);
            group->Header->Element(QString::fromLatin1(c.Name))->Top = 2;
            group->Header->Element(QString::fromLatin1(c.Name))->Bold = true;
        }
        if (gs.FooterCaption) {
            TReportBand *foot = AddGroupFooter(group, QString::fromLatin1(gs.Name) + "Lab");
            foot->Height = 18;
            foot->AddLabel("lblCsoportOssz" + QString::number(g), QString::fromUtf8(gs.FooterCaption), 0, 3, 150)->Bold =
                true;
            sums(foot, QStringLiteral("qrCs%1").arg(g));
        }
    }
    if (l.SummaryCaption) {
        TReportBand *summary = Summary();
        summary->Height = 20;
        summary->AddLine("qrOsszVonal", 0, 0, w);
        summary->AddLabel("lblOsszesen", QString::fromUtf8(l.SummaryCaption), 0, 4, 150)->Bold = true;
        sums(summary, QStringLiteral("qrMind"));
    }
}

TListReport::~TListReport() { delete Qry; }

// Needs the SQL set by the derived constructor. Closing first makes a second call read the rows
// afresh, and OpenOwner comes last, when the query is already open.
void TListReport::OpenData()
{
    Qry->Close();
    Qry->Open();
    OpenOwner();
}

// ---- invoices per customer ----

TqrSzlaVevoVesz::TqrSzlaVevoVesz(int customer, bool byIssueDate, const QDate &from, const QDate &to)
    : TListReport({"QrSzlaVevoVesz",
                   "Kiadott számlák ügyfelenként",
                   "Kiadott számlák ügyfelenként",
                   false,
                   {{"lblKiadva", "Kiadva", "qrDatKiadva", "dat_kiadva", 0, 50, 'd'},
                    {"lblSzlastr", "Bizonylatszám", "qrSzlastr", "szlastr", 52, 82},
                    {"lblTeljesites", "Teljesítés", "qrDatSzallhat", "dat_szallhat", 136, 50, 'd'},
                    {"lblFizmod", "Fiz.mód", "qrFiztipNev", "fiztip_nev", 188, 62},
                    {"lblVat", "Devizanem", "qrVat", "vat", 252, 50},
                    {"lblNetto", "Nettó", "qrNetto", "netto", 302, 76, 'a'},
                    {"lblAfa", "Áfa", "qrAfa", "afa", 380, 76, 'a'},
                    {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 458, 80, 'a'}},
                   {{"qrUgyfel",
                     "ugyfel",
                     {{"", "", "qrAdoszam", "adoszam", 0, 80},
                      {"", "", "qrUgyfelNev", "ugyfel_nev", 82, 200},
                      {"", "", "qrKapcsolat", "kapcsolat", 284, 100},
                      {"", "", "qrIrszvaroscim", "irszvaroscim", 386, 152}},
                     "ügyfél összesen"}},
                   {"netto", "afa", "brutto"}})
{
    Subtitle->Caption = BasisSubtitle(byIssueDate, from, to);
    // DateToSql has to supply any quotes its value needs, since only the last argument is quoted
    // in the text. 'I' stands for the issue date and 'N' for the fulfilment date.
    Qry->SQL = QStringList{QStringLiteral("CALL sp_rpt_szlavevovesz(%1,%2,%3,'%4');")
                               .arg(DateToSql(from), DateToSql(to), QString::number(customer),
                                    byIssueDate ? QStringLiteral("I") : QStringLiteral("N"))};
    // Called in each derived constructor and not in the base, because these bodies may still
    // change captions, as the invoice list does with its heading.
    TranslateReport(*this);
}

// ---- invoice value at registry price ----

TqrSzlaNyilvAr::TqrSzlaNyilvAr(bool byIssueDate, const QDate &from, const QDate &to)
    : TListReport({"QrSzlaNyilvAr",
                   "Számlaérték nyilv. áron",
                   "Számlaérték nyilv. áron",
                   false,
                   {{"lblKiadva", "Kiadva", "qrDatKiadva", "dat_kiadva", 0, 48, 'd'},
                    {"lblSzlastr", "Bizonylatszám", "qrSzlastr", "szlastr", 50, 75},
                    {"lblTeljesites", "Teljesítés", "qrDatSzallhat", "dat_szallhat", 127, 48, 'd'},
                    {"lblUgyfel", "Ügyfél", "qrUgyfelNev", "ugyfel_nev", 177, 150},
                    {"lblFizetve", "Fizetve", "qrFizetve", "fizetve", 329, 30},
                    {"lblNetto", "Nettó", "qrNetto", "netto", 361, 58, 'a'},
                    {"lblNyilvAr", "Nyilv.áron", "qrNyilvAr", "nyilv_ar", 421, 58, 'a'},
                    {"lblHaszon", "Haszon", "qrHaszon", "haszon", 481, 57, 'a'}},
                   {},
                   {"netto", "nyilv_ar", "haszon"},
                   "összesen"})
{
    Subtitle->Caption = BasisSubtitle(byIssueDate, from, to);
    Qry->SQL = QStringList{"SELECT * FROM vw_qrszlanyilvar", "WHERE szla > 0", "ORDER BY szla"};
    const QString column = byIssueDate ? QStringLiteral("dat_kiadva") : QStringLiteral("dat_szallhat");
    Qry->SetSql(SetWhere(Qry->SQL, QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(column, DateToSql(from), DateToSql(to))));
    TranslateReport(*this);
}

// ---- invoice list ----

QStringList InvoiceListSql(bool onlyReversed, bool byIssueDate, const QString &kind, const QDate &from, const QDate &to)
{
    // Sorting by currency first keeps the rows of each currency together for the report's currency
    // group; the invoice key then orders them within it.
    QStringList sql{"SELECT * FROM vw_szlalista", "WHERE szla>0", "ORDER BY vat,szla;"};
    // Only 'B' selects incoming invoices. Any other kind, an empty one too, means all that are not
    // 'B'.
    QString condition = kind == QLatin1String("B") ? QStringLiteral("(szlatip = 'B')") : QStringLiteral("(szlatip <> 'B')");
    condition += QStringLiteral(" AND (%1 BETWEEN %2 AND %3)")
                     .arg(byIssueDate ? QStringLiteral("dat_kiadva") : QStringLiteral("dat_szallhat"), DateToSql(from),
                          DateToSql(to));
    // Narrows the list further, so kind and period still apply. For kind 'S' by issue date the
    // condition reads (szlatip <> 'B') AND (dat_kiadva BETWEEN ...) AND (storno='I').
    if (onlyReversed)
        condition += QStringLiteral(" AND (storno='I')");
    // SetWhere returns one text, and the split at CRLF turns it back into the list of lines that
    // Qry->SQL holds.
    return SetWhere(sql, condition).split(QStringLiteral("\r\n"));
}

TqrSzlaLista::TqrSzlaLista(bool onlyReversed, bool byIssueDate, const QString &kind, const QDate &from, const QDate &to)
    : TListReport({"QrSzlaLista",
                   "qrSzlaLista",
                   "Kiadott számlák",
                   false,
                   {{"lblDatum", "Dátum", "qrDatum", "dat_kiadva", 0, 48, 'd'},
                    {"lblSzlastr", "Bizszám", "qrSzlastr", "szlastr", 50, 72},
                    {"lblUgyfel", "Ügyfél", "qrUgyfelNev", "ugyfel_nev", 124, 140},
                    {"lblFizmod", "Fiz.mód", "qrFiztipNev", "fiztip_nev", 266, 60},
                    {"lblFizhat", "Fiz.határidő", "qrDatFizhat", "dat_fizhat", 328, 52, 'd'},
                    {"lblFizetve", "Fizetve", "qrFizetve", "fizetve", 382, 30},
                    {"lblNetto", "Nettó", "qrNetto", "netto", 414, 60, 'a'},
                    {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 476, 62, 'a'}},
                   {{"qrDevizanem", "vat", {{"", "", "qrVat", "vat", 0, 60}}, "Devizanem összesen"}},
                   {"netto", "brutto"},
                   "Összesen"})
{
    // The layout carries the title for issued invoices, so only incoming ones replace it. This has
    // to come before TranslateReport.
    if (kind == QLatin1String("B"))
        Heading->Caption = QStringLiteral("Bejövő számlák");
    Subtitle->Caption = BasisSubtitle(byIssueDate, from, to);
    // on the fulfilment basis the date column shows the fulfilment date
    if (!byIssueDate)
        Detail()->Element("qrDatum")->DataField = QStringLiteral("dat_szallhat");
    Qry->SQL = InvoiceListSql(onlyReversed, byIssueDate, kind, from, to);
    TranslateReport(*this);
}

// ---- VAT-code summary ----

QStringList InvoicesByVatCodeSql(bool byIssueDate, const QDate &from, const QDate &to)
{
    // Adds up invoice lines per VAT code, rate and currency. As the rate is in the GROUP BY, a
    // code used with two rates, say 25 and 27, gives two rows. Incoming invoices are left out, and
    // the sort starts with the currency for the report's group.
    const QStringList sql{"SELECT",
                          " szla_sor.afakod,",
                          " afakod.afakod_nev,",
                          " szla_sor.afakulcs,",
                          " szla.vat,",
                          " SUM(szla_sor.netto) netto,",
                          " SUM(szla_sor.afa) afa,",
                          " SUM(szla_sor.brutto) brutto",
                          "FROM szla_sor",
                          " JOIN afakod ON (szla_sor.afakod = afakod.afakod)",
                          " JOIN szla ON (szla_sor.szla = szla.szla)",
                          "WHERE (szla.szlatip <> 'B')",
                          "GROUP BY szla_sor.afakod,afakod.afakod_nev,szla_sor.afakulcs,szla.vat",
                          "ORDER BY szla.vat,szla_sor.afakod;"};
    // The condition is appended to the existing WHERE, hence the leading AND, and it filters
    // invoices before the sums are made. The date is qualified with szla because the query joins
    // three tables.
    return AddToWhere(sql, QStringLiteral(" AND (%1 BETWEEN %2 AND %3)")
                               .arg(byIssueDate ? QStringLiteral("szla.dat_kiadva") : QStringLiteral("szla.dat_szallhat"),
                                    DateToSql(from), DateToSql(to)))
        .split(QStringLiteral("\r\n"));
}

TqrSzlaAfakod::TqrSzlaAfakod(bool byIssueDate, const QDate &from, const QDate &to)
    : TListReport({"QrSzlaAfakod",
                   "Kiadott számlák",
                   "Áfa kódonkénti összesítés",
                   false,
                   {{"lblAfakod", "Áfakód", "qrAfakodNev", "afakod_nev", 0, 180},
                    {"lblAfakulcs", "Áfa kulcs %", "qrAfakulcs", "afakulcs", 182, 60, 'a'},
                    {"lblNetto", "Nettó", "qrNetto", "netto", 270, 86, 'a'},
                    {"lblAfa", "Áfa", "qrAfa", "afa", 360, 86, 'a'},
                    {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 450, 88, 'a'}},
                   {{"qrDevizanem", "vat", {{"", "", "qrVat", "vat", 0, 60}}, "Devizanem összesen"}},
                   {"netto", "afa", "brutto"},
                   "Összesen"})
{
    Subtitle->Caption = BasisSubtitle(byIssueDate, from, to);
    // Kind 'a' in the layout right-aligns the rate but also gives it the amount format, which is
    // replaced here: 27 shows without decimals and 5.5 with one. The rate is not among the sums,
    // as adding rates would mean nothing.
    Detail()->Element("qrAfakulcs")->DisplayFormat = QStringLiteral("0.##");
    Qry->SQL = InvoicesByVatCodeSql(byIssueDate, from, to);
    TranslateReport(*this);
}

// ---- invoice list per payment type ----

TqrSzlaListaFiz::TqrSzlaListaFiz(int paymentType, bool byIssueDate, const QString &kind, const QDate &from,
                                 const QDate &to)
    : TListReport({"QrSzlaListaFiz",
                   "Kiadott számlák fizetési módonként",
                   "Kiadott számlák fizetési módonként",
                   true,
                   {{"lblUgyfel", "Ügyfél", "qrUgyfelNev", "ugyfel_nev", 0, 150},
                    {"lblSzlastr", "Bizszám", "qrSzlastr", "szlastr", 152, 72},
                    {"lblTeljesites", "Teljesítés", "qrDatKiadva", "dat_kiadva", 226, 50, 'd'},
                    {"lblKifizetes", "Kifizetés", "qrDatFizetve", "dat_fizetve", 278, 50, 'd'},
                    {"lblVat", "Vat", "qrVat", "vat", 330, 26},
                    {"lblNetto", "Nettó", "qrNetto", "netto", 358, 64, 'a'},
                    {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 424, 64, 'a'},
                    {"lblPenzfizetve", "Ebből fizetve", "qrPenzfizetve", "penzfizetve", 490, 66, 'a'},
                    {"lblHatralek", "Hátralék", "qrHatralek", "hatralek", 558, 64, 'a'},
                    {"lblNyilvAr", "Net.nyilv.áron", "qrNyilvAr", "nyilv_ar", 626, 76, 'a'},
                    {"lblHaszon", "Net.árrés", "qrHaszon", "haszon", 706, 70, 'a'}},
                   {{"qrDevizanem", "vat", {}, "Devizanem összesen"},
                    {"qrFiztip", "fiztip", {{"", "", "qrFiztipNev", "fiztip_nev", 0, 200}}, "Fizetési mód összesen"}},
                   {"netto", "brutto", "penzfizetve", "hatralek", "nyilv_ar", "haszon"},
                   "összesen"})
{
    if (kind == QLatin1String("B"))
        Heading->Caption = QStringLiteral("Bejövő számlák");
    Subtitle->Caption = PeriodText(from, to);
    // Any kind but 'B' goes to the procedure as 'S', so it gets one of two values. The place for
    // it has no quotes in the text because VarToSqlStr supplies them.
    Qry->SQL = QStringList{QStringLiteral("CALL sp_rpt_szlalistafiz(%1,%2,%3,'%4',%5,'N');")
                               .arg(DateToSql(from), DateToSql(to), QString::number(paymentType),
                                    byIssueDate ? QStringLiteral("N") : QStringLiteral("I"),
                                    VarToSqlStr(kind == QLatin1String("B") ? QStringLiteral("B") : QStringLiteral("S")))};
    TranslateReport(*this);
}

// ---- entries ----

namespace {
// Common last step of the entries below. The derived types differ only in what their constructors
// set up, so the base reference is enough. Opening comes first, as output reads the rows of the
// open query.
void output(TListReport &report)
{
    report.OpenData();
    OutputListReport(report, *report.Qry);
}
} // namespace

// The report lives on the stack, so its query is freed when the function returns; the same holds
// for the entries below. Output must be finished with it by then.
void PrintCustomerInvoices(int customer, bool byIssueDate, const QDate &from, const QDate &to)
{
    TqrSzlaVevoVesz r(customer, byIssueDate, from, to);
    output(r);
}

void PrintInvoiceProfit(bool byIssueDate, const QDate &from, const QDate &to)
{
    TqrSzlaNyilvAr r(byIssueDate, from, to);
    output(r);
}

void PrintInvoiceList(bool onlyReversed, bool byIssueDate, const QString &kind, const QDate &from, const QDate &to)
{
    TqrSzlaLista r(onlyReversed, byIssueDate, kind, from, to);
    output(r);
}

void PrintInvoicesByVatCode(bool byIssueDate, const QDate &from, const QDate &to)
{
    TqrSzlaAfakod r(byIssueDate, from, to);
    output(r);
}

// The payment type reaches the stored procedure as a plain number without a check here, so what a
// zero or unknown value selects is decided there.
void PrintInvoiceListWithPayments(int paymentType, bool byIssueDate, const QString &kind, const QDate &from,
                                  const QDate &to)
{
    TqrSzlaListaFiz r(paymentType, byIssueDate, kind, from, to);
    output(r);
}
