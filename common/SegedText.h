#pragma once
// Part of the utility unit; include common/Seged.h.
#include "platform/MsgBox.h"
#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// ---- Message boxes ----
// Every box goes through PlatformMessageBox. The owner is the window the box belongs to; the
// platform box is parented to the active window.

// "Hiba"; makes the window that was active before the box active again.
void ShowErrorBox(const QString &text, QWidget *owner = nullptr);
// "Figyelmeztetés".
void ShowWarningBox(const QString &text, QWidget *owner = nullptr);
// "Üzenet".
void ShowInfoBox(const QString &text, QWidget *owner = nullptr);
// Yes and No; true for Yes. Makes the window that was active before the box active again.
bool AskYesNo(const QString &text, const QString &caption = QStringLiteral("Kérdés"), QWidget *owner = nullptr,
              TMsgIcon icon = TMsgIcon::Question);
// Yes, No and Cancel with the question icon; the button pressed (Yes, No or Cancel).
QMessageBox::StandardButton AskYesNoCancel(const QString &text, const QString &caption = QStringLiteral("Kérdés"),
                                           QWidget *owner = nullptr);

// A dialog with a prompt and one masked edit; true and the edited text in value on OK, false and value
// unchanged on cancel. The mask is written the way the settings hold it ("99999999-9-99;0;_").
bool InputQueryMask(const QString &caption, const QString &prompt, const QString &editMask, QString &value);

// An edit mask as the settings hold it (mask;save literals;blank character) in Qt's input-mask form.
struct TEditMask {
    QString qtMask;       // for QLineEdit::setInputMask
    bool saveLiterals = true;
};
TEditMask ParseEditMask(const QString &editMask);
// The text of a masked edit as the program keeps it: without the mask's literals when the mask says
// they are not saved, and without blank positions.
QString MaskedEditValue(const TEditMask &mask, const QString &displayText);

// ---- Amounts ----

// The Hungarian words of the amount rounded to a whole number ("kettőezer ötszáz").
QString AmountToWords(double amount);
// -2..+2: added to the amount rounded to whole forints, gives the nearest multiple of 5.
int CashRoundingDelta(double amount);

// ---- Text forms ----

QString StripAccents(const QString &text);
QString ToAsciiAlnum(const QString &text);
// Key form of article numbers and codes: upper case, Ö becomes the digit 0, other accents plain.
QString MakeSearchKey(const QString &text);
QString RemoveSpaces(const QString &text);
QString CapitalizeWords(const QString &text);
// For file and web names.
QString MakeSlug(const QString &text);
QString MakeFileNameSafe(const QString &text);
// Every line followed by the separator, then the last character removed.
QString JoinLines(const QStringList &lines, const QString &separator);
QString JoinLines(const QString &multiLineText, const QString &separator);
// Up to 50 ";"-separated pairs, letter case ignored; stops at the first empty from-field.
QString ReplacePairs(const QString &text, const QString &fromList, const QString &toList);
// Non-overlapping occurrences, letter case counts.
int CountOccurrences(const QString &part, const QString &text);
int IndexOfLineContaining(const QStringList &lines, const QString &part);

// ---- Encodings ----

// The text in a named code page ("windows-1250", "ISO-8859-2", "IBM852", "UTF-8"). For
// windows-1250 the five unassigned bytes travel as U+0080..U+009F, both ways, like the Windows
// conversion does, so that any byte string survives a round trip. A character the code page lacks
// becomes "?", as in the Windows conversion.
QByteArray TextToCodePage(const QString &text, const char *codePage);
QString TextFromCodePage(const QByteArray &bytes, const char *codePage);
// Raw printer text: control characters become blanks, the Hungarian letters go to code page 852
// and every other character keeps its Windows-1250 byte.
QByteArray ConvertToCp852(const QString &text);
QByteArray AnsiToUtf8Str(const QString &text);
// UTF-8 Hungarian text that was read as Windows-1250 turned back into proper letters.
QString RepairUtf8Hungarian(const QString &text);
// The same on the Windows-1250 bytes.
QByteArray RepairUtf8HungarianBytes(const QByteArray &bytes);
QString Base64Encode(const QByteArray &bytes);
// Blanks and the punctuation " ! # $ % & ' ( ) * + , - . / : ; < = > ? as %XX; everything else kept.
QString UrlEncodePunct(const QString &text);
// By the first three letters of the extension; empty when unknown.
QString MimeTypeOfExt(const QString &ext);

// ---- XML held as text ----

QString XmlEscape(const QString &text);
QString XmlUnescape(const QString &text);
// Escaped, trimmed, then one trailing "." or else one trailing "," removed.
QString XmlValue(const QString &text);
// The text of the first <tag>…</tag>, namespace prefixes ns2: to ns5: ignored.
QString XmlTagTextNoNs(const QString &tag, const QString &xml);
QString XmlDeleteElement(const QString &tag, const QString &xml);
QString XmlPrettyLines(const QString &xml);
