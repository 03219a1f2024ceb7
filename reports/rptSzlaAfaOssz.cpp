/*
 * Builds two VAT reports in code and sends them to output. The first prints the rows of an open
 * summary window through that window's own query, so its entry function notes and restores the
 * record position. The second owns its query, which OpenData must fill for a range of months
 * before output. The constructors only place bands, fields and sum expressions, with column
 * positions worked out from the usable page width.
 */
#include "reports/rptSzlaAfaOssz.h"
#include "common/LangLoadMy.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "platform/dataset/Query.h"
#include "reports/SzlaAfaOssz.h"

namespace {
// Gives a report expression, not a value: for the field brutto and the format 0.00 it is
// FORMATNUMERIC('0.00',SUM(Qry.brutto)). Both texts go into one arg() call, so a percent sign in
// the format is not taken as a place for the field.
QString sumExpr(const QString &field)
{
    return QStringLiteral("FORMATNUMERIC('%1',SUM(Qry.%2))").arg(Beall.ProgramSettings.formatft, field);
}

TReportElement *heading(TReportBand *band, const QString &name, const QString &caption, double left, double top,
                        double width, bool right = false)
{
    TReportElement *l = band->AddLabel(name, caption, left, top, width);
    l->SetFont(7, true);
    if (right)
        l->Alignment = Qt::AlignRight;
    return l;
}
} // namespace

TqrSzlaAfaOssz::TqrSzlaAfaOssz(Tfrm_SzlaAfaOssz &form)
    : TReportFrame(QStringLiteral("QrSzlaAfaOssz"), QStringLiteral("Áfa összesítés"))
{
    SetMaster(form.Qry);
    FontSize = 8;
    const double w = UsableWidth();
    // The width is divided by the fixed maximum, not by the number of columns present, so columns
    // keep their place when fewer are shown. With a usable width of 550 each gets (550 - 200) / 7
    // = 50.
    const double amountLeft = 200, amountWidth = (w - amountLeft) / PrintedSummaryColumns;
    TReportBand *head = PageHeader();
    head->AddLabel("lblIdoszak", form.PeriodCaption, 0, HeaderTop, 250)->Bold = true;
    const double top = HeaderTop + 16;
    head->Height = top + 18;
    heading(head, "lblSzlaszam", "Számlaszám", 0, top, 70);
    heading(head, "lblKiadva", "Kiadva", 72, top, 48);
    heading(head, "lblTeljesites", "Teljesítés", 122, top, 48);
    heading(head, "lblVat", "Vat", 172, top, 26);
    head->AddLine("qrFejVonal", 0, top + 14, w);

    TReportBand *detail = Detail();
    detail->Height = 24;
    detail->AddField("qrSzlastr", "szlastr", 0, 0, 70);
    detail->AddField("qrDatKiadva", "dat_kiadva", 72, 0, 48)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    detail->AddField("qrDatSzallhat", "dat_szallhat", 122, 0, 48)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    detail->AddField("qrVat", "vat", 172, 0, 26);
    // The window's sort field decides the grouping, because a group needs its equal values in
    // adjacent rows. Sorting by anything but these two fields gives a plain list without groups.
    const bool byCustomer = form.SortField == QLatin1String("ugyfel_nev");
    const bool byCurrency = form.SortField == QLatin1String("vat");
    // Grouped by customer, the customer stands in the group header and the payment mode in its place.
    detail->AddField("qrUgyfel", byCustomer ? QStringLiteral("fiztip_nev") : QStringLiteral("ugyfel_nev"), 10, 11, 300);

    const int printed = std::min<int>(PrintedSummaryColumns, int(form.AmountColumns.size()));
    TReportGroup *group = nullptr;
    TReportBand *groupFoot = nullptr;
    if (byCustomer || byCurrency) {
        group = AddGroup(QStringLiteral("qrCsoport"), byCustomer ? QStringLiteral("Qry.ugyfel_nev") : QStringLiteral("Qry.vat"));
        group->Header->Height = 16;
        group->Header->AddField("qrCsoportNev", byCustomer ? QStringLiteral("Qry.ugyfel_nev") : QStringLiteral("Qry.vat"), 0, 2,
                                300)->Bold = true;
        if (byCustomer) {
            TReportElement *tax = group->Header->AddField("qrAdoszam", "Qry.adoszam", 310, 2, 120);
            tax->EditMask = Beall.ProgramSettings.adoszammaszk;
        }
        groupFoot = AddGroupFooter(group, QStringLiteral("qrCsoportLab"));
        groupFoot->Height = 16;
        groupFoot->AddLabel("lblOsszesen", "Összesen", 0, 2, 100)->Bold = true;
    }
    TReportBand *summary = Summary();
    summary->Height = 18;
    // Grouped by currency, the footers already hold one total per currency, and a grand total
    // would add up amounts in different currencies.
    summary->Enabled = !byCurrency;
    summary->AddLabel("lblMindosszesen", "Mindösszesen", 0, 3, 100)->Bold = true;
    for (int i = 0; i < printed; ++i) {
        const TAmountColumn &c = form.AmountColumns[size_t(i)];
        const double left = amountLeft + i * amountWidth;
        const QString n = QString::number(i + 1);
        TReportElement *t = heading(head, "lblOszlop" + n, c.Title, left, top, amountWidth - 2, true);
        t->WordWrap = true;
        t->Height = 16;
        t->FontSize = 6.5;
        TReportElement *v = detail->AddField("qrOszlop" + n, c.Field, left, 0, amountWidth - 2);
        v->DisplayFormat = Beall.ProgramSettings.formatft;
        v->Alignment = Qt::AlignRight;
        v->FontSize = 7;
        // Uses the left and width of the detail field, so totals stand under their amounts. It
        // captures variables of the current loop pass by reference and must not be kept beyond it.
        auto total = [&](TReportBand *band, const QString &prefix) {
            TReportElement *e = band->AddExpr(prefix + n, sumExpr(c.Field), left, 3, amountWidth - 2);
            e->Alignment = Qt::AlignRight;
            e->FontSize = 7;
            e->Bold = true;
        };
        if (groupFoot)
            total(groupFoot, "qrCsOsszeg");
        total(summary, "qrMindOsszeg");
    }
    TranslateReport(*this);
}

