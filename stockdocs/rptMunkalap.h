#pragma once
#include "common/ReportFrame.h"
#include <memory>

class TQuery;

// The repair work sheet for the customer's signature: the sheet's data, the workshop, and a blank
// form of materials and fees filled in by hand.
class TqrMunkalap : public TReportFrame {
public:
    explicit TqrMunkalap(int key);
    ~TqrMunkalap();
    // Reads the sheet and the workshop.
    void OpenData();
    TQuery *Qry() const { return m_qry.get(); }

private:
    void buildHeader();
    void buildSheet();
    void buildForm();
    std::unique_ptr<TQuery> m_qry;
};

// Asks the print mode (preview, print, or the sheet's data as delimited text) and outputs the sheet.
void PrintRepairSheet(int key);
