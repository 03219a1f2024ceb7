/*
 * Opens the shared article list for picking only and returns the chosen code. Both public
 * functions go through run, which sets sorting and filter before the list opens and searches for
 * the starting code afterwards.
 */
#include "countersale/CikkValaszt.h"
#include "common/SegedSql.h"
#include "common/Seged.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>

namespace Sorbel {

Tfrm_CikkValaszt::Tfrm_CikkValaszt(QWidget *parent) : ::Tfrm_CikkValaszt(parent)
{
    for (QAction *a : {aUj, aSzerkeszt, aTorol, aSugo}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
}

namespace {
QString run(const QString &code, TCikk &rec, bool allowFictitious, bool productsOnly)
{
    Tfrm_CikkValaszt f(QApplication::activeWindow());
    f.AllowFictitious = allowFictitious;
    f.ProductsOnly = productsOnly;
    f.StockCustomer = -1;
    const QString sort = IniReadString(f.objectName(), "Sorrend", "cikkszam");
    // The sort field goes into the SQL text as a column name, so only a short name of letters,
    // digits and underscores is taken; otherwise the preset field stays.
    if (!sort.isEmpty() && sort.size() < 40 &&
        std::all_of(sort.begin(), sort.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; }))
        f.SortField = sort;
    f.Tbl->SQL = SetOrderBy(f.Tbl->SQL, f.SortField).split(QStringLiteral("\r\n"));
    f.Tbl->SQL = SetWhere(f.Tbl->SQL, f.BaseCondition()).split(QStringLiteral("\r\n"));
    f.OpenList();
    if (!code.isEmpty())
        f.Tbl->Locate("cikkszam", code, loCaseInsensitive | loPartialKey);
    const bool ok = f.exec() == QDialog::Accepted;
    const QString result = ok ? f.CurrentCode() : QString();
    // The record is filled from the current row, so this must come before Close; it happens after
    // a cancel too.
    FillArticleRecord(*f.Tbl, rec);
    f.Tbl->Close();
    return result;
}
} // namespace

QString PickArticleCode(const QString &code)
{
    TCikk rec;
    return run(code, rec, true, false);
}

QString PickArticle(const QString &code, TCikk &rec, bool allowFictitious, bool productsOnly)
{
    return run(code, rec, allowFictitious, productsOnly);
}

} // namespace Sorbel
