#pragma once
#include <QDate>
#include <QString>

// Pure rules of the invoice editor, the clause dialog and the document-store upload.

// What choosing a payment type writes on the invoice head.
struct TPaymentChange {
    QString fizetve;
    QDate dat_fizetve; // null: emptied
    QDate dat_fizhat;
    QDate dat_szallhat;
    double penzfizetve = 0;
};
TPaymentChange PaymentTypeChange(bool paidAtIssue, int dueDays, const QDate &today, double gross);

// The refusal of the close sequence, empty when the invoice may be closed.
inline const QString PrivateWithTaxNumberText = QStringLiteral(
    "Ha adószámot ad meg, akkor a vevő adóalany, nem lehet a \"Magánszemély\" jelölőt használni.");
inline const QString MissingRateText =
    QStringLiteral("A devizás számlának nincs árfolyama, így nem zárható le. Adja meg az árfolyamot!");
QString InvoiceCloseRefusal(const QString &maganszemely, const QString &adoszam, const QString &vat, double vatszorzo);

// "Érvénytelen adószám." for a Hungarian buyer's tax number that is given but not whole; empty when
// it may be saved.
QString InvoiceTaxNumberRefusal(const QString &adoszam, const QString &orszag);

// A tax number whose ninth digit is 5 names a VAT group: its address is not taken over.
bool IsVatGroupTaxNumber(const QString &taxNumber);

// The clause name of an invoice field: the field name without a final "in".
QString ClauseNameOfField(const QString &field);

// The store's mail script address for the registered document.
QString DocStoreMailUrl(const QString &betoltphp, qint64 documentKey, quint32 random);
