/*
 * Gathers the program's text helpers: message boxes and a masked input dialog, amounts in
 * Hungarian words, key and name forms, code page conversion and edits of XML held as a string. The
 * functions keep no changing state between calls, so they can be called in any order. They build
 * on each other: InputQueryMask translates its mask with ParseEditMask and reads the result back
 * with MaskedEditValue, while ConvertToCp852 and the Hungarian repair go through the code page
 * pair. That pair carries the bytes Windows-1250 leaves unassigned through unchanged, and the
 * repair depends on it.
 */
#include "common/Seged.h"
#include "platform/MsgBox.h"
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>
#include <QWidget>
#include <cmath>

// ---- Message boxes ----

namespace {
// Boxes raised from a non-modal window must not leave another window in front afterwards.
class TKeepActiveWindow {
public:
    TKeepActiveWindow() : m_window(QApplication::activeWindow()) {}
    ~TKeepActiveWindow()
    {
        // The window may have been hidden while the box was open, and one that is already active
        // needs no second activation.
        if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window)
            m_window->activateWindow();
    }
    TKeepActiveWindow(const TKeepActiveWindow &) = delete;
    TKeepActiveWindow &operator=(const TKeepActiveWindow &) = delete;

private:
    // Clears itself if the window is destroyed while the box is open, so the destructor finds null
    // instead of a dangling pointer. It is also null when no window of the program was active at
    // construction.
    QPointer<QWidget> m_window;
};
} // namespace

void ShowErrorBox(const QString &text, QWidget *)
{
    // Declared before the call so that its destructor runs after the box has closed.
    TKeepActiveWindow keep;
    PlatformMessageBox({"Hiba", text, TMsgIcon::Error, QMessageBox::Ok, QMessageBox::Ok});
}

void ShowWarningBox(const QString &text, QWidget *)
{
    PlatformMessageBox({"Figyelmeztetés", text, TMsgIcon::Warning, QMessageBox::Ok, QMessageBox::Ok});
}

void ShowInfoBox(const QString &text, QWidget *)
{
    PlatformMessageBox({"Üzenet", text, TMsgIcon::Information, QMessageBox::Ok, QMessageBox::Ok});
}

bool AskYesNo(const QString &text, const QString &caption, QWidget *, TMsgIcon icon)
{
    TKeepActiveWindow keep;
    // Yes is the default button, and every result other than Yes counts as a no.
    return PlatformMessageBox({caption, text, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes}) ==
           QMessageBox::Yes;
}

QMessageBox::StandardButton AskYesNoCancel(const QString &text, const QString &caption, QWidget *)
{
    TKeepActiveWindow keep;
    const QMessageBox::StandardButton b =
        PlatformMessageBox({caption, text, TMsgIcon::Question,
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes});
    // Closing the box any other way counts as Cancel.
    return b == QMessageBox::Yes || b == QMessageBox::No ? b : QMessageBox::Cancel;
}

// ---- Masked input ----

namespace {
bool isQtMaskMeta(QChar c)
{
    return QStringLiteral("AaNnXx90DdHhBb#><!\\[]{};").contains(c);
}

// The positions of a Qt input mask: true for an input position, false for a literal.
QList<bool> maskPositions(const QString &qtMask)
{
    QList<bool> out;
    // The blank character after the ";" is not part of the positions. For ">AA\-99;_" the result
    // is true, true, false, true, true: the case switch takes no place in the displayed text, and
    // the backslash with its dash takes one.
    const QString m = qtMask.section(';', 0, 0);
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == '>' || c == '<' || c == '!')
            continue;
        if (c == '\\') {
            ++i;
            out << false;
            continue;
        }
        out << QStringLiteral("AaNnXx90DdHhBb#").contains(c);
    }
    return out;
}
} // namespace

