#pragma once
#include "platform/report/Report.h"

// Encodes data with zint into bars (and the human-readable digits) filling rect; false when the data
// cannot be encoded in that symbology (wrong length, characters the code does not have).
bool EncodeReportBarcode(TBarcodeType type, const QString &data, bool showText, const QRectF &rect,
                         TRenderItem &out);
// The same with a zint symbology number and its option 2 (check digits and the like).
bool EncodeZintBarcode(int symbology, int option2, const QString &data, bool showText, const QRectF &rect,
                       TRenderItem &out);
