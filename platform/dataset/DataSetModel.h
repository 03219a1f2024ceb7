#pragma once
#include <QAbstractTableModel>
#include <QPointer>

class TDataSet;
class TField;

// The grid's view of a dataset: one column per visible field, headers from the display labels,
// cells through the fields' display formats. Follows the dataset's opens, filters and edits.
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSet *ds, QObject *parent = nullptr);
    TDataSet *DataSet() const { return m_ds; }
    void SetDataSet(TDataSet *ds);
    // Recounts the visible columns (after changing Visible, labels or formats).
    void Refresh();
    TField *FieldAt(int column) const;
    int ColumnOf(const QString &fieldName) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void rebuildColumns();
    QPointer<TDataSet> m_ds;
    std::vector<int> m_columns;
};
