/*
 * Presents a dataset to the grid views through a column list of its own, so columns can be
 * ordered, retitled or pointed at another field without touching the dataset. Each column's field
 * name is resolved once into m_fieldIndex by remap, and data() then reads cells by that index. The
 * dataset's DataReset and RowChanged signals drive the refresh, and every change of columns or
 * fields must go through remap inside a model reset.
 */
#include "mainwindow/ListModel.h"
#include "platform/dataset/DataSet.h"

TListModel::TListModel(TDataSet *ds, std::vector<TGridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_ds(ds), m_columns(std::move(columns))
{
    remap();
    connect(ds, &TDataSet::DataReset, this, [this] {
        beginResetModel();
        remap();
        endResetModel();
    });
    // The check on columnCount matters because with no columns the last index would be column -1,
    // which is not a valid cell.
    connect(ds, &TDataSet::RowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

// Keeps m_fieldIndex as long as m_columns, which data() relies on when it indexes by column; -1
// marks a field the dataset lacks.
void TListModel::remap()
{
    m_fieldIndex.assign(m_columns.size(), -1);
    if (!m_ds)
        return;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (TField *f = m_ds->FindField(m_columns[c].Field))
            m_fieldIndex[c] = f->Index();
}

void TListModel::SetColumnField(int column, const QString &field, const QString &title)
{
    if (column < 0 || column >= int(m_columns.size()))
        return;
    beginResetModel();
    m_columns[size_t(column)] = {field, title};
    remap();
    endResetModel();
}

QString TListModel::FieldOf(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].Field : QString();
}

int TListModel::ColumnOf(const QString &field) const
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].Field == field)
            return int(c);
    return -1;
}

// Looks the field up by name, so rules can read fields that no column shows.
QVariant TListModel::Value(int row, const QString &field) const
{
    if (!m_ds || !m_ds->Active() || row < 0 || row >= m_ds->RecordCount())
        return QVariant();
    const TField *f = m_ds->FindField(field);
    return f ? m_ds->CellValue(row, f->Index()) : QVariant();
}

int TListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ds || !m_ds->Active() ? 0 : m_ds->RecordCount();
}

int TListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant TListModel::data(const QModelIndex &index, int role) const
{
    if (!m_ds || !m_ds->Active() || !index.isValid())
        return QVariant();
    const int fi = m_fieldIndex[size_t(index.column())];
    // The upper check guards against an index remembered from an earlier, wider field set.
    if (fi < 0 || fi >= m_ds->FieldCount())
        return QVariant();
    const TField *f = m_ds->Fields(fi);
    switch (role) {
    case Qt::DisplayRole:
        return f->FormatValue(m_ds->CellValue(index.row(), fi));
    case Qt::EditRole:
        return m_ds->CellValue(index.row(), fi);
    case Qt::TextAlignmentRole:
        return f->IsNumeric() ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                              : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

QVariant TListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].Title;
    // Lets code that holds only a header section find the field behind it.
    if (role == Qt::UserRole)
        return m_columns[size_t(section)].Field;
    return QVariant();
}
