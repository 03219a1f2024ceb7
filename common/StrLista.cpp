#include "common/StrLista.h"

QStringList MessageList;

// TODO: every numbered text.
void FillMessageList()
{
    if (MessageList.isEmpty())
        MessageList << QString();
}

// TODO: the lang.ini overrides.
void TranslateMessageList() {}
