/*
 * Opens the turnover, history and notes windows from the customers tab and checks which customer
 * they get and where the main window stands after a jump. Turnover and history first ask for a
 * period, so acceptPeriod() is registered before the handler of the window itself. Jump() ends the
 * window's part, and the main window then switches tab and looks for the document.
 */
#include "MainWindowSuite.h"
#include "common/Idoszak.h"
#include "common/TBeall.h"
#include "masterdata/CustomerHistory.h"
#include "masterdata/CustomerNotes.h"
#include "masterdata/CustomerTurnover.h"
#include "platform/dataset/Query.h"
#include <QPushButton>
#include <QTabWidget>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class CustomerHistoryActions : public WithMainWindowFreshDatabase<CustomerHistoryActions> {
protected:
    void showTab(Tfrm_Main::TTab t) { w->TabControl1->setCurrentIndex(w->TabIndexOf(t)); }
    // Takes the preset period of a month back.
    static void acceptPeriod()
    {
        // Registers a handler for the next modal window and returns at once, so it must be called
        // before the action is triggered.
        OnModal([](QDialog *d) { static_cast<Tfrm_Idoszak *>(d)->bOK->click(); });
    }
    int currentMovement() const { return w->TblMozgas->FieldByName("mozgas")->AsInteger(); }
};
} // namespace

TEST_F(CustomerHistoryActions, TheActionsAreBuilt)
{
    // A property that was never set also reads as false, so this fails only for an action
    // explicitly marked as unbuilt.
    for (const char *n : {"aVevoForg", "aBeszallForg", "aVevoTortenet", "aSzallitoTortenet", "aUgyfelMegj", "aUgyfelMegj2"})
        EXPECT_FALSE(action(n)->property("Unbuilt").toBool()) << n;
}

TEST_F(CustomerHistoryActions, JumpFromTheDetailPageStandsOnTheDocumentElseOnTheFirstRow)
{
    showTab(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 7000));
    acceptPeriod();
    OnModal([](QDialog *d) {
        auto *f = static_cast<Tfrm_UgyfelForgalom *>(d);
        EXPECT_EQ(f->Partner, 7000);
        // The jump starts from the detail page, so that page is made current before a row is
        // chosen on it.
        f->PageControl1->setCurrentWidget(f->Reszletes.Sheet);
        ASSERT_TRUE(f->Reszletes.Qry->Locate("mozgas", 7002));
        f->Jump();
    });
    action("aVevoForg")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tMovements);
    EXPECT_EQ(currentMovement(), 7002);

    // a document the list no longer holds: its first row
    showTab(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 7000));
    acceptPeriod();
    OnModal([this](QDialog *d) {
        auto *f = static_cast<Tfrm_UgyfelForgalom *>(d);
        f->PageControl1->setCurrentWidget(f->Reszletes.Sheet);
        ASSERT_TRUE(f->Reszletes.Qry->Locate("mozgas", 7001));
        // The date is moved back after the window has read its rows. The page therefore still
        // offers 7001, while the movements list read after the jump no longer contains it.
        db->exec("UPDATE mozgas SET datum = '2001-01-01' WHERE mozgas = 7001;");
        f->Jump();
    });
    action("aVevoForg")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tMovements);
    // When the document is not found, the list stands on its first row and no other document is
    // picked by number.
    EXPECT_EQ(w->TblMozgas->RecNo(), 1);
    EXPECT_NE(currentMovement(), 7001);
}

TEST_F(CustomerHistoryActions, HistoryJumpsToTheInvoice)
{
    showTab(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 7000));
    acceptPeriod();
    OnModal([](QDialog *d) {
        auto *f = static_cast<Tfrm_UgyfelTortenet *>(d);
        // The page chosen decides where the jump leads: from the invoices page it goes to the
        // invoices tab, not to the movements.
        f->PageControl1->setCurrentWidget(f->Szamlak.Sheet);
        ASSERT_TRUE(f->Szamlak.Qry->Locate("szla", 7001));
        f->Jump();
    });
    action("aVevoTortenet")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tInvoices);
    EXPECT_EQ(w->TblSzla->FieldByName("szla")->AsInteger(), 7001);
}

TEST_F(CustomerHistoryActions, CancelledPeriodOpensNothingAndNotesFollowTheTab)
{
    showTab(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 7002));
    // Cancelling the period ends the action, so no second handler is registered here. The next one
    // is meant for the notes window.
    OnModal([](QDialog *d) { d->reject(); });
    action("aVevoForg")->trigger(); // no window follows

    OnModal([](QDialog *d) {
        auto *f = static_cast<Tfrm_UgyfelMegjegyzes *>(d);
        EXPECT_EQ(f->Customer, 7002);
        EXPECT_EQ(f->Qry->RecordCount(), 2);
        f->reject();
    });
    action("aUgyfelMegj")->trigger();
    OnModal([](QDialog *d) {
        // This action passes no customer, shown by -1, although 7002 is still selected in the
        // list.
        EXPECT_EQ(static_cast<Tfrm_UgyfelMegjegyzes *>(d)->Customer, -1);
        d->reject();
    });
    action("aUgyfelMegj2")->trigger();
}
