#pragma once
#include <QFont>
#include <QString>

// Fonts are sized in hundredths of a report unit, so that text measures the same on every device.
constexpr double ReportFontScale = 100.0;

QFont ReportFont(const QString &family, double pointSize, bool bold, bool italic, bool underline = false);
double ReportTextWidth(const QFont &font, const QString &text);
// Height of the text in report units; with wordWrap, wrapped into width.
double ReportTextHeight(const QFont &font, const QString &text, double width, bool wordWrap);
