/*
 * Builds and fills the tab pages that the partner windows share: a query, its model and a grid on
 * a sheet. MakePartnerPage creates the parts, the caller then sets the fields, titles and shares,
 * and OpenPartnerPage reads the rows and lays out the columns. The SQL must contain the parameters
 * d1, d2 and pugyfel.
 */
#include "masterdata/CustomerPages.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QHeaderView>
#include <QTabWidget>
#include <QVBoxLayout>

TPartnerPage MakePartnerPage(QWidget *form, QTabWidget *tabs, const char *sheetName, const QString &caption,
                             const char *qryName, const char *gridName, const QStringList &sql)
{
    // The struct holds plain pointers and can be copied: the form owns the query and model, the
    // sheet owns the grid.
    TPartnerPage p;
    p.Sheet = new QWidget(tabs);
    p.Sheet->setObjectName(QString::fromLatin1(sheetName));
    p.Qry = new TQuery(form);
    p.Qry->setObjectName(QString::fromLatin1(qryName));
    p.Qry->SQL = sql;
    p.Model = new TDataSetModel(p.Qry, form);
    p.Grid = NewPickerGrid(form, p.Model, p.Qry);
    p.Grid->setParent(p.Sheet);
    p.Grid->setObjectName(QString::fromLatin1(gridName));
    auto *lay = new QVBoxLayout(p.Sheet);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(p.Grid);
    tabs->addTab(p.Sheet, caption);
    return p;
}

void OpenPartnerPage(TPartnerPage &page, const QDate &from, const QDate &to, int partner)
{
    TQuery *q = page.Qry;
    q->Close();
    q->ParamByName("d1").SetValue(from);
    q->ParamByName("d2").SetValue(to);
    q->ParamByName("pugyfel").SetValue(partner);
    LastSql = q->ExpandedSql();
    q->Open();
    ArrangeGridColumns(page.Grid, page.Model, page.Fields, page.Titles);
    SizePartnerPage(page);
    // RecNo counts from 1 and model rows from 0, hence the minus one.
    if (!q->IsEmpty())
        page.Grid->setCurrentIndex(page.Model->index(q->RecNo() - 1, page.Model->ColumnOf(page.Fields.value(0))));
}

void FocusPartnerPage(TPartnerPage &page)
{
    if (page.Qry->Active() && !page.Qry->IsEmpty())
        page.Grid->setCurrentIndex(
            page.Model->index(page.Qry->RecNo() - 1, page.Model->ColumnOf(page.Fields.value(0))));
    page.Grid->setFocus();
}

void SizePartnerPage(TPartnerPage &page)
{
    if (!page.Qry->Active())
        return;
    // A page not shown yet takes the width of the page area it will fill.
    const QWidget *area = page.Sheet->parentWidget();
    const int target = page.Grid->isVisible() || !area ? page.Grid->width() : area->width();
    // The margin is shifted so that the shares apply to target less Margin. With a hidden grid 100
    // wide, an area of 800 and Margin 24, it is 24+100-800 = -676, and 100+676 = 776 = 800-24.
    SizeGridColumns(page.Grid, page.Model, page.Fields, page.Shares, page.Margin + page.Grid->width() - target);
}

int PartnerPageKey(const TPartnerPage &page)
{
    if (page.KeyField.isEmpty() || !page.Qry->Active() || page.Qry->IsEmpty())
        return 0;
    return page.Qry->FieldByName(page.KeyField)->AsInteger();
}

QString PartnerPeriodText(const QDate &from, const QDate &to)
{
    return from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") + to.toString(QStringLiteral("yyyy.MM.dd"));
}

void DefaultPartnerPeriod(QDate &from, QDate &to)
{
    to = QDate::currentDate();
    // addMonths falls back to the month's last day, so 31 May gives 30 April.
    from = to.addMonths(-1);
}
