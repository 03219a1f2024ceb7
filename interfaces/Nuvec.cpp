#include "interfaces/Nuvec.h"
#include "common/KozosDB.h"

#include <QTimer>

QTimer *NavRefreshTimer = nullptr;

// TODO: the curl program and work-folder checks, the status timer.
void NavCheckCurlSetup() {}

TNavStatusRequest NavQueryTransactionStatusHook;

void NavQueryTransactionStatus(int invoice, const QString &trid, QString &answer, bool inRelayMode)
{
    answer.clear();
    if (NavQueryTransactionStatusHook)
        NavQueryTransactionStatusHook(invoice, trid, answer, inRelayMode);
}

void NavScheduleInvoiceRefresh(int seconds)
{
    if (!NavRefreshTimer)
        return;
    NavRefreshTimer->setInterval(seconds * 1000);
    NavRefreshTimer->start();
}

int NavCountUnsent() { return SelectInt("SELECT fn_vanmegnuvec();"); }
