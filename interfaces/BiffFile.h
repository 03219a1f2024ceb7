#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

class QIODevice;

// The cell kinds a worksheet column is written as.
enum TCellType { ctBlank, ctInteger, ctDouble, ctLabel, ctBoolean };

// Cell attributes; a set of them is a 16-bit word, attribute n being bit n.
enum TCellAttribute {
    caHidden, caLocked, caShaded, caBottomBorder, caTopBorder, caRightBorder, caLeftBorder,
    caFont1, caFont2, caFont3, caFont4, caLeft, caCenter, caRight, caFill
};
using TCellAttributes = quint16;
constexpr TCellAttributes CellAttr(TCellAttribute a) { return TCellAttributes(1u << a); }

struct TXlsFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10; // points
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

// An Excel 2.1 (BIFF2) worksheet written record by record. Creating it writes BOF and the code page
// (1250, so that readers outside a Hungarian Windows take the accented letters right); Close (or
// the destructor) writes EOF. Texts go out as Windows-1250, cut to 255 characters. A failed write
// throws EAppError.
class TBiffFile {
public:
    explicit TBiffFile(QIODevice *out);
    ~TBiffFile();
    TBiffFile(const TBiffFile &) = delete;
    TBiffFile &operator=(const TBiffFile &) = delete;

    void WriteFont(const TXlsFont &font);
    // One cell format (XF) on font 0, general number format, no borders: cells point at it with
    // index 0 (spreadsheet programs drop text cells that point at no format).
    void WriteDefaultXf();
    void WriteDimensions(quint16 firstRow, quint16 lastRowPlus1, quint16 firstCol, quint16 lastColPlus1);
    void WriteLabel(quint16 row, quint16 col, TCellAttributes attrs, const QString &text);
    void WriteNote(quint16 row, quint16 col, const QString &text);
    void WriteColWidth(quint8 firstCol, quint8 lastCol, quint16 width);
    void WriteBlank(quint16 row, quint16 col, TCellAttributes attrs);
    void WriteInteger(quint16 row, quint16 col, TCellAttributes attrs, quint16 value);
    void WriteNumber(quint16 row, quint16 col, TCellAttributes attrs, double value);
    void WriteBoolean(quint16 row, quint16 col, TCellAttributes attrs, bool value);
    // A value by its cell type; text is the value's text form for labels.
    void WriteCell(quint16 row, quint16 col, TCellAttributes attrs, TCellType type, const QVariant &value,
                   const QString &text);
    // Writes EOF; afterwards nothing more is written.
    void Close();
    // Leaves the file as it is, without EOF (after an error).
    void Abandon() { m_out = nullptr; }

    // The three attribute bytes of a cell record.
    static QByteArray AttributeBytes(TCellAttributes attrs);

private:
    void record(quint16 opcode, const QByteArray &data);
    QByteArray cellHead(quint16 row, quint16 col, TCellAttributes attrs) const;
    QIODevice *m_out;
    QByteArray m_buf;
};
