#pragma once
#include "platform/dataset/DataSet.h"

class QIODevice;

// The in-memory table: typed fields defined by code, rows added and edited in memory only.
// Its stream form is CSV (UTF-8, CR LF lines): a header line of the field names, then one line a
// row; every value that is not NULL is enclosed in double quotes (inner quotes doubled), NULL is
// written as nothing, numbers with ".", dates as yyyy-mm-dd, date-times as yyyy-mm-ddThh:mm:ss,
// booleans as 1 or 0, bytes in Base64.
class TMemTable : public TDataSet {
    Q_OBJECT
public:
    explicit TMemTable(QObject *parent = nullptr);

    TField *AddField(const QString &name, TFieldType type, int size = 0, int tag = 0,
                     TFieldKind kind = TFieldKind::Data);
    // Takes the fields (names, types, sizes, tags, kinds, labels, formats) of another dataset.
    void CopyStructure(const TDataSet &from);
    void DeleteFields();
    // Opens the table empty.
    void CreateTable();
    void EmptyTable();
    // Appends and posts one row; values in field order (missing ones NULL).
    void AppendRecord(const QVariantList &values);

    void SaveToCsv(QIODevice &out) const;
    QByteArray SaveToCsv() const;
    // Replaces the rows with those of the CSV stream. Columns are matched to the fields by name;
    // a table without fields takes text fields named by the header. Opens the table.
    void LoadFromCsv(QIODevice &in);
    void LoadFromCsv(const QByteArray &data);

protected:
    void DoOpen() override {}
};

using TkbmMemTable = TMemTable;
