/*
 * Checks the pricing and line rules as pure functions, with no database or form. One builder makes
 * a sample article, and each table-driven test changes the few inputs that matter, packs the
 * document terms into a TLinePricing and compares the returned price. Dialog, entry panel, article
 * document and import each have their own price function, and the tables show where these differ
 * for the same kind, quantity and rate.
 */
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
    // The two cost prices differ on purpose, so a result of 700 or 600 tells which of them a rule
    // picked.
    c.ubeszar = 700;
    c.nyilv_ar = 600;
    c.afakulcs = 27;
    return c;
}
} // namespace

// Sale prices go category price, then discount, then quantity break, then rate: category 3 less 10
// % is 810, category 5 with 20 pieces is 950 - 30 = 920. The ar5nemmenny flag drops the break for
// category 5 and leaves 950. Z and Y keep the list price whatever the category and discount. B
// divides the last purchase price by the rate, 700 / 2 = 350, and E the book price, 600 / 2 = 300.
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
        // A fresh article for each case, because the next two lines overwrite its prices.
        TCikk a = article();
        a.ubeszar = c.ubeszar;
        a.kisker_ar = c.list;
        // The initializer is positional: the rate follows the discount directly, while the
        // quantity is a separate argument of the price function.
        TLinePricing p{c.kind, c.category, c.discount, c.rate, c.ar5nemmenny, c.noRate};
        EXPECT_DOUBLE_EQ(DialogStartPrice(p, a, c.quantity), c.expected)
            << c.kind << " category " << c.category << " quantity " << c.quantity;
    }
}

// A threshold of 0 means the break is not set. Taken literally, 50 >= 0 would pick the third
// amount, 30, and even 4 pieces would get a reduction.
TEST(MozgasRules, ASingleBreakAppliesWithoutTheOthers)
{
    TCikk a = article();
    a.ark2db = a.ark3db = 0;
    EXPECT_DOUBLE_EQ(QuantityBreakReduction(a, 50), 10);
    EXPECT_DOUBLE_EQ(QuantityBreakReduction(a, 4), 0);
}

// The gross proposal adds the 27 % VAT after the discount: 900 less 10 % is 810, and 810 * 1.27 =
// 1028.7. That product has no exact binary form, hence the tolerance. Kind G has no price and
// gives 0.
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
    // The second argument switches the stock check off for a sale; for R there is no check even
    // with false.
    EXPECT_TRUE(EntryChecksStock("S", false));
    EXPECT_FALSE(EntryChecksStock("S", true));
    EXPECT_FALSE(EntryChecksStock("R", false));
    EXPECT_EQ(LineMoveTarget(1, 3, true), 0);
    EXPECT_EQ(LineMoveTarget(3, 3, false), 0);
    EXPECT_EQ(LineMoveTarget(2, 3, true), 1);
    EXPECT_EQ(LineMoveTarget(2, 3, false), 3);
}

