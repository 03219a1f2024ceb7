/*
 * Presents a dataset to Qt views as a table whose columns are picked by field name. The dataset's
 * signals drive the model: opening, closing and DataReset reset it, and a changed row becomes
 * dataChanged for that row. Reading and writing both find their field through FieldAt, and setData
 * edits and posts the dataset's own record. While the dataset is closed there are no rows, but the
 * columns remain.
 */
#include "masterdata/FieldGridModel.h"
#include "common/NumberEdit.h"
#include "common/SegedText.h"
#include "platform/dataset/DataSet.h"

TFieldGridModel::TFieldGridModel(TDataSet *ds, QObject *parent) : QAbstractTableModel(parent), m_ds(ds)
{
    connect(ds, &TDataSet::DataReset, this, &TFieldGridModel::Reset);
    connect(ds, &TDataSet::AfterOpen, this, &TFieldGridModel::Reset);
    connect(ds, &TDataSet::AfterClose, this, &TFieldGridModel::Reset);
    connect(ds, &TDataSet::RowChanged, this, [this](int row) {
        // A row number outside the current count is dropped, because index() would give an invalid
        // index for it.
        if (row >= 0 && row < rowCount())
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void TFieldGridModel::SetColumns(const QStringList &fields, const QSet<QString> &editable)
{
    beginResetModel();
    m_fields = fields;
    m_editable = editable;
    endResetModel();
}

void TFieldGridModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// Looks the field up by name at every call, so no TField pointer is kept across a closing and
// reopening. The result can be null, and callers test it.
TField *TFieldGridModel::FieldAt(int column) const
{
    // m_ds is a QPointer: it turns null when the dataset is destroyed, and the model then behaves
    // as if it were closed.
    if (!m_ds || !m_ds->Active() || column < 0 || column >= m_fields.size())
        return nullptr;
    return m_ds->FindField(m_fields[column]);
}

int TFieldGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ds || !m_ds->Active() ? 0 : m_ds->RecordCount();
}

int TFieldGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

QVariant TFieldGridModel::data(const QModelIndex &index, int role) const
{
    TField *f = FieldAt(index.column());
    if (!f)
        return QVariant();
    const QVariant v = m_ds->CellValue(index.row(), f->Index());
    switch (role) {
    case Qt::DisplayRole:
        return f->FormatValue(v);
    case Qt::EditRole:
        // Null is edited as empty text, and setData turns blank numeric text back into an empty
        // value, so an empty number does not become 0.
        return v.isNull() ? QString() : f->IsNumeric() ? NumberFieldText(v.toDouble()) : v.toString();
    case Qt::TextAlignmentRole:
        return f->IsNumeric() ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (RowColor) {
            const QColor c = RowColor(index.row());
            if (c.isValid())
                return c;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TFieldGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size())
        return QVariant();
    // Gives code the field name behind a column, whatever label the header shows.
    if (role == Qt::UserRole)
        return m_fields[section];
    if (role == Qt::DisplayRole) {
        const TField *f = FieldAt(section);
        return f ? f->Label() : m_fields[section];
    }
    return QVariant();
}

Qt::ItemFlags TFieldGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    if (index.column() >= 0 && index.column() < m_fields.size() && m_editable.contains(m_fields[index.column()]))
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool TFieldGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TField *f = FieldAt(index.column());
    if (role != Qt::EditRole || !f || !m_editable.contains(f->FieldName))
        return false;
    const QString text = value.toString();
    // Stays an invalid QVariant when a numeric cell is left blank, which clears the field.
    QVariant stored;
    if (!f->IsNumeric()) {
        stored = text;
    } else if (!text.trimmed().isEmpty()) {
        double v = 0;
        const QString refusal = NumberInputError(text, f->Label(), false);
        if (!refusal.isEmpty() || !ReadNumberText(text, v)) {
            // Text that passes the first check but still cannot be read as a number gets the
            // message that "?" would get.
            ShowErrorBox(refusal.isEmpty() ? NumberInputError(QStringLiteral("?"), f->Label()) : refusal, Owner);
            return false;
        }
        stored = v;
    }
    // Model rows count from 0 and records from 1, so row 0 is record 1.
    m_ds->SetRecNo(index.row() + 1);
    m_ds->Edit();
    try {
        f->SetValue(stored);
        if (BeforePostRow)
            BeforePostRow();
        m_ds->Post();
    } catch (...) {
        m_ds->Cancel();
        throw;
    }
    return true;
}
