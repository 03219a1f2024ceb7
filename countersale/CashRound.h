#pragma once

namespace Sorbel {
// Cash amounts in forint are paid to 5: whole amounts ending in 1, 2, 6, 7 go towards zero, those
// ending in 3, 4, 8, 9 away from it; an amount ending in exactly .5 first rounds away from zero.
int CashRound(double amount);
} // namespace Sorbel
