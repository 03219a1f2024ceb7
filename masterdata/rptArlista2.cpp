/*
 * Builds and outputs the price list that runs in page columns. The constructor works out all
 * positions from the column count and binds one detail row, so the four-column list can reuse it
 * through the protected constructor. PrintPriceListTwoColumns builds the report from the user's
 * choice, opens its data and only then hands it to OutputPriceList.
 */
#include "masterdata/rptArlista2.h"
#include "common/LangLoadMy.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"

TPriceColumn PriceListPriceColumn(int level, bool netBased)
{
    if (netBased)
        return {QStringLiteral("Nettó"), PriceListNetField(level)};
    return {QStringLiteral("Egységár"), PriceListGrossField(level)};
}

TqrArlista2::TqrArlista2(const QString &name, const TPriceListChoice &choice, int columns)
    : TPriceListReport(name, choice, columns > 2)
{
    PreviewZoom = 0.8;
    Page.Columns = columns;
    Page.ColumnGap = 14;
    // Page columns: the articles run down the first column, then down the next.
    Page.ColumnsDown = true;
    addCommonBands();
    // Only the two-column list shows the unit; with four columns unitW is 0 and the name takes
    // that width.
    const bool withUnit = columns == 2;
    // With a usable width of 554 and two columns, colW is (554 - 14) / 2 = 270, which leaves 270 -
    // 60 - 30 - 6 = 174 for the name.
    const double colW = (UsableWidth() - Page.ColumnGap * (columns - 1)) / columns;
    const double priceW = 60;
    const double unitW = withUnit ? 30 : 0;
    const double nameW = colW - priceW - unitW - 6;
    const TPriceColumn price = PriceListPriceColumn(choice.Level, Beall.ProgramSettings.nettoalap);
    // The group's name heads its articles in their column.
    GroupName()->Width = colW;

    TReportBand *head = PageHeader();
    const double top = HeaderTop + 2;
    head->Height = top + 16;
    // the headings stand over every page column
    for (int c = 0; c < columns; ++c) {
        const double x = c * (colW + Page.ColumnGap);
        // The first column's headings carry no suffix and the next ones get 2, 3 and 4, which
        // keeps the element names distinct.
        const QString n = c == 0 ? QString() : QString::number(c + 1);
        head->AddLabel("lblMegnevezes" + n, QStringLiteral("Megnevezés"), x, top, nameW)->Bold = true;
        if (withUnit)
            head->AddLabel("lblMert" + n, QStringLiteral("M.e."), x + nameW + 3, top, unitW)->Bold = true;
        TReportElement *p = head->AddLabel("lblEgysegar" + n, price.Caption, x + colW - priceW, top, priceW);
        p->Bold = true;
        p->Alignment = Qt::AlignRight;
    }
    head->AddLine("qrFejVonal", 0, top + 14, UsableWidth());

    TReportBand *detail = Detail();
    detail->Height = 13;
    FontSize = 8;
    detail->AddField("qrMegnevezes", "cikkszam_nev", 0, 1, nameW);
    if (withUnit)
        detail->AddField("qrMert", "mert", nameW + 3, 1, unitW);
    detail->AddField("qrAr", price.Field, colW - priceW, 1, priceW)->Alignment = Qt::AlignRight;
    TranslateReport(*this);
}

void PrintPriceListTwoColumns(const QString &firstCategory, const QString &lastCategory, const QString &firstBrand,
                              int level, int grouping, const QString &lastBrand)
{
    TqrArlista2 report(TPriceListChoice{firstCategory, lastCategory, firstBrand, lastBrand, level, grouping, false});
    report.OpenData();
    OutputPriceList(report);
}
