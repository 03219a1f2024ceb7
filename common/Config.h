#pragma once

// Copies the single beallit row into Beall.ProgramSettings (once at start-up and after the settings
// dialog). A missing table or column raises EDatabaseError; an ekaerutvonal folder that cannot be
// created raises EAppError.
void LoadSettings();
// The given payment-type key when it exists; otherwise tells the user to set it and returns the
// smallest existing key (0 when there is none). Nothing is stored back.
int CheckDefaultPaymentType(int key);
