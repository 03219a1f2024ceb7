/*
 * Carries counted stock from text files into the database and builds the article lines sent to a
 * terminal. ParseCountFile and ParseTerminalFile share parseLines, and their result goes to
 * LoadCounts, which fills a load table and lets a stored procedure take it over within one
 * transaction. The counts stand in cikkszam.ujdb, where NULL and 0 are different starting states.
 * ApplyCounts is a separate step that calls its own procedure in the name of a user.
 */
#include "stockdocs/Stocktaking.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include <QRegularExpression>

namespace {
// Rows per insert statement of the load area.
constexpr int RowsPerInsert = 1000;

QList<TCountLine> parseLines(const QString &text, const QString &separators, double missing)
{
    QList<TCountLine> out;
    // The pair \r\n is tried first; otherwise such a line end would split twice and shift the line
    // numbers.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        const QString code = ExtractField(separators, line, 1);
        if (code.isEmpty())
            continue;
        // A line without a separator is a code alone, so its quantity is settled here without
        // relying on the second field.
        bool hasQuantity = false;
        for (QChar c : separators)
            hasQuantity = hasQuantity || line.contains(c);
        const QString qty = ExtractField(separators, line, 2);
        TCountLine l;
        // Skipped lines are counted too, so the number points to the real line of the file.
        l.Line = i + 1;
        l.Code = code;
        // Both "A12" and "A12;" get the missing value: 1 in a count file. "A12;5" gets 5.
        l.Quantity = hasQuantity && !qty.isEmpty() ? StrToFloatLoose(qty, 0) : missing;
        out << l;
    }
    return out;
}

void fillArea(const QList<TCountLine> &lines, const QString &table, const QString &qtyColumn)
{
    ExecSql(QStringLiteral("DELETE FROM %1;").arg(table));
    // 2500 lines go in as 1000, 1000 and 500; an empty list leaves the table emptied.
    for (int from = 0; from < lines.size(); from += RowsPerInsert) {
        QStringList rows;
        for (int i = from; i < qMin<int>(from + RowsPerInsert, lines.size()); ++i)
            rows << QStringLiteral("(%1,%2,%3)")
                        .arg(lines[i].Line)
                        .arg(VarToSqlStr(lines[i].Code.left(255)), FloatToStrSep(u'.', lines[i].Quantity));
        // One arg call fills the three places together, so a percent sign inside an article code
        // is not taken for a placeholder.
        ExecSql(QStringLiteral("INSERT INTO %1 (sor,cikkszam,%2) VALUES %3;").arg(table, qtyColumn, rows.join(u',')));
    }
}
} // namespace

QList<TCountLine> ParseCountFile(const QString &text)
{
    // Quotes are dropped before splitting: "A12";"3" reads as code A12, quantity 3.
    return parseLines(QString(text).remove(u'"'), QStringLiteral(";|\t"), 1);
}

// Tab is the one separator here, so a semicolon stays part of the code; a missing quantity is 0.
QList<TCountLine> ParseTerminalFile(const QString &text) { return parseLines(text, QStringLiteral("\t"), 0); }

QString TerminalArticleLine(const QStringList &fields)
{
    // A tab or line break inside a field would shift the columns or split the line, so each
    // becomes a blank. The last field ends with a tab too.
    static const QRegularExpression breaks(QStringLiteral("[\t\r\n]"));
    QString out;
    for (const QString &f : fields)
        out += QString(f).replace(breaks, QStringLiteral(" ")) + u'\t';
    return out;
}

