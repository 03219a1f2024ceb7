#include "masterdata/TorzsFiztip.h"

// TODO: the payment-type list and picker.
int PickPaymentTypeId(int) { return -1; }
