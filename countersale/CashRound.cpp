/*
 * Rounds to whole forints, then to 5. CashRound(12.5) becomes 13, then 15; CashPayable(12.5)
 * becomes 12, then 10.
 */
#include "countersale/CashRound.h"
#include <cmath>

namespace Sorbel {
int CashRound(double amount)
{
    const int n = int(std::lround(amount >= 0 ? amount + 0.001 : amount - 0.001));
    switch (n % 5) {
    case 1: case -4: return n - 1;
    case 2: case -3: return n - 2;
    case 3: case -2: return n + 2;
    case 4: case -1: return n + 1;
    default: return n;
    }
}

int CashPayable(double amount) { return CashRound(std::nearbyint(amount)); }
} // namespace Sorbel