// Works in two passes: the first cuts the string at its unescaped ";", the second translates the
// mask character by character. "99999999-9-99;0;_" becomes "00000000-0-00;_" with saveLiterals
// false. An empty string gives an empty qtMask, which the callers take as no mask.
TEditMask ParseEditMask(const QString &editMask)
{
    TEditMask r;
    if (editMask.isEmpty())
        return r;
    // The mask ends at the first ";" that is not escaped; then the save switch and the blank character.
    QString mask;
    QStringList rest;
    int i = 0;
    for (; i < editMask.size(); ++i) {
        // An escaped character is copied together with its backslash, so that "\;" does not end
        // the mask and the second pass still sees the escape.
        if (editMask[i] == '\\' && i + 1 < editMask.size()) {
            mask += editMask[i];
            mask += editMask[++i];
        } else if (editMask[i] == ';') {
            break;
        } else {
            mask += editMask[i];
        }
    }
    if (i < editMask.size())
        rest = editMask.mid(i + 1).split(';');
    // Only an explicit "0" turns the literals off; a missing or empty field leaves them saved. A
    // missing blank character becomes "_".
    r.saveLiterals = rest.value(0).trimmed() != "0";
    const QChar blank = rest.value(1).isEmpty() ? QChar('_') : rest.value(1)[0];

    QString q;
    for (int k = 0; k < mask.size(); ++k) {
        const QChar c = mask[k];
        switch (c.unicode()) {
        case '\\':
            // The escaped character stays escaped for Qt, whatever it is. A lone backslash at the
            // end has nothing to escape and is dropped.
            if (k + 1 < mask.size())
                q += QStringLiteral("\\") + mask[++k];
            break;
        case '!': break; // leading or trailing blanks: no equivalent, not needed
        case '<':
            // The pair "<>" ends case conversion, which Qt writes as "!". It has to be tested
            // before the single "<", or the two characters would be translated as two separate
            // switches.
            if (k + 1 < mask.size() && mask[k + 1] == '>') {
                q += '!';
                ++k;
            } else {
                q += '<';
            }
            break;
        case '>': q += '>'; break;
        case 'L': q += 'A'; break;
        case 'l': q += 'a'; break;
        case 'A': q += 'N'; break;
        case 'a': q += 'n'; break;
        case 'C': q += 'X'; break;
        case 'c': q += 'x'; break;
        // The two digit signs swap: in Qt "9" demands a digit and "0" merely permits one. Since
        // each source character is translated once, the swap cannot undo itself.
        case '0': q += '9'; break;
        case '9': q += '0'; break;
        case '#': q += '#'; break;
        case '_': q += ' '; break;
        default:
            // A literal that Qt would read as a mask character needs a backslash: a plain "D" goes
            // out as "\D", while "-" stays as it is.
            if (isQtMaskMeta(c))
                q += '\\';
            q += c;
        }
    }
    // A string with no mask part, such as ";0;_", leaves qtMask empty and so counts as no mask.
    if (!q.isEmpty())
        r.qtMask = q + ';' + blank;
    return r;
}

// Walks the displayed text and the mask positions side by side, so it needs the display text with
// its blanks and literals in place. With the blank "_" and literals not saved, "12345678-1-__"
// gives "123456781"; with literals saved it gives "12345678-1-". Without a mask the text is
// returned untouched, not even trimmed.
QString MaskedEditValue(const TEditMask &mask, const QString &displayText)
{
    if (mask.qtMask.isEmpty())
        return displayText;
    const QString blankField = mask.qtMask.section(';', -1);
    const QChar blank = blankField.isEmpty() ? QChar(' ') : blankField[0];
    const QList<bool> pos = maskPositions(mask.qtMask);
    QString out;
    for (int i = 0; i < displayText.size(); ++i) {
        // Text longer than the mask counts as typed input, so the extra characters are kept.
        const bool input = i < pos.size() ? pos[i] : true;
        if (input) {
            if (displayText[i] != blank)
                out += displayText[i];
        } else if (mask.saveLiterals) {
            out += displayText[i];
        }
    }
    return out.trimmed();
}

