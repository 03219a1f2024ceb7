/*
 * Turns a document's kind letter, category, discount and rate into the price a new line starts
 * with, and answers small questions about dialogs, stock checks and line moves. The pricing
 * functions first pick a branch by kind, then take a base price from the article, apply reductions
 * and finally divide by the rate. They differ in which reductions count and when the rate applies,
 * so a change to one path does not carry over to the others.
 */
#include "stockdocs/MozgasRules.h"
#include "common/TBeall.h"

namespace {
// An empty kind or one longer than a single letter matches nothing, so callers fall to their last
// branch.
bool kindIn(const QString &kind, const char *letters)
{
    return kind.size() == 1 && QString::fromLatin1(letters).contains(kind.at(0));
}
double byRate(const TLinePricing &p, double price)
{
    // Rate 0 leaves the price as it is, which also avoids dividing by zero; 4000 at rate 400 gives
    // 10.
    if (p.arfolyamnemszoroz || p.rate == 0)
        return price;
    return price / p.rate;
}
} // namespace

double CategoryPrice(const TCikk &c, int category)
{
    switch (category) {
    case 2: return c.kisker_ar2;
    case 3: return c.kisker_ar3;
    case 4: return c.kisker_ar4;
    case 5: return c.kisker_ar5;
    case 6: return c.kisker_ar6;
    case 7: return c.kisker_ar7;
    case 8: return c.kisker_ar8;
    case 9: return c.kisker_ar9;
    default: return c.kisker_ar;
    }
}

double QuantityBreakReduction(const TCikk &c, double q)
{
    const bool b1 = c.ark1db > 0, b2 = c.ark2db > 0, b3 = c.ark3db > 0;
    // Reductions do not add up: the third break is tested first. With thresholds 10, 50 and 100, a
    // quantity of 60 gets ark2ft alone.
    if (b3 && q >= c.ark3db)
        return c.ark3ft;
    if (b2 && q >= c.ark2db && (!b3 || q < c.ark3db))
        return c.ark2ft;
    if (b1 && q >= c.ark1db && (!b2 || q < c.ark2db) && (!b3 || q < c.ark3db))
        return c.ark1ft;
    return 0;
}

double DialogStartPrice(const TLinePricing &p, const TCikk &c, double quantity)
{
    const QString &k = p.kind;
    if (kindIn(k, "AFSVXZ")) {
        double price = CategoryPrice(c, p.category);
        // The discount comes before the break amount: 1000 less 10% is 900, and a break of 50 then
        // leaves 850.
        price -= price * p.discount / 100;
        if (!(p.ar5nemmenny && p.category == 5))
            price -= QuantityBreakReduction(c, quantity);
        // Z overwrites the result, so category, discount and breaks have no effect on it.
        if (k == QLatin1String("Z"))
            price = c.kisker_ar;
        return byRate(p, price);
    }
    if (kindIn(k, "BR"))
        return byRate(p, c.ubeszar != 0 ? c.ubeszar : c.nyilv_ar);
    if (kindIn(k, "EJO"))
        return byRate(p, c.nyilv_ar);
    if (k == QLatin1String("Y"))
        return byRate(p, c.kisker_ar);
    return 0;
}

double ArticleDocStartPrice(const TLinePricing &p, const TCikk &c, double quantity)
{
    if (kindIn(p.kind, "BR")) {
        const double price = c.ubeszar != 0 ? c.ubeszar : c.nyilv_ar;
        // Divides even with arfolyamnemszoroz set, unlike byRate.
        if (p.rate == 0)
            return p.kind == QLatin1String("B") ? 0 : price;
        return price / p.rate;
    }
    return DialogStartPrice(p, c, quantity);
}

double ImportLinePrice(const TLinePricing &p, const TCikk &c, double quantity)
{
    const QString &k = p.kind;
    double price = 0;
    const bool sale = kindIn(k, "AFSVXZ");
    if (sale) {
        price = CategoryPrice(c, p.category);
        price -= price * p.discount / 100;
        if (c.ark2db > 0 && quantity >= c.ark2db)
            price -= c.ark2ft;
        else if (c.ark1db > 0 && quantity >= c.ark1db)
            price -= c.ark1ft;
        if (k == QLatin1String("Z"))
            price = c.kisker_ar;
    } else if (kindIn(k, "BREJO")) {
        price = c.nyilv_ar;
    } else if (k == QLatin1String("Y")) {
        price = c.kisker_ar;
    }
    // The switch holds back the division for sale kinds alone; other kinds are still divided.
    if (p.rate == 0 || (sale && p.arfolyamnemszoroz))
        return price;
    return price / p.rate;
}

double EntryPanelStartPrice(const TLinePricing &p, const TCikk &c, bool grossEntry)
{
    const QString &k = p.kind;
    double price = 0;
    // No quantity is known here, so no break is taken off.
    if (kindIn(k, "AFSVX")) {
        price = CategoryPrice(c, p.category);
        price -= price * p.discount / 100;
    } else if (kindIn(k, "BR")) {
        price = c.ubeszar != 0 ? c.ubeszar : c.nyilv_ar;
    } else if (kindIn(k, "EJO")) {
        price = c.nyilv_ar;
    } else if (kindIn(k, "YZ")) {
        price = c.kisker_ar;
    }
    price = byRate(p, price);
    if (grossEntry)
        price *= 1 + c.afakulcs / 100;
    return price;
}

TPriceDialog PriceDialogOf(const QString &kind)
{
    if (kindIn(kind, "AFSVXZBR"))
        return TPriceDialog::WhenMayChange;
    if (kindIn(kind, "EJO"))
        return TPriceDialog::WhenKindAsks;
    if (kind == QLatin1String("Y"))
        return TPriceDialog::Never;
    return TPriceDialog::NoLine;
}

bool AsksStockQuantity(const QString &kind) { return kindIn(kind, "EFJOSXYZ"); }

bool EntryChecksStock(const QString &kind, bool negativeAllowed) { return !negativeAllowed && kindIn(kind, "EJSX"); }

int LineMoveTarget(int line, int lineCount, bool up)
{
    if (up)
        return line > 1 ? line - 1 : 0;
    return line >= 1 && line < lineCount ? line + 1 : 0;
}

QString AmountFormat()
{
    return Beall.ProgramSettings.formatft.isEmpty() ? QStringLiteral("### ### ##0.00") : Beall.ProgramSettings.formatft;
}

QString QuantityFormat()
{
    return Beall.ProgramSettings.formatdb.isEmpty() ? QStringLiteral("0.##") : Beall.ProgramSettings.formatdb;
}
