#pragma once

// Reads the workstation's values of Tarnix.ini; its first step is the connection choice.
// False when the start-up fails there (chooser cancelled).
bool LoadWorkstationSettings();
// Writes them back (main window placement passed in).
void SaveWorkstationSettings(int left, int top, int width, int height);
