/*
 * Checks TDataToXLS, which turns a dataset into a BIFF2 sheet, mainly byte by byte. A test fills a
 * TMemTable, exports it and compares the stream with the shared head, the expected cell records
 * and the closing record 0A00 0000. A record is a two-byte type, a two-byte body length and the
 * body, with the low byte of a number first. Further tests cover refusals, which must leave the
 * target untouched, and a round trip in which ssconvert reads the file.
 */
#include "interfaces/DataToXLS.h"
#include "platform/AppError.h"
#include "platform/dataset/MemTable.h"
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>

namespace {
// fromHex skips the spaces, so the literals can be grouped by field.
QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

QByteArray xls(TDataToXLS &x, TDataSet &ds)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    x.SetDataSet(&ds);
    x.SaveToStream(&b);
    return b.data();
}

// BOF, code page, the three fonts (detail, title, header), the one cell format and the fixed
// dimensions.
const QByteArray head = hex("0900 0400 0200 1000"
                            "4200 0200 E204"
                            "3100 0A00 C800 0000 05 417269616C"
                            "3100 0A00 C800 0100 05 417269616C"
                            "3100 0A00 C800 0100 05 417269616C"
                            "4300 0400 00000000"
                            "0000 0800 0000 0104 0000 0400");

// Builds the expected NUMBER record for column 0. Its length 0F00 is 15: 2 bytes of row, 2 of
// column, 3 of attributes and 8 of the double. attr2 is the third attribute byte, which carries
// the alignment, 03 for right.
QByteArray number(quint16 row, const char *attr2, double v)
{
    QByteArray r = hex("0300 0F00");
    r += char(row & 0xFF), r += char(row >> 8);
    r += hex("0000 0000");
    r += hex(attr2);
    char d[8];
    std::memcpy(d, &v, 8); // little-endian machine
    r.append(d, 8);
    return r;
}
} // namespace

