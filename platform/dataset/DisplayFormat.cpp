/*
 * Turns numbers, dates and stored codes into display text by pattern strings. For a number,
 * FormatFloat splits the pattern into sections, picks one by the sign and rounded size of the
 * value, and has analyse count its placeholders before applySection walks it again and fills in
 * the digits from roundedDigits. FormatDateTimeDelphi reads its pattern once from left to right
 * and calls itself for composite tokens. ApplyEditMask stands apart and merges a mask with a value
 * character by character.
 */
#include "platform/dataset/DisplayFormat.h"
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {

// Splits at ";" outside quoted text.
QStringList splitSections(const QString &format)
{
    // Quote marks stay in the pieces, since analyse and applySection must still recognise quoted
    // text. The last piece is added even if empty, so sections[0] exists for an empty format.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// Decimal digits of |v| rounded half away from zero to `decimals` places, read from 15 significant
// digits so that 2.675 rounds the way a person expects.
void roundedDigits(double v, int decimals, QString &intPart, QString &fracPart)
{
    v = std::fabs(v);
    intPart.clear();
    fracPart = QString(decimals, u'0');
    // Zero leaves intPart empty rather than "0"; applySection pads it to the digits the pattern
    // demands.
    if (v == 0 || !std::isfinite(v))
        return;
    char buf[64];
    // Only digits are copied from the buffer, so the decimal point the C locale prints does not
    // matter. 2.675 to two decimals gives m = 267500000000000 and exp = 0, hence keep = 3; the
    // next digit is 5, so 267 becomes 268 and is returned as 2 and 68.
    std::snprintf(buf, sizeof buf, "%.14e", v);
    QString m;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            m += QChar(*p);
    const int exp = std::atoi(p + 1);
    int intCount = exp + 1;            // digits before the decimal point
    int keep = intCount + decimals;    // significant digits kept
    // The value is too far below the last decimal to round up, as 0.0004 is with two decimals. At
    // keep = 0 it still can: 0.005 drops all its digits, carries a 1 and ends as 0.01.
    if (keep < 0)
        return;
    if (keep < m.size()) {
        const bool up = m[keep].unicode() >= '5';
        m.truncate(keep);
        if (up) {
            int i = keep - 1;
            // Nines turn to zeros until a digit can take the carry. If none can, the number grows
            // by a digit: 9.99 to one decimal goes from 99 to 00 to 100, and with intCount now 2
            // it reads as 10 and 0.
            while (i >= 0 && m[i] == u'9') {
                m[i] = u'0';
                --i;
            }
            if (i >= 0)
                m[i] = QChar(m[i].unicode() + 1);
            else {
                m.prepend(u'1');
                ++intCount;
                ++keep;
            }
        }
    }
    while (m.size() < keep)
        m += u'0';
    // m now holds exactly `keep` digits: intCount integer digits then the decimals.
    QString all = m;
    // A negative intCount stands for zeros between the point and the first significant digit. They
    // are put back here: 0.05 has intCount -1 and yields the decimals 05.
    if (intCount < 0) {
        all = QString(-intCount, u'0') + all;
        intCount = 0;
    }
    intPart = all.left(intCount);
    while (intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    fracPart = all.mid(intCount);
    while (fracPart.size() < decimals)
        fracPart += u'0';
    fracPart.truncate(decimals);
}

QString generalForm(double value, QChar decimalSep)
{
    QString s = QString::number(value, 'g', 15);
    if (s.contains(u'e')) {
        s.replace(u'e', u'E');
    }
    s.replace(u'.', decimalSep);
    return s;
}

// What one section of a number format asks for. It is gathered before any digit is written,
// because the first placeholder must already know how many follow it.
struct Section {
    QString text;
    int intPlaceholders = 0;
    int minInt = 0;      // integer placeholders from the first "0" on
    int maxDec = 0;
    int minDec = 0;      // decimal placeholders up to the last "0"
    bool grouping = false;
    bool scientific = false;
};

// Counts placeholders outside quoted text and stops at the exponent, whose zeros are not digits of
// the number. "#,##0.0#" gives intPlaceholders 4, minInt 1, maxDec 2, minDec 1 and grouping on. A
// "#" after the first integer "0" counts towards minInt too, so "0##" pads to three digits.
Section analyse(const QString &text)
{
    Section s;
    s.text = text;
    bool inDec = false;
    bool seenZero = false;
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if ((c == u'E' || c == u'e') && i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            s.scientific = true;
            break;
        } else if (c == u'0' || c == u'#') {
            if (inDec) {
                ++s.maxDec;
                if (c == u'0')
                    s.minDec = s.maxDec;
            } else {
                ++s.intPlaceholders;
                if (c == u'0')
                    seenZero = true;
                if (seenZero)
                    ++s.minInt;
            }
        } else if (c == u'.') {
            inDec = true;
        } else if (c == u',') {
            s.grouping = true;
        }
    }
    return s;
}

bool allZero(const QString &digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

QString applySection(const Section &s, double value, bool negative, QChar decSep, QChar thouSep)
{
    int exponent = 0;
    double v = std::fabs(value);
    if (s.scientific && v != 0) {
        // Scales v so that its integer part fills the integer placeholders: 12345 under "0.00E+00"
        // gets exponent 4 and v = 1.2345. Zero is kept out, as it has no logarithm.
        const int intDigits = std::max(1, s.intPlaceholders);
        exponent = int(std::floor(std::log10(v))) - (intDigits - 1);
        v = v / std::pow(10.0, exponent);
        QString ip, fp;
        roundedDigits(v, s.maxDec, ip, fp);
        // 9.999 under "0.00E+00" rounds to 10.00, so the exponent becomes 1 and v 0.9999, which
        // the rounding below turns into 1.00.
        if (ip.size() > intDigits) { // rounding carried into one more digit
            ++exponent;
            v /= 10;
        }
    }
    QString intDigits, frac;
    roundedDigits(v, s.maxDec, intDigits, frac);
    const bool zero = allZero(intDigits) && allZero(frac);
    while (intDigits.size() < s.minInt)
        intDigits.prepend(u'0');
    int fracLen = frac.size();
    while (fracLen > s.minDec && frac[fracLen - 1] == u'0')
        --fracLen;
    frac.truncate(fracLen);

    const int D = intDigits.size();
    const int N = s.intPlaceholders;
    QString out;
    // A value that shows as zero carries no minus: -0.001 under "0.00" gives 0,00. Otherwise the
    // minus waits for the first digit or the decimal separator, so it follows leading literals: -5
    // under "'Ft' 0" gives Ft -5.
    bool signDone = !negative || zero;
    bool started = false;
    auto sign = [&] {
        if (!signDone) {
            out += u'-';
            signDone = true;
        }
    };
    // p is the digit's place counted from the units, so D - 1 - p finds it in intDigits, and a
    // group separator follows places 3, 6 and so on: 1234567 becomes 1 234 567.
    auto digit = [&](int p) {
        sign();
        out += intDigits[D - 1 - p];
        started = true;
        if (s.grouping && p > 0 && p % 3 == 0)
            out += thouSep;
    };
    auto flushInt = [&] {
        if (!started)
            for (int p = D - 1; p >= 0; --p)
                digit(p);
    };

    const QString &f = s.text;
    int k = 0, j = 0;
    bool inDec = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'\'' || c == u'"') {
            const int end = f.indexOf(c, i + 1);
            out += f.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? f.size() : end;
        } else if (s.scientific && (c == u'E' || c == u'e') && i + 1 < f.size() &&
                   (f[i + 1] == u'+' || f[i + 1] == u'-')) {
            if (!inDec)
                flushInt();
            out += c;
            // "E+" writes a plus for exponents from zero up, "E-" writes a sign only for negative
            // ones. The zeros after it set the least number of digits: exponent 4 under "E+00"
            // gives E+04.
            if (exponent < 0)
                out += u'-';
            else if (f[i + 1] == u'+')
                out += u'+';
            i += 2;
            int minDigits = 0;
            while (i < f.size() && (f[i] == u'0' || f[i] == u'#')) {
                if (f[i] == u'0')
                    ++minDigits;
                ++i;
            }
            out += QString::number(std::abs(exponent)).rightJustified(minDigits, u'0');
            // The loop's own ++i follows, so step back onto the last character used.
            --i;
        } else if (c == u'0' || c == u'#') {
            if (inDec) {
                if (j < frac.size())
                    out += frac[j];
                ++j;
            } else {
                // p is the place this placeholder stands for. The first placeholder also writes
                // the digits the pattern has no room for, so 1234 under "0" comes out whole; a
                // placeholder beyond the number's length writes nothing.
                const int p = N - 1 - k;
                if (k == 0)
                    for (int q = D - 1; q >= N; --q)
                        digit(q);
                if (p < D)
                    digit(p);
                ++k;
            }
        } else if (c == u'.') {
            if (!inDec) {
                inDec = true;
                // With no integer placeholder the digits have to go out before the point: 12.5
                // under ".00" gives 12,50. The separator is dropped if no decimals are left, so 5
                // under "0.##" gives 5.
                if (N == 0)
                    flushInt();
                if (!frac.isEmpty()) {
                    sign();
                    out += decSep;
                }
            }
        } else if (c == u',') {
            // grouping switch, already read
        } else if (!inDec && k > 0 && k < N) {
            if (started) // a separator between digits, only once digits stand before it
                out += c;
        } else {
            out += c;
        }
    }
    // A section of literal text alone still gets its integer digits, at the end. Zero has none, so
    // a text-only zero section shows just its text.
    if (!inDec && N == 0 && !s.scientific)
        flushInt();
    return out;
}

} // namespace