bool InputQueryMask(const QString &caption, const QString &prompt, const QString &editMask, QString &value)
{
    // The form lives on the stack and is the parent of the label, the edit and the buttons, so
    // they are deleted with it on every way out.
    QDialog form(QApplication::activeWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    form.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    form.setWindowTitle(caption);
    const QFontMetrics fm(form.font());
    // Dialog units of the form's font.
    const int dx = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    const int dy = fm.height();
    // A horizontal unit is a quarter of the average letter width and a vertical unit an eighth of
    // the font height. With dx 6 and dy 13, ux(164) is 246 pixels and uy(14) is 23. The layout
    // therefore grows with the font.
    auto ux = [dx](int v) { return qRound(v * dx / 4.0); };
    auto uy = [dy](int v) { return qRound(v * dy / 8.0); };

    auto *label = new QLabel(prompt, &form);
    label->setWordWrap(true);
    const int labelWidth = ux(164);
    const int labelHeight = label->heightForWidth(labelWidth) > 0 ? label->heightForWidth(labelWidth)
                                                                   : label->sizeHint().height();
    label->setGeometry(ux(8), uy(8), labelWidth, labelHeight);

    const TEditMask mask = ParseEditMask(editMask);
    auto *edit = new QLineEdit(&form);
    edit->setMaxLength(255);
    // The mask has to be set before the text, so that the starting value is fitted into the mask's
    // positions.
    if (!mask.qtMask.isEmpty())
        edit->setInputMask(mask.qtMask);
    edit->setText(value);
    edit->selectAll();
    const int editTop = label->y() + labelHeight + 5;
    edit->setGeometry(ux(8), editTop, ux(164), edit->sizeHint().height());

    const int buttonTop = editTop + edit->height() + 15;
    auto *ok = new QPushButton("OK", &form);
    ok->setDefault(true);
    ok->setGeometry(ux(38), buttonTop, ux(50), uy(14));
    auto *cancel = new QPushButton("Mégsem", &form);
    cancel->setGeometry(ux(92), buttonTop, ux(50), uy(14));
    // The form closes with Accepted only through this handler. Without a mask there is nothing to
    // fail, so hasAcceptableInput lets any text through, an empty one included.
    QObject::connect(ok, &QPushButton::clicked, &form, [&form, edit] {
        // A text the mask does not accept is refused in the words of the error handler's advice.
        if (!edit->hasAcceptableInput()) {
            ShowErrorBox("Érvénytelen érték megadás, ESC, majd add meg az újat.");
            edit->setFocus();
            return;
        }
        form.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);

    form.setFixedSize(ux(180), buttonTop + uy(14) + 13);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    edit->setFocus();
    // Selected once the dialog shows: showing it moves the cursor of a masked edit.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    if (form.exec() != QDialog::Accepted)
        return false;
    // A masked edit is read through displayText because MaskedEditValue matches characters to mask
    // positions by index; text() leaves the blanks out, which would shift them.
    value = mask.qtMask.isEmpty() ? edit->text() : MaskedEditValue(mask, edit->displayText());
    return true;
}

// ---- Amounts ----

namespace {
// The digit 0 has an empty word in both tables, so a zero units or tens digit adds nothing and
// needs no test of its own.
const char *const UnitWords[10] = {"", "egy", "kettő", "három", "négy", "öt", "hat", "hét", "nyolc", "kilenc"};
// The entries for 10 and 20 are the forms used before a units word. AmountToWords exchanges them
// where no units word follows.
const char *const TenWords[10] = {"",       "tizen",  "huszon",  "harminc",  "negyven",
                                  "ötven",  "hatvan", "hetven",  "nyolcvan", "kilencven"};

QString unitWord(int d) { return QString::fromUtf8(UnitWords[d]); }
QString tenWord(int d) { return QString::fromUtf8(TenWords[d]); }

// The group words of thousands or millions: "ezer"/"millió" after the group, a blank after a
// units digit, inserted after "száz" when only the hundreds digit names the group.
void addGroup(QString &text, int units, int tens, int hundreds, int digitsPresent, const QString &word)
{
    // Called after everything below the group is in the text, since it only prepends. A
    // digitsPresent of zero or less means the number does not reach this group, and nothing is
    // added.
    if (digitsPresent >= 1)
        text.prepend(units ? unitWord(units) + word + " " : QStringLiteral(" "));
    if (digitsPresent >= 2 && tens) {
        QString part = tenWord(tens);
        // The group word is already there when the units digit was not zero. 25000 gets "ötezer "
        // and then "huszon" in front; 20000 has no units word, so the tens add "huszonezer".
        if (!text.contains(word))
            part += word;
        text.prepend(part);
    }
    if (digitsPresent >= 3 && hundreds) {
        text.prepend(unitWord(hundreds) + QStringLiteral("száz"));
        // The hundreds just prepended hold the first "száz" of the text, so the search finds that
        // one and not a "száz" of a lower group. For 100000, "egyszáz " becomes "egyszázezer ".
        if (!text.contains(word))
            text.insert(text.indexOf(QStringLiteral("száz")) + 4, word);
    }
}
} // namespace

// Splits the number into decimal digits and builds the words from the lowest group upwards, each
// step prepending to the text. 2500 gives "ötszáz" first and then "kettőezer ötszáz". The special
// forms of 10 and 20 and the minus sign come last, on the finished text. A value that is not
// finite gives an empty string.
QString AmountToWords(double amount)
{
    // Halves round up when positive and to the even neighbour when negative.
    if (!std::isfinite(amount))
        return QString();
    // 2.5 becomes 3 and -2.5 becomes -2. An amount such as -0.4 rounds to negative zero, which
    // equals 0 and so gives "nulla" without a minus sign.
    const double rounded = amount >= 0 ? std::round(amount) : std::nearbyint(amount);
    if (rounded == 0)
        return QStringLiteral("nulla");
    // This limit also keeps the digit array below within its ten places.
    if (std::fabs(rounded) >= 1e10) // beyond the billions digit the words have no form: the digits
        return (rounded < 0 ? QStringLiteral("mínusz ") : QString()) + QString::number(std::fabs(rounded), 'f', 0);
    const qint64 n = static_cast<qint64>(std::fabs(rounded));

    int d[10] = {};
    int count = 0;
    for (qint64 v = n; v > 0; v /= 10)
        d[count++] = static_cast<int>(v % 10);

    QString text;
    text.prepend(unitWord(d[0]));
    if (count >= 2)
        text.prepend(tenWord(d[1]));
    if (count >= 3 && d[2])
        text.prepend(unitWord(d[2]) + QStringLiteral("száz"));
    // The thousands must come before the millions, because each call puts its words in front of
    // the text.
    addGroup(text, d[3], d[4], d[5], count - 3, QStringLiteral("ezer"));
    addGroup(text, d[6], d[7], d[8], count - 6, QStringLiteral("millió"));
    if (count >= 10 && d[9])
        text.prepend(unitWord(d[9]) + QStringLiteral("milliárd"));

    // Matches only where the group word directly follows 10 or 20: 10000 gives "tízezer", while
    // 12000 keeps "tizenkettőezer".
    text.replace(QStringLiteral("tizenezer"), QStringLiteral("tízezer"));
    text.replace(QStringLiteral("huszonezer"), QStringLiteral("húszezer"));
    text.replace(QStringLiteral("tizenmillió"), QStringLiteral("tízmillió"));
    text.replace(QStringLiteral("huszonmillió"), QStringLiteral("húszmillió"));
    // The same exchange for a number whose last two digits are 20 or 10: 1010 goes from "egyezer
    // tizen" to "egyezer tíz". It is limited to the end of the text, since elsewhere the joining
    // form is followed by its units word.
    if (text.endsWith(QStringLiteral("huszon")))
        text = text.left(text.size() - 6) + QStringLiteral("húsz");
    else if (text.endsWith(QStringLiteral("tizen")))
        text = text.left(text.size() - 5) + QStringLiteral("tíz");
    if (rounded < 0)
        text.prepend(QStringLiteral("mínusz "));
    return text;
}

int CashRoundingDelta(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    // The small push away from zero lets an amount that binary fractions hold just under a half
    // still round outwards: 2.4995 counts as 3.
    const double n = std::round(amount >= 0 ? amount + 0.001 : amount - 0.001);
    // fmod keeps the sign of the amount, hence the negative cases. 12 leaves 2 and gives -2, for
    // 10; -7 leaves -2 and gives 2, for -5. The remainder is taken before the cast, so a large
    // amount does not overflow the int.
    switch (static_cast<int>(std::fmod(n, 5.0))) {
    case 1: case -4: return -1;
    case 2: case -3: return -2;
    case 3: case -2: return 2;
    case 4: case -1: return 1;
    default: return 0;
    }
}

// ---- Text forms ----

namespace {
// Windows-1250 code of a character, as far as the rules need it: ASCII as is, the euro sign 128,
// every other character above 128.
bool aboveCode128(QChar c) { return c.unicode() >= 128 && c != QChar(0x20AC); }
} // namespace

QString StripAccents(const QString &text)
{
    // The two strings are matched by index and must stay the same length and in the same order.
    // Accented letters not listed here are left as they are.
    static const QString from = QStringLiteral("ÁÉÍÓÖŐÚÜŰáéíóöőúüű");
    static const QString to = QStringLiteral("AEIOOOUUUaeiooouuu");
    QString out = text;
    for (QChar &c : out) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to[i];
    }
    return out;
}

QString ToAsciiAlnum(const QString &text)
{
    QString out;
    // The accents go first, so that a Hungarian letter survives as its plain form instead of being
    // dropped: "Őz-12" gives "Oz12".
    for (const QChar c : StripAccents(text))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            out += c;
    return out;
}

QString MakeSearchKey(const QString &text)
{
    // Matched by index like the tables of StripAccents, but only capitals are listed because each
    // letter is raised first. Quotes become blanks, other characters above code 128 become "#",
    // and the length stays the same: "kör'1ß" gives "K0R 1#".
    static const QString from = QStringLiteral("ÁÉÍÓŐÚÜŰÖ\"'");
    static const QString to = QStringLiteral("AEIOOUUU0  ");
    QString out = text;
    for (QChar &c : out) {
        c = c.toUpper(); // letter by letter: no letter turns into two
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to[i];
        else if (aboveCode128(c))
            c = '#';
    }
    return out;
}

QString RemoveSpaces(const QString &text)
{
    QString out = text;
    out.remove(' ');
    return out;
}

QString CapitalizeWords(const QString &text)
{
    // The whole text is lowered first, so capitals inside a word are lost. Only a blank starts a
    // new word: "KIS-NAGY pál" gives "Kis-nagy Pál".
    QString out = text.toLower();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == ' ')
            out[i] = out[i].toUpper();
    return out;
}

