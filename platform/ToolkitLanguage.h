#pragma once

// The widget toolkit's own texts in Hungarian, for all three programs: Qt's Hungarian translations,
// ours for the few standard texts they leave in English, and the Hungarian locale for calendars,
// dates and numbers in standard widgets. Call once, after the application object is made.
void InstallHungarianToolkit();
