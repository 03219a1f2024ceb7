#pragma once
#include "TestDatabase.h"
#include "common/Seged.h"
#include "platform/IniFile.h"
#include <QDir>
#include <QTemporaryDir>

// Program and data folders of a till in dir: the bench database as connection 1 and both payment
// types set, so the till starts without asking.
inline void PrepareTillFolders(const QTemporaryDir &dir, TestDatabase &db)
{
    ProgramDir = dir.filePath("prog");
    DataDir = dir.filePath("data");
    IniPath = DataDir + "/Tarnix.ini";
    QDir().mkpath(DataDir);
    TIniFile ini(IniPath);
    ini.WriteString("Adatbazis", "ConStr1", EncodeConnectionEntry(db.entry()));
    ini.UpdateFile();
    TIniFile sorbel(DataDir + "/Sorbel.ini");
    sorbel.WriteInteger("Sorbel", "Fiztip1", 1);
    sorbel.WriteInteger("Sorbel", "Fiztip2", 3);
    sorbel.UpdateFile();
}
