#pragma once

namespace Sorbel {

// The daily exchange rates for viewing and entry: the main program's list, which here leaves the last
// SQL text alone.
void ShowDailyRates();

} // namespace Sorbel
