#include "mainwindow/WorkstationSettings.h"
#include "common/AdatbazisNyit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"

// TODO: every key of the workstation table, the folders it creates and the PDF folder check.
bool LoadWorkstationSettings()
{
    if (!ChooseStartConnection("Tarnix program adatbázis választás", 100))
        return false;
    TIniFile ini(IniPath);
    TWorkstationSettings &w = Beall.WorkstationSettings;
    w.LastUser = ini.ReadString("Defaults", "LastUser", "");
    w.KatSzur = ini.ReadBool("Defaults", "KatSzur", false);
    w.ProgramLanguage = ini.ReadInteger("Lang", "Lang1", 0);
    w.PrintLanguage = ini.ReadInteger("Lang", "Lang2", 0);
    w.FullScreen = ini.ReadBool("Defaults", "FullScreen", true);
    w.Left = ini.ReadInteger("Defaults", "Left", 10);
    w.Top = ini.ReadInteger("Defaults", "Top", 10);
    w.Height = ini.ReadInteger("Defaults", "Height", 500);
    w.Width = ini.ReadInteger("Defaults", "Width", 780);
    w.FormFontSize = ini.ReadInteger("Defaults", "FontSize", 9);
    return true;
}

void SaveWorkstationSettings(int left, int top, int width, int height)
{
    TIniFile ini(IniPath);
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    ini.WriteInteger("Lang", "Lang1", w.ProgramLanguage);
    ini.WriteInteger("Lang", "Lang2", w.PrintLanguage);
    ini.WriteBool("Defaults", "FullScreen", w.FullScreen);
    ini.WriteString("Defaults", "LastUser", w.LastUser);
    ini.WriteBool("Defaults", "KatSzur", w.KatSzur);
    ini.WriteInteger("Defaults", "FontSize", w.FormFontSize);
    ini.WriteInteger("Defaults", "Left", left);
    ini.WriteInteger("Defaults", "Top", top);
    ini.WriteInteger("Defaults", "Height", height);
    ini.WriteInteger("Defaults", "Width", width);
    ini.UpdateFile();
}
