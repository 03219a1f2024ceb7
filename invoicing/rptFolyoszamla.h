#pragma once
#include "common/ReportFrame.h"
#include <QDate>
#include <QStringList>

class TQuery;

// The orders of the account statement.
enum TStatementOrder { soCustomer = 0, soDueDate = 1, soAgent = 2 };

// The statement query's lines with the ORDER BY line of the order.
QStringList AccountStatementSql(int order);
// The last due date listed: today for the overdue only, else the far end of the calendar.
QDate StatementDueLimit(bool onlyOverdue, const QDate &today);

// "Ügyfél folyószámla": the unpaid ordinary invoices due by a date, grouped by the order.
class TqrFolyoszamla : public TReportFrame {
public:
    // customer -1: every customer.
    TqrFolyoszamla(int customer, bool onlyOverdue, int order);
    ~TqrFolyoszamla();
    TQuery *Qry;
    // Opens the statement data and the owner's data.
    void OpenData(const QDate &today = QDate::currentDate());

private:
    int m_customer;
    bool m_onlyOverdue;
    int m_order;
};

void PrintAccountStatement(int customer, bool onlyOverdue, int order);
