#pragma once
#include "interfaces/BiffFile.h"
#include "interfaces/DataExport.h"

enum class TxlAlignment { Left, Right, Center };

class TxlColumn : public TExportField {
public:
    QString Title;
    TxlAlignment Alignment = TxlAlignment::Left;
    int ColWidth = 0; // 1/256 of a character; 0: not written
    TCellType DataType = ctLabel;
};

struct TxlBand {
    TXlsFont Font;
};
struct TxlTitle : TxlBand {
    TxlTitle() { Font.Bold = true; }
    QString Text;
};
struct TxlHeader : TxlBand {
    TxlHeader() { Font.Bold = true; }
};
struct TxlDetail : TxlBand {};

// The cell type a column of the field's data type is written as.
TCellType CellTypeOf(int fieldType);

// A dataset as one BIFF2 worksheet: fonts (detail, title, header), the dimensions, the title line
// and the note when set, a header row of the column titles and a row of typed cells per record.
// A dataset with more rows than the format can number is refused before anything is written.
class TDataToXLS : public TDataExport {
    Q_OBJECT
public:
    explicit TDataToXLS(QObject *parent = nullptr);
    ~TDataToXLS() override;

    TExportFields Columns; // of TxlColumn
    TxlTitle Title;
    TxlHeader Header;
    TxlDetail Detail;
    QString Comment;

    TExportFields &GetColumns() override { return Columns; }
    // The most data rows a sheet takes under its title and header rows.
    int MaxDataRows() const;

protected:
    void CheckDataSet() override;
    void BeginExport() override;
    void EndExport() override;
    void WriteRecords() override;
    void WriteRecord() override;
    std::unique_ptr<TExportField> NewColumn(TField *field) override;

private:
    int m_row = 0;
    std::unique_ptr<TBiffFile> m_biff;
};
