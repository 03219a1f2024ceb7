/*
 * Presents a dataset to Qt views as a flat, read-only table. The dataset's signals become model
 * resets or dataChanged, and a full change runs rebuildColumns between the begin and end of a
 * reset, which refills m_columns with the indexes of the visible fields. Later lookups go from the
 * view column through m_columns and FieldAt to the field.
 */
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/DataSet.h"

TDataSetModel::TDataSetModel(TDataSet *ds, QObject *parent) : QAbstractTableModel(parent) { SetDataSet(ds); }

void TDataSetModel::SetDataSet(TDataSet *ds)
{
    beginResetModel();
    // The old dataset may live on, and without this its signals would keep refreshing a model that
    // now shows another one.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    if (ds) {
        connect(ds, &TDataSet::DataReset, this, &TDataSetModel::Refresh);
        connect(ds, &TDataSet::RowChanged, this, [this](int row) {
            // A row outside the current range, or a table with no visible column, has no valid
            // index to announce.
            if (row >= 0 && row < rowCount() && columnCount() > 0)
                Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    rebuildColumns();
    endResetModel();
}

void TDataSetModel::Refresh()
{
    beginResetModel();
    rebuildColumns();
    endResetModel();
}

void TDataSetModel::rebuildColumns()
{
    m_columns.clear();
    if (!m_ds)
        return;
    for (int i = 0; i < m_ds->FieldCount(); ++i)
        if (m_ds->Fields(i)->Visible)
            m_columns.push_back(i);
}

TField *TDataSetModel::FieldAt(int column) const
{
    // m_columns is a snapshot, so its entry is checked against the present FieldCount in case
    // fields were removed since the last rebuild.
    if (!m_ds || column < 0 || column >= int(m_columns.size()) || m_columns[size_t(column)] >= m_ds->FieldCount())
        return nullptr;
    return m_ds->Fields(m_columns[size_t(column)]);
}

int TDataSetModel::ColumnOf(const QString &fieldName) const
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (FieldAt(int(c))->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ds || !m_ds->Active() ? 0 : m_ds->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    TField *f = FieldAt(index.column());
    if (!f || !m_ds->Active())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // Cells are addressed by the field's own index, not the view column: with the first of
        // three fields hidden, column 0 reads field 1.
        return f->FormatValue(m_ds->CellValue(index.row(), f->Index()));
    case Qt::EditRole:
        return m_ds->CellValue(index.row(), f->Index());
    case Qt::TextAlignmentRole:
        return f->IsNumeric() ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                              : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        TField *f = FieldAt(section);
        return f ? QVariant(f->Label()) : QVariant();
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QVariant();
}
