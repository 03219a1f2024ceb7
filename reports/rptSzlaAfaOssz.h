#pragma once
#include "common/ReportFrame.h"
#include <QDate>

class TQuery;
class Tfrm_SzlaAfaOssz;

// At most this many amount columns of the summary window are printed.
constexpr int PrintedSummaryColumns = 7;

// "Áfa összesítés": the rows of the open summary window in its order, the first seven amount
// columns, grouped by the window's sort column (customer or currency).
class TqrSzlaAfaOssz : public TReportFrame {
public:
    explicit TqrSzlaAfaOssz(Tfrm_SzlaAfaOssz &form);
};

// Prints the open summary window through the print mode dialog.
void PrintInvoiceVatSummary(Tfrm_SzlaAfaOssz &form);

// "Áfa egyenleg": issued against incoming net, gross and VAT per month of the period.
class TqrAfaegyenleg : public TReportFrame {
public:
    TqrAfaegyenleg(const QDate &from, const QDate &to);
    ~TqrAfaegyenleg();
    TQuery *Qry;
    void OpenData();

private:
    QDate m_from, m_to;
};

void PrintVatBalance(const QDate &from, const QDate &to);
