/*
 * Builds fonts at a hundred times their size and measures text with them, dividing the results
 * back into report units.
 */
#include "platform/report/ReportFonts.h"
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

QFont ReportFont(const QString &family, double pointSize, bool bold, bool italic, bool underline)
{
    QFont f(family);
    // one report unit is one point, so the pixel size in hundredths of a unit is the point size * 100
    f.setPixelSize(std::max(1, int(pointSize * ReportFontScale + 0.5)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double ReportTextWidth(const QFont &font, const QString &text)
{
    QFontMetricsF fm(font);
    double w = 0;
    for (const QString &line : text.split('\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    // The widest line counts, plus one unit of slack: 2345 pixels give 24.45. Code needing the
    // bare width must subtract it.
    return w / ReportFontScale + 1;
}

double ReportTextHeight(const QFont &font, const QString &text, double width, bool wordWrap)
{
    QFontMetricsF fm(font);
    if (text.isEmpty())
        return fm.height() / ReportFontScale;
    // The huge height leaves only the width to constrain the layout.
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, width) * ReportFontScale, 1e9),
                                     Qt::AlignLeft | Qt::AlignTop | (wordWrap ? Qt::TextWordWrap : 0), text);
    return r.height() / ReportFontScale;
}
