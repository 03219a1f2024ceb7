#pragma once
#include "masterdata/CikkValaszt.h"
#include <QString>

// Pricing rules of the stock-document editor, free of windows and database.

// What a new line's price is computed from: the document and the two installation switches.
struct TLinePricing {
    QString kind;           // document kind letter
    int category = 1;       // the document's price category (1-10)
    double discount = 0;    // the document's discount per cent
    double rate = 1;        // the document's exchange rate
    bool ar5nemmenny = false;       // category 5 takes no quantity breaks
    bool arfolyamnemszoroz = false; // prices are not divided by the rate
};

// The article's price of a category: 2 to 9 their own level, any other the list price.
double CategoryPrice(const TCikk &c, int category);
// The reduction of the quantity breaks for a quantity; a break whose threshold is not set (0 or less)
// takes no part.
double QuantityBreakReduction(const TCikk &c, double quantity);
// The starting price of a line added through the dialogs.
double DialogStartPrice(const TLinePricing &p, const TCikk &c, double quantity);
// The starting price of a document made from one article of the article list: sales and quotations
// as the dialog chain prices them (divided by the rate unless arfolyamnemszoroz, by 1 at rate 0);
// receipts and orders the last purchase price, else the book price, divided by the rate; a receipt at
// rate 0 (the rate prompt cancelled) is priced 0, an order keeps its price.
double ArticleDocStartPrice(const TLinePricing &p, const TCikk &c, double quantity);
// The price of an imported line that carries none, by the document kind: sale kinds by category,
// discount and the first two quantity breaks (Z always the list price), B R E J O the book price,
// Y the list price; divided by the document's rate (sale kinds unless arfolyamnemszoroz).
double ImportLinePrice(const TLinePricing &p, const TCikk &c, double quantity);
// The price the entry panel proposes: net, or gross when gross entry applies.
double EntryPanelStartPrice(const TLinePricing &p, const TCikk &c, bool grossEntry);

// Whether the dialog chain shows the price dialog for a kind.
enum class TPriceDialog { WhenMayChange, WhenKindAsks, Never, NoLine };
TPriceDialog PriceDialogOf(const QString &kind);
// Kinds whose dialog chain asks the quantity against the stock (and the size first).
bool AsksStockQuantity(const QString &kind);
// Kinds whose entry panel refuses a quantity above a stock article's stock.
bool EntryChecksStock(const QString &kind, bool negativeAllowed);

// A line exchange of "Fel"/"Le": the target line number, or 0 when the move does nothing.
int LineMoveTarget(int line, int lineCount, bool up);

// The amount and quantity formats of the settings (with their usual defaults).
QString AmountFormat();
QString QuantityFormat();