// The lengths can be worked out by hand: header n has 2 bytes of row, 2 of column, 3 of
// attributes, 1 of text length and 1 letter, so 0900. The same sum with the three letters of abc
// gives 0B00.
TEST(XlsWriter, AnIntegerAndATextGiveTheRecordsByteForByte)
{
    TMemTable m;
    m.AddField("n", TFieldType::Integer);
    m.AddField("s", TFieldType::String, 10);
    m.CreateTable();
    m.AppendRecord({7, "abc"});
    TDataToXLS x;
    const QByteArray expected = head +
                                hex("0400 0900 0000 0000 00 80 00 01 6E"     // header n, header font
                                    "0400 0900 0000 0100 00 80 00 01 73"     // header s
                                    "0200 0900 0100 0000 00 00 03 0700"      // INTEGER 7, right
                                    "0400 0B00 0100 0100 00 00 01 03 616263" // LABEL abc, left
                                    "0A00 0000");
    EXPECT_EQ(xls(x, m).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_TRUE(x.Columns.empty()) << "an automatic column list lives for one export";
}

// An INTEGER cell has two unsigned bytes, so 65535 still fits as FFFF, while 70000 and -5 go out
// as doubles. A null becomes an empty cell that keeps the right alignment. Text has a one-byte
// length, so 300 letters are cut to 255 and the body is 4 + 3 + 1 + 255 = 263 bytes, written 0701.
// Each ő is the single byte F5 of Windows-1250.
TEST(XlsWriter, EachValueBecomesTheCellItsTypeAsks)
{
    struct Case {
        TFieldType type;
        QVariant value;
        QByteArray cell;
    };
    const QString long300 = QString(300, QChar(u'ő'));
    const Case cases[] = {
        {TFieldType::Integer, 70000, number(1, "03", 70000)},
        {TFieldType::Integer, -5, number(1, "03", -5)},
        {TFieldType::Integer, 65535, hex("0200 0900 0100 0000 00 00 03 FFFF")},
        {TFieldType::Float, QVariant(), hex("0100 0700 0100 0000 00 00 03")},
        {TFieldType::Float, 2.5, number(1, "03", 2.5)},
        {TFieldType::Boolean, true, hex("0500 0900 0100 0000 00 00 01 01 00")},
        {TFieldType::Boolean, false, hex("0500 0900 0100 0000 00 00 01 00 00")},
        {TFieldType::String, long300, hex("0400 0701 0100 0000 00 00 01 FF") + QByteArray(255, char(0xF5))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell.toHex(' ').toStdString());
        TMemTable m;
        m.AddField("f", TFieldType(c.type));
        m.CreateTable();
        m.AppendRecord({c.value});
        TDataToXLS x;
        const QByteArray out = xls(x, m);
        const QByteArray headerCell = hex("0400 0900 0000 0000 00 80 00 01 66");
        ASSERT_TRUE(out.startsWith(head + headerCell));
        EXPECT_EQ(out.mid(head.size() + headerCell.size()).toHex(' ').toStdString(), (c.cell + hex("0A00 0000")).toHex(' ').toStdString());
    }
}

// The title takes row 0 and moves the header to row 1 and the data to row 2. The hidden field
// leaves no gap, so s is written in column 0. The note comes between title and header and belongs
// to the cell at row 0, column 0.
TEST(XlsWriter, TitleNoteHiddenFieldsAndAttributeBytes)
{
    TMemTable m;
    m.AddField("rejtett", TFieldType::Integer)->Visible = false;
    m.AddField("s", TFieldType::String, 10)->DisplayLabel = "Név";
    m.CreateTable();
    m.AppendRecord({1, "x"});
    TDataToXLS x;
    x.Title.Text = "Cím";
    x.Comment = "jegyzet";
    const QByteArray out = xls(x, m);
    const QByteArray expected = head + hex("0400 0B00 0000 0000 00 40 00 03 43ED6D") // title, title font
                                + hex("1C00 0D00 0000 0000 0700") + QByteArray("jegyzet") +
                                hex("0400 0B00 0100 0000 00 80 00 03 4EE976") // header at row 1
                                + hex("0400 0900 0200 0000 00 00 01 01 78")   // data at row 2
                                + hex("0A00 0000");
    EXPECT_EQ(out.toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    struct A {
        TCellAttributes attrs;
        const char *bytes;
    };
    // Fonts and alignments exclude each other: the lower font number wins in both pairs, and left
    // and center each win over right. Borders, fill and shading are combined instead. The font
    // sits in the second byte, where 40 is the title font and 80 the header font of the records
    // above.
    const A table[] = {
        {0, "000000"},
        {CellAttr(caHidden) | CellAttr(caLocked), "C00000"},
        {CellAttr(caFont1) | CellAttr(caFont3), "000000"},
        {CellAttr(caFont2) | CellAttr(caFont4), "004000"},
        {CellAttr(caFont4), "00C000"},
        {CellAttr(caShaded) | CellAttr(caBottomBorder) | CellAttr(caTopBorder), "0000E0"},
        {CellAttr(caRightBorder) | CellAttr(caLeftBorder) | CellAttr(caFill), "00001C"},
        {CellAttr(caLeft) | CellAttr(caRight), "000001"},
        {CellAttr(caCenter) | CellAttr(caRight), "000002"},
    };
    for (const A &a : table)
        EXPECT_EQ(TBiffFile::AttributeBytes(a.attrs).toHex(), QByteArray(a.bytes).toLower()) << a.attrs;
}

TEST(XlsWriter, RefusesWhatItCannotWriteBeforeWritingAnything)
{
    TDataToXLS x;
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // Gives the message of the refusal, or an empty string if nothing was thrown. The calls share
    // one buffer, so a single check after them shows that none left a byte.
    auto refusal = [&] {
        try {
            x.SaveToStream(&b);
        } catch (const EAppError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(refusal(), "Cannot perform this operation without a dataset");
    TMemTable m;
    m.AddField("n", TFieldType::Integer);
    x.SetDataSet(&m);
    EXPECT_EQ(refusal(), "Cannot perform this operation on a closed dataset");
    m.CreateTable();
    EXPECT_EQ(refusal(), "Cannot perform this operation on an empty dataset");
    // One row more than a sheet numbers under its header: refused, not wrapped onto the first rows.
    for (int i = 0; i < 65536; ++i)
        m.AppendRecord({i});
    // The header has row 0, so the last of 65536 data rows would need row number 65536, which two
    // bytes cannot hold; it would wrap to 0.
    EXPECT_EQ(refusal(), "Az XLS munkalapra legfeljebb 65 535 sor fér, az adatkészlet 65 536 sort tartalmaz.");
    EXPECT_TRUE(b.data().isEmpty());

    QTemporaryDir dir;
    // SaveToFile has to refuse before it truncates the target, or the old content would be lost.
    const QString file = dir.filePath("regi.xls");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("régi");
    old.close();
    EXPECT_THROW(x.SaveToFile(file), EAppError);
    QFile back(file);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("régi"));
    m.SetRecNo(65536);
    m.Delete();
    EXPECT_NO_THROW(x.SaveToFile(file)) << "65 535 data rows fit";
}

// A real spreadsheet program reads the sheet back: every cell, accents and cells past the fixed
// dimensions included. (Gnumeric reads the text of a BIFF2 sheet as Windows-1252 whatever the code
// page record says, so "ő" and "ű" are checked byte by byte above and the accents here are those
// both code pages share.)
TEST(XlsWriter, ASpreadsheetProgramReadsBackTheSameCells)
{
    TMemTable m;
    m.AddField("cikkszam", TFieldType::String, 20)->DisplayLabel = "Cikkszám";
    m.AddField("nev", TFieldType::String, 50)->DisplayLabel = "Megnevezés";
    m.AddField("db", TFieldType::Integer);
    m.AddField("ar", TFieldType::Float);
    m.AddField("aktiv", TFieldType::Boolean);
    m.AddField("megj", TFieldType::String, 20);
    m.CreateTable();
    // db reaches 20000 and so stays within an INTEGER cell, ar ends in .5, which a double holds
    // exactly, and aktiv alternates, so rows 1 and 2000 show TRUE and FALSE.
    for (int i = 1; i <= 2000; ++i)
        m.AppendRecord({QString("C%1").arg(i), QString("Fúrógép ö%1").arg(i), i * 10, i + 0.5, i % 2 == 1, "Ü"});
    QTemporaryDir dir;
    TDataToXLS x;
    x.SetDataSet(&m);
    x.SaveToFile(dir.filePath("cikkek.xls"));
    QProcess p;
    p.start("ssconvert", {dir.filePath("cikkek.xls"), dir.filePath("cikkek.csv")});
    // The wait also returns false when the program could not be started.
    ASSERT_TRUE(p.waitForFinished(60000)) << "ssconvert (gnumeric) must be installed: scripts/install-deps";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(dir.filePath("cikkek.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray csv = f.readAll();
    const QStringList lines = QString::fromUtf8(csv).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2001);
    EXPECT_EQ(lines[0], "Cikkszám,Megnevezés,db,ar,aktiv,megj");
    EXPECT_EQ(lines[1], "C1,\"Fúrógép ö1\",10,1.5,TRUE,Ü");
    EXPECT_EQ(lines[2000], "C2000,\"Fúrógép ö2000\",20000,2000.5,FALSE,Ü");
}
