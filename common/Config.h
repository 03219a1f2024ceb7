#pragma once

// Copies the single beallit row into Beall.ProgramSettings.
void LoadSettings();