QString FormatFloat(const QString &format, double value, QChar decimalSep, QChar thousandSep)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const QStringList sections = splitSections(format);
    const Section first = analyse(sections[0]);
    QString ip, fp;
    roundedDigits(value, first.maxDec, ip, fp);
    // The zero section is chosen by the value as rounded in the first section: 0.004 under
    // "0.00;-0.00;'nil'" shows nil. It is tested before the sign, or -0.004 would take the
    // negative section. Under a scientific first section only an exact zero counts.
    const bool roundsToZero = allZero(ip) && allZero(fp) && !first.scientific;
    if (sections.size() >= 3 && !sections[2].isEmpty() && (roundsToZero || value == 0))
        return applySection(analyse(sections[2]), 0, false, decimalSep, thousandSep);
    // The second section brings its own sign, so negative is passed as false: -5 under
    // "0.00;(0.00)" gives (5,00). If it is empty, the first section serves, with a minus.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return applySection(analyse(sections[1]), value, false, decimalSep, thousandSep);
    if (sections[0].isEmpty())
        return generalForm(value, decimalSep);
    return applySection(first, value, value < 0, decimalSep, thousandSep);
}

QString FormatFloat(const QString &format, double value)
{
    return FormatFloat(format, value, u',', u' ');
}

// ---- dates ----

