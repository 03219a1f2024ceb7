#pragma once
#include <QObject>
#include <QPointer>
#include "platform/dataset/DataSet.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TDataSet;
class TField;

// One column of an export: the dataset field it takes its values from; a column with Save off is
// skipped.
class TExportField {
public:
    virtual ~TExportField() = default;
    QString DataField;
    bool Save = true;
    QString DisplayName() const { return DataField; }
};
using TExportFields = std::vector<std::unique_ptr<TExportField>>;

// Walks a dataset and writes it to a stream. With an empty column list the columns are made from
// the dataset's fields for one export only; a list the owner filled beforehand stays.
class TDataExport : public QObject {
    Q_OBJECT
public:
    explicit TDataExport(QObject *parent = nullptr);

    void SetDataSet(TDataSet *ds) { m_dataSet = ds; }
    TDataSet *DataSet() const { return m_dataSet; }
    bool Exporting() const { return m_exporting; }
    int RecordsWritten() const { return m_written; }
    bool AutoColumns() const { return m_autoColumns; }

    // Raised once the column list exists (the owner may switch columns off) and after every record.
    std::function<void(TDataExport *)> OnBeginExport;
    std::function<void(TDataExport *)> AfterWriteRecord;

    // Refuses a missing, closed or empty dataset; the stream is kept for the run only.
    void SaveToStream(QIODevice *stream);
    // The file is written beside its old version and replaces it only when complete.
    void SaveToFile(const QString &fileName);

    virtual TExportFields &GetColumns() = 0;

protected:
    // Checks beyond the dataset's own (before anything is written).
    virtual void CheckDataSet() {}
    virtual void BeginExport();
    virtual void EndExport();
    virtual void WriteRecords();
    virtual void WriteRecord() = 0;
    // A column for a dataset field, when the list is filled automatically.
    virtual std::unique_ptr<TExportField> NewColumn(TField *field);
    QIODevice *Stream() const { return m_stream; }

private:
    QPointer<TDataSet> m_dataSet;
    bool m_exporting = false;
    int m_written = 0;
    QIODevice *m_stream = nullptr;
    bool m_autoColumns = false;
};
