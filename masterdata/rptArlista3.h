#pragma once
#include "masterdata/rptArlista2.h"

// Price list in four page columns on A4 landscape: name and price.
class TqrArlista3 : public TqrArlista2 {
public:
    explicit TqrArlista3(const TPriceListChoice &choice) : TqrArlista2(QStringLiteral("QrArlista3"), choice, 4) {}
};

void PrintPriceListFourColumns(const QString &firstCategory, const QString &lastCategory, const QString &firstBrand,
                               int level, int grouping, const QString &lastBrand);
