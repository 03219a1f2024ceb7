#pragma once
#include "common/ReportFrame.h"
#include <QDate>

class TQuery;

// "Ügyfél forgalma": a partner's turnover per document kind and article (sp_rpt_ugyfelforg).
class TqrUgyfelForgalom : public TReportFrame {
public:
    TqrUgyfelForgalom();
    ~TqrUgyfelForgalom();
    TQuery *Qry;
    void Open(int partner, const QDate &from, const QDate &to);
};

// "Ügyféltörténet": a partner's documents (QrUgyfelTortenet1) or invoices (QrUgyfelTortenet2) as
// the history window lists them, under its period and partner.
class TqrUgyfelTortenet : public TReportFrame {
public:
    explicit TqrUgyfelTortenet(bool invoices);
    ~TqrUgyfelTortenet();
    TQuery *Qry; // the movements' rows (the invoice printout takes the window's list instead)
    void SetHeading(const QString &periodText, const QString &partnerName);
    void OpenMovements(int partner, const QDate &from, const QDate &to);
    void UseRows(TQuery *rows);

private:
    bool m_invoices;
};

// "Megjegyzések": customer notes grouped by customer (all customers with -1).
class TqrUgyfel_Megjegyzes : public TReportFrame {
public:
    TqrUgyfel_Megjegyzes();
    ~TqrUgyfel_Megjegyzes();
    TQuery *Qry;
    void Open(int customer);
};

// Asks the print mode: preview, print on the report printer or export of the rows.
void PrintCustomerTurnover(int partner, const QDate &from, const QDate &to);
void PrintCustomerHistory(int partner, const QDate &from, const QDate &to, const QString &periodText,
                          const QString &partnerName);
// The invoice list as shown: printed at once on the report printer, else previewed.
void PrintCustomerHistoryInvoices(TQuery *rows, bool print, const QString &periodText, const QString &partnerName);
// Asks the print mode and printer: preview, print or export of the rows.
void PrintCustomerNotes(int customer);
