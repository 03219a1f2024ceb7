/*
 * Checks the reader that splits import text into numbered lines and fields, reads numbers
 * leniently and gathers bad lines into one message. It also checks that files in two encodings
 * give the same text.
 */
#include "Dialogs.h"
#include "common/ImportTextReader.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ImportTextReader, NumbersLinesAndDropsTrailingEmptyOnes)
{
    const TImportTextReader r(QStringLiteral(" a001 ; 2 ;\r\n\r\nB;3,5;1 200,50\n\n  \n"));
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r.Lines()[0].Number, 1);
    EXPECT_EQ(r.Lines()[0].Fields, (QStringList{"a001", "2", ""}));
    EXPECT_EQ(r.Lines()[1].Text, QString());
    EXPECT_EQ(r.Lines()[2].Number, 3);
    EXPECT_EQ(TImportTextReader::Field(r.Lines()[2], 0), "B");
    // An index past the last field gives an empty string, so short lines need no check by the
    // caller.
    EXPECT_EQ(TImportTextReader::Field(r.Lines()[2], 7), "");
}

TEST(ImportTextReader, ReadsNumbersLeniently)
{
    const struct {
        const char *text;
        double expected;
    } cases[] = {{"3,5", 3.5}, {"3.5", 3.5}, {"1 200,50", 1200.5}, {"-2", -2}, {"", 0}, {"abc", 0}, {"12 db", 12}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TImportTextReader::NumberOf(QString::fromUtf8(c.text)), c.expected) << c.text;
    const TImportTextReader tabs(QStringLiteral("X\t4"), QStringLiteral("\t"));
    EXPECT_DOUBLE_EQ(TImportTextReader::Number(tabs.Lines()[0], 1), 4);
}

TEST(ImportTextReader, ListsBadLinesInOneWindow)
{
    MessageBoxScript boxes;
    TImportTextReader r(QStringLiteral("a\nb\nc"));
    r.ShowBadLines();
    EXPECT_TRUE(boxes.shown.isEmpty());
    r.AddBadLine(2, QStringLiteral("Hibás, nem létező cikkszám: B"));
    r.AddBadLine(3, QStringLiteral("üres"));
    r.ShowBadLines();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.texts().first(), QStringLiteral("2. sor: Hibás, nem létező cikkszám: B\n3. sor: üres"));
}

TEST(ImportTextReader, ReadsUtf8AndWindows1250Files)
{
    QTemporaryDir dir;
    QFile a(dir.filePath("a.txt")), b(dir.filePath("b.txt"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
    a.write(QStringLiteral("ŐRÖLT;1").toUtf8());
    // 0xD5 followed by "R" is not valid UTF-8, so these bytes cannot be taken for that encoding.
    b.write(QByteArray("\xd5R\xd6LT;1")); // Windows-1250
    a.close();
    b.close();
    EXPECT_EQ(ReadImportTextFile(a.fileName()), QStringLiteral("ŐRÖLT;1"));
    EXPECT_EQ(ReadImportTextFile(b.fileName()), QStringLiteral("ŐRÖLT;1"));
}
