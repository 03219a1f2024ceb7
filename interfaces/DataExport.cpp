/*
 * Runs an export in a fixed order: SaveToStream checks the dataset, keeps the stream for the run,
 * then calls BeginExport, WriteRecords and EndExport. Subclasses supply the column list and write
 * the single records. The loop moves the cursor of the caller's own dataset, so the position is
 * put back afterwards. SaveToFile takes the same path through a QSaveFile.
 */
#include "interfaces/DataExport.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSet.h"
#include <QFileInfo>
#include <QSaveFile>

TDataExport::TDataExport(QObject *parent) : QObject(parent) {}

void TDataExport::SaveToStream(QIODevice *stream)
{
    if (!m_dataSet)
        throw EAppError(QStringLiteral("Cannot perform this operation without a dataset"));
    if (!m_dataSet->Active())
        throw EAppError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_dataSet->IsEmpty())
        throw EAppError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    CheckDataSet();
    m_stream = stream;
    try {
        BeginExport();
        WriteRecords();
        EndExport();
    } catch (...) {
        m_stream = nullptr;
        // EndExport is skipped after an exception, so the running flag is cleared here.
        m_exporting = false;
        throw;
    }
    m_stream = nullptr;
}

void TDataExport::SaveToFile(const QString &fileName)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EAppError(f.errorString());
    // An exception leaves before commit(), and QSaveFile then drops its temporary file, so the old
    // file keeps its content.
    SaveToStream(&f);
    if (!f.commit())
        throw EAppError(f.errorString());
}

std::unique_ptr<TExportField> TDataExport::NewColumn(TField *field)
{
    auto c = std::make_unique<TExportField>();
    c->DataField = field->FieldName;
    c->Save = field->Visible;
    return c;
}

void TDataExport::BeginExport()
{
    m_exporting = true;
    TExportFields &cols = GetColumns();
    if (cols.empty()) {
        for (int i = 0; i < m_dataSet->FieldCount(); ++i)
            cols.push_back(NewColumn(m_dataSet->Fields(i)));
        // Tells EndExport that the list was generated and is to be emptied again.
        m_autoColumns = true;
    }
    if (OnBeginExport)
        OnBeginExport(this);
}

void TDataExport::EndExport()
{
    if (m_autoColumns) {
        GetColumns().clear();
        m_autoColumns = false;
    }
    m_exporting = false;
}

void TDataExport::WriteRecords()
{
    TDataSet &ds = *m_dataSet;
    ds.DisableControls();
    const int keep = ds.RecNo();
    // The destructor also runs when a record throws, so the controls come back on after a failed
    // export too.
    struct Restore {
        TDataSet &ds;
        int recNo;
        ~Restore()
        {
            if (recNo > 0)
                ds.SetRecNo(recNo);
            ds.EnableControls();
        }
    } restore{ds, keep};
    m_written = 0;
    ds.First();
    while (!ds.Eof() && m_exporting) {
        WriteRecord();
        ++m_written;
        if (AfterWriteRecord)
            AfterWriteRecord(this);
        ds.Next();
    }
}