namespace {
const QLocale &hungarian()
{
    // The locale is fixed, so month and day names do not follow the system settings.
    static const QLocale loc(QLocale::Hungarian, QLocale::Hungary);
    return loc;
}

int countRun(const QString &f, int i, QChar upper)
{
    int n = 0;
    while (i + n < f.size() && f[i + n].toUpper() == upper)
        ++n;
    return n;
}
} // namespace

QString FormatDateTimeDelphi(const QString &format, const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QLocale &loc = hungarian();
    QString out;
    QChar lastToken;
    bool use12 = false;
    // A 12-hour clock is used when the format holds an am/pm marker anywhere.
    {
        const QString lower = format.toLower();
        use12 = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p")) ||
                lower.contains(QLatin1String("ampm"));
    }
    const QString f = format.isEmpty() ? QStringLiteral("c") : format;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        QChar token = c.toUpper();
        if (token >= u'A' && token <= u'Z') {
            // Only letters change lastToken, so the colon in "hh:mm" does not hide the hour and mm
            // means minutes. The token is then remembered as N, so a further m is a month again.
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        if (c == u'\'' || c == u'"') {
            const int end = f.indexOf(c, i + 1);
            out += f.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        if (c == u'/') {
            out += u'.';
            ++i;
            continue;
        }
        if (c == u':') {
            out += u':';
            ++i;
            continue;
        }
        const QString rest = f.mid(i).toLower();
        if (token == u'A') {
            if (rest.startsWith(QLatin1String("am/pm"))) {
                out += t.hour() < 12 ? (c.isUpper() ? "AM" : "am") : (c.isUpper() ? "PM" : "pm");
                i += 5;
            } else if (rest.startsWith(QLatin1String("a/p"))) {
                out += t.hour() < 12 ? (c.isUpper() ? "A" : "a") : (c.isUpper() ? "P" : "p");
                i += 3;
            } else if (rest.startsWith(QLatin1String("ampm"))) {
                out += t.hour() < 12 ? loc.amText() : loc.pmText();
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        // The run is counted in the letter as written, not in token: an m taken as minutes would
        // find no N to count.
        const int n = countRun(f, i, c.toUpper());
        switch (token.unicode()) {
        case 'Y':
            out += n <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0')
                          : QString::number(d.year()).rightJustified(4, u'0');
            i += n;
            break;
        case 'M':
            if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += QString::number(d.month()).rightJustified(2, u'0');
            else if (n == 3)
                out += loc.monthName(d.month(), QLocale::ShortFormat);
            else
                out += loc.monthName(d.month(), QLocale::LongFormat);
            // Letters past the fourth start a new token; the other capped tokens advance in the
            // same way.
            i += std::min(n, 4);
            break;
        case 'D':
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += QString::number(d.day()).rightJustified(2, u'0');
            else if (n == 3)
                out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                out += FormatDateTimeDelphi(QStringLiteral("yyyy.mm.dd"), dt);
            else
                out += FormatDateTimeDelphi(QStringLiteral("yyyy. mmmm d."), dt);
            i += std::min(n, 6);
            break;
        case 'E':
            out += QString::number(d.year());
            i += n;
            break;
        case 'H': {
            int h = t.hour();
            if (use12) {
                // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : QString::number(h).rightJustified(2, u'0');
            i += std::min(n, 2);
            break;
        }
        case 'N': {
            const int len = std::min(n, 2);
            out += len == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, u'0');
            i += len;
            break;
        }
        case 'S': {
            const int len = std::min(n, 2);
            out += len == 1 ? QString::number(t.second()) : QString::number(t.second()).rightJustified(2, u'0');
            i += len;
            break;
        }
        case 'Z': {
            const int len = n >= 3 ? 3 : 1;
            out += len == 1 ? QString::number(t.msec()) : QString::number(t.msec()).rightJustified(3, u'0');
            i += len;
            break;
        }
        case 'T':
            out += FormatDateTimeDelphi(n == 1 ? QStringLiteral("h:nn") : QStringLiteral("h:nn:ss"), dt);
            i += std::min(n, 2);
            break;
        case 'C':
            out += FormatDateTimeDelphi(QStringLiteral("yyyy.mm.dd"), dt);
            // At exactly midnight the time is left off, so a plain date shows no 0:00:00.
            if (t != QTime(0, 0))
                out += u' ' + FormatDateTimeDelphi(QStringLiteral("h:nn:ss"), dt);
            i += 1;
            break;
        default:
            out += c;
            ++i;
        }
    }
    return out;
}

// An edit mask of the settings ("99999999-9-99;0;_") laid over a stored value, as the masked fields
// of the printouts show it.
QString ApplyEditMask(const QString &editMask, const QString &value)
{
    if (editMask.isEmpty() || value.isEmpty())
        return value;
    const QStringList parts = editMask.split(';');
    const QString mask = parts.value(0);
    // Only a second part of "0" says that the value is stored without the mask's literals; if that
    // part is absent, they are expected in the value.
    const bool saveLiterals = parts.size() < 2 || parts[1].trimmed() != "0";
    static const QString inputChars = QStringLiteral("LlAaCc09#");
    QString out;
    int j = 0;
    int caseMode = 0; // 1 upper, -1 lower
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == '>') {
            caseMode = i + 1 < mask.size() && mask[i + 1] == '<' ? 0 : 1;
            if (caseMode == 0)
                ++i;
            continue;
        }
        if (c == '<') {
            caseMode = -1;
            continue;
        }
        if (c == '!')
            continue;
        if (c == '\\' || !inputChars.contains(c)) {
            const QChar lit = c == '\\' && i + 1 < mask.size() ? mask[++i] : c;
            out += lit;
            // A literal is written in either case, but uses up a character of the value only if
            // they are equal, so a value stored with its dashes stays aligned. Without stored
            // literals, 12345678142 under 99999999-9-99 gives 12345678-1-42.
            if (saveLiterals && j < value.size() && value[j] == lit)
                ++j;
            continue;
        }
        // The kind of character is not checked against the mask. A short value is filled up with
        // blanks, and characters beyond the mask are dropped.
        QChar v = j < value.size() ? value[j++] : QChar(' ');
        if (caseMode > 0)
            v = v.toUpper();
        else if (caseMode < 0)
            v = v.toLower();
        out += v;
    }
    return out;
}
