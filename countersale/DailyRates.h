#pragma once

namespace Sorbel {
// The daily exchange rates (table vat_napi) for viewing and entry.
void ShowDailyRates();
}
