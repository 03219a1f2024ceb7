#pragma once
#include <QMetaType>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using TRow = std::vector<QVariant>;

// The rows of a dataset kept column by column: a typed vector (or, while a column holds few distinct
// values, one byte per row into a small table of them) and a null bitmap, text as UTF-8 in one buffer.
// A value reads back exactly as it was stored: same type, same null-ness. The rare value that does not
// fit its column's storage (another type, a NULL of another type) is kept aside as it is.
class TRowStore {
public:
    // What a column holds; Unset takes the type of the first value that is not NULL.
    enum class TKind : unsigned char {
        Unset, Int, UInt, LongLong, ULongLong, Double, Bool, Date, DateTime, String, Bytes, Other
    };

    TRowStore();
    ~TRowStore();
    TRowStore(const TRowStore &other);
    TRowStore &operator=(const TRowStore &other);
    TRowStore(TRowStore &&) noexcept;
    TRowStore &operator=(TRowStore &&) noexcept;

    int RowCount() const { return m_rows; }
    int ColumnCount() const { return int(m_cols.size()); }
    void Clear();
    // Empty, with these columns: the kind of their values and the type their NULLs carry.
    void Reset(const std::vector<std::pair<TKind, QMetaType>> &columns);
    void Reserve(size_t rows);

    // Columns past the stored ones read as NULL.
    QVariant Value(int row, int col) const;
    TRow Row(int row, int columns) const;
    void AppendRow(const TRow &row);
    void SetRow(int row, const TRow &values);
    void EraseRow(int row);

    // Filling a row column by column (readers): one call per column, then EndRow.
    void AppendNull(int col);
    // Int, UInt and Bool as their 32 bits, LongLong, ULongLong and Double as their 64 bits, Date as
    // its Julian day, DateTime as DateTimeBits gives it; the column must be of that kind.
    void AppendBits(int col, quint64 bits);
    // String (UTF-8) or Bytes columns.
    void AppendText(int col, const char *data, size_t size);
    void AppendValue(int col, const QVariant &v);
    void EndRow() { ++m_rows; }

    static quint64 DateTimeBits(qint64 julianDay, int msecsOfDay);
    // The bytes held, as far as the store itself knows them.
    size_t ByteSize() const;

    class TColumn;

private:
    void ensureColumns(int n);
    std::vector<std::unique_ptr<TColumn>> m_cols;
    int m_rows = 0;
};

// Hands freed heap memory back to the system; big result sets leave much of it behind.
void ReleaseFreedMemory();
