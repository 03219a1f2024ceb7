#include "stockdocs/MozgasRules.h"
#include <gtest/gtest.h>

namespace {
// List price 1000, category 3 900, category 5 950, breaks 5/10, 10/20, 20/30.
TCikk article()
{
    TCikk c;
    c.kisker_ar = 1000;
    c.kisker_ar3 = 900;
    c.kisker_ar5 = 950;
    c.ark1db = 5;
    c.ark1ft = 10;
    c.ark2db = 10;
    c.ark2ft = 20;
    c.ark3db = 20;
    c.ark3ft = 30;
    c.ubeszar = 700;
    c.nyilv_ar = 600;
    c.afakulcs = 27;
    return c;
}
} // namespace

TEST(MozgasRules, DialogChainPrices)
{
    struct Case {
        const char *kind;
        int category;
        double discount, quantity, rate;
        bool ar5nemmenny, noRate;
        double ubeszar, list, expected;
    } const cases[] = {
        {"S", 1, 0, 1, 1, false, false, 700, 1000, 1000},
        {"S", 3, 10, 1, 1, false, false, 700, 1000, 810},
        {"S", 10, 0, 1, 1, false, false, 700, 1000, 1000},
        {"S", 1, 0, 10, 1, false, false, 700, 1000, 980},
        {"S", 1, 0, 5, 1, false, false, 700, 1000, 990},
        {"S", 1, 0, 25, 1, false, false, 700, 1000, 970},
        {"S", 5, 0, 20, 1, true, false, 700, 1000, 950},
        {"S", 5, 0, 20, 1, false, false, 700, 1000, 920},
        {"Z", 3, 10, 20, 1, false, false, 700, 1000, 1000},
        {"B", 1, 0, 1, 2, false, false, 700, 1000, 350},
        {"R", 1, 0, 1, 1, false, false, 0, 1000, 600},
        {"E", 1, 0, 1, 2, false, false, 700, 1000, 300},
        {"J", 3, 10, 1, 1, false, false, 700, 1000, 600},
        {"O", 1, 0, 1, 1, false, false, 700, 1000, 600},
        {"S", 1, 0, 1, 400, false, false, 700, 4000, 10},
        {"S", 1, 0, 1, 400, false, true, 700, 4000, 4000},
        {"Y", 3, 10, 1, 1, false, false, 700, 1000, 1000},
    };
    for (const Case &c : cases) {
        TCikk a = article();
        a.ubeszar = c.ubeszar;
        a.kisker_ar = c.list;
        TLinePricing p{c.kind, c.category, c.discount, c.rate, c.ar5nemmenny, c.noRate};
        EXPECT_DOUBLE_EQ(DialogStartPrice(p, a, c.quantity), c.expected)
            << c.kind << " category " << c.category << " quantity " << c.quantity;
    }
}

TEST(MozgasRules, ASingleBreakAppliesWithoutTheOthers)
{
    TCikk a = article();
    a.ark2db = a.ark3db = 0;
    EXPECT_DOUBLE_EQ(QuantityBreakReduction(a, 50), 10);
    EXPECT_DOUBLE_EQ(QuantityBreakReduction(a, 4), 0);
}

TEST(MozgasRules, EntryPanelUsesCategoryAndDiscountOnly)
{
    struct Case {
        const char *kind;
        bool gross;
        double expected;
    } const cases[] = {{"S", false, 810}, {"S", true, 1028.7}, {"B", false, 700}, {"Z", false, 1000},
                       {"J", false, 600}, {"G", false, 0}};
    for (const Case &c : cases) {
        TLinePricing p{c.kind, 3, 10, 1, false, false};
        EXPECT_NEAR(EntryPanelStartPrice(p, article(), c.gross), c.expected, 1e-9) << c.kind;
    }
    TLinePricing p{"S", 1, 0, 1, false, false};
    EXPECT_DOUBLE_EQ(EntryPanelStartPrice(p, article(), false), 1000) << "no quantity break in the panel";
}

TEST(MozgasRules, KindTablesAndLineMoves)
{
    EXPECT_EQ(PriceDialogOf("S"), TPriceDialog::WhenMayChange);
    EXPECT_EQ(PriceDialogOf("J"), TPriceDialog::WhenKindAsks);
    EXPECT_EQ(PriceDialogOf("Y"), TPriceDialog::Never);
    EXPECT_EQ(PriceDialogOf("G"), TPriceDialog::NoLine);
    EXPECT_TRUE(EntryChecksStock("S", false));
    EXPECT_FALSE(EntryChecksStock("S", true));
    EXPECT_FALSE(EntryChecksStock("R", false));
    EXPECT_EQ(LineMoveTarget(1, 3, true), 0);
    EXPECT_EQ(LineMoveTarget(3, 3, false), 0);
    EXPECT_EQ(LineMoveTarget(2, 3, true), 1);
    EXPECT_EQ(LineMoveTarget(2, 3, false), 3);
}
