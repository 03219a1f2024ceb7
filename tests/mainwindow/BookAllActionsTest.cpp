/*
 * Runs the two collective actions, combining delivery notes and booking everything, through their
 * modal windows. Handlers are registered before an action is triggered, and where several windows
 * follow one another they are used in the order of registration. What the booking window offers
 * depends on the current tab: documents on the movements tab, invoices elsewhere. The results are
 * read from the message box, the refreshed list and the database.
 */
#include "Dialogs.h"
#include "MainWindowSuite.h"
#include "common/Idoszak.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "stockdocs/BookAllDialog.h"
#include "stockdocs/CombinedDeliveryNotes.h"
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class BookAllActions : public WithMainWindow<BookAllActions> {
protected:
    // Negative stock is not allowed here: the note of 50 drills is short.
    static void SetUpTestSuite()
    {
        WithMainWindow<BookAllActions>::SetUpTestSuite();
        // Runs once for the suite, before a window exists, so the settings are in the table when
        // the window starts.
        db->exec("UPDATE beallit SET lehetnegativ = 'N', vankltellenor = 'I';");
    }
    void SetUp() override
    {
        FillMessageList();
        WithMainWindow<BookAllActions>::SetUp();
        // Takes the pause out of booking, so the tests need not wait for it.
        BookAllPauseMs = 0;
    }
    void TearDown() override
    {
        // The pause is a global value, so it is put back for other suites.
        BookAllPauseMs = 1200;
        WithMainWindow<BookAllActions>::TearDown();
    }
};
} // namespace

TEST_F(BookAllActions, AReadOnlyUserIsRefusedByBoth)
{
    MessageBoxScript boxes;
    // Catches whatever window might open, however many, and closes it, so a missing refusal fails
    // the test and does not block it.
    OnEveryModal([](QDialog *d) {
        ADD_FAILURE() << "no window for a read-only user: " << d->objectName().toStdString();
        d->reject();
    });
    Beall.UserRights.ReadOnly = true;
    for (const char *name : {"aOsszevontSzallito", "aOsszesKonyvel"}) {
        ASSERT_TRUE(action(name)->isEnabled()) << name;
        action(name)->trigger();
    }
    // Removes the lasting handler so that it does not catch later windows.
    OnEveryModal({});
    EXPECT_EQ(boxes.texts(), QStringList(2, "Nincs jogosultság a művelethez."));
}

TEST_F(BookAllActions, TheCombiningWindowOpensOnTheChosenPeriod)
{
    const QDate today = QDate::currentDate();
    // The last day is found by going one month on and one day back: 1 February leads to 1 March
    // and then to 28 or 29 February, so month length and leap years need no special case.
    const QDate first(today.year(), today.month(), 1), last = first.addMonths(1).addDays(-1);
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Idoszak *>(d);
        ASSERT_NE(f, nullptr) << d->objectName().toStdString();
        EXPECT_EQ(f->dtpTol->date(), today);
        EXPECT_EQ(f->dtpIg->date(), today);
        // The window opens on today alone, and this button widens the period to the whole month
        // that the next window must show.
        f->bEzAHonap->click();
        f->bOK->click();
    });
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_OsszevontSzallito *>(d);
        ASSERT_NE(f, nullptr) << d->objectName().toStdString();
        EXPECT_EQ(f->lblIdoszak->text(), PeriodText(first, last));
        // Both searches run on the same rows: the note that can be combined is listed and the
        // reversed one is left out.
        EXPECT_TRUE(f->Qry->Locate("mozgas", 1552)) << "the demo's note of this month";
        EXPECT_FALSE(f->Qry->Locate("mozgas", 1553)) << "reversed";
        d->reject();
    });
    action("aOsszevontSzallito")->trigger();
}

TEST_F(BookAllActions, TheMovementsTabBooksDocumentsAndOtherTabsFinishInvoices)
{
    MessageBoxScript boxes;
    show(Tfrm_Main::tMovements);
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_OsszesKonyvel *>(d);
        ASSERT_NE(f, nullptr) << d->objectName().toStdString();
        EXPECT_TRUE(f->Documents());
        EXPECT_TRUE(f->cbNyomtat->isVisible());
        // Printing is switched off, so the run only books.
        f->cbNyomtat->setChecked(false);
        f->btnKonyvel->click();
    });
    action("aOsszesKonyvel")->trigger();
    // Refused documents do not stop the run. Their reasons are gathered in one message, a line for
    // each: one has no lines, the other asks for more of A002 than is in stock.
    EXPECT_TRUE(boxes.shown.last().text.contains("S001557: Nincsenek a mozgásnak tételei.\n"
                                                 "S001558: Nincs elegendő készlet:'A002'"))
        << boxes.shown.last().text.toStdString();
    // 1554 is booked in the same run that refused others, so a refusal does not undo its booking.
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 1554));
    EXPECT_EQ(w->TblMozgas->FieldByName("konyvelve")->AsString(), "I") << "the list was read again";
    // The flags are joined in order of mozgas, so "N,N" says that both 1555 and 1556 stayed
    // unbooked.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(konyvelve ORDER BY mozgas) FROM mozgas WHERE mozgas IN (1555, 1556);"),
              "N,N");

    for (Tfrm_Main::TTab tab : {Tfrm_Main::tArticles, Tfrm_Main::tInvoices}) {
        show(tab);
        OnModal([](QDialog *d) {
            auto *f = qobject_cast<Tfrm_OsszesKonyvel *>(d);
            ASSERT_NE(f, nullptr) << d->objectName().toStdString();
            EXPECT_FALSE(f->Documents());
            // Visibility is checked inside the handler because a widget in a closed window reports
            // itself as not visible.
            EXPECT_FALSE(f->cbNyomtat->isVisible());
            d->reject();
        });
        action("aOsszesKonyvel")->trigger();
    }
}
