#pragma once
#include "platform/report/ReportData.h"

class TDataSet;

// A dataset of the program as the rows of a report. Moving the report's cursor moves the dataset's
// current row, so a layout's hooks read the row being printed straight from the dataset. Data fields
// without a format of their own print the field's display text (its display format applied).
class TDataSetSource : public TReportDataSource {
public:
    explicit TDataSetSource(TDataSet *ds) : m_ds(ds) {}
    TDataSet *DataSet() const { return m_ds; }

    int RecordCount() const override;
    void SetRecNo(int row) override;
    int RecNo() const override { return m_rec; }
    QVariant FieldValue(const QString &field) const override;
    bool HasField(const QString &field) const override;
    bool FieldDisplayText(const QString &field, QString &text) const override;

private:
    bool inRange() const { return m_rec >= 0 && m_rec < RecordCount(); }
    TDataSet *m_ds;
    int m_rec = 0;
};
