/*
 * Checks the calculations of the price worksheet without a database: the values of one row, the
 * UPDATE statements that compute a level, and the colour of a row. The statements are compared as
 * text, so a change in their wording or spacing fails here too.
 */
#include "masterdata/ArBeallitRules.h"
#include <gtest/gtest.h>

TEST(PriceWorksheetRules, RowSaveRecomputesFromThePageShown)
{
    // With false the net values lead: gross is net * 1.27, and the profit compares net with the
    // purchase price, (300 - 200) / 200 = 50 percent. A missing price counts as 0 and gives -100.
    TWorksheetPrices net;
    net.afakulcs = 27.0;
    net.nyilv_ar = 100.0;
    net.ubeszar = 200.0;
    net.netto[0] = 300.0;
    net.netto[2] = 250.0;
    net.brutto[0] = 1.0; // stale, overwritten from the net price
    RecomputeWorksheetRow(net, false);
    EXPECT_DOUBLE_EQ(net.brutnyilv_ar.toDouble(), 127);
    EXPECT_DOUBLE_EQ(net.brutubeszar.toDouble(), 254);
    EXPECT_DOUBLE_EQ(net.brutto[0].toDouble(), 381);
    EXPECT_DOUBLE_EQ(net.brutto[2].toDouble(), 317.5);
    EXPECT_DOUBLE_EQ(net.brutto[9].toDouble(), 0); // a missing price counts as 0
    EXPECT_DOUBLE_EQ(net.haszonszaz[0].toDouble(), 50);
    EXPECT_DOUBLE_EQ(net.haszonszaz[2].toDouble(), 25);
    EXPECT_DOUBLE_EQ(net.haszonszaz[9].toDouble(), -100);

    // With true it runs the other way. The profit uses the net values just derived: (1000 - 500) /
    // 500 = 100 percent.
    TWorksheetPrices gross;
    gross.afakulcs = 27.0;
    gross.netto[1] = 999.0; // stale, overwritten from the gross price
    gross.brutto[1] = 1270.0;
    gross.brutubeszar = 635.0;
    RecomputeWorksheetRow(gross, true);
    EXPECT_DOUBLE_EQ(gross.netto[1].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(gross.ubeszar.toDouble(), 500);
    EXPECT_DOUBLE_EQ(gross.haszonszaz[1].toDouble(), 100);

    TWorksheetPrices noVat;
    noVat.netto[0] = 10.0;
    RecomputeWorksheetRow(noVat, false);
    EXPECT_TRUE(noVat.brutto[0].isNull()); // no VAT rate: no counterpart
    EXPECT_DOUBLE_EQ(noVat.haszonszaz[0].toDouble(), 100); // no purchase price
}

TEST(PriceWorksheetRules, LevelStatementsUseTheLevelsColumnsOnly)
{
    // One statement for the price, one for its net or gross counterpart and ten for the profits.
    // The profit statements carry no filter, so they reach the whole worksheet.
    const QStringList s = LevelComputeStatements(7, 5, "WHERE kategoria='X'");
    ASSERT_EQ(s.size(), 12);
    EXPECT_EQ(s[0], "UPDATE arbeallit SET brutto7=(ROUND(COALESCE(brutubeszar,0)*(1+(COALESCE(ar7szorzo,0)/100))/10)*10)-1 "
                    "WHERE kategoria='X' ;");
    EXPECT_EQ(s[1], "UPDATE arbeallit SET netto7=brutto7*(1/(1+(afakulcs/100))) WHERE kategoria='X' ;");
    EXPECT_EQ(s[11], "UPDATE arbeallit SET haszonszaz10=IF(COALESCE(ubeszar,0)=0,100,((netto10-ubeszar)/ubeszar)*100);");
    EXPECT_EQ(LevelComputeStatements(2, 2, "")[0],
              "UPDATE arbeallit SET netto2=ROUND(COALESCE(ubeszar,0)*(1+(COALESCE(ar2szorzo,0)/100))/10)*10 ;");
    // A level outside 1 to 10 or an unknown mode gives no statements.
    EXPECT_TRUE(LevelComputeStatements(0, 1, "").isEmpty());
    EXPECT_TRUE(LevelComputeStatements(11, 1, "").isEmpty());
    EXPECT_TRUE(LevelComputeStatements(1, 7, "").isEmpty());
}

TEST(PriceWorksheetRules, RowColours)
{
    // Being equal is enough in both comparisons, as the last case shows.
    const QColor blue(196, 224, 255), red(255, 221, 221);
    struct {
        double markup, profit, purchase, net;
        QColor expected;
    } cases[] = {
        {30, 20, 100, 120, blue},   // the markup is not reached
        {30, 20, 130, 120, red},    // below the purchase price wins
        {10, 20, 100, 120, QColor()},
        {20, 20, 100, 100, QColor()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WorksheetRowColor(c.markup, c.profit, c.purchase, c.net), c.expected)
            << c.markup << " " << c.profit << " " << c.purchase << " " << c.net;
}
