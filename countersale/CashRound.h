#pragma once

namespace Sorbel {
// Cash amounts in forint are paid to 5: whole amounts ending in 1, 2, 6, 7 go towards zero, those
// ending in 3, 4, 8, 9 away from it; an amount ending in exactly .5 first rounds away from zero.
int CashRound(double amount);
// What a customer pays in cash for an amount: first to a whole forint (halves to the even one),
// then to 5. The change dialogs and the receipt both ask this, so they never disagree.
int CashPayable(double amount);
} // namespace Sorbel