QString MakeSlug(const QString &text)
{
    // These characters become "-", and accented letters become "_" rather than their plain form:
    // "Őz 5%" gives "_z-5-". The result is as long as the text before lowering.
    static const QString dash = QStringLiteral(" \"!#%&'*+/:?@\\");
    QString out = text;
    for (QChar &c : out) {
        if (dash.contains(c))
            c = '-';
        else if (aboveCode128(c))
            c = '_';
    }
    return out.toLower();
}

QString MakeFileNameSafe(const QString &text)
{
    static const QString dash = QStringLiteral("\"|*/:<>?\\");
    QString out = text;
    for (QChar &c : out)
        if (dash.contains(c))
            c = '-';
    return out;
}

QString JoinLines(const QStringList &lines, const QString &separator)
{
    QString out;
    for (const QString &l : lines)
        out += l + separator;
    out.chop(1);
    return out;
}

QString JoinLines(const QString &multiLineText, const QString &separator)
{
    QString t = multiLineText;
    // CR LF is reduced first, otherwise its CR would turn into a second line break and add an
    // empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    if (t.endsWith('\n'))
        t.chop(1);
    // Splitting an empty string would yield one empty line, so it is passed on as no lines at all.
    // "a\r\nb\n" with ";" gives "a;b".
    return JoinLines(multiLineText.isEmpty() ? QStringList() : t.split('\n'), separator);
}

