/*
 * Builds an Excel 2.1 worksheet as a run of records, each a 16-bit opcode, a 16-bit data length
 * and the data, low byte first. The constructor puts out the opening records, the Write methods
 * assemble their data and pass it to record(), and record() collects it in m_buf and sends it to
 * the device in blocks. Close() adds the end record and sends the rest. The device stays the
 * caller's and has to remain open until then; once m_out is null, further records are dropped
 * silently.
 */
#include "interfaces/BiffFile.h"
#include "common/SegedText.h"
#include "platform/AppError.h"
#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace {
// Low byte first whatever the machine: 1250 is 0x04E2 and goes out as E2 04.
void put16(QByteArray &b, quint16 v)
{
    b += char(v & 0xFF);
    b += char(v >> 8);
}

// Windows-1250 has one byte per character, so cutting to 255 characters keeps the length within
// the single length byte that labels and font names have.
QByteArray cp1250(const QString &text) { return TextToCodePage(text.left(255), "windows-1250"); }
} // namespace

TBiffFile::TBiffFile(QIODevice *out) : m_out(out)
{
    QByteArray bof;
    put16(bof, 0x0002);
    // Document type worksheet (0x10): spreadsheet programs refuse a sheet typed 0x0A.
    put16(bof, 0x0010);
    record(0x0009, bof);
    QByteArray cp;
    put16(cp, 1250);
    record(0x0042, cp);
}

// An exception leaving a destructor would end the program, so a failed last write is lost here.
// Callers that need to know of it must call Close() themselves.
TBiffFile::~TBiffFile()
{
    try {
        Close();
    } catch (...) {
    }
}

void TBiffFile::Close()
{
    if (!m_out)
        return;
    // Has to come before m_out is cleared, since record() ignores calls without a device. It
    // leaves this opcode in the buffer, so the write below sends it. Clearing m_out before that
    // write keeps the destructor from trying again after a failure.
    record(0x000A, QByteArray());
    QIODevice *out = m_out;
    m_out = nullptr;
    if (out->write(m_buf) != m_buf.size())
        throw EAppError(out->errorString());
    m_buf.clear();
}

void TBiffFile::record(quint16 opcode, const QByteArray &data)
{
    if (!m_out)
        return;
    put16(m_buf, opcode);
    // Stays far below the 16-bit limit: the longest data built here is a label with 7 + 1 + 255 =
    // 263 bytes.
    put16(m_buf, quint16(data.size()));
    m_buf += data;
    // Written in blocks: a record at a time costs a system call each.
    if (m_buf.size() >= 1 << 16 && opcode != 0x000A) {
        // After a throw here the device is still set, so the caller should call Abandon(), or the
        // destructor sends the buffer again with an end record.
        if (m_out->write(m_buf) != m_buf.size())
            throw EAppError(m_out->errorString());
        m_buf.clear();
    }
}

// Packs the set into the layout of a BIFF2 cell: protection in the first byte, font number in the
// top two bits of the second, shading, borders and alignment in the third. For example caFont2,
// caTopBorder and caRight give 00 40 23. The low six bits of the first byte stay 0, the index of
// the format from WriteDefaultXf.
QByteArray TBiffFile::AttributeBytes(TCellAttributes a)
{
    auto has = [a](TCellAttribute x) { return (a & CellAttr(x)) != 0; };
    quint8 b0 = 0, b1 = 0, b2 = 0;
    if (has(caHidden))
        b0 += 0x80;
    if (has(caLocked))
        b0 += 0x40;
    // Font 1 is number 0, the same as no font attribute, and it wins when several are set.
    if (!has(caFont1)) {
        if (has(caFont2))
            b1 += 0x40;
        else if (has(caFont3))
            b1 += 0x80;
        else if (has(caFont4))
            b1 += 0xC0;
    }
    if (has(caShaded))
        b2 += 0x80;
    if (has(caBottomBorder))
        b2 += 0x40;
    if (has(caTopBorder))
        b2 += 0x20;
    if (has(caRightBorder))
        b2 += 0x10;
    if (has(caLeftBorder))
        b2 += 0x08;
    if (has(caLeft))
        b2 += 1;
    else if (has(caCenter))
        b2 += 2;
    else if (has(caRight))
        b2 += 3;
    if (has(caFill))
        b2 += 4;
    QByteArray out;
    out += char(b0);
    out += char(b1);
    out += char(b2);
    return out;
}

