#include "common/NumberEdit.h"
#include "common/Seged.h"
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

bool ReadNumberText(const QString &text, double &value)
{
    // Blanks are taken only as thousands separators: one between groups of three digits of the whole
    // part ("1 234,5"), any kind (the locale's own is a no-break space). "12 5" is no number.
    const QString trimmed = text.trimmed();
    QString t;
    t.reserve(trimmed.size());
    bool grouped = false; // a blank has been taken
    int run = 0;          // digits in a row so far
    bool fraction = false;
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c.isSpace()) {
            // Only one blank, after digits of the whole part, the first group at most three long.
            if (fraction || run == 0 || run > 3 || (grouped && run != 3))
                return false;
            grouped = true;
            run = 0;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            ++run;
        } else {
            if (grouped && !fraction && run != 3)
                return false;
            if (c == u',' || c == u'.')
                fraction = true;
            run = 0;
        }
        t += c;
    }
    if (grouped && !fraction && run != 3)
        return false;
    int digits = 0, separators = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u',' || c == u'.')
            ++separators;
        else if (!(c == u'-' && i == 0))
            return false;
    }
    // "1.234,5" or "1.234.567" could be read two ways: better refused than guessed.
    if (digits == 0 || separators > 1)
        return false;
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    value = d;
    return true;
}

double ReadNumberDef(const QString &text, double def)
{
    double v = def;
    return ReadNumberText(text, v) ? v : def;
}

QString NumberFieldText(double value) { return FloatToStrSep(u',', value); }

QString NumberInputError(const QString &text, const QString &label, bool wholeOnly, double minimum, double maximum)
{
    if (text.trimmed().isEmpty())
        return QString();
    const QString prefix = label.isEmpty() ? QString() : label + QStringLiteral(": ");
    auto message = [&prefix](const QString &rest) {
        QString m = prefix + rest;
        m[0] = m[0].toUpper();
        return m;
    };
    double v = 0;
    if (!ReadNumberText(text, v))
        return message(QStringLiteral("\"%1\" nem szám.").arg(text.trimmed()));
    if (wholeOnly && v != std::trunc(v))
        return message(QStringLiteral("csak egész szám adható."));
    if (v > maximum)
        return message(QStringLiteral("túl nagy szám, legfeljebb %1 lehet.").arg(NumberFieldText(maximum)));
    if (v < minimum)
        return message(QStringLiteral("túl kicsi szám, legalább %1 lehet.").arg(NumberFieldText(minimum)));
    return QString();
}

TNumberEdit::TNumberEdit(QWidget *parent) : TEditEx(parent)
{
    // No key filter: a letter typed by mistake must show and be refused with a message, not vanish.
    SetAlignment(TAlignment::taRightJustify);
    connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
}

QSize TNumberEdit::minimumSizeHint() const
{
    QSize s = TEditEx::minimumSizeHint();
    const QFontMetrics fm(font());
    // the text with the edit's own inner margins (2 pixels a side) and room for the cursor
    const QMargins tm = textMargins(), cm = contentsMargins();
    const int w = fm.horizontalAdvance(text().isEmpty() ? QStringLiteral("0") : text()) + 2 * 2 + 2 + tm.left() +
                  tm.right() + cm.left() + cm.right();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QSize need = style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, s.height()), this);
    s.setWidth(std::max(s.width(), need.width()));
    return s;
}

bool TNumberEdit::ReadValue(double &value) const { return ReadNumberText(text(), value); }

bool TNumberEdit::CheckValue(QWidget *owner)
{
    const QString error = NumberInputError(text(), Label, WholeOnly, Minimum, Maximum);
    if (error.isEmpty())
        return true;
    ShowErrorBox(error, owner ? owner : window());
    setFocus();
    return false;
}
