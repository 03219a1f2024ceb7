#pragma once
#include <QString>
#include <functional>

class QTimer;

// Checks the curl and work-folder set-up of online invoicing at start-up.
void NavCheckCurlSetup();
// The number of invoices still waiting for their online report.
int NavCountUnsent();

// Asks the tax authority for the processing status of a reported invoice. inRelayMode: ask also
// when the workstation reports through the relay. Errors raise.
void NavQueryTransactionStatus(int invoice, const QString &trid, QString &answer, bool inRelayMode);
// Installed by the online-invoice interface; while none is installed the request does nothing.
using TNavStatusRequest = std::function<void(int invoice, const QString &trid, QString &answer, bool inRelayMode)>;
extern TNavStatusRequest NavQueryTransactionStatusHook;

// The main window's one-shot invoice-list refresh; registered by the main window.
extern QTimer *NavRefreshTimer;
// Arms that refresh to run after the given number of seconds.
void NavScheduleInvoiceRefresh(int seconds);
