/*
 * Builds and prints two lists of sales agents' commissions, each with a block per agent, totals
 * under the block and grand totals at the end. A constructor prepares the query and calls two
 * shared helpers, which lay out page header, detail, group and summary; the query is opened later,
 * by OpenData. The print functions therefore construct, call OpenData, then pass report and query
 * to OutputListReport. Group and sum expressions refer to the query as Qry, and rows must arrive
 * sorted by agent for the blocks to hold together.
 */
#include "invoicing/rptUzletkotoEgyenleg.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "invoicing/SalesAgentCommissions.h"
#include "platform/dataset/Query.h"
#include <QRegularExpression>
#include <iterator>

namespace {
const char *const DateFormat = "yyyy.mm.dd";
// The agent comes first because the report starts a new group when uzletkoto changes; the ledger
// key then keeps an agent's rows in a fixed order.
const char *const Order = "ugynokfolyo.uzletkoto,ugynokfolyo.ugynokfolyo";

// A blank or all-space setting falls back to grouped whole numbers, so amounts never get an empty
// format.
QString amountFormat()
{
    const QString f = Beall.ProgramSettings.formatft;
    return f.trimmed().isEmpty() ? QStringLiteral("### ### ##0") : f;
}

// With the fallback format, ft_teljes gives FORMATNUMERIC('### ### ##0',SUM(Qry.ft_teljes)). Both
// values go into one arg call, so a percent sign in the format is not taken for a placeholder.
QString sumExpr(const QString &column)
{
    return QStringLiteral("FORMATNUMERIC('%1',SUM(Qry.%2))").arg(amountFormat(), column);
}

// One column: label and caption make its head, name and field its detail element. Both use the
// same left and width, which keeps the head above its values.
struct TCol {
    const char *label, *caption, *name, *field;
    double left, width;
    bool money, date;
};

// Page-header heads and detail fields of a column table; the customer on the detail's second line.
void addColumns(TReportFrame &r, const TCol *cols, int n, const QString &caption)
{
    const double w = r.UsableWidth();
    TReportBand *head = r.PageHeader();
    head->AddLabel("lblAlcim", QStringLiteral("Üzletkötői jutalékok"), 0, TReportFrame::HeaderTop, 200)->Bold = true;
    head->AddLabel("lblKiadva", QStringLiteral("Kiadva"), 210, TReportFrame::HeaderTop, 40);
    head->AddLabel("lblCaption", caption, 252, TReportFrame::HeaderTop, w - 252);
    const double top = TReportFrame::HeaderTop + 16;
    head->Height = top + 16;
    TReportBand *detail = r.Detail();
    // Room for two lines: the columns start at 0 and the customer's name at 11.
    detail->Height = 24;
    for (int i = 0; i < n; ++i) {
        const TCol &c = cols[i];
        TReportElement *l = head->AddLabel(c.label, QString::fromUtf8(c.caption), c.left, top, c.width);
        l->SetFont(7.5, true);
        TReportElement *e = detail->AddField(c.name, QString::fromLatin1(c.field), c.left, 0, c.width);
        if (c.money) {
            e->DisplayFormat = amountFormat();
            // The head is right-aligned together with the amounts so that it stands over the
            // digits.
            l->Alignment = e->Alignment = Qt::AlignRight;
        }
        if (c.date)
            e->DisplayFormat = QString::fromLatin1(DateFormat);
    }
    head->AddLine("qrFejVonal", 0, top + 14, w);
    detail->AddField("qrUgyfel", QStringLiteral("ugyfel_nev"), 10, 11, 300);
}

// The two lists run in parallel: lefts needs an entry for each column, equal to that column's left
// in the TCol table. Moving a money column there means changing the number passed here too.
void addGroupsAndSums(TReportFrame &r, const QStringList &columns, const QList<double> &lefts)
{
    TReportGroup *group = r.AddGroup(QStringLiteral("qrCsoport"), QStringLiteral("Qry.uzletkoto"));
    group->Header->Height = 18;
    group->Header->AddField("qrCsoportNev", QStringLiteral("Qry.uzletkoto_nev"), 0, 3, 220, 14)->SetFont(9, true);
    // The prefix keeps element names apart, as the same columns are summed twice: ft_teljes
    // becomes qrCsft_teljes in the group footer and qrMindft_teljes in the summary.
    auto sums = [&](TReportBand *band, const QString &prefix) {
        for (int i = 0; i < columns.size(); ++i) {
            TReportElement *e = band->AddExpr(prefix + columns[i], sumExpr(columns[i]), lefts[i], 2, 60);
            e->Alignment = Qt::AlignRight;
            e->Bold = true;
        }
    };
    TReportBand *foot = r.AddGroupFooter(group, QStringLiteral("qrCsoportLab"));
    foot->Height = 20;
    foot->AddField("qrLabNev", QStringLiteral("Qry.uzletkoto_nev"), 0, 2, 200)->Bold = true;
    sums(foot, QStringLiteral("qrCs"));
    TReportBand *summary = r.Summary();
    summary->Height = 22;
    summary->AddLabel("lblMindosszesen", QStringLiteral("Mindösszesen"), 0, 4, 100)->Bold = true;
    sums(summary, QStringLiteral("qrMind"));
}
} // namespace

