#pragma once
#include "common/Seged.h"
#include "platform/IniFile.h"
#include <QDir>
#include <QTemporaryDir>

// The workstation's data folder "data" in a temporary folder, with its Tarnix.ini. Nothing is
// created here.
inline void UseTempDataFolder(const QTemporaryDir &dir)
{
    // A temporary folder that could not be made (full disk) would put Tarnix.ini at the root.
    if (!dir.isValid())
        qFatal("temporary folder: %s", qPrintable(dir.errorString()));
    DataDir = dir.filePath("data");
    IniPath = DataDir + "/Tarnix.ini";
}

// As above, and the program folder "prog" beside it.
inline void UseTempProgramFolders(const QTemporaryDir &dir)
{
    ProgramDir = dir.filePath("prog");
    UseTempDataFolder(dir);
}

// Connection entry ConStr<n> in the INI file, stored the way the program stores it; the data folder
// is made when missing.
inline void WriteConnectionEntry(int n, const QString &plain)
{
    QDir().mkpath(DataDir);
    TIniFile ini(IniPath);
    ini.WriteString("Adatbazis", QString("ConStr%1").arg(n), EncodeConnectionEntry(plain));
    ini.UpdateFile();
}

// Connection entry 1 to the test server's database through a relay on relayPort (root, no password),
// with the workstation's database time-out set short.
inline void WriteRelayedConnectionEntry(const QString &database, int relayPort, int timeoutSeconds)
{
    WriteConnectionEntry(1, QString("%1;127.0.0.1;%2;root;;Teszt").arg(database).arg(relayPort));
    TIniFile ini(IniPath);
    ini.WriteInteger("Adatbazis", "Timeout", timeoutSeconds);
    ini.UpdateFile();
}