QByteArray TBiffFile::cellHead(quint16 row, quint16 col, TCellAttributes attrs) const
{
    QByteArray d;
    put16(d, row);
    put16(d, col);
    d += AttributeBytes(attrs);
    return d;
}

void TBiffFile::WriteFont(const TXlsFont &font)
{
    QByteArray d;
    // Heights are in twentieths of a point, so 10 points is stored as 200.
    put16(d, quint16(font.Size * 20));
    put16(d, quint16((font.Bold ? 1 : 0) | (font.Italic ? 2 : 0) | (font.Underline ? 4 : 0) |
                     (font.StrikeOut ? 8 : 0)));
    const QByteArray name = cp1250(font.Name);
    d += char(name.size());
    d += name;
    record(0x0031, d);
}

void TBiffFile::WriteDefaultXf() { record(0x0043, QByteArray(4, '\0')); }

// The last row and column are exclusive: 100 rows by 5 columns from the top left is 0, 100, 0, 5.
void TBiffFile::WriteDimensions(quint16 firstRow, quint16 lastRowPlus1, quint16 firstCol, quint16 lastColPlus1)
{
    QByteArray d;
    put16(d, firstRow);
    put16(d, lastRowPlus1);
    put16(d, firstCol);
    put16(d, lastColPlus1);
    record(0x0000, d);
}

void TBiffFile::WriteLabel(quint16 row, quint16 col, TCellAttributes attrs, const QString &text)
{
    QByteArray d = cellHead(row, col, attrs);
    const QByteArray t = cp1250(text);
    d += char(t.size());
    d += t;
    record(0x0004, d);
}

void TBiffFile::WriteNote(quint16 row, quint16 col, const QString &text)
{
    QByteArray d;
    put16(d, row);
    put16(d, col);
    const QByteArray t = cp1250(text);
    put16(d, quint16(t.size()));
    d += t;
    record(0x001C, d);
}

// Both columns are included; the width is in 1/256 of a character, so 10 characters is 2560.
void TBiffFile::WriteColWidth(quint8 firstCol, quint8 lastCol, quint16 width)
{
    QByteArray d;
    d += char(firstCol);
    d += char(lastCol);
    put16(d, width);
    record(0x0024, d);
}

void TBiffFile::WriteBlank(quint16 row, quint16 col, TCellAttributes attrs)
{
    record(0x0001, cellHead(row, col, attrs));
}

void TBiffFile::WriteInteger(quint16 row, quint16 col, TCellAttributes attrs, quint16 value)
{
    QByteArray d = cellHead(row, col, attrs);
    put16(d, value);
    record(0x0002, d);
}

void TBiffFile::WriteNumber(quint16 row, quint16 col, TCellAttributes attrs, double value)
{
    QByteArray d = cellHead(row, col, attrs);
    char bytes[8];
    qToLittleEndian(value, bytes);
    d.append(bytes, 8);
    record(0x0003, d);
}

void TBiffFile::WriteBoolean(quint16 row, quint16 col, TCellAttributes attrs, bool value)
{
    QByteArray d = cellHead(row, col, attrs);
    d += char(value ? 1 : 0);
    // Marks the byte before it as a truth value; 1 would make it an error code.
    d += char(0);
    record(0x0005, d);
}

// A null value becomes a blank cell whatever its type, keeping its attributes. Conversion is
// checked before any record is started, so a value that does not convert throws without leaving
// half a cell behind.
void TBiffFile::WriteCell(quint16 row, quint16 col, TCellAttributes attrs, TCellType type, const QVariant &value,
                          const QString &text)
{
    if (value.isNull() || type == ctBlank) {
        WriteBlank(row, col, attrs);
        return;
    }
    switch (type) {
    case ctInteger: {
        bool ok = false;
        const qint64 v = value.toLongLong(&ok);
        if (!ok)
            throw EAppError(QStringLiteral("'%1' nem egész szám").arg(value.toString()));
        // The integer record holds only 0 to 65535, so 65535 fits, while 65536 and -1 go out as
        // floating-point numbers.
        if (v >= 0 && v <= 65535)
            WriteInteger(row, col, attrs, quint16(v));
        else
            WriteNumber(row, col, attrs, double(v));
        break;
    }
    case ctDouble: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok)
            throw EAppError(QStringLiteral("'%1' nem szám").arg(value.toString()));
        WriteNumber(row, col, attrs, v);
        break;
    }
    case ctBoolean: WriteBoolean(row, col, attrs, value.toBool()); break;
    default: WriteLabel(row, col, attrs, text); break;
    }
}
