/*
 * Adapts a dataset to the report's cursor, keeping its own row number and moving the dataset along
 * while that number is in range.
 */
#include "platform/report/ReportDataSet.h"
#include "platform/dataset/DataSet.h"

int TDataSetSource::RecordCount() const
{
    return m_ds && m_ds->Active() ? m_ds->RecordCount() : 0;
}

void TDataSetSource::SetRecNo(int row)
{
    m_rec = row;
    // Rows count from 0 here and from 1 in the dataset, so row 0 becomes record 1. Out of range,
    // the dataset stays put.
    if (inRange())
        m_ds->SetRecNo(row + 1);
}

QVariant TDataSetSource::FieldValue(const QString &field) const
{
    if (!inRange())
        return {};
    const TField *f = m_ds->FindField(field);
    return f ? f->Value() : QVariant();
}

bool TDataSetSource::HasField(const QString &field) const
{
    return m_ds && m_ds->FindField(field);
}

bool TDataSetSource::FieldDisplayText(const QString &field, QString &text) const
{
    if (!inRange())
        return false;
    const TField *f = m_ds->FindField(field);
    if (!f)
        return false;
    text = f->DisplayText();
    return true;
}
