/*
 * Checks number and date formatting against tables of format strings and expected Hungarian texts.
 * Each table row becomes a test of its own through a parameterised suite, and two single tests
 * cover explicit separators and a date without a time.
 */
#include "common/DisplayFormat.h"
#include <gtest/gtest.h>

namespace {
struct FloatCase {
    const char *format;
    double value;
    const char *expected;
};

// Some rows guard edge cases. 999.5 rounds up and gains a thousands blank. A number with more
// digits than the pattern has places keeps the surplus in front, ungrouped: "1234567 890 123,00".
// -0.001 rounds to zero and loses its minus sign. With sections, 0.001 rounds to zero and takes
// the third one, while -2 with an empty second section falls back to the first and keeps its sign.
const FloatCase floatCases[] = {
    {"### ### ##0.00", 1234567.5, "1 234 567,50"},
    {"### ### ##0.00", 12345, "12 345,00"},
    {"### ### ##0.00", 5, "5,00"},
    {"### ### ##0.00", 0, "0,00"},
    {"### ### ##0.00", -1234.5, "-1 234,50"},
    {"### ### ##0.00", 1234567890123.0, "1234567 890 123,00"},
    {"### ### ### ##0", 999.5, "1 000"},
    {"0.000", 1.5, "1,500"},
    {"0.000", 2.0005, "2,001"},
    {"0.00", 2.675, "2,68"},
    {"0.00", -0.001, "0,00"},
    {"########0.000", 1234.56789, "1234,568"},
    {"#,##0.00", 1234567.891, "1 234 567,89"},
    {"#,##0.00", 12.3, "12,30"},
    {"#,##0.00", -12345.678, "-12 345,68"},
    {"0.##", 5, "5"},
    {"0.##", 5.1, "5,1"},
    {"#.##", 0.5, ",5"},
    {"000", 7, "007"},
    {"0", 1234.5, "1235"},
    {"0", -1234.5, "-1235"},
    {"0.00;(0.00)", -3.5, "(3,50)"},
    {"0.00;(0.00);'nulla'", 0, "nulla"},
    {"0.00;;'nulla'", 0.001, "nulla"},
    {"0.00;;'nulla'", -2, "-2,00"},
    {"0.00 'Ft'", 12.5, "12,50 Ft"},
    {"\"Összeg: \"0", 42, "Összeg: 42"},
    {"0.00E+00", 12345, "1,23E+04"},
    {"0.00E-00", 0.00012345, "1,23E-04"},
    {"", 1234.5, "1234,5"},
    {"", 0.1, "0,1"},
};

class FormatFloatTable : public testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTable, GivesTheHungarianText)
{
    const FloatCase &c = GetParam();
    // The source texts are UTF-8, so the format is converted explicitly and the results are
    // compared as UTF-8 bytes.
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value).toStdString(), std::string(c.expected))
        << c.format << " " << c.value;
}
INSTANTIATE_TEST_SUITE_P(Cases, FormatFloatTable, testing::ValuesIn(floatCases));

TEST(FormatFloat, ExplicitSeparators)
{
    // The decimal separator is passed first, then the thousands separator.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, u'.', u','), "1,234.50");
}

struct DateCase {
    const char *format;
    const char *expected;
};

// "mm" means the month, 03, except after hours, where it means minutes, 07. "/" stands for the
// date separator and comes out as ".".
const DateCase dateCases[] = {
    {"yyyy.mm.dd", "2024.03.05"},
    {"yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
    {"yyyy-mm-dd hh:mm:ss", "2024-03-05 14:07:09"},
    {"yy.m.d", "24.3.5"},
    {"dd/mm/yyyy", "05.03.2024"},
    {"h:n:s.zzz", "14:7:9.045"},
    {"hh:nn am/pm", "02:07 pm"},
    {"mmmm", "március"},
    {"dddd", "kedd"},
    {"'Dátum:' yyyy.mm.dd", "Dátum: 2024.03.05"},
    {"c", "2024.03.05 14:07:09"},
    {"ddddd", "2024.03.05"},
    {"YYYY.MM.DD", "2024.03.05"},
    {"t", "14:07"},
};

class FormatDateTable : public testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTable, GivesTheText)
{
    // A Tuesday with one-digit parts, so padding shows; 45 milliseconds must give "045".
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    const DateCase &c = GetParam();
    EXPECT_EQ(FormatDateTimeDelphi(QString::fromUtf8(c.format), dt).toStdString(), std::string(c.expected))
        << c.format;
}
INSTANTIATE_TEST_SUITE_P(Cases, FormatDateTable, testing::ValuesIn(dateCases));

TEST(FormatDateTimeDelphi, DateOnlyShortFormHasNoTime)
{
    // At exactly midnight "c" leaves the time out.
    EXPECT_EQ(FormatDateTimeDelphi("c", QDateTime(QDate(2024, 1, 31), QTime(0, 0))), "2024.01.31");
}
} // namespace
