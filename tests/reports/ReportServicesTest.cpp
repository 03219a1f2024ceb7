/*
 * Checks the month prompt and the report entries that answer with a message, without a database.
 * OnModal takes the handler for the next dialog, so it must be called before the routine that
 * opens one.
 */
#include "Dialogs.h"
#include "reports/ReportServices.h"
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

TEST(ReportServices, AskMonthShowsThePointAndReturnsSixCharacters)
{
    MessageBoxScript boxes;
    QString shown;
    OnModal([&shown](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Hónap megadás");
        auto *e = d->findChild<QLineEdit *>();
        // The display text carries the point, while the value passed in and out is six plain
        // digits.
        shown = e->displayText();
        e->selectAll();
        e->insert("202701");
        d->findChild<QPushButton *>()->click();
    });
    QString month = "202612";
    EXPECT_TRUE(AskMonth(month));
    EXPECT_EQ(shown, "2026.12");
    EXPECT_EQ(month, "202701");

    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_FALSE(AskMonth(month));
    // Cancelling leaves the caller's variable as the first call set it.
    EXPECT_EQ(month, "202701");
}

TEST(ReportServices, EntriesNotBuiltSayIt)
{
    MessageBoxScript boxes;
    PrintInventorySheet("", "", true);
    PrintPartnerTurnover(-1, "I", false, QDate::currentDate(), QDate::currentDate());
    PrintPriceList5("Ár", "kisker_ar");
    ASSERT_EQ(boxes.shown.size(), 3);
    for (const auto &b : boxes.shown)
        EXPECT_TRUE(b.text.contains("még nem érhető el")) << b.text.toStdString();
}
