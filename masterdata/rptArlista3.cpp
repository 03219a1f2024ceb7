/*
 * Opens and outputs the four-column price list, whose layout comes from the TqrArlista2
 * constructor called with 4 columns.
 */
#include "masterdata/rptArlista3.h"

void PrintPriceListFourColumns(const QString &firstCategory, const QString &lastCategory, const QString &firstBrand,
                               int level, int grouping, const QString &lastBrand)
{
    TqrArlista3 report(TPriceListChoice{firstCategory, lastCategory, firstBrand, lastBrand, level, grouping, false});
    report.OpenData();
    OutputPriceList(report);
}