QString ReplacePairs(const QString &text, const QString &fromList, const QString &toList)
{
    QString out = text;
    // The pairs are applied one after another to the same text, so a later pair also changes what
    // an earlier one put in. With "a;b" and "b;c", an "a" ends up as "c".
    for (int i = 1; i <= 50; ++i) {
        const QString from = ExtractField(fromList, i);
        if (from.isEmpty())
            break;
        out.replace(from, ExtractField(toList, i), Qt::CaseInsensitive);
    }
    return out;
}

int CountOccurrences(const QString &part, const QString &text)
{
    // An empty part would be found at every position without moving the search on, and the loop
    // below would not end.
    if (part.isEmpty())
        return 0;
    int n = 0;
    // The search resumes behind the whole match, so "aa" is counted once in "aaa" and twice in
    // "aaaa".
    for (qsizetype i = text.indexOf(part); i >= 0; i = text.indexOf(part, i + part.size()))
        ++n;
    return n;
}

int IndexOfLineContaining(const QStringList &lines, const QString &part)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(part))
            return i;
    return -1;
}

// ---- Encodings ----

namespace {
bool isWindows1250(const char *codePage)
{
    return QByteArray(codePage).compare("windows-1250", Qt::CaseInsensitive) == 0 ||
           QByteArray(codePage).compare("cp1250", Qt::CaseInsensitive) == 0;
}
// Bytes that Windows-1250 leaves unassigned.
bool unassigned1250(uchar b) { return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98; }

// A character the code page lacks becomes "?", as Windows converts it; the converter's own stand-in
// is the control code 0x1A, which a raw printer would obey.
QByteArray encode(QStringEncoder &enc, QStringView text)
{
    QByteArray out = enc.encode(text);
    if (!out.contains('\x1A'))
        return out;
    out.clear();
    for (qsizetype i = 0; i < text.size();) {
        // The halves of a surrogate pair are converted together, since neither is a character by
        // itself.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView c = text.sliced(i, n);
        const QByteArray b = enc.encode(c);
        out += b == "\x1A" && c != u"\x1A" ? QByteArray("?") : b;
        i += n;
    }
    return out;
}
} // namespace

