#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class QProgressBar;
class QWidget;

// Incoming invoices from the online-invoice service, period by period.

// Requests page page of the digest of the invoices issued to us from dateFrom to dateTo and imports
// the new ones of it; page becomes the number of pages the answer reports (0 when none). An
// exchange that got no answer, or an error answer, raises with the engine's message before anything
// of the page is imported. interactive: ask for payment methods the documents lack.
bool NavQueryInvoiceDigest(bool interactive, int &page, QProgressBar *progress, const QDate &dateFrom,
                           const QDate &dateTo, QString &message, QWidget *owner);
// Walks a digest answer and imports the invoices not yet present.
void NavImportDigests(QProgressBar *progress, const QString &answer, bool interactive, QWidget *owner);
// Fetches one invoice's data and imports it. inbound: issued to us by the supplier with taxNumber;
// false: one we issued. An invoice that cannot be imported is added to NavImportFailures.
bool NavQueryInvoiceData(const QString &invoiceNumber, const QString &taxNumber, bool inbound, bool interactive,
                         QString &message, QWidget *owner);
// The invoices of the current load that could not be imported (the caller clears it before a load).
QStringList &NavImportFailures();

// Largest invoice document taken, packed or not.
extern qint64 NavInvoiceDataMaxBytes;
// The gzip stream unpacked, or empty when it is not one or unpacks to more than limit bytes.
QByteArray GunzipLimited(const QByteArray &data, qint64 limit);
