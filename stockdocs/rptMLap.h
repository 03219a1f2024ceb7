#pragma once
#include "stockdocs/rptBevszall.h"

// The worksheet: a delivery note printed as a repair or service sheet with the item received, the
// fault and the work done.
class TqrMLap : public TMovementReport {
public:
    TqrMLap(int movementId, bool reversed, bool booked);

protected:
    void ApplyRunRules() override;

private:
    void buildHeader();
    void buildLines();
    void buildSummary();
    void show(const char *name, bool on);
    bool m_reversed, m_booked;
};

// Preview (print off) or szallpld copies on DeliveryNotePrinterName, each counted in mozgas.pld before
// its data are read. Never to PDF, never a printer question.
void PrintWorkSheet(int MovementId, bool print, bool reversed, bool booked);