QByteArray TextToCodePage(const QString &text, const char *codePage)
{
    QStringEncoder enc(codePage);
    // A code page name the converter does not know falls back to UTF-8, here and in
    // TextFromCodePage.
    if (!enc.isValid())
        return text.toUtf8();
    if (!isWindows1250(codePage))
        return encode(enc, text);
    QByteArray out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u > 0xFF || !unassigned1250(uchar(u)))
            continue;
        // The run before the special character is converted first, then the byte is added by hand,
        // so the order of the text is kept. The rest after the last such character follows behind
        // the loop.
        out += encode(enc, QStringView(text).sliced(start, i - start));
        out += char(u);
        start = i + 1;
    }
    out += encode(enc, QStringView(text).sliced(start));
    return out;
}

QString TextFromCodePage(const QByteArray &bytes, const char *codePage)
{
    QStringDecoder dec(codePage);
    if (!dec.isValid())
        return QString::fromUtf8(bytes);
    if (!isWindows1250(codePage))
        return dec.decode(bytes);
    QString out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The mirror of TextToCodePage: the bytes 41 81 42 become "A", U+0081 and "B", and go back
        // to the same three bytes.
        if (!unassigned1250(uchar(bytes[i])))
            continue;
        out += QString(dec.decode(QByteArrayView(bytes).sliced(start, i - start)));
        out += QChar(char16_t(uchar(bytes[i])));
        start = i + 1;
    }
    out += QString(dec.decode(QByteArrayView(bytes).sliced(start)));
    return out;
}

QByteArray ConvertToCp852(const QString &text)
{
    // Only the Hungarian letters move to code page 852; every other character keeps its
    // Windows-1250 byte, as the receipt and label printers have always been sent.
    static const QHash<char16_t, uchar> hungarian = {
        {u'Á', 181}, {u'É', 144}, {u'Í', 214}, {u'Ó', 224}, {u'Ő', 138}, {u'Ö', 153}, {u'Ú', 233}, {u'Ű', 235},
        {u'Ü', 154}, {u'á', 160}, {u'é', 130}, {u'í', 161}, {u'ó', 162}, {u'ő', 139}, {u'ö', 148}, {u'ú', 163},
        {u'ü', 129}, {u'ű', 251}};
    QByteArray out;
    QString rest;
    // Characters bound for Windows-1250 collect in rest and must be written out before each code
    // page 852 byte, or the letters would change places. In "Kő" the "K" is flushed first, then
    // 139 is added.
    const auto flush = [&] {
        out += TextToCodePage(rest, "windows-1250");
        rest.clear();
    };
    for (const QChar c : text) {
        if (c.unicode() < 32) {
            rest += u' ';
        } else if (const auto it = hungarian.constFind(c.unicode()); it != hungarian.cend()) {
            flush();
            out += char(*it);
        } else {
            rest += c;
        }
    }
    flush();
    return out;
}

