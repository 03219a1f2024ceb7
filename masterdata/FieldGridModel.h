#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>

class TDataSet;
class TField;

// A grid over chosen fields of a dataset, in the order given (not the dataset's), some of them
// editable as numbers. A typed value goes through the common numeric input; text that is no number
// is refused with the message and nothing changes. Each accepted value is posted at once.
class TFieldGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TFieldGridModel(TDataSet *ds, QObject *parent = nullptr);
    void SetColumns(const QStringList &fields, const QSet<QString> &editable);
    void SetEditable(const QSet<QString> &editable) { m_editable = editable; }
    const QStringList &Columns() const { return m_fields; }
    TField *FieldAt(int column) const;
    int ColumnOf(const QString &field) const { return m_fields.indexOf(field); }
    // Re-reads the rows as a whole.
    void Reset();
    // Background of a row (invalid: the column's own colour).
    std::function<QColor(int row)> RowColor;
    // Runs after a typed value is set and before its row is posted.
    std::function<void()> BeforePostRow;
    // The widget the refusal box belongs to.
    QPointer<QWidget> Owner;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QPointer<TDataSet> m_ds;
    QStringList m_fields;
    QSet<QString> m_editable;
};
