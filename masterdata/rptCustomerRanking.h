#pragma once
#include "common/ReportFrame.h"
#include <QDate>
#include <memory>

class QWidget;
class TQuery;
class TDataSetSource;

// "QrUgyfelSorba": the ranking window's rows under its period.
class TqrUgyfelSorba : public TReportFrame {
public:
    TqrUgyfelSorba();
    ~TqrUgyfelSorba();
    TQuery *Qry;
    void Open(const QString &sql, const QString &periodText);
};

// The envelope: sender top left, addressee lower right, the contains-invoice line on request.
class TqrBoritek : public TReport {
public:
    TqrBoritek();
    ~TqrBoritek();
    TQuery *Qry;
    // Moves every element of the layout right by the given layout units.
    void Shift(double units);
    void Open(int customer, bool containsInvoice);

private:
    std::unique_ptr<TDataSetSource> m_source;
};

// The postal form of a registered item: the addressee and the sender.
class TqrAjanlott : public TReport {
public:
    TqrAjanlott();
    ~TqrAjanlott();
    TQuery *Qry, *Tulaj;
    void Open(int customer);

private:
    std::unique_ptr<TDataSetSource> m_source, m_ownerSource;
};

// "QrPont": the points per customer and document of a period; "QrPontSzla": the points stored per
// customer.
class TqrPont : public TReportFrame {
public:
    explicit TqrPont(bool perCustomer);
    ~TqrPont();
    TQuery *Qry;
    void Open(const QDate &from, const QDate &to);
    void OpenPerCustomer();
};

// Asks the print mode (with the HTML choice); the window's grid and caption serve the exports.
void PrintCustomerRanking(const QString &sql, QWidget *window);
// Print on: printed at once on the report printer; off: previewed.
void PrintEnvelope(int customer, bool print, bool containsInvoice);
void PrintRegisteredMailList(int customer, bool print);
void PrintBonusPoints(const QDate &from, const QDate &to);
void PrintInvoiceBonusPoints();
