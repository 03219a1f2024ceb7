#pragma once
#include "common/ReportFrame.h"
#include <QDate>
#include <QString>
#include <memory>

class TQuery;

// The product and production printouts on the shared frame; each reads its rows into Qry.
class TqrTermekBase : public TReportFrame {
public:
    TqrTermekBase(const QString &name, const QString &title);
    ~TqrTermekBase();
    TQuery *Qry;
    // Reads the rows and the owner; a read error reaches the caller.
    void OpenData();
};

std::unique_ptr<TqrTermekBase> MakeProductComposition(const QString &product);
std::unique_ptr<TqrTermekBase> MakeProductCost(const QString &product);
std::unique_ptr<TqrTermekBase> MakeMaterialRequirement(int production);
std::unique_ptr<TqrTermekBase> MakePlannedRequirement(int production);
std::unique_ptr<TqrTermekBase> MakeProduction(int production);
// order: 0 employee, 1 product, 2 date, 3 customer; key: employee or product code; customer -1 = none.
std::unique_ptr<TqrTermekBase> MakeProductionSummary(const QString &key, int customer, int order, const QDate &from,
                                                     const QDate &to);
// The order line the summary appends for an order.
QString ProductionSummaryOrder(int order);

void PrintProductComposition(const QString &product);
void PrintProductCost(const QString &product);
void PrintMaterialRequirement(int production);
void PrintPlannedRequirement(int production);
void PrintProduction(int production, bool print);
void PrintProductionSummary(const QString &key, int customer, bool print, int order, const QDate &from, const QDate &to);
void ShowProductionPrintChoice();