QStringList LoadCounts(const QList<TCountLine> &lines, TCountSource source, TCountStart start)
{
    const bool terminal = source == TCountSource::Terminal;
    QStringList unknown;
    RunInTransaction([&] {
        // Emptied inside the body, so that running it again would not list codes twice.
        unknown.clear();
        // Two loads at once would empty or count each other's rows: the guard row lets one in at a time.
        ExecSql(QStringLiteral("SELECT ertek FROM kodszamlalo WHERE kodszamlalo='osszegzo' FOR UPDATE;"));
        ExecSql(QStringLiteral("UPDATE kodszamlalo SET ertek=ertek+1 WHERE kodszamlalo='osszegzo';"));
        // Zero passes over articles whose vanmeret is 'I', and NULL counts as 'N'. Another start
        // value keeps the counts as they stand.
        if (start == TCountStart::Zero)
            ExecSql(QStringLiteral("UPDATE cikkszam SET ujdb=0 WHERE COALESCE(vanmeret,'N')<>'I';"));
        else if (start == TCountStart::Cleared)
            ExecSql(QStringLiteral("UPDATE cikkszam SET ujdb=NULL WHERE ujdb IS NOT NULL;"));
        // Table and quantity column must belong to the procedure called below, which is chosen by
        // the same flag.
        fillArea(lines, terminal ? QStringLiteral("leltartmp") : QStringLiteral("osszegzo"),
                 terminal ? QStringLiteral("db") : QStringLiteral("mennyiseg"));
        TQuery q;
        q.SetSql(terminal ? QStringLiteral("CALL sp_leltartmpbetolt();") : QStringLiteral("CALL sp_leltarbetolt();"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            unknown << q.Fields(0)->AsString();
        q.Close();
    });
    return unknown;
}

// The WHERE keeps rows without a count out of the update.
void ResetCounts() { ExecSql(QStringLiteral("UPDATE cikkszam SET ujdb=NULL WHERE ujdb IS NOT NULL;")); }

void ZeroCounts() { ExecSql(QStringLiteral("UPDATE cikkszam SET ujdb=0 WHERE COALESCE(vanmeret,'N')<>'I';")); }

int ApplyCounts(const QString &user)
{
    TQuery q;
    q.SetSql(QStringLiteral("CALL sp_leltarmodosit(%1);").arg(VarToSqlStr(user)));
    q.Open();
    // The number comes from the first column of the procedure's first row; no row counts as 0.
    const int n = q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
    q.Close();
    return n;
}

QStringList TerminalArticleLines(bool withPrice, bool withQuantity)
{
    TQuery q;
    // Fields are read by position below, so the order of the columns matters. The price is gross:
    // 1000 with afakulcs 27 gives 1270.
    q.SQL = QStringList{QStringLiteral("SELECT cikkszam,TRIM(SUBSTRING(cikkszam_nev,1,18)) nev,"),
                        withQuantity ? QStringLiteral(" ROUND(db,2) AS db,") : QStringLiteral(" 0.0 AS db,"),
                        withPrice ? QStringLiteral(" ROUND(kisker_ar*(1+(afakulcs/100)),2) AS ar,")
                                  : QStringLiteral(" 0.0 AS ar,"),
                        QStringLiteral(" 0 AS mindegy"),
                        QStringLiteral("FROM cikkszam WHERE (torolve='N') AND (fiktiv='N') ORDER BY cikkszam;")};
    q.Open();
    QStringList out;
    // NULL gives an empty field that still keeps its tab; a whole number such as 12 gets ".0"
    // added.
    auto number = [](TField *f) {
        // the terminal reads "." decimals; an unticked column is "0.0"
        if (f->IsNull())
            return QString();
        const QString s = FloatToStrSep(u'.', f->AsFloat());
        return s.contains(u'.') ? s : s + QStringLiteral(".0");
    };
    for (q.First(); !q.Eof(); q.Next())
        out << TerminalArticleLine({q.Fields(0)->AsString(), q.Fields(1)->AsString(), number(q.Fields(2)),
                                    number(q.Fields(3)), QStringLiteral("0")});
    return out;
}

bool MayTakeStock()
{
    const TUserRights &r = Beall.UserRights;
    // ReadOnly refuses even an administrator; otherwise the L right or being administrator is
    // enough. The message is shown here, so a caller just has to stop on false.
    if (r.ReadOnly || !(r.canIssue(u'L') || r.IsAdmin)) {
        ShowErrorBox(QStringLiteral("Nincs jogosultság a művelethez."));
        return false;
    }
    return true;
}
