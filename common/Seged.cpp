/*
 * Holds the program-wide paths and work area, and the helpers that keep settings, window
 * placements and connection entries in the INI file. InitSegedUnit must run first, after the
 * application object exists, because the INI functions use IniPath and the placement code uses
 * WorkArea. Connection entries are semicolon-separated texts whose fifth field is the password:
 * EncodeConnectionEntry protects that field with the user's key, and ReadConnectionEntry accepts
 * this form as well as scrambled and plain entries.
 */
#include "common/Seged.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/MsgBox.h"
#include "platform/SecretProtect.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>

QString ProgramDir;
QString DataDir;
QString IniPath;
QColor HighlightColor(255, 255, 185);
QRect WorkArea;

namespace {
int g_initCount = 0;
constexpr int ScramblePrefix = 3;
constexpr int ScrambleShift = 5;
} // namespace

QString GetProgramDir()
{
    QString dir = QCoreApplication::applicationDirPath();
    // Stops at one character, so the root directory "/" stays intact.
    while (dir.size() > 1 && (dir.endsWith('/') || dir.endsWith('\\')))
        dir.chop(1);
    return dir;
}

QString GetSpecialFolder(TShellFolder folder)
{
    switch (folder) {
    case TShellFolder::CommonAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case TShellFolder::MyDocuments:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return QString();
}

QString GetCommonAppDataFolder() { return GetSpecialFolder(TShellFolder::CommonAppData); }
QString GetMyDocumentsFolder() { return GetSpecialFolder(TShellFolder::MyDocuments); }

void InitSegedUnit()
{
    // Only the first call does the work; later calls just raise the counter and leave the globals
    // alone.
    if (g_initCount++ > 0)
        return;
    ProgramDir = GetProgramDir();
    // An INI file beside the program takes precedence and makes the program directory the data
    // directory; otherwise the common data folder is used.
    if (QFileInfo::exists(ProgramDir + "/Tarnix.ini")) {
        DataDir = ProgramDir;
    } else {
        const QString common = GetCommonAppDataFolder();
        DataDir = common.isEmpty() ? ProgramDir : common + "/Tarnix";
    }
    IniPath = DataDir + "/Tarnix.ini";
    HighlightColor = QColor(255, 255, 185);
    if (QScreen *s = QGuiApplication::primaryScreen())
        WorkArea = s->availableGeometry();
    else
        WorkArea = QRect(0, 0, 1024, 768);
}

// Makes the next InitSegedUnit call work out the paths and work area again.
void ResetSegedUnitForTests() { g_initCount = 0; }

QString IniReadString(const QString &section, const QString &key, const QString &def)
{
    return TIniFile(IniPath).ReadString(section, key, def);
}

void IniWriteString(const QString &section, const QString &key, const QString &value)
{
    TIniFile ini(IniPath);
    ini.WriteString(section, key, value);
    ini.UpdateFile();
}

void LoadFormPos(const QString &formName, int &left, int &top)
{
    TIniFile ini(IniPath);
    left = ini.ReadInteger(formName, "Left", 10);
    top = ini.ReadInteger(formName, "Top", 10);
}

// Moves a rectangle back from beyond the right or bottom edge, and shrinks it only when it cannot
// fit. With a 1024 wide area at 0, left 900 and width 300 become left 724; a width of 1200 becomes
// left 0 and width 1024.
void FitRectToWorkArea(const QRect &workArea, int &left, int &top, int &width, int &height)
{
    const int r = workArea.x() + workArea.width();
    const int b = workArea.y() + workArea.height();
    if (left > r)
        left = 0;
    if (top > b)
        top = 0;
    if (left + width > r) {
        if (width < r) {
            left = r - width;
        } else {
            left = 0;
            width = r;
        }
    }
    if (top + height > b) {
        if (height < b) {
            top = b - height;
        } else {
            top = 0;
            height = b;
        }
    }
}

void LoadFormBounds(const QString &formName, int curWidth, int curHeight, int &left, int &top, int &width,
                    int &height)
{
    TIniFile ini(IniPath);
    left = ini.ReadInteger(formName, "Left", 10);
    top = ini.ReadInteger(formName, "Top", 10);
    // Without a saved size the window's current one is used, so a first opening keeps the designed
    // size.
    width = ini.ReadInteger(formName, "Width", curWidth);
    height = ini.ReadInteger(formName, "Height", curHeight);
    FitRectToWorkArea(WorkArea, left, top, width, height);
}

void SaveFormPos(const QString &formName, int left, int top)
{
    try {
        TIniFile ini(IniPath);
        ini.WriteInteger(formName, "Left", left);
        ini.WriteInteger(formName, "Top", top);
        ini.UpdateFile();
    } catch (const EAppError &) {
        // A read-only INI file only loses the placement.
    }
}

void SaveFormBounds(const QString &formName, int left, int top, int width, int height)
{
    TIniFile ini(IniPath);
    ini.WriteInteger(formName, "Left", left);
    ini.WriteInteger(formName, "Top", top);
    ini.WriteInteger(formName, "Width", width);
    ini.WriteInteger(formName, "Height", height);
    ini.UpdateFile();
}

// Counts fields from 1, unlike the list indexes: field 5 here is f[4] in the entry functions. A
// field number out of range gives an empty text.
QString ExtractField(const QString &text, int n)
{
    if (n < 1)
        return QString();
    const QStringList parts = text.split(';');
    return n <= parts.size() ? parts[n - 1].trimmed() : QString();
}

// Three random letters, then each character shifted up by 5 and followed by a random letter: "ab"
// gives 3 + 2 * 2 = 7 characters, with "f" at index 3 and "g" at index 5. The result differs from
// call to call, so scrambled texts cannot be compared with each other.
QString ScrambleString(const QString &plain)
{
    auto filler = [] { return QChar(char16_t('A' + QRandomGenerator::global()->bounded(26))); };
    QString out;
    out.reserve(ScramblePrefix + plain.size() * 2);
    for (int i = 0; i < ScramblePrefix; ++i)
        out += filler();
    for (const QChar c : plain) {
        out += QChar(char16_t(c.unicode() + ScrambleShift));
        out += filler();
    }
    return out;
}

QString UnscrambleString(const QString &scrambled)
{
    // Reads every second character from index 3 and ignores the letters between; a text of three
    // characters or fewer gives an empty result.
    QString out;
    for (int i = ScramblePrefix; i < scrambled.size(); i += 2)
        out += QChar(char16_t(scrambled[i].unicode() - ScrambleShift));
    return out;
}

// The key file lies in the INI file's directory, so it follows IniPath.
QString ConnectionKeyFile()
{
    return QFileInfo(IniPath).absolutePath() + "/" + UserKeyFileName();
}

QByteArray ConnectionKey()
{
    return UserSecretKey(ConnectionKeyFile(), false);
}

QString EncodeConnectionEntry(const QString &plain)
{
    QString error;
    const QByteArray key = UserSecretKey(ConnectionKeyFile(), true, &error);
    // Without a key the function throws, so no entry is returned with its password unprotected.
    if (key.isEmpty())
        throw EAppError("A jelszó védelméhez szükséges kulcs nem hozható létre: " + error);
    QStringList f = plain.split(';');
    // Pads short entries so that f[4] exists; fields after the fifth are kept as they are.
    while (f.size() < 5)
        f << QString();
    f[4] = ProtectSecret(f[4].trimmed(), key);
    return f.join(';');
}

namespace {
// Six fields with a whole-number port: what every writer of entries produces.
bool looksLikeEntry(const QString &text)
{
    bool portOk = false;
    ExtractField(text, 3).toInt(&portOk);
    return text.count(';') >= 5 && portOk;
}
} // namespace

// Tries the stored forms in a fixed order, and plain stays empty unless the result is Ok.
TEntryRead ReadConnectionEntry(const QString &stored, const QByteArray &key, QString *plain)
{
    plain->clear();
    if (stored.trimmed().isEmpty())
        return TEntryRead::Empty;
    const QString secret = ExtractField(stored, 5);
    // Comes first because a protected entry is otherwise plain text and would pass the test below
    // with its password still protected.
    if (IsProtectedSecret(secret)) {
        QString pwd;
        if (!UnprotectSecret(secret, &pwd, key))
            return TEntryRead::ForeignSecret;
        QStringList f = stored.split(';');
        f[4] = pwd;
        *plain = f.join(';');
        return TEntryRead::Ok;
    }
    // Scrambled text cannot pass here: its third field would begin with a filler letter, which is
    // no number.
    if (looksLikeEntry(stored)) {
        *plain = stored; // written by hand
        return TEntryRead::Ok;
    }
    // Must precede the looser semicolon count below, since "6" is scrambled to ";" and a scrambled
    // entry with five sixes would be taken for plain text.
    const QString unscrambled = UnscrambleString(stored);
    if (looksLikeEntry(unscrambled)) {
        *plain = unscrambled;
        return TEntryRead::Ok;
    }
    // Six hand-written fields with a mistyped port: the start-up names the port.
    if (stored.count(';') >= 5) {
        *plain = stored;
        return TEntryRead::Ok;
    }
    return TEntryRead::Unreadable;
}

// Drops the status: empty, foreign and unreadable entries all come back as an empty text. Callers
// that must tell them apart use ReadConnectionEntry.
QString DecodeConnectionEntry(const QString &stored)
{
    QString plain;
    ReadConnectionEntry(stored, ConnectionKey(), &plain);
    return plain;
}
