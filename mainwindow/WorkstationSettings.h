#pragma once
#include <QRect>
#include <QStringList>

// Reads the workstation's values of Tarnix.ini into Beall.WorkstationSettings. The first step is the
// connection choice; false when the start-up fails there (chooser cancelled), and then nothing else
// is read. The sort keys s0..s2 go into entries 0..2 of tabSortColumn.
bool LoadWorkstationSettings(QStringList &tabSortColumn);
// Writes them back in one pass (never the connection entries); the main window's placement and the
// tabs' current sort columns are passed in. Throws EAppError when the file cannot be written.
void SaveWorkstationSettings(const QRect &mainWindow, const QStringList &tabSortColumn);
