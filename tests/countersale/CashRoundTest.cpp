/*
 * Checks tables of amounts against the two roundings to a multiple of five: CashRound on the
 * amount as it stands, CashPayable on whole forints.
 */
#include "countersale/CashRound.h"
#include <gtest/gtest.h>

TEST(CashRound, PaysToFiveSymmetricallyAroundZero)
{
    const struct {
        double amount;
        int paid;
    } cases[] = {{1231, 1230}, {1232, 1230}, {1233, 1235}, {1234, 1235}, {1235, 1235}, {1236.6, 1235},
                 {1238, 1240},  {2.5, 5},     {0, 0},       {-1, 0},      {-2, 0},      {-3, -5},
                 {-1233, -1235}, {-1232, -1230}, {-2.5, -5}, {1232.5, 1235}};
    for (const auto &c : cases)
        EXPECT_EQ(Sorbel::CashRound(c.amount), c.paid) << c.amount;
}

TEST(CashRound, PayableRoundsHalvesToTheEvenForintFirst)
{
    // 1232.5 tells the two apart: here it becomes 1232 and pays 1230, while CashRound gives 1235.
    const struct {
        double amount;
        int paid;
    } cases[] = {{952.5, 950}, {953.5, 955}, {1232.5, 1230}, {1237.5, 1240}, {-952.5, -950}, {1236.6, 1235}};
    for (const auto &c : cases)
        EXPECT_EQ(Sorbel::CashPayable(c.amount), c.paid) << c.amount;
}
