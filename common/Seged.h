#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <QMessageBox>

class QTableView;
class QWidget;

// ---- Folders, INI access and window placement ----

// Folder of the running program file (letter case kept: paths are case-sensitive here).
extern QString ProgramDir;
// Workstation data: ProgramDir when Tarnix.ini lies there, else "Tarnix" under the common data folder.
extern QString DataDir;
extern QString IniPath;
extern QColor HighlightColor;
extern QRect WorkArea;

// Fixes the values above; a second call does nothing.
void InitSegedUnit();
// Forgets the first call so tests can fix the values again (for another program folder).
void ResetSegedUnitForTests();

QString GetProgramDir();
enum class TShellFolder { CommonAppData, MyDocuments };
QString GetSpecialFolder(TShellFolder folder);
QString GetCommonAppDataFolder();
QString GetMyDocumentsFolder();

QString IniReadString(const QString &section, const QString &key, const QString &def);
// Throws EAppError when the file cannot be written.
void IniWriteString(const QString &section, const QString &key, const QString &value);

void LoadFormPos(const QString &formName, int &left, int &top);
void LoadFormBounds(const QString &formName, int curWidth, int curHeight, int &left, int &top, int &width,
                    int &height);
// Keeps a saved rectangle inside the work area (right and bottom edges only).
void FitRectToWorkArea(const QRect &workArea, int &left, int &top, int &width, int &height);
void SaveFormPos(const QString &formName, int left, int top);
void SaveFormBounds(const QString &formName, int left, int top, int width, int height);

// ---- Value conversions ----

// Field n (1-based) of a ";"-separated text, trimmed; empty when missing.
QString ExtractField(const QString &text, int n);

// ---- Connection entries ----

// The program's keyless scrambler of the older stored connection entries.
QString ScrambleString(const QString &plain);
QString UnscrambleString(const QString &scrambled);
// The current user's key file of the connection passwords, in the data folder beside the INI file.
QString ConnectionKeyFile();
// Plain entry -> stored form (password protected for this user on this machine). Throws EAppError
// when the key file cannot be made.
QString EncodeConnectionEntry(const QString &plain);

enum class TEntryRead {
    Empty,         // no value
    Ok,            // read (stored form, older forms or a plain entry written by hand)
    Unreadable,    // no connection entry in any known form
    ForeignSecret, // the password was protected on another machine or by another user
};
// Stored form, older forms or plain -> plain entry (empty unless Ok). key: this user's key
// (UserSecretKey of ConnectionKeyFile), read once by callers that decode many entries.
TEntryRead ReadConnectionEntry(const QString &stored, const QByteArray &key, QString *plain);
// The same with the key read here; empty when the entry cannot be read.
QString DecodeConnectionEntry(const QString &stored);
// This user's key of the stored connection passwords; empty when there is no key file yet.
QByteArray ConnectionKey();

#include "common/SegedSql.h"  // value conversions and SQL text building
#include "common/SegedText.h" // text utilities and encodings
#include "common/SegedSys.h"  // raw printing, downloads, file helpers
