#pragma once
#include "masterdata/rptArlista.h"

// The heading and the field of the one price column of the two- and four-column lists: the net price
// under "Nettó" when prices are net based, else the gross price under "Egységár".
struct TPriceColumn {
    QString Caption, Field;
};
TPriceColumn PriceListPriceColumn(int level, bool netBased);

// Price list in page columns: two on A4 portrait (name, unit, price) or four on A4 landscape (name,
// price). No pictures.
class TqrArlista2 : public TPriceListReport {
public:
    explicit TqrArlista2(const TPriceListChoice &choice) : TqrArlista2(QStringLiteral("QrArlista2"), choice, 2) {}

protected:
    TqrArlista2(const QString &name, const TPriceListChoice &choice, int columns);
};

void PrintPriceListTwoColumns(const QString &firstCategory, const QString &lastCategory, const QString &firstBrand,
                              int level, int grouping, const QString &lastBrand);