// The A row fixes the order of the steps: 900 less 10 % is 810, minus 20 for ten pieces is 790.
// Taking the break first would give (900 - 20) * 0.9 = 792. The noRate flag affects sales only, so
// B at rate 2 stays 350 with it set.
TEST(MozgasRules, ArticleDocumentPrices)
{
    struct Case {
        const char *kind;
        int category;
        double discount, quantity, rate;
        bool ar5nemmenny, noRate;
        double ubeszar, expected;
    } const cases[] = {
        // category 1..9 its own price (2 and 4, 6..9 are 0 on this article), another the list price
        {"S", 1, 0, 1, 1, false, false, 700, 1000},
        {"S", 3, 0, 1, 1, false, false, 700, 900},
        {"S", 5, 0, 1, 1, false, false, 700, 950},
        {"S", 11, 0, 1, 1, false, false, 700, 1000},
        {"S", 3, 10, 1, 1, false, false, 700, 810},
        // breaks at 5, 10 and 20
        {"S", 1, 0, 4, 1, false, false, 700, 1000},
        {"S", 1, 0, 7, 1, false, false, 700, 990},
        {"S", 1, 0, 10, 1, false, false, 700, 980},
        {"S", 1, 0, 25, 1, false, false, 700, 970},
        {"S", 5, 0, 25, 1, true, false, 700, 950},
        {"A", 3, 10, 10, 1, false, false, 700, 790},
        // rates: the sale divides unless switched off, by 1 at rate 0
        {"S", 1, 0, 1, 400, false, false, 700, 2.5},
        {"S", 1, 0, 1, 400, false, true, 700, 1000},
        {"S", 1, 0, 1, 0, false, false, 700, 1000},
        {"A", 1, 0, 1, 400, false, false, 700, 2.5},
        // purchases: last purchase price, else the book price, by the rate; a receipt at rate 0 is 0
        {"B", 1, 0, 1, 1, false, false, 700, 700},
        {"B", 1, 0, 1, 1, false, false, 0, 600},
        {"B", 3, 10, 25, 2, false, false, 700, 350},
        {"B", 1, 0, 1, 2, false, true, 700, 350},
        {"B", 1, 0, 1, 0, false, false, 700, 0},
        {"R", 1, 0, 1, 4, false, false, 0, 150},
        {"R", 1, 0, 1, 0, false, false, 700, 700},
    };
    for (const Case &c : cases) {
        TCikk a = article();
        a.ubeszar = c.ubeszar;
        TLinePricing p{c.kind, c.category, c.discount, c.rate, c.ar5nemmenny, c.noRate};
        EXPECT_DOUBLE_EQ(ArticleDocStartPrice(p, a, c.quantity), c.expected)
            << c.kind << " category " << c.category << " quantity " << c.quantity << " rate " << c.rate;
    }
}

// Purchases start from the book price here, so B gives 600 although the article has a last
// purchase price of 700. Rate 400 turns that into 1.5 even with noRate set.
TEST(MozgasRules, ImportedLinePrices)
{
    struct Case {
        const char *kind;
        int category;
        double discount, quantity, rate;
        bool noRate;
        double expected;
    } const cases[] = {
        {"S", 1, 0, 1, 1, false, 1000},
        {"A", 3, 10, 1, 1, false, 810},
        {"F", 12, 0, 1, 1, false, 1000},
        {"V", 1, 0, 4, 1, false, 1000},
        {"X", 1, 0, 7, 1, false, 990},
        {"S", 1, 0, 10, 1, false, 980},
        // the third break takes no part: 25 pieces still take the second amount
        {"S", 1, 0, 25, 1, false, 980},
        {"Z", 3, 10, 25, 1, false, 1000},
        {"B", 3, 10, 25, 1, false, 600},
        {"R", 1, 0, 1, 1, false, 600},
        {"E", 1, 0, 1, 1, false, 600},
        {"J", 1, 0, 1, 1, false, 600},
        {"O", 1, 0, 1, 1, false, 600},
        {"Y", 3, 10, 25, 1, false, 1000},
        // a document in euro at 400: sale kinds unless switched off, the others always
        {"S", 1, 0, 1, 400, false, 2.5},
        {"S", 1, 0, 1, 400, true, 1000},
        {"B", 1, 0, 1, 400, true, 1.5},
        {"Y", 1, 0, 1, 400, true, 2.5},
        {"S", 1, 0, 1, 0, false, 1000},
    };
    for (const Case &c : cases) {
        // The category 5 break exemption is fixed at false, as no case here uses category 5.
        TLinePricing p{c.kind, c.category, c.discount, c.rate, false, c.noRate};
        EXPECT_DOUBLE_EQ(ImportLinePrice(p, article(), c.quantity), c.expected)
            << c.kind << " category " << c.category << " quantity " << c.quantity << " rate " << c.rate;
    }
}
