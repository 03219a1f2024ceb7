/*
 * Turns a value into bar rectangles and digit texts in report coordinates. The first encoder
 * checks EAN input and picks a zint symbology, then hands over to the second, which runs zint in
 * memory and scales its vector output into the target rectangle. Bars and texts land in the passed
 * render item, and a false result means there is nothing to draw.
 */
#include "platform/report/ReportBarcode.h"
#include <zint.h>
#include <memory>

namespace {
bool allDigits(const QString &s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}
} // namespace

bool EncodeReportBarcode(TBarcodeType type, const QString &data, bool showText, const QRectF &rect,
                         TRenderItem &out)
{
    int symbology = BARCODE_CODE128;
    switch (type) {
    case TBarcodeType::Ean13:
        // zint pads short input to EAN-13 silently; a wrong length is an error here
        if (!allDigits(data) || (data.size() != 12 && data.size() != 13))
            return false;
        // With 13 digits the last one is verified as the check digit, so a wrong one fails; with
        // 12 zint computes and appends it.
        symbology = data.size() == 13 ? BARCODE_EANX_CHK : BARCODE_EANX;
        break;
    case TBarcodeType::Ean8:
        if (!allDigits(data) || (data.size() != 7 && data.size() != 8))
            return false;
        symbology = data.size() == 8 ? BARCODE_EANX_CHK : BARCODE_EANX;
        break;
    case TBarcodeType::Code128: symbology = BARCODE_CODE128; break;
    case TBarcodeType::Code39: symbology = BARCODE_CODE39; break;
    }
    return EncodeZintBarcode(symbology, 0, data, showText, rect, out);
}

bool EncodeZintBarcode(int symbology, int option2, const QString &data, bool showText, const QRectF &rect,
                       TRenderItem &out)
{
    if (data.isEmpty())
        return false;
    // The deleter frees the symbol on each return path, so its vector must be read before this
    // function ends.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> sym(ZBarcode_Create(), ZBarcode_Delete);
    if (!sym)
        return false;
    sym->symbology = symbology;
    sym->option_2 = option2;
    sym->input_mode = UNICODE_MODE;
    sym->show_hrt = showText ? 1 : 0;
    const QByteArray bytes = data.toUtf8();
    if (ZBarcode_Encode_and_Buffer_Vector(sym.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                          int(bytes.size()), 0) >= ZINT_ERROR)
        return false;
    const zint_vector *v = sym->vector;
    if (!v || v->width <= 0 || v->height <= 0)
        return false;
    // The axes scale independently, so the symbol is stretched to fill rect. A vector 200 wide in
    // a rect 100 wide gives sx 0.5, and a bar at x 20, width 4 lands 10 from the left, 2 wide.
    const double sx = rect.width() / v->width;
    const double sy = rect.height() / v->height;
    out.Bars.clear();
    out.BarTexts.clear();
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7)
            out.Bars.append(QRectF(rect.left() + r->x * sx, rect.top() + r->y * sy, r->width * sx, r->height * sy));
    for (const zint_vector_string *s = v->strings; s; s = s->next) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        out.BarTexts.append({QPointF(rect.left() + s->x * sx, rect.top() + s->y * sy), s->fsize * sy, text, s->halign});
    }
    return !out.Bars.isEmpty();
}
