#pragma once
#include <QStringList>

// The numbered message and caption texts that code shows by number (entry 0 empty).
extern QStringList MessageList;
// Builds MessageList in Hungarian; called once before any window.
void FillMessageList();
// Replaces entries from section "StrList" of "<DataDir>/Lang/lang.ini" (key "Str<n>a") when the
// setting vanformini is on; a missing file or key keeps the entry.
void TranslateMessageList();
