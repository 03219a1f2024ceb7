#pragma once
#include "platform/dataset/RowStore.h"
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TMySQLDatabase;
struct TDataSetSnapshot;

enum class TFieldType {
    String, FixedChar, WideString, Memo, Integer, AutoInc, SmallInt, Word, LargeInt, Boolean,
    Float, Currency, BCD, Date, Time, DateTime, TimeStamp, Bytes, Blob, Graphic
};
enum class TFieldKind { Data, Calculated, Lookup };
enum class TDataSetState { Inactive, Browse, Edit, Insert };

// One column of a dataset. Values are read from (and written to) the dataset's current row.
class TField {
public:
    TField(TDataSet *owner, const QString &name, TFieldType type, int size = 0);

    QString FieldName;
    TFieldType DataType;
    TFieldKind FieldKind = TFieldKind::Data;
    int Size = 0;
    // 0: written back by the generated statements; 1 or more: display only. On float fields the
    // absolute value also picks the display format class.
    int Tag = 0;
    QString DisplayLabel;
    QString DisplayFormat;
    // Text fields show their value through the mask ("99999999-9-99;0;_"); the value is not changed.
    QString EditMask;
    bool Visible = true;
    int DisplayWidth = 0;
    bool ReadOnly = false;

    int Index() const { return m_index; }
    TDataSet *DataSet() const { return m_owner; }

    QVariant Value() const;
    bool IsNull() const;
    // Null-safe: NULL gives an empty text, 0, false or an invalid date. AsString writes numbers the
    // Hungarian way ("1234,5") and dates as yyyy.mm.dd; SQL text takes values through the quoting
    // routines instead.
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    // The text shown in grids and templates (display format applied).
    QString DisplayText() const;
    QString Label() const { return DisplayLabel.isEmpty() ? FieldName : DisplayLabel; }

    // Writing needs the dataset in edit or insert state.
    void SetValue(const QVariant &v);
    void SetAsString(const QString &s) { SetValue(s); }
    void SetAsInteger(int i) { SetValue(i); }
    void SetAsFloat(double d) { SetValue(d); }
    void SetAsDate(const QDate &d) { SetValue(d); }
    void Clear() { SetValue(QVariant()); }

    bool IsNumeric() const;
    bool IsFloatType() const { return DataType == TFieldType::Float; }
    bool IsTextType() const;

    // A value of this field as AsString gives it (no display format; floats with ",").
    QString PlainText(const QVariant &v) const;
    // Formats a value of this field as DisplayText does.
    QString FormatValue(const QVariant &v) const;
    // Converts a value to the field's storage type (text to number, date and so on).
    QVariant Coerce(const QVariant &v) const;

private:
    friend class TDataSet;
    TDataSet *m_owner;
    int m_index = -1;
};

// A named parameter of a query or stored procedure.
enum class TParamDirection { In, Out, InOut };
struct TParam {
    QString Name;
    QVariant Value;
    TParamDirection Direction = TParamDirection::In;
    void SetValue(const QVariant &v) { Value = v; }
    QString AsString() const { return Value.toString(); }
    int AsInteger() const { return Value.toInt(); }
};

enum TLocateOption { loNone = 0, loCaseInsensitive = 1, loPartialKey = 2 };

