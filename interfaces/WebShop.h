#pragma once
#include <functional>

// Opens the web-shop messages with that message selected (-1: the unacknowledged ones).
void ShowWebMessages(int message);
// Installed by the web-shop interface; while none is installed nothing opens.
extern std::function<void(int message)> ShowWebMessagesHook;
