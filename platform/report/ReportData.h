#pragma once
#include <QList>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;

// What the report engine reads: rows with fields by name and a current row. The engine moves the
// cursor itself (group footers print with the last row of their group), so the cursor is
// random-access; First/Next/Eof are the forward view of it.
class TReportDataSource {
public:
    virtual ~TReportDataSource() = default;
    virtual int RecordCount() const = 0;
    // 0-based; a position outside the rows makes every field null.
    virtual void SetRecNo(int row) = 0;
    virtual int RecNo() const = 0;
    // Null when the field is unknown or the cursor is outside the rows.
    virtual QVariant FieldValue(const QString &field) const = 0;
    virtual bool HasField(const QString &field) const = 0;
    // The source's own display text of a field (its display format applied), when it has one.
    virtual bool FieldDisplayText(const QString &field, QString &text) const
    {
        Q_UNUSED(field);
        Q_UNUSED(text);
        return false;
    }

    void First() { SetRecNo(0); }
    void Next() { SetRecNo(RecNo() + 1); }
    bool Eof() const { return RecNo() >= RecordCount(); }
    bool IsEmpty() const { return RecordCount() == 0; }
};

// Rows held in memory (built by code, or copied from a query).
class TMemoryDataSource : public TReportDataSource {
public:
    TMemoryDataSource() = default;
    explicit TMemoryDataSource(const QStringList &fields) : m_fields(fields) {}
    void SetFields(const QStringList &fields) { m_fields = fields; }
    QStringList Fields() const { return m_fields; }
    void AppendRow(const QVariantList &values) { m_rows.append(values); }
    void Clear() { m_rows.clear(); m_rec = 0; }

    int RecordCount() const override { return int(m_rows.size()); }
    void SetRecNo(int row) override { m_rec = row; }
    int RecNo() const override { return m_rec; }
    QVariant FieldValue(const QString &field) const override;
    bool HasField(const QString &field) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_rec = 0;
};

// A Qt table model as a data source: one row per model row, fields by column name. The column
// name is the header's Qt::UserRole value when the model gives one, else its display text.
// Values are read with Qt::EditRole (the raw value, not the grid's display text).
class TModelDataSource : public TReportDataSource {
public:
    // Fetches every row of a lazily filled model (query models fetch in chunks).
    explicit TModelDataSource(QAbstractItemModel *model);
    // Names the columns explicitly (same order as the model's columns).
    void SetFieldNames(const QStringList &names) { m_names = names; }
    QStringList FieldNames() const { return m_names; }
    int ColumnOf(const QString &field) const;

    int RecordCount() const override;
    void SetRecNo(int row) override { m_rec = row; }
    int RecNo() const override { return m_rec; }
    QVariant FieldValue(const QString &field) const override;
    bool HasField(const QString &field) const override { return ColumnOf(field) >= 0; }

private:
    const QAbstractItemModel *m_model;
    QStringList m_names;
    int m_rec = 0;
};
