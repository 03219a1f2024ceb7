/*
 * Lists unpaid invoices with their arrears and days late, grouped by customer, due date or agent,
 * with sums for each group and for the whole. One order number steers the ORDER BY line, the group
 * field and the name shown on each line, so these must agree. The constructor lays out the report
 * around a query that is still closed; OpenData then sets the parameters and the customer filter
 * and opens it, and must run before output.
 */
#include "invoicing/rptFolyoszamla.h"
#include "common/LangLoadMy.h"
#include "common/NyomValaszt.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "platform/dataset/Query.h"

QStringList AccountStatementSql(int order)
{
    // hatralek is what is left to pay: brutto 12000 with penzfizetve 5000 gives 7000. kesnap
    // counts days past due at :pma: due 10 days ago gives 10, due in 9 days gives a DATEDIFF of
    // -9, which GREATEST turns into 0. The outer join keeps invoices without an agent, while the
    // inner join needs a customer card.
    QStringList sql{"SELECT",
                    " ugyfel.ugyfel_nev,",
                    " szla.ugyfel,",
                    " szla.szlaszam AS mozgaz,",
                    " szla.dat_kiadva,",
                    " szla.dat_fizhat,",
                    " szla.vat,",
                    " ugyfel.telefon,",
                    " ugyfel.emil,",
                    " uzletkoto.uzletkoto_nev,",
                    " szla.netto,",
                    " szla.brutto,",
                    " szla.penzfizetve,",
                    " szla.brutto-szla.penzfizetve AS hatralek,",
                    // the name as the customer card holds it now; days late as the workstation counts them, so the export carries them too
                    " GREATEST(0, DATEDIFF(:pma, szla.dat_fizhat)) AS kesnap",
                    "FROM szla",
                    " INNER JOIN ugyfel on (szla.ugyfel=ugyfel.ugyfel)",
                    " LEFT OUTER JOIN uzletkoto ON (szla.uzletkoto=uzletkoto.uzletkoto)",
                    "WHERE (szla.storno='N') and (szla.fizetve='N') and (szla.szlatip in ('S','V')) AND "
                    "(szla.dat_fizhat<=:pdatum)"};
    // A report group ends when its field changes from one row to the next, so each ORDER BY starts
    // with the field the report groups on. Sorted otherwise, one customer could get several
    // headers and part sums.
    switch (order) {
    case soDueDate: sql << "ORDER BY szla.dat_fizhat, szla.szlaszam;"; break;
    case soAgent: sql << "ORDER BY uzletkoto.uzletkoto_nev,ugyfel.ugyfel_nev,szla.szlaszam;"; break;
    default: sql << "ORDER BY ugyfel.ugyfel_nev, szla.szlaszam;"; break;
    }
    return sql;
}

QDate StatementDueLimit(bool onlyOverdue, const QDate &today)
{
    // The query has its condition on :pdatum in either case, so a far date stands in for no limit.
    // It compares with <=, so the limit day itself is listed.
    return onlyOverdue ? today : QDate(2050, 12, 31);
}

namespace {
const char *const DateFormat = "yyyy.mm.dd";

QString sumExpr(const QString &column)
{
    // The two-argument arg fills both places in one pass, so a percent sign in the format is not
    // taken for a place marker. A format of 0 and the column netto give
    // FORMATNUMERIC('0',SUM(Qry.netto)).
    return QStringLiteral("FORMATNUMERIC('%1',SUM(Qry.%2))").arg(Beall.ProgramSettings.formatft, column);
}
} // namespace