void PrintInvoiceVatSummary(Tfrm_SzlaAfaOssz &form)
{
    if (!form.Qry->Active())
        return;
    // The report runs on the window's own query and moves its cursor, so the position is noted
    // first.
    const int keep = form.Qry->RecNo();
    TqrSzlaAfaOssz report(form);
    report.OpenOwner();
    OutputListReport(report, *form.Qry);
    // The position is capped by the current record count: 12 kept with 10 records left goes to 10.
    // With no valid position or no records the cursor is left alone.
    if (keep > 0 && form.Qry->RecordCount() > 0)
        form.Qry->SetRecNo(qMin(keep, form.Qry->RecordCount()));
}

// ---- the VAT balance ----

TqrAfaegyenleg::TqrAfaegyenleg(const QDate &from, const QDate &to)
    : TReportFrame(QStringLiteral("QrAfaegyenleg"), QStringLiteral("Áfa egyenleg")), Qry(new TQuery()), m_from(from),
      m_to(to)
{
    Qry->setObjectName("Qry");
    // The balance is issued minus incoming VAT: 270 issued and 100 incoming give 170. BETWEEN
    // takes in both end months. ORDER BY 1 means the first column of the view, so the order of its
    // columns matters.
    Qry->SQL = QStringList{"SELECT", " vw_afaegyenleg.*,", " afa_kiadott - afa_besz afaegyenleg",
                           "FROM vw_afaegyenleg", "WHERE honap BETWEEN :s1 AND :s2", "ORDER BY 1;"};
    SetMaster(Qry);
    FontSize = 8;
    const double w = UsableWidth();
    TReportBand *head = PageHeader();
    TReportElement *period = head->AddLabel("lblIdoszak", from.toString("yyyy.MM") + " - " + to.toString("yyyy.MM"), 0,
                                            HeaderTop, 200);
    period->Bold = true;
    period->Tag = 999;
    const double top = HeaderTop + 16;
    head->Height = top + 34;
    const struct {
        const char *group, *field;
        bool incoming;
    } cols[] = {{"Nettó", "net_kiadott", false},  {"Nettó", "net_besz", true},  {"Bruttó", "brut_kiadott", false},
                {"Bruttó", "brut_besz", true},    {"Áfa", "afa_kiadott", false}, {"Áfa", "afa_besz", true},
                {"Áfa egyenleg", "afaegyenleg", false}};
    const double first = 60, width = (w - first) / 7;
    heading(head, "lblHonap", "Hónap", 0, top + 14, 58);
    TReportBand *detail = Detail();
    detail->Height = 13;
    detail->AddField("qrHonap", "honap", 0, 0, 58);
    TReportBand *summary = Summary();
    summary->Height = 18;
    summary->AddLine("qrOsszVonal", 0, 0, w);
    for (int i = 0; i < 7; ++i) {
        const double left = first + i * width;
        const QString n = QString::number(i + 1);
        const QString field = QString::fromLatin1(cols[i].field);
        // The issued column of a pair also draws the group title, over both columns less the gap
        // of 2. The seventh column has no partner and gets a single title on the lower row.
        if (i < 6) {
            if (!cols[i].incoming)
                heading(head, "lblCsoport" + n, QString::fromUtf8(cols[i].group), left, top, 2 * width - 2)->Alignment =
                    Qt::AlignHCenter;
            heading(head, "lblOszlop" + n, cols[i].incoming ? "Bejövő" : "Kiadott", left, top + 14, width - 2, true);
        } else {
            heading(head, "lblOszlop" + n, "Áfa egyenleg", left, top + 14, width - 2, true);
        }
        TReportElement *v = detail->AddField("qrOszlop" + n, field, left, 0, width - 2);
        v->DisplayFormat = Beall.ProgramSettings.formatft;
        v->Alignment = Qt::AlignRight;
        TReportElement *s = summary->AddExpr("qrOsszeg" + n, sumExpr(field), left, 3, width - 2);
        s->Alignment = Qt::AlignRight;
        s->Bold = true;
    }
    head->AddLine("qrFejVonal", 0, top + 30, w);
    TranslateReport(*this);
}

TqrAfaegyenleg::~TqrAfaegyenleg() { delete Qry; }

// Fills the period into the query and opens it. The day is dropped, so 2024-03-15 becomes 2024-03
// and whole months are reported. Year first and a two-digit month make text order equal to date
// order.
void TqrAfaegyenleg::OpenData()
{
    Qry->Close();
    Qry->ParamByName("s1").SetValue(m_from.toString("yyyy-MM"));
    Qry->ParamByName("s2").SetValue(m_to.toString("yyyy-MM"));
    Qry->Open();
    OpenOwner();
}

void PrintVatBalance(const QDate &from, const QDate &to)
{
    TqrAfaegyenleg report(from, to);
    report.OpenData();
    OutputListReport(report, *report.Qry);
}
