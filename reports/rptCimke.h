#pragma once
#include "reports/DymoRules.h"
#include "platform/report/Report.h"
#include <memory>

class TMemTable;
class TDataSetSource;

// The A4 label sheet: one detail band a label, in columns, geometry and element places from the
// workstation's label settings.
class TqrCimke : public TReport {
public:
    TqrCimke(TMemTable &rows, const TLabelSwitches &switches);
    ~TqrCimke();

private:
    std::unique_ptr<TDataSetSource> m_source;
};

// A designer pixel as report units.
double LabelPixelsToUnits(int pixels);
// The places of the second-unit texts, kept for the program run only: 0, 1 the unit's left and top,
// 2, 3 its price's.
int &SecondUnitPlace(int i);
