#pragma once
#include "common/ReportFrame.h"
#include <QStringList>

class QTableView;

// "QrArBeallit": the worksheet's rows by category with the columns 4 to 8 of the grid shown.
class TqrArBeallit : public TReportFrame {
public:
    // fields and titles: the five columns to print, in grid order.
    TqrArBeallit(const QString &category, const QStringList &fields, const QStringList &titles);
    ~TqrArBeallit();
    TQuery *Qry;
};
