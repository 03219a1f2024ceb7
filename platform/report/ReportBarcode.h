#pragma once
#include "platform/report/Report.h"

// Encodes data with zint into bars (and the human-readable digits) filling rect; false when the data
// cannot be encoded in that symbology (wrong length, characters the code does not have).
bool EncodeReportBarcode(TBarcodeType type, const QString &data, bool showText, const QRectF &rect,
                         TRenderItem &out);
