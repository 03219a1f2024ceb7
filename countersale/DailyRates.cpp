/*
 * Forwards to the global function of the same name, passing false.
 */
#include "countersale/DailyRates.h"
#include "masterdata/DailyRates.h"

namespace Sorbel {

void ShowDailyRates() { ::ShowDailyRates(false); }

} // namespace Sorbel
