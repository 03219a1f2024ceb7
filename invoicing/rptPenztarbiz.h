#pragma once
#include "platform/report/Report.h"
#include <QDate>
#include <QString>

// The amount a cash voucher takes in: the gross rounded to whole forints (a half to the even one),
// then to a multiple of 5 as cash is paid; a negative amount is rounded as its mirror.
double CashVoucherAmount(double gross);

// The amount in words in the invoice's currency: forints whole (the voucher's "Forintot" follows),
// another currency with its hundredths, e.g. 43,26 EUR as "negyvenhárom egész huszonhat század".
QString CashVoucherWords(double amount, const QString &currency);

// The voucher number of an invoice: the one it has, else the next one from the server's counter,
// stored on the invoice. 0 when there is no such invoice.
int GiveCashVoucherNumber(int invoice);

// One A4 page with the voucher twice, "1. példány" above and "2. példány" below.
class TqrPenztarbiz : public TReport {
public:
    explicit TqrPenztarbiz(int invoice);
    // Reads the voucher data of the invoice and the issuer and fills both halves.
    void OpenData();

    // What the halves print, after OpenData.
    int VoucherNumber = 0;
    double Amount = 0;
    QString Currency; // HUF unless the invoice is in another currency
    QString Text;
    QDate PaidOn;

private:
    void buildHalf(int copy, double top);
    int m_invoice;
};

// The invoice's voucher: it gets its number first (so a preview already gives one), then print
// true prints at once on the default printer, false shows the preview.
void PrintCashVoucher(int invoice, bool print);