// An order out of range is pulled to the nearest valid one, 7 to 2 and -1 to 0, because m_order
// indexes groupFields below. The SQL is built from the bounded value too, so sorting and grouping
// stay together.
TqrFolyoszamla::TqrFolyoszamla(int customer, bool onlyOverdue, int order)
    : TReportFrame(QStringLiteral("QrFolyoszamla"), QStringLiteral("Ügyfél folyószámla")), Qry(new TQuery()),
      m_customer(customer), m_onlyOverdue(onlyOverdue), m_order(qBound(0, order, 2))
{
    Qry->setObjectName("Qry");
    Qry->SQL = AccountStatementSql(m_order);
    SetMaster(Qry);
    FontSize = 8;
    const double w = UsableWidth();
    const QString fmt = Beall.ProgramSettings.formatft;

    TReportBand *head = PageHeader();
    head->AddLabel("lblAlcim", QStringLiteral("Nem teljesült kifizetések"), 0, HeaderTop, 250)->Bold = true;
    TReportElement *now = head->AddSysData("qrNyomtatva", TSysDataKind::DateTime, QString(), w - 120, HeaderTop, 120);
    now->Alignment = Qt::AlignRight;
    struct TCol {
        const char *label, *caption, *name, *field;
        double left, width;
        bool money, date, right;
    };
    // A caption and its value share left and width, so they stay in line. The last column ends at
    // 369 + 32 = 401, just before the name label at 405.
    const TCol cols[] = {
        {"lblSzlaszam", "Szla.szám", "qrMozgaz", "mozgaz", 0, 40, false, false, false},
        {"lblDatum", "Dátum", "qrDatKiadva", "dat_kiadva", 42, 46, false, true, false},
        {"lblFizhat", "Fiz.hat", "qrDatFizhat", "dat_fizhat", 90, 46, false, true, false},
        {"lblNetto", "Nettó", "qrNetto", "netto", 138, 50, true, false, true},
        {"lblBrutto", "Bruttó", "qrBrutto", "brutto", 190, 50, true, false, true},
        {"lblVat", "Vat", "qrVat", "vat", 244, 20, false, false, false},
        {"lblPenzfizetve", "Eddig fizetve", "qrPenzfizetve", "penzfizetve", 265, 50, true, false, true},
        {"lblHatralek", "Hátralék", "qrHatralek", "hatralek", 317, 50, true, false, true},
        {"lblKesnap", "Kés.nap", "qrKesnap", "kesnap", 369, 32, false, false, true},
    };
    const double top = HeaderTop + 16;
    head->Height = top + 16;
    TReportBand *detail = Detail();
    detail->Height = 13;
    for (const TCol &c : cols) {
        TReportElement *l = head->AddLabel(c.label, QString::fromUtf8(c.caption), c.left, top, c.width);
        l->SetFont(7.5, true);
        TReportElement *e = detail->AddField(c.name, QString::fromLatin1(c.field), c.left, 0, c.width);
        if (c.money)
            e->DisplayFormat = fmt;
        if (c.date)
            e->DisplayFormat = QString::fromLatin1(DateFormat);
        if (c.right)
            l->Alignment = e->Alignment = Qt::AlignRight;
    }
    head->AddLine("qrFejVonal", 0, top + 14, w);
    // order 2 shows the customer under the agent; the others the agent
    const bool byAgent = m_order == soAgent;
    detail->AddLabel("lblUzletkoto", byAgent ? QStringLiteral("ügyfél") : QStringLiteral("üzletkötő"), 405, 0, 36);
    detail->AddField("qrUzletkoto", byAgent ? QStringLiteral("ugyfel_nev") : QStringLiteral("uzletkoto_nev"), 442, 0,
                     w - 442);

    // Indexed by TStatementOrder, so the entries must stand in the order of its values.
    static const char *const groupFields[] = {"ugyfel_nev", "dat_fizhat", "uzletkoto_nev"};
    const QString groupField = QString::fromLatin1(groupFields[m_order]);
    TReportGroup *group = AddGroup(QStringLiteral("qrCsoport"), QStringLiteral("Qry.") + groupField);
    group->Header->Height = 18;
    TReportElement *name = group->Header->AddField("qrCsoportNev", QStringLiteral("Qry.") + groupField, 0, 3, 220, 14);
    name->SetFont(9, true);
    if (m_order == soDueDate)
        name->DisplayFormat = QString::fromLatin1(DateFormat);
    TReportElement *phone = group->Header->AddField("qrTelefon", "Qry.telefon", 225, 4, 120);
    TReportElement *mail = group->Header->AddField("qrEmil", "Qry.emil", 350, 4, w - 350);
    // Phone and mail belong to one customer; a date or agent group can span several, so they are
    // switched off there.
    phone->Enabled = mail->Enabled = m_order == soCustomer;

    // Serves the group footer and the summary; the prefix keeps the element names apart, as in
    // qrCsnetto and qrMindnetto. The left edges repeat those of the detail columns, and the line
    // from 138 is 229 wide to end at 367, the right edge of hatralek.
    auto sums = [](TReportBand *band, const QString &prefix) {
        const struct {
            const char *column;
            double left;
        } cols[] = {{"netto", 138}, {"brutto", 190}, {"penzfizetve", 265}, {"hatralek", 317}};
        band->AddLine(prefix + "Vonal", 138, 0, 229);
        for (const auto &c : cols) {
            TReportElement *e = band->AddExpr(prefix + QString::fromLatin1(c.column), sumExpr(QString::fromLatin1(c.column)),
                                              c.left, 2, 50);
            e->Alignment = Qt::AlignRight;
            e->Bold = true;
        }
    };
    TReportBand *foot = AddGroupFooter(group, QStringLiteral("qrCsoportLab"));
    foot->Height = 20;
    foot->AddLabel("lblOsszesen", QStringLiteral("összesen"), 0, 2, 100)->Bold = true;
    sums(foot, QStringLiteral("qrCs"));
    TReportBand *summary = Summary();
    summary->Height = 22;
    summary->AddLabel("lblMindosszesen", QStringLiteral("Mindösszesen"), 0, 4, 100)->Bold = true;
    sums(summary, QStringLiteral("qrMind"));
    TranslateReport(*this);
}

TqrFolyoszamla::~TqrFolyoszamla() { delete Qry; }

void TqrFolyoszamla::OpenData(const QDate &today)
{
    // Closed first, so that a repeated call starts again with new parameters.
    Qry->Close();
    Qry->ParamByName("pdatum").SetValue(StatementDueLimit(m_onlyOverdue, today));
    // Days late are counted to today even when the due limit is the far date.
    Qry->ParamByName("pma").SetValue(today);
    if (m_customer != -1) {
        const int customer = m_customer;
        // One customer is picked by a dataset filter, so the SQL is the same as for all customers.
        // The lambda holds its own copy of the number.
        Qry->SetFilter([customer](TDataSet &ds) { return ds.FieldByName("ugyfel")->AsInteger() == customer; });
        Qry->SetFiltered(true);
    }
    Qry->Open();
    const QString fmt = Beall.ProgramSettings.formatft;
    // These formats are for the dataset itself, which PrintAccountStatement also hands to
    // OutputListReport; the report's elements carry their own. A column that is not found is
    // skipped.
    for (const char *f : {"netto", "brutto", "penzfizetve", "hatralek"})
        if (TField *field = Qry->FindField(QString::fromLatin1(f)))
            field->DisplayFormat = fmt;
    OpenOwner();
}

void PrintAccountStatement(int customer, bool onlyOverdue, int order)
{
    TqrFolyoszamla report(customer, onlyOverdue, order);
    report.OpenData();
    OutputListReport(report, *report.Qry);
}
