/*
 * Checks how typed text becomes a number and is shown again, with a decimal comma. ReadNumberText
 * and ReadNumberDef read, NumberFieldText shows and NumberInputError words the refusal, each run
 * over a table or list of values. TNumberEdit is then driven by key clicks, and last put in a
 * crowded row to check its width.
 */
#include "Dialogs.h"
#include "common/NumberEdit.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

TEST(NumberInput, TypedTextReadsTheHungarianWay)
{
    struct Case {
        QString text;
        std::optional<double> value; // empty: no number
    } cases[] = {
        {"25,5", 25.5},
        {"2,5", 2.5},
        {"2.5", 2.5},
        {"1 234,5", 1234.5},
        {"1234,5", 1234.5},
        {QString::fromUtf8("1\u00a0234,5"), 1234.5}, // the locale's own no-break space
        {" 42 ", 42},
        {"-7", -7},
        {"-1 234,75", -1234.75},
        {",5", 0.5},
        {"5,", 5},
        {"0", 0},
        {"1.234", 1.234},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1.234,5", std::nullopt},
        {"1,234.5", std::nullopt},
        {"1.234.567", std::nullopt},
        {"1,2,3", std::nullopt},
        {"5-", std::nullopt},
        {"--5", std::nullopt},
        {"1e5", std::nullopt},
        {"+5", std::nullopt},
        {"12%", std::nullopt},
        // A blank only between groups of three digits of the whole part.
        {"1 234 567,89", 1234567.89},
        {"12 345", 12345},
        {"12 5", std::nullopt},
        {"1 23", std::nullopt},
        {"1234 567", std::nullopt},
        {"1  234", std::nullopt},
        {"1 2345", std::nullopt},
        {"1 234 56", std::nullopt},
        {"1 23,5", std::nullopt},
        {"1 234,5 6", std::nullopt},
        {"- 5", std::nullopt},
    };
    for (const Case &c : cases) {
        // A start value that no case yields, so a refused text that still wrote to v shows up
        // below.
        double v = -99;
        const bool ok = ReadNumberText(c.text, v);
        EXPECT_EQ(ok, c.value.has_value()) << c.text.toStdString();
        if (c.value)
            EXPECT_DOUBLE_EQ(v, *c.value) << c.text.toStdString();
        else
            EXPECT_EQ(v, -99) << "left alone: " << c.text.toStdString();
        // No accepted value in the table is 7, so the default cannot pass for a number that was
        // read.
        EXPECT_DOUBLE_EQ(ReadNumberDef(c.text, 7), c.value.value_or(7)) << c.text.toStdString();
    }
    // The default -1 is not in the list, so a failed reading shows. 1e9 also rules out exponent
    // form in NumberFieldText, since text such as "1e5" is refused.
    for (double v : {25.5, 2.5, -1234.75, 0.0, 1e9, 0.1})
        EXPECT_DOUBLE_EQ(ReadNumberDef(NumberFieldText(v), -1), v) << "shown and read back";
    EXPECT_EQ(NumberFieldText(25.5), "25,5");
    EXPECT_EQ(NumberFieldText(6), "6");
}

TEST(NumberInput, RefusalsSayWhatIsWrong)
{
    struct Case {
        QString text, label;
        bool whole;
        double min, max;
        // Empty when the input is accepted. Empty text passes even with a minimum of 1, so the
        // range binds only text that holds a number.
        QString error;
    } cases[] = {
        {"12abc", "Szorzó", false, 0, 1e9, "Szorzó: \"12abc\" nem szám."},
        {"12abc", "", false, 0, 1e9, "\"12abc\" nem szám."},
        {"2,5", "Fiz.hat (nap)", true, 0, 9999, "Fiz.hat (nap): csak egész szám adható."},
        {"101", "Jutalék %", false, 0, 100, "Jutalék %: túl nagy szám, legfeljebb 100 lehet."},
        {"-1", "Jutalék %", false, 0, 100, "Jutalék %: túl kicsi szám, legalább 0 lehet."},
        {"", "Jutalék %", false, 1, 100, ""},
        {"2,5", "Jutalék %", false, 0, 100, ""},
        {"30", "Fiz.hat (nap)", true, 0, 9999, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberInputError(c.text, c.label, c.whole, c.min, c.max), c.error) << c.text.toStdString();

    // Typed text stays as typed (never silently cut to its digits); what is no number is refused
    // with the message.
    MessageBoxScript boxes;
    TNumberEdit e;
    e.Label = "Szorzó";
    QTest::keyClicks(&e, "25,5");
    double v = 0;
    ASSERT_TRUE(e.ReadValue(v));
    EXPECT_DOUBLE_EQ(v, 25.5);
    EXPECT_TRUE(e.CheckValue());
    // Without this the next keys would be added to 25,5.
    e.clear();
    QTest::keyClicks(&e, "12abc");
    EXPECT_EQ(e.text(), "12abc");
    EXPECT_FALSE(e.ReadValue(v));
    EXPECT_FALSE(e.CheckValue());
    // One message in all: the accepted 25,5 and both ReadValue calls put up none.
    EXPECT_EQ(boxes.texts(), QStringList{"Szorzó: \"12abc\" nem szám."});
}

TEST(NumberInput, ACrowdedRowNeverCutsTheNumber)
{
    QWidget row;
    auto *h = new QHBoxLayout(&row);
    auto *price = new TNumberEdit(&row);
    price->setMaximumWidth(100);
    h->addWidget(price);
    // 120 letters need far more than the 150 pixels given to the row, so the price field is
    // pressed to shrink.
    h->addWidget(new QLabel(QString(120, u'x'), &row), 1);
    const QFontMetrics fm(price->font());
    for (const double value : {1990.0, 1234567.5}) {
        price->SetValue(value);
        row.resize(150, 30);
        // The row is never shown, so the layout has to be told to place its widgets before the
        // width is read.
        h->activate();
        EXPECT_GE(price->width(), fm.horizontalAdvance(price->text()) + 6) << price->text().toStdString();
    }
}