// For agent -1 the caller's text is used; for another agent sql is ignored and the query is built
// here. Either way it is a list of lines when SetOrderBy puts the grouping order in place of its
// own.
QString CommissionReportSql(int agent, const QString &sql)
{
    QStringList lines;
    if (agent == -1) {
        // Accepts both line endings, so no carriage return stays at the end of a line.
        lines = sql.split(QRegularExpression(QStringLiteral("\r?\n")));
    } else {
        // the ledger window's query, only not cancelled rows, of that agent
        lines = QStringList{"SELECT", " ugynokfolyo.*,", " uzletkoto.uzletkoto_nev,", " szla.szlaszam,", " szla.szlatip,",
                            " CONCAT(szla.szlatip,LPAD(szla.szlaszam,7,'0')) szlastr,", " ugyfel.ugyfel_nev",
                            "FROM ugynokfolyo", " INNER JOIN szla ON (ugynokfolyo.szla = szla.szla)",
                            " INNER JOIN ugyfel ON (ugynokfolyo.ugyfel = ugyfel.ugyfel)",
                            " INNER JOIN uzletkoto ON (ugynokfolyo.uzletkoto = uzletkoto.uzletkoto)",
                            "WHERE (ugynokfolyo.storno = 'N') AND (ugynokfolyo.uzletkoto=" + QString::number(agent) + ")",
                            "ORDER BY ugynokfolyo.ugynokfolyo;"};
    }
    return SetOrderBy(lines, QString::fromLatin1(Order));
}

TqrUzletkotoEgyenleg::TqrUzletkotoEgyenleg(int agent, const QString &sql, const QString &caption)
    : TReportFrame(QStringLiteral("QrUzletkotoEgyenleg"), QStringLiteral("Üzletkötő egyenleg")), Qry(new TQuery())
{
    // The group and sum expressions name the query by this object name, as in Qry.uzletkoto;
    // renaming it means changing them as well.
    Qry->setObjectName("Qry");
    Qry->SetSql(CommissionReportSql(agent, sql));
    SetMaster(Qry);
    FontSize = 8;
    // Each left is the previous left plus its width plus a gap of 2: 222 + 60 + 2 = 284. The money
    // columns' 222 and 316 are repeated in the addGroupsAndSums call below.
    static const TCol cols[] = {
        {"lblSzamla", "Számla", "qrSzlastr", "szlastr", 0, 60, false, false},
        {"lblSzerzodes", "Szerződés", "qrMozgbizonylat", "mozgbizonylat", 62, 70, false, false},
        {"lblKiadva2", "Kiadva", "qrDatKiadva", "dat_kiadva", 134, 50, false, true},
        {"lblSzlafiz", "Szla.fiz?", "qrSzlafizetve", "szlafizetve", 186, 34, false, false},
        {"lblBrutto", "Bruttó", "qrFtTeljes", "ft_teljes", 222, 60, true, false},
        {"lblJutszaz", "Jut.%", "qrJutszaz", "jutszaz", 284, 30, false, false},
        {"lblJutalek", "Jutalék", "qrFtJutalek", "ft_jutalek", 316, 60, true, false},
        {"lblDatFiz", "Dat.fiz.", "qrDatFizetve", "dat_fizetve", 378, 50, false, true},
        {"lblFizetve", "Fizetve?", "qrFizetve", "fizetve", 430, 34, false, false},
    };
    addColumns(*this, cols, int(std::size(cols)), caption);
    addGroupsAndSums(*this, {"ft_teljes", "ft_jutalek"}, {222, 316});
    // Comes last, when the labels of both helpers are already in place to be translated.
    TranslateReport(*this);
}

