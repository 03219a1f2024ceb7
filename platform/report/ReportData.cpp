/*
 * Looks up report values by field name at the current row, either in rows held in memory or
 * through a Qt item model. Names are resolved to a column first, then the shared cursor picks the
 * row, and a miss in either gives a null value.
 */
#include "platform/report/ReportData.h"
#include <QAbstractItemModel>

QVariant TMemoryDataSource::FieldValue(const QString &field) const
{
    if (m_rec < 0 || m_rec >= m_rows.size())
        return {};
    // An exact match wins, so names differing only in case stay distinct; the loop below is the
    // fallback.
    const int col = m_fields.indexOf(field, 0);
    int c = col;
    if (c < 0) {
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0) {
                c = i;
                break;
            }
    }
    // A row may hold fewer values than there are fields; the missing ones read as null.
    if (c < 0 || c >= m_rows[m_rec].size())
        return {};
    return m_rows[m_rec][c];
}

bool TMemoryDataSource::HasField(const QString &field) const
{
    for (const QString &f : m_fields)
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TModelDataSource::TModelDataSource(QAbstractItemModel *model) : m_model(model)
{
    if (!m_model)
        return;
    // Repeats until the model has no more rows, because rowCount() counts only those already
    // fetched.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QVariant user = m_model->headerData(c, Qt::Horizontal, Qt::UserRole);
        m_names.append(user.isValid() && !user.toString().isEmpty()
                           ? user.toString()
                           : m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
}

int TModelDataSource::ColumnOf(const QString &field) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TModelDataSource::RecordCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

QVariant TModelDataSource::FieldValue(const QString &field) const
{
    const int c = ColumnOf(field);
    if (!m_model || c < 0 || m_rec < 0 || m_rec >= m_model->rowCount())
        return {};
    return m_model->data(m_model->index(m_rec, c), Qt::EditRole);
}
