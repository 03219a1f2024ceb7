/*
 * Works out worksheet prices in two ways: for one row in C++ values, and for a whole level as SQL
 * text that the caller runs. Both treat VAT as a factor on the net price and measure profit on the
 * net purchase price, so a change to one formula needs the same change in the other.
 */
#include "masterdata/ArBeallitRules.h"

namespace {
double num(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toDouble() : 0.0; }

// The counterpart of a price: net to gross (toGross) or gross to net; none without a VAT rate.
QVariant counterpart(const QVariant &price, const QVariant &vat, bool toGross)
{
    // A rate of 0 is a real rate with factor 1; only a missing one gives no result. At 27 percent,
    // 1000 net becomes 1270 gross and 1270 gross goes back to 1000.
    if (!vat.isValid() || vat.isNull())
        return QVariant();
    const double factor = 1 + num(vat) / 100;
    return toGross ? num(price) * factor : num(price) * (1 / factor);
}
} // namespace

double LevelProfit(double netPrice, double purchasePrice)
{
    return purchasePrice == 0 ? 100.0 : (netPrice - purchasePrice) / purchasePrice * 100;
}

void RecomputeWorksheetRow(TWorksheetPrices &row, bool grossPage)
{
    const QVariant &vat = row.afakulcs;
    if (grossPage) {
        for (int n = 0; n < 10; ++n)
            row.netto[n] = counterpart(row.brutto[n], vat, false);
        row.nyilv_ar = counterpart(row.brutnyilv_ar, vat, false);
        row.ubeszar = counterpart(row.brutubeszar, vat, false);
    } else {
        for (int n = 0; n < 10; ++n)
            row.brutto[n] = counterpart(row.netto[n], vat, true);
        row.brutnyilv_ar = counterpart(row.nyilv_ar, vat, true);
        row.brutubeszar = counterpart(row.ubeszar, vat, true);
    }
    // Comes after the conversion: on the gross page netto and ubeszar have only just been derived.
    for (int n = 0; n < 10; ++n)
        row.haszonszaz[n] = LevelProfit(num(row.netto[n]), num(row.ubeszar));
}

QStringList LevelComputeStatements(int level, int mode, const QString &condition)
{
    if (level < 1 || level > 10 || mode < 0 || mode > 6)
        return {};
    const QString n = QString::number(level);
    const QString net = "netto" + n, gross = "brutto" + n, markup = "ar" + n + "szorzo";
    const QString cond = condition.isEmpty() ? QString() : condition + " ";
    // An open expression; each case supplies the closing brackets.
    const QString netStart = "ROUND(COALESCE(ubeszar,0)*(1+(COALESCE(" + markup;
    const QString grossStart = "ROUND(COALESCE(brutubeszar,0)*(1+(COALESCE(" + markup;
    QString target, rhs;
    // Purchase price 1234 with 10 percent markup is 1357.4: modes 1 and 3 give 1357, 2 and 6 give
    // 1360, 4 gives 1355, 5 gives 1359.
    switch (mode) {
    case 0: target = net; rhs = "=COALESCE(ubeszar,0)*(1+(COALESCE(" + markup + ",0)/100)) "; break;
    case 1: target = net; rhs = "=" + netStart + ",0)/100))) "; break;
    case 2: target = net; rhs = "=" + netStart + ",0)/100))/10)*10 "; break;
    case 3: target = gross; rhs = "=" + grossStart + ",0)/100))) "; break;
    case 4: target = gross; rhs = "=" + grossStart + ",0)/100))/5)*5 "; break;
    case 5: target = gross; rhs = "=(" + grossStart + ",0)/100))/10)*10)-1 "; break;
    default: target = gross; rhs = "=" + grossStart + ",0)/100))/10)*10 "; break;
    }
    QStringList s;
    s << "UPDATE arbeallit SET " + target + rhs + cond + ";";
    // Reads the price stored by the first statement, so their order is fixed.
    if (mode <= 2)
        s << "UPDATE arbeallit SET " + gross + "=" + net + "*(1+(afakulcs/100)) " + cond + ";";
    else
        s << "UPDATE arbeallit SET " + net + "=" + gross + "*(1/(1+(afakulcs/100))) " + cond + ";";
    for (int i = 1; i <= 10; ++i) {
        const QString k = QString::number(i);
        s << "UPDATE arbeallit SET haszonszaz" + k + "=IF(COALESCE(ubeszar,0)=0,100,((netto" + k + "-ubeszar)/ubeszar)*100);";
    }
    return s;
}

QColor WorksheetRowColor(double markup, double profit, double purchasePrice, double netPrice)
{
    // Tested first, so a loss outranks the markup. 1234 at 10 percent, rounded to 1357, yields
    // 9.97 percent profit and turns blue.
    if (purchasePrice > netPrice)
        return QColor(255, 221, 221);
    if (markup > profit)
        return QColor(196, 224, 255);
    return QColor();
}
