/*
 * Passes the message key on to the hook, if one is installed.
 */
#include "interfaces/WebShop.h"

std::function<void(int)> ShowWebMessagesHook;

void ShowWebMessages(int message)
{
    if (ShowWebMessagesHook)
        ShowWebMessagesHook(message);
}
