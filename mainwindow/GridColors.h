#pragma once
#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

// Row colours and status icons of the main window's lists, as pure rules over one row's values.

// The list colours named by the rules.
namespace ListColor {
inline const QColor LightBlue{196, 224, 255};
inline const QColor LightRed{255, 221, 221};
inline const QColor LightGreen{193, 255, 224};
inline const QColor LightGrey{233, 233, 233};
inline const QColor LightViolet{255, 210, 255};
inline const QColor LightOrange{255, 228, 202};
inline const QColor Highlight{255, 255, 185};
inline const QColor Red{255, 0, 0};
inline const QColor Green{0, 128, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor Navy{0, 0, 128};
inline const QColor Maroon{128, 0, 0};
inline const QColor Purple{128, 0, 128};
inline const QColor Fuchsia{255, 0, 255};
inline const QColor Gray{128, 128, 128};
inline const QColor Silver{192, 192, 192};
inline const QColor Yellow{255, 255, 0};
inline const QColor White{255, 255, 255};
} // namespace ListColor

// Which image list an icon comes from: the tool-bar list or the small status list.
enum class TIconList { None, Tools, Status };

struct TCellStyle {
    QColor Text;       // invalid: the default text colour
    QColor Background; // invalid: the default (or column) background
    // A background rule that is "not in the sort column" leaves a sort-column cell as it is.
    bool BackgroundOverSort = false;
    TIconList IconList = TIconList::None;
    int Icon = -1;
    bool IconCentred = false;
};

// The grids whose cells are painted by rule.
enum class TListGrid {
    Articles, Movements, Quotes, Orders, Invoices, IncomingInvoices, Customers, Suppliers, Reservations,
    ProductionOrders, StockHistory, PurchasePrices
};

// One row's values by field name (NULL as an invalid variant).
using TRowValue = std::function<QVariant(const QString &field)>;

struct TCellContext {
    bool Selected = false;
    bool Colouring = false; // the setting szinez
    QDate Today;
};

// The style of one cell of the grid; the field is the cell column's field.
TCellStyle ListCellStyle(TListGrid grid, const TRowValue &row, const QString &field, const TCellContext &ctx);

// The background to paint: the rule's unless the cell is in the sort column and the rule is not
// allowed over it.
QColor EffectiveBackground(const TCellStyle &s, bool inSortColumn, const QColor &defaultBackground);
