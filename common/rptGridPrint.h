#pragma once
#include "platform/report/Report.h"
#include <QString>
#include <memory>

class QTableView;

// A list report built at run time from a grid's visible columns, with an optional group and total.
class TqrGridPrint : public TReport {
public:
    TqrGridPrint(QTableView *grid, bool portrait, const QString &groupField, const QString &groupExpression,
                 const QString &subtitle, const QString &totalField, int fontSize, const QString &title);
    TqrGridPrint(const TqrGridPrint &) = delete;
    TqrGridPrint &operator=(const TqrGridPrint &) = delete;

    // Usable page width in report units.
    static constexpr double PortraitWidth = 575;
    static constexpr double LandscapeWidth = 838;

private:
    std::unique_ptr<TModelDataSource> m_source;
};

// Prints (print on) or previews the grid's rows as a list; returns when the preview is closed.
void PrintGrid(QTableView *grid, bool print, bool portrait, const QString &groupField, const QString &groupExpression,
               const QString &subtitle, const QString &totalField, int fontSize, const QString &title);
