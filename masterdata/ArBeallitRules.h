#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

// The price worksheet's arithmetic, free of windows and database.

// One worksheet row's prices; an invalid QVariant is a missing value.
struct TWorksheetPrices {
    QVariant afakulcs;
    QVariant nyilv_ar, brutnyilv_ar, ubeszar, brutubeszar;
    std::array<QVariant, 10> netto, brutto, haszonszaz;
};

// The row save: from the gross values on the gross page, else from the net ones; then the profit of
// every level. A missing price counts as 0; a row without a VAT rate gets no computed counterpart.
void RecomputeWorksheetRow(TWorksheetPrices &row, bool grossPage);

// The profit of a level in percent of the purchase price; 100 when there is no purchase price.
double LevelProfit(double netPrice, double purchasePrice);

// The statements of a level computation in their order: the two price statements for the level and
// the rounding mode under the condition (empty, or "WHERE ..."), then the ten profit statements of
// every row. The column names come from the level number only; a level outside 1..10 or a mode
// outside 0..6 gives an empty list.
QStringList LevelComputeStatements(int level, int mode, const QString &condition);

// Cell background of a row with level N selected: light red when the level sells below the purchase
// price, else light blue when the markup exceeds the achieved profit, else invalid (no colour).
QColor WorksheetRowColor(double markup, double profit, double purchasePrice, double netPrice);
