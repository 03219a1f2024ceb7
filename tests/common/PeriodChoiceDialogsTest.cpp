/*
 * Checks the dialogs that ask for a period, a date or one choice from a list. PeriodPresetRange is
 * checked first by itself against fixed days, which works because it takes today as an argument.
 * In most dialog tests a function is given to OnModal and then an Input or Choose routine is
 * called; the function works the open dialog and closes it, and the test goes on with what came
 * back.
 */
#include "Dialogs.h"
#include "common/Datumbe.h"
#include "common/Idoszak.h"
#include "common/Radio.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <functional>

// Readable dates in failure messages.
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }

namespace {
// gtest builds a new object for each test, so dir and boxes are fresh each time. Beall, IniPath
// and WorkArea live outside the fixture and would keep what an earlier test left, so SetUp has to
// set them.
class PeriodChoiceDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        Beall = TBeall();
        // In the temporary folder, so settings saved under this path vanish with dir after the
        // test.
        IniPath = dir.filePath("Tarnix.ini");
        WorkArea = QRect(0, 0, 1920, 1040);
    }
    QTemporaryDir dir;
    MessageBoxScript boxes;
};
} // namespace

TEST(PeriodPresets, TableOfDays)
{
    using P = TPeriodPreset;
    struct Case {
        P preset;
        // from and to are the first and last day of the period, both included.
        QDate today, from, to;
    };
    const Case cases[] = {
        // ISO week 53 of 2026 runs over the turn of the year.
        {P::ThisWeek, QDate(2027, 1, 1), QDate(2026, 12, 28), QDate(2027, 1, 3)},
        {P::ThisWeek, QDate(2024, 12, 30), QDate(2024, 12, 30), QDate(2025, 1, 5)},
        {P::ThisWeek, QDate(2021, 1, 3), QDate(2020, 12, 28), QDate(2021, 1, 3)}, // Sunday of 2020-W53
        {P::ThisWeek, QDate(2025, 6, 18), QDate(2025, 6, 16), QDate(2025, 6, 22)},
        {P::ThisWeek, QDate(2025, 5, 1), QDate(2025, 4, 28), QDate(2025, 5, 4)},  // Thursday, over a month end
        {P::ThisWeek, QDate(2024, 3, 3), QDate(2024, 2, 26), QDate(2024, 3, 3)},  // Sunday after a leap day
        {P::ThisMonth, QDate(2024, 2, 15), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {P::ThisMonth, QDate(2023, 2, 1), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {P::ThisMonth, QDate(2024, 12, 31), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {P::LastMonth, QDate(2024, 3, 15), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {P::LastMonth, QDate(2023, 3, 31), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {P::LastMonth, QDate(2025, 1, 10), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {P::ThisYear, QDate(2024, 12, 31), QDate(2024, 1, 1), QDate(2024, 12, 31)},
        {P::TodayOnly, QDate(2024, 2, 29), QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {P::LastYear, QDate(2025, 1, 1), QDate(2024, 1, 1), QDate(2024, 12, 31)},
    };
    for (const Case &c : cases) {
        QDate from, to;
        // Weeks run Monday to Sunday and may cross a month or a year: Friday 2027-01-01 gives
        // 2026-12-28 to 2027-01-03. Month ends follow the real length, so LastMonth on 2023-03-31
        // ends on February 28.
        PeriodPresetRange(c.preset, c.today, from, to);
        EXPECT_EQ(from, c.from) << int(c.preset) << " " << qPrintable(c.today.toString(Qt::ISODate));
        EXPECT_EQ(to, c.to) << int(c.preset) << " " << qPrintable(c.today.toString(Qt::ISODate));
    }
    QDate from, to;
    PeriodPresetRange(P::ThisWeek, QDate(2027, 1, 1), from, to);
    // Monday and Sunday must carry the same ISO week number although they lie in different years.
    EXPECT_EQ(from.weekNumber(), 53);
    EXPECT_EQ(to.weekNumber(), 53);
}

TEST_F(PeriodChoiceDialogs, PeriodButtonsEnterAndCtrlEnter)
{
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Idoszak *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Időszak megadása");
        EXPECT_EQ(f->dtpTol->date(), QDate(2024, 5, 10));
        QDate from, to;
        // The expected range comes from the function the table above covers, so what is left to
        // check here is that the button picks the right preset and fills both pickers.
        PeriodPresetRange(TPeriodPreset::LastMonth, QDate::currentDate(), from, to);
        f->bMultHonap->click();
        EXPECT_EQ(f->dtpTol->date(), from);
        EXPECT_EQ(f->dtpIg->date(), to);
        f->bMaiNap->click();
        EXPECT_EQ(f->dtpIg->date(), QDate::currentDate());
        // The dates are not checked: from after to is returned as it stands.
        f->dtpTol->setDate(QDate(2025, 3, 1));
        f->dtpIg->setDate(QDate(2025, 2, 1));
        // A widget has keyboard focus only in the active window, and hasFocus is checked below.
        QApplication::setActiveWindow(f);
        f->dtpTol->setFocus();
        QTest::keyClick(f->dtpTol, Qt::Key_Return);
        EXPECT_TRUE(f->dtpIg->hasFocus()) << "Enter moves on";
        EXPECT_TRUE(f->isVisible());
        // Ctrl+Enter accepts the dialog where plain Enter only moved the focus, so InputPeriod
        // returns true.
        QTest::keyClick(f->dtpIg, Qt::Key_Return, Qt::ControlModifier);
    });
    // These go in as the start values of the pickers and are overwritten on OK.
    QDate from(2024, 5, 10), to(2024, 5, 20);
    ASSERT_TRUE(InputPeriod(from, to));
    EXPECT_EQ(from, QDate(2025, 3, 1));
    EXPECT_EQ(to, QDate(2025, 2, 1));

    OnModal([](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Számlák");
        // The preset changes the pickers before the cancel, so copying them back regardless would
        // be caught.
        static_cast<Tfrm_Idoszak *>(d)->bEzAHet->click();
        static_cast<Tfrm_Idoszak *>(d)->bMegsem->click();
    });
    EXPECT_FALSE(InputPeriod(from, to, "Számlák"));
    EXPECT_EQ(from, QDate(2025, 3, 1)) << "cancel changes nothing";
}

TEST_F(PeriodChoiceDialogs, PresetButtonsSetBothPickersFromToday)
{
    // Built but never shown; clicking the buttons sets the pickers all the same.
    Tfrm_Idoszak f;
    struct Case {
        QPushButton *button;
        QString caption;
        // The period for the given today, worked out the plain way.
        std::function<std::pair<QDate, QDate>(const QDate &)> period;
    };
    // Worked out without PeriodPresetRange, so an error in that function cannot hide in the
    // expected value as well.
    const Case cases[] = {
        {f.bEzAHet, "Ez a hét",
         [](const QDate &today) {
             // Steps back to Monday and ahead to Sunday, six steps in all. On a Monday the first
             // loop does not run, on a Sunday the second.
             QDate monday = today, sunday = today;
             while (monday.dayOfWeek() != Qt::Monday)
                 monday = monday.addDays(-1);
             while (sunday.dayOfWeek() != Qt::Sunday)
                 sunday = sunday.addDays(1);
             return std::pair{monday, sunday};
         }},
        {f.bEzAHonap, "Ez a hónap",
         [](const QDate &today) {
             return std::pair{QDate(today.year(), today.month(), 1),
                              QDate(today.year(), today.month(), today.daysInMonth())};
         }},
        {f.bMultHonap, "Múlt hónap",
         [](const QDate &today) {
             // The day before the first of this month is the last of the previous one, also over
             // the new year: 2025-01-10 gives 2024-12-31, and from that 2024-12-01.
             const QDate last = QDate(today.year(), today.month(), 1).addDays(-1);
             return std::pair{QDate(last.year(), last.month(), 1), last};
         }},
        {f.bIden, "Idén",
         [](const QDate &today) { return std::pair{QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)}; }},
        {f.bMaiNap, "Csak a mai nap", [](const QDate &today) { return std::pair{today, today}; }},
        {f.bTavaly, "Tavaly",
         [](const QDate &today) {
             return std::pair{QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
         }},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.button->text(), c.caption);
        // Pickers far from today, so a preset that sets nothing shows.
        f.dtpTol->setDate(QDate(2001, 2, 3));
        f.dtpIg->setDate(QDate(2001, 2, 3));
        QDate today;
        do { // a click just at midnight is tried again
            // Read before the click and compared after it, so the expected period is worked out
            // for the same day the button used.
            today = QDate::currentDate();
            c.button->click();
        } while (today != QDate::currentDate());
        const auto [from, to] = c.period(today);
        EXPECT_EQ(f.dtpTol->date(), from) << qPrintable(c.caption);
        EXPECT_EQ(f.dtpIg->date(), to) << qPrintable(c.caption);
    }
}

TEST_F(PeriodChoiceDialogs, DateDialog)
{
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Datumbe *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Dátum megadása");
        // The dialog is open at this point, so this means the time field itself is hidden when
        // only a date is asked for.
        EXPECT_FALSE(f->dtpIdo->isVisible());
        EXPECT_EQ(f->dtpIdo->displayFormat(), "HH:mm");
        EXPECT_EQ(f->dtpDatum->date(), QDate(2024, 2, 29));
        f->dtpDatum->setDate(QDate(2024, 3, 1));
        f->bOK->click();
    });
    QDate d(2024, 2, 29);
    ASSERT_TRUE(InputDate(d));
    EXPECT_EQ(d, QDate(2024, 3, 1));
}

TEST_F(PeriodChoiceDialogs, ChoiceReturnsTheIndex)
{
    // Comma and semicolon both separate, outer blanks go, and empty fields are dropped, so later
    // options move up.
    EXPECT_EQ(SplitOptions("Egy,, Kettő ;Három,"), (QStringList{"Egy", "Kettő", "Három"}));
    QStringList many;
    for (int i = 1; i <= 25; ++i)
        many << QString::number(i);
    EXPECT_EQ(SplitOptions(many.join(',')).size(), 20) << "at most 20 fields";

    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Radio *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Nyomtatás");
        EXPECT_EQ(f->rgValasztas->title(), "Nyomtatás");
        EXPECT_EQ(f->Count(), 3);
        EXPECT_EQ(f->Selected(), 1) << "preselected";
        // Whole-number division: 3 / 2 is 1, so the height is 48 + 120 = 168.
        EXPECT_EQ(f->height(), (3 / 2) * 48 + 120);
        EXPECT_EQ(f->rgValasztas->width(), f->width() - 287);
        EXPECT_EQ(f->rgValasztas->height(), f->height() - 116);
        EXPECT_EQ(f->bOK->x(), f->width() - 120);
        // The distances from the edges must hold after a resize too: at 700 wide the box takes 413
        // and the buttons start at 580.
        f->resize(700, f->height());
        EXPECT_EQ(f->rgValasztas->width(), 700 - 287);
        EXPECT_EQ(f->bMegsem->x(), 700 - 120);
        // This is Export, since the empty field before Nyomtatás does not count.
        f->Options->button(2)->click();
        f->bOK->click();
    });
    EXPECT_EQ(ChooseOption(1, "Előnézet,,Nyomtatás;Export", "Nyomtatás", 2), 2);

    // With -1 nothing is preselected and OK returns -1, the same as Cancel does below even with
    // option 0 preselected. The index alone does not tell the two apart.
    OnModal([](QDialog *d) { static_cast<Tfrm_Radio *>(d)->bOK->click(); });
    EXPECT_EQ(ChooseOption(-1, "A,B", "Válasszon", 1), -1) << "none chosen";

    OnModal([](QDialog *d) { static_cast<Tfrm_Radio *>(d)->bMegsem->click(); });
    EXPECT_EQ(ChooseOption(0, "A,B", "Válasszon", 1), -1);

    QString chosen = "régi";
    OnModal([](QDialog *d) {
        auto *f = static_cast<Tfrm_Radio *>(d);
        // A ready list is taken as it is: the comma does not split and the blanks stay, unlike
        // with ChooseOption.
        EXPECT_EQ(f->Options->button(0)->text(), " első, vesszővel ");
        f->Options->button(1)->click();
        f->bOK->click();
    });
    EXPECT_EQ(ChooseOptionList(0, {" első, vesszővel ", "második"}, "Lista", 0, chosen), 1);
    EXPECT_EQ(chosen, "második");
}

TEST_F(PeriodChoiceDialogs, LongOptionsShowWhole)
{
    OnModal([](QDialog *d) {
        auto *f = static_cast<Tfrm_Radio *>(d);
        for (QAbstractButton *b : f->Options->buttons())
        {
            // sizeHint is the room the button wants for its whole text, so a smaller width would
            // cut it.
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_LE(b->geometry().right(), f->rgValasztas->contentsRect().right()) << b->text().toStdString();
        }
        EXPECT_LE(f->width(), 1280);
        f->bMegsem->click();
    });
    ChooseOption(0, "Windows nyomtatás (grafikus),Windows nyomtatás (szöveges mód, vágóval),Direkt nyomtatás (Port)",
                 "Nyomtatás típusa", 1);
}
