#pragma once
#include "common/ReportFrame.h"

class TQuery;

// "Ügyfél adatlap": one customer's data with its dated remarks, a line per remark.
class TqrUgyfel_reszl : public TReportFrame {
public:
    TqrUgyfel_reszl();
    ~TqrUgyfel_reszl();
    TQuery *Qry;
    // Opens the customer's rows (none for a deleted customer) and the owner's data.
    void OpenCustomer(int customer);
};

// Prints (mode 1) or previews (any other mode) the customer's data sheet.
void PrintCustomerDetails(int customer, int mode);