QByteArray AnsiToUtf8Str(const QString &text) { return text.toUtf8(); }

QByteArray RepairUtf8HungarianBytes(const QByteArray &bytes)
{
    // Step 1 ignores letter case the way the Windows-1250 letters have it: done on the decoded text.
    QString t = TextFromCodePage(bytes, "windows-1250");
    // Gives the characters that a byte sequence shows as when read as Windows-1250, so the
    // replacements can be written in bytes but run on the decoded text.
    auto seq = [](std::initializer_list<uchar> b) {
        QByteArray a;
        for (uchar c : b)
            a += char(c);
        return TextFromCodePage(a, "windows-1250");
    };
    t.replace(seq({0xC5, 0xB1}), seq({0xFB}), Qt::CaseInsensitive);
    t.replace(seq({0xC2, 0xAE}), QString(), Qt::CaseInsensitive);
    t.replace(seq({0xE2, 0x84}), QString(), Qt::CaseInsensitive);
    QByteArray b = TextToCodePage(t, "windows-1250");

    // Both lead bytes are folded into one, so a single table serves the pairs of either. The bytes
    // C5 91 become C3 91, then C3 F5 through the table, and F5 once the lead byte is dropped.
    for (char &c : b)
        if (uchar(c) == 0xC5)
            c = char(0xC3);

    static const std::pair<uchar, uchar> second[] = {
        {0xA1, 0xE1}, {0xA9, 0xE9}, {0xAD, 0xED}, {0xB3, 0xF3}, {0xB6, 0xF6}, {0xB5, 0xF5}, {0x91, 0xF5},
        {0xBA, 0xFA}, {0xBC, 0xFC}, {0xBB, 0xFB}, {0x81, 0xC1}, {0x89, 0xC9}, {0x8D, 0xCD}, {0x93, 0xD3},
        {0x96, 0xD6}, {0x90, 0xD5}, {0x9A, 0xDA}, {0x9C, 0xDC}, {0xB1, 0xDB}, {0xB0, 0xDB}};
    // Starting at the last but one byte keeps b[i + 1] in range; with fewer than two bytes the
    // loop does not run. Values are exchanged in place and nothing is removed, so the indexes stay
    // valid.
    for (qsizetype i = b.size() - 2; i >= 0; --i) {
        const uchar c = uchar(b[i]);
        if (c == 0xC3) {
            for (const auto &[from, to] : second)
                if (uchar(b[i + 1]) == from) {
                    b[i + 1] = char(to);
                    break;
                }
        } else if ((c == 'a' || c == 'e' || c == 'i') && i + 2 < b.size() && uchar(b[i + 1]) == 0xCC &&
                   uchar(b[i + 2]) == 0x81) {
            // The bytes CC 81 are the UTF-8 form of a combining acute accent, so the plain letter
            // and its accent become one accented letter.
            b[i] = char(c == 'a' ? 0xE1 : c == 'e' ? 0xE9 : 0xED);
        }
    }

    QByteArray out;
    out.reserve(b.size());
    // Drops the lead bytes and accent bytes the loop left in place. The test looks at the value
    // alone, so these three bytes go whether or not they belonged to a repaired pair.
    for (const char c : b)
        if (uchar(c) != 0x81 && uchar(c) != 0xC3 && uchar(c) != 0xCC)
            out += c;
    return out;
}

QString RepairUtf8Hungarian(const QString &text)
{
    // The round trip relies on the code page pair keeping unassigned bytes such as 81 and 90,
    // which the repair looks for.
    return TextFromCodePage(RepairUtf8HungarianBytes(TextToCodePage(text, "windows-1250")), "windows-1250");
}

QString Base64Encode(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }

