#pragma once
#include <QStringList>

// The numbered message texts (entry 0 empty).
extern QStringList MessageList;
void FillMessageList();
// Replaces texts from "<DataDir>/Lang/lang.ini" when a language is chosen.
void TranslateMessageList();
