/*
 * Writes a dataset as a worksheet by filling in the steps of TDataExport. BeginExport creates the
 * TBiffFile and writes what stands above the data, WriteRecord adds one row, and EndExport closes
 * the file. m_row is the next free sheet row and is carried from step to step. Columns are cast to
 * TxlColumn unchecked, so the list must hold that type.
 */
#include "interfaces/DataToXLS.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSet.h"

// Types without a case, LargeInt among them, become ctLabel and are written as text.
TCellType CellTypeOf(int fieldType)
{
    switch (TFieldType(fieldType)) {
    case TFieldType::SmallInt:
    case TFieldType::Integer:
    case TFieldType::Word:
    case TFieldType::AutoInc:
    case TFieldType::Bytes: return ctInteger;
    case TFieldType::Boolean: return ctBoolean;
    case TFieldType::Float:
    case TFieldType::Currency:
    case TFieldType::BCD: return ctDouble;
    default: return ctLabel;
    }
}

TDataToXLS::TDataToXLS(QObject *parent) : TDataExport(parent) {}
TDataToXLS::~TDataToXLS() = default;

std::unique_ptr<TExportField> TDataToXLS::NewColumn(TField *field)
{
    auto c = std::make_unique<TxlColumn>();
    c->DataField = field->FieldName;
    c->Save = field->Visible;
    c->Title = field->Label();
    c->Alignment = field->IsNumeric() ? TxlAlignment::Right : TxlAlignment::Left;
    c->DataType = CellTypeOf(int(field->DataType));
    // Raw bytes have no number a sheet could show: written as their text.
    if (field->DataType == TFieldType::Bytes)
        c->DataType = ctLabel;
    return c;
}

// One row goes to the header and one more to a title: 65535 data rows without a title, 65534 with
// one. In both cases the last row gets number 65535, the highest that fits in 16 bits.
int TDataToXLS::MaxDataRows() const { return 65536 - 1 - (Title.Text.isEmpty() ? 0 : 1); }

void TDataToXLS::CheckDataSet()
{
    // Row numbers are 16 bits: more rows would wrap onto the first ones.
    const int rows = DataSet()->RecordCount();
    if (rows > MaxDataRows())
        throw EAppError(QStringLiteral("Az XLS munkalapra legfeljebb %1 sor fér, az adatkészlet %2 sort tartalmaz.")
                            .arg(FormatFloat(QStringLiteral("#,##0"), MaxDataRows()), FormatFloat(QStringLiteral("#,##0"), rows)));
}

void TDataToXLS::BeginExport()
{
    // Must come first: it fills an empty column list and lets the OnBeginExport handler switch
    // columns off before the header row is written.
    TDataExport::BeginExport();
    m_biff = std::make_unique<TBiffFile>(Stream());
    m_row = 0;
    // The order of the three fonts counts: the title cell refers to the second as caFont2 and the
    // header cells to the third as caFont3.
    m_biff->WriteFont(Detail.Font);
    m_biff->WriteFont(Title.Font);
    m_biff->WriteFont(Header.Font);
    m_biff->WriteDefaultXf();
    m_biff->WriteDimensions(0, 0x0401, 0, 4);
    if (!Title.Text.isEmpty()) {
        m_biff->WriteLabel(0, 0, CellAttr(caFont2), Title.Text);
        m_row = 1;
    }
    if (!Comment.isEmpty())
        m_biff->WriteNote(0, 0, Comment);
    // Counts saved columns only, so a skipped one leaves no gap. WriteRecord counts the same way,
    // which keeps the cells under their headers.
    quint16 col = 0;
    for (const auto &e : Columns) {
        if (!e->Save)
            continue;
        const auto *c = static_cast<const TxlColumn *>(e.get());
        if (c->ColWidth > 0)
            m_biff->WriteColWidth(quint8(col), quint8(col), quint16(c->ColWidth));
        m_biff->WriteLabel(quint16(m_row), col, CellAttr(caFont3), c->Title);
        ++col;
    }
    // With a title the header is in row 1 and the data starts in row 2; without one they are in
    // rows 0 and 1.
    ++m_row;
}

void TDataToXLS::EndExport()
{
    if (m_biff)
        m_biff->Close();
    m_biff.reset();
    TDataExport::EndExport();
}

void TDataToXLS::WriteRecords()
{
    try {
        TDataExport::WriteRecords();
    } catch (...) {
        // The file stays without EOF; an automatic column list stays for the next export.
        if (m_biff)
            m_biff->Abandon();
        m_biff.reset();
        throw;
    }
}

void TDataToXLS::WriteRecord()
{
    TDataSet &ds = *DataSet();
    quint16 col = 0;
    for (const auto &e : Columns) {
        if (!e->Save)
            continue;
        const auto *c = static_cast<const TxlColumn *>(e.get());
        const TField *f = ds.FieldByName(c->DataField);
        const QVariant v = f->Value();
        const TCellAttributes a = c->Alignment == TxlAlignment::Left    ? CellAttr(caLeft)
                                  : c->Alignment == TxlAlignment::Right ? CellAttr(caRight)
                                                                        : CellAttr(caCenter);
        // The text is made for label columns only; a null value goes with an empty text.
        m_biff->WriteCell(quint16(m_row), col, a, c->DataType, v,
                          c->DataType == ctLabel && !v.isNull() ? f->PlainText(v) : QString());
        ++col;
    }
    ++m_row;
}