// Rows held in memory with a current row, navigation, locate, a client-side filter and editing.
// Subclasses fill the rows on Open and write changes on Post and Delete.
//
// Inside a unit of work (RunInTransaction) on the connection the dataset writes to, the first
// change (a value set, Edit, Insert, Post, Cancel, Delete) keeps the dataset's state from before the
// unit: when the unit is rolled back the rows, the current row and the edit buffer return to it, so
// that a retry starts over and a posted row counts only once COMMIT succeeds.
class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject *parent = nullptr);
    ~TDataSet() override;

    // ---- structure ----
    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int i) const { return m_fields[size_t(i)].get(); }
    // Throws EAppError naming the field when it is missing.
    TField *FieldByName(const QString &name) const;
    TField *FindField(const QString &name) const;
    QStringList FieldNames() const;

    // ---- state ----
    bool Active() const { return m_state != TDataSetState::Inactive; }
    TDataSetState State() const { return m_state; }
    void Open();
    void Close();
    void SetActive(bool a) { a ? Open() : Close(); }
    // Takes the fields and rows that source has read (a list read on another thread) as if this
    // dataset had opened them: one reset, then AfterOpen and AfterScroll; no AfterClose for the
    // rows it had. Filter and SQL stay this dataset's own; source is left closed.
    void AdoptFrom(TDataSet &source);

    // ---- navigation ----
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecordCount() const { return int(m_view.size()); }
    bool IsEmpty() const { return m_view.empty(); }
    // 1-based; 0 when there is no row.
    int RecNo() const { return m_view.empty() ? 0 : m_cur + 1; }
    void SetRecNo(int recNo);
    // fields is a ";"-separated list; values a single value or a QVariantList of one per field.
    bool Locate(const QString &fields, const QVariant &values, int options = loNone);
    // A value of a row (0-based position among the visible rows), for grids.
    QVariant CellValue(int row, int field) const;

    // ---- filter ----
    using TFilterFunc = std::function<bool(TDataSet &)>;
    void SetFilter(TFilterFunc f);
    void SetFiltered(bool on);
    bool Filtered() const { return m_filtered; }

    // ---- editing ----
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts pending changes; does nothing in browse state.
    void CheckBrowseMode();

    // Stops the grid models from following each change until EnableControls.
    void DisableControls() { ++m_disabled; }
    void EnableControls();

Q_SIGNALS:
    void AfterOpen();
    void AfterClose();
    void AfterScroll();
    void AfterPost();
    void AfterDelete();
    // The rows or their order changed as a whole.
    void DataReset();
    void RowChanged(int row);

protected:
    // Fills fields and rows (through AddField/AddRow); called by Open.
    virtual void DoOpen() = 0;
    virtual void DoClose() {}
    // Writes a posted row; may change it (for example the key the database assigned).
    virtual void DoPost(TRow &row, const TRow &oldRow, bool inserting);
    virtual void DoDelete(const TRow &row);
    // The connection Post and Delete write to; null for rows that live only in memory.
    virtual TMySQLDatabase *WriteConnection() const { return nullptr; }

    TField *AddFieldDef(const QString &name, TFieldType type, int size = 0);
    void ClearFields();
    void ClearRows();
    void ReserveRows(size_t n) { m_rows.Reserve(n); }
    void AddRow(const TRow &row) { m_rows.AppendRow(row); }
    TRowStore &Rows() { return m_rows; }
    // Rebuilds the visible rows and puts the current row on the first.
    void ResetView();
    void ScrollTo(int viewIndex);
    int CurrentStorageRow() const;
    void NotifyReset();
    bool KeepFieldsOnClose = false;

private:
    friend class TField;
    QVariant currentValue(int field) const;
    void setCurrentValue(int field, const QVariant &v);
    bool matches(int storageRow);
    // Keeps the state before the running unit of work (rows too when withRows), once per unit.
    void keepForUndo(bool withRows);
    void restoreFrom(TDataSetSnapshot &snapshot);

    std::vector<std::unique_ptr<TField>> m_fields;
    TRowStore m_rows;
    std::vector<int> m_view;
    int m_cur = 0;
    bool m_eof = true, m_bof = true;
    TDataSetState m_state = TDataSetState::Inactive;
    TRow m_buffer, m_oldRow;
    bool m_filtered = false;
    TFilterFunc m_filter;
    // The storage row a filter is looking at, -1 when none.
    int m_probe = -1;
    int m_disabled = 0;
    bool m_pendingReset = false;
    bool m_append = false;
    // The unit of work whose starting state is kept, and that state while the unit runs.
    unsigned long long m_unitId = 0;
    std::weak_ptr<TDataSetSnapshot> m_unitSnapshot;
    // Counts openings and closings: rows read anew inside a unit are not put back.
    int m_generation = 0;
};
