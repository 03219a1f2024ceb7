#pragma once

// Payment-type picker; the chosen key, or -1 on cancel.
int PickPaymentTypeId(int current);