QString UrlEncodePunct(const QString &text)
{
    // The percent sign is in the list, so text that is already encoded gets encoded again: "a b"
    // gives "a%20b", and a second call "a%2520b".
    static const QString punct = QStringLiteral(" \"!#$%&'()*+,-./:;<=>?");
    QString out;
    for (const QChar c : text) {
        if (punct.contains(c))
            out += '%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

QString MimeTypeOfExt(const QString &ext)
{
    QString e = ext;
    if (e.startsWith('.'))
        e.remove(0, 1);
    // Cutting to three characters lets the longer office extensions match the short ones: ".XLSX"
    // is looked up as "xls".
    e = e.toLower().left(3);
    static const std::pair<const char *, const char *> types[] = {
        {"pdf", "application/pdf"}, {"xls", "application/vnd.ms-excel"}, {"doc", "application/msword"},
        {"jpg", "image/jpeg"},      {"exe", "application/octet-stream"}, {"zip", "application/zip"},
        {"rar", "application/rar"}, {"7z", "application/7z"},            {"mp3", "audio/mpeg"}};
    for (const auto &[x, type] : types)
        if (e == QLatin1String(x))
            return QString::fromLatin1(type);
    return QString();
}

// ---- XML held as text ----

QString XmlEscape(const QString &text)
{
    QString out = text;
    // The ampersand has to go first, or the "&" of the entities put in below would be escaped
    // again.
    out.replace('&', QStringLiteral("&amp;"));
    out.replace('<', QStringLiteral("&lt;"));
    out.replace('>', QStringLiteral("&gt;"));
    out.replace('\'', QStringLiteral("&apos;"));
    out.replace('"', QStringLiteral("&quot;"));
    return out;
}

QString XmlUnescape(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return out;
}

QString XmlValue(const QString &text)
{
    // Entities end in ";", so the endings tested below can only come from the text itself. Just
    // one character goes: "Kft.," keeps its full stop.
    QString out = XmlEscape(text).trimmed();
    if (out.endsWith('.'))
        out.chop(1);
    else if (out.endsWith(','))
        out.chop(1);
    return out;
}

QString XmlTagTextNoNs(const QString &tag, const QString &xml)
{
    QString x = xml;
    // The prefixes are removed from the whole string, values included, so the tag is to be given
    // without one. "a" finds "5" in "<ns2:a>5</ns2:a>". An opening tag with attributes does not
    // match, and a missing closing tag gives an empty string.
    for (const char *ns : {"ns2:", "ns3:", "ns4:", "ns5:"})
        x.remove(QLatin1String(ns));
    const QString open = '<' + tag + '>';
    const qsizetype start = x.indexOf(open);
    if (start < 0)
        return QString();
    const qsizetype from = start + open.size();
    const qsizetype end = x.indexOf(QStringLiteral("</") + tag + '>', from);
    return end < 0 ? QString() : x.mid(from, end - from);
}

QString XmlDeleteElement(const QString &tag, const QString &xml)
{
    const qsizetype start = xml.indexOf('<' + tag + '>');
    if (start < 0)
        return xml;
    const QString close = QStringLiteral("</") + tag + '>';
    const qsizetype end = xml.indexOf(close, start);
    if (end < 0)
        return xml;
    QString out = xml;
    // Removes the first match with both of its tags. For "a" in "<b><a>1</a></b>", start is 3 and
    // end is 7, so 8 characters go and "<b></b>" remains. When either tag is missing the text
    // comes back unchanged.
    out.remove(start, end + close.size() - start);
    return out;
}

QString XmlPrettyLines(const QString &xml)
{
    QString broken;
    bool seen = false;
    for (const QChar c : xml) {
        broken += c;
        // A break follows the next ">" after a "/" or "?", so a closing tag ends its line. Opening
        // tags standing side by side are parted at the end: "<a><b>1</b></a>" becomes three lines,
        // each tag pair with its value kept together.
        if (c == '/' || c == '?')
            seen = true;
        else if (c == '>' && seen) {
            broken += QStringLiteral("\r\n");
            seen = false;
        }
    }
    QString out = RepairUtf8Hungarian(broken);
    out.replace(QStringLiteral("><"), QStringLiteral(">\r\n<"));
    return out;
}