// The report owns its query, so Qry must not be used after the report is gone.
TqrUzletkotoEgyenleg::~TqrUzletkotoEgyenleg() { delete Qry; }

void TqrUzletkotoEgyenleg::OpenData()
{
    // Closing first makes a repeated call run the query again.
    Qry->Close();
    Qry->Open();
    // FindField with a null check lets a caller's SQL lack one of these columns without failing
    // here.
    for (const char *f : {"ft_teljes", "ft_jutalek"})
        if (TField *field = Qry->FindField(QString::fromLatin1(f)))
            field->DisplayFormat = amountFormat();
    OpenOwner();
}

TqrUzletkotoEgyenleg2::TqrUzletkotoEgyenleg2(int agent, const QDate &from, const QDate &to)
    : TReportFrame(QStringLiteral("QrUzletkotoEgyenleg2"), QStringLiteral("Üzletkötő egyenleg")), Qry(new TQuery())
{
    Qry->setObjectName("Qry");
    // The WHERE line selects everything and gives SetWhere a clause to work on. Sorting by name
    // alone could mix the rows of two agents with the same name and split their groups, hence the
    // number as second key.
    Qry->SQL = QStringList{"SELECT * FROM vw_uzletkotoegyenleg", "WHERE 1 = 1", "ORDER BY uzletkoto_nev, uzletkoto;"};
    // Agent 5 limits the list to (uzletkoto = 5); -1 leaves all agents in.
    if (agent != -1)
        Qry->SetSql(SetWhere(Qry->SQL, "(uzletkoto = " + QString::number(agent) + ")"));
    SetMaster(Qry);
    FontSize = 8;
    static const TCol cols[] = {
        {"lblSzamla", "Számla", "qrSzlastr", "szlastr", 0, 60, false, false},
        {"lblTermek", "Termék", "qrCikkszamNev", "cikkszam_nev", 62, 130, false, false},
        {"lblMegjegyzes", "Megjegyzés", "qrMegjegyzes", "megjegyzes", 194, 120, false, false},
        {"lblKiadva2", "Kiadva", "qrDatKiadva", "dat_kiadva", 316, 50, false, true},
        {"lblNetto", "Nettó", "qrNetto", "netto", 368, 60, true, false},
        {"lblJutalek", "Jutalék", "qrJutalek", "jutalek", 430, 60, true, false},
    };
    addColumns(*this, cols, int(std::size(cols)),
               from.toString(QStringLiteral("yyyy.MM.dd")) + " - " + to.toString(QStringLiteral("yyyy.MM.dd")));
    // long names and remarks in a smaller type
    TQuery *qry = Qry;
    // Runs before each detail row is printed. The lambda holds the query pointer by value, which
    // stays valid as long as the report that owns it.
    Detail()->BeforePrint = [qry](TReportBand &band, bool &) {
        for (const char *n : {"qrCikkszamNev", "qrMegjegyzes"})
            if (TReportElement *e = band.Report()->FindElement(QString::fromLatin1(n)))
                e->FontSize = qry->FieldByName(e->DataField)->AsString().size() >= 26 ? 7 : 8;
    };
    // 368 and 430 are the lefts of netto and jutalek in the table above.
    addGroupsAndSums(*this, {"netto", "jutalek"}, {368, 430});
    TranslateReport(*this);
}

TqrUzletkotoEgyenleg2::~TqrUzletkotoEgyenleg2() { delete Qry; }

void TqrUzletkotoEgyenleg2::OpenData()
{
    Qry->Close();
    Qry->Open();
    for (const char *f : {"netto", "jutalek"})
        if (TField *field = Qry->FindField(QString::fromLatin1(f)))
            field->DisplayFormat = amountFormat();
    OpenOwner();
}

void PrintAgentCommissionList(int agent, const QString &sql, const QString &caption)
{
    // The report lives on the stack and takes its query with it on return, so output has to be
    // finished with both by then.
    TqrUzletkotoEgyenleg report(agent, sql, caption);
    report.OpenData();
    OutputListReport(report, *report.Qry);
}

void PrintAgentBalance(int agent, const QDate &from, const QDate &to)
{
    TqrUzletkotoEgyenleg2 report(agent, from, to);
    report.OpenData();
    OutputListReport(report, *report.Qry);
}
