#pragma once
#include "common/ReportFrame.h"
#include <QDate>
#include <QStringList>

class TQuery;

// "Üzletkötői jutalékok": the commission ledger grouped by agent. Agent -1 prints the given SQL
// text; another agent the ledger of that agent.
class TqrUzletkotoEgyenleg : public TReportFrame {
public:
    TqrUzletkotoEgyenleg(int agent, const QString &sql, const QString &caption);
    ~TqrUzletkotoEgyenleg();
    TQuery *Qry;
    void OpenData();
};

// The commissions earned on recurring items, grouped by agent; the period is printed only.
class TqrUzletkotoEgyenleg2 : public TReportFrame {
public:
    TqrUzletkotoEgyenleg2(int agent, const QDate &from, const QDate &to);
    ~TqrUzletkotoEgyenleg2();
    TQuery *Qry;
    void OpenData();
};

// The report's query with its order replaced.
QString CommissionReportSql(int agent, const QString &sql);
