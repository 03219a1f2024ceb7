#pragma once
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "platform/dataset/DataSet.h"

// One column of a list grid: the field it shows and its title.
struct TGridColumn {
    QString Field;
    QString Title;
};

// A list grid's view of a dataset with its own column set and order (columns whose field the
// dataset lacks stay empty). The title's Qt::UserRole data is the column's field name.
class TListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TListModel(TDataSet *ds, std::vector<TGridColumn> columns, QObject *parent = nullptr);
    TDataSet *DataSet() const { return m_ds; }
    const std::vector<TGridColumn> &Columns() const { return m_columns; }
    void SetColumnField(int column, const QString &field, const QString &title);
    QString FieldOf(int column) const;
    int ColumnOf(const QString &field) const;
    // The raw value of a field in a row (invalid when the dataset lacks the field).
    QVariant Value(int row, const QString &field) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void remap();
    QPointer<TDataSet> m_ds;
    std::vector<TGridColumn> m_columns;
    std::vector<int> m_fieldIndex; // dataset field per column, -1 when missing
};
