/*
 * Triggers the main window's actions by name and checks the panel's widgets, QryRend and the
 * rendszeres rows against each other. The tests set the user right, show a tab and locate a row
 * first, because the actions work on the selected row. MessageBoxScript records message boxes,
 * while OnModal handles a dialog from inside the trigger call.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "invoicing/SalesAgentCommissions.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QSplitter>

namespace {
class RecurringActions : public WithMainWindowFreshDatabase<RecurringActions> {};
} // namespace

TEST_F(RecurringActions, ThePanelFollowsTheCustomerWhileShownAndDeletesAtOnce)
{
    Beall.UserRights.ReadOnly = false;
    for (const char *name : {"aRendszeres", "aBezarRend", "aUjRend", "aSzerkesztRend", "aTorolRend",
                             "aRendszeresGeneral", "aElofizet", "aUzletkotoEgyenleg", "aUzletkotoBongeszo", "aJut",
                             "aJut2", "aUzletkotoJutsavok"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    show(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 165));
    EXPECT_FALSE(w->QryRend->Active());
    action("aRendszeres")->trigger();
    EXPECT_FALSE(w->Panel16->isHidden());
    EXPECT_FALSE(w->Splitter1->isHidden());
    ASSERT_TRUE(w->QryRend->Active());
    EXPECT_EQ(w->QryRend->RecordCount(), 2); // the soft-deleted article's item is listed too
    // Moving to another customer must refill QryRend without a new trigger: two items for 165, one
    // for 166.
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 166));
    EXPECT_EQ(w->QryRend->RecordCount(), 1);
    EXPECT_EQ(w->QryRend->FieldByName("cikkszam")->AsString(), "R165C");

    // Declared before the trigger so that a question would be recorded; an empty list proves the
    // deletion asks nothing.
    MessageBoxScript boxes;
    action("aTorolRend")->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM rendszeres WHERE ugyfel = 166;"), 0);
    EXPECT_EQ(w->QryRend->RecordCount(), 0);

    action("aBezarRend")->trigger();
    EXPECT_TRUE(w->Panel16->isHidden());
    EXPECT_FALSE(w->QryRend->Active());
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 165));
    EXPECT_FALSE(w->QryRend->Active()) << "read only while the panel shows";
}

TEST_F(RecurringActions, ReadOnlyUsersAreRefusedTheChangingActions)
{
    Beall.UserRights.ReadOnly = true;
    show(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 165));
    action("aRendszeres")->trigger();
    const int items = SelectInt("SELECT COUNT(*) FROM rendszeres;");
    for (const char *name : {"aUjRend", "aSzerkesztRend", "aTorolRend", "aRendszeresGeneral"}) {
        // A new recorder per action keeps the count at one, and the ASSERT guards first() against
        // an empty list.
        MessageBoxScript boxes;
        action(name)->trigger();
        ASSERT_EQ(boxes.shown.size(), 1) << name;
        EXPECT_EQ(boxes.shown.first().text, "Nincs jogosultság a művelethez.") << name;
    }
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM rendszeres;"), items);
}

TEST_F(RecurringActions, ToTheInvoiceShowsTheInvoicesTabOnTheRowsInvoice)
{
    Beall.UserRights.ReadOnly = false;
    show(Tfrm_Main::tCustomers);
    // Registered before the trigger, which returns only after the dialog is done. Row 1651 is the
    // invoice expected on the invoices tab afterwards.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UzletkotoEgyenleg *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->aUgrik->isVisible());
        ASSERT_TRUE(f->Qry->Locate("ugynokfolyo", 1651));
        f->aUgrik->trigger();
    });
    action("aUzletkotoEgyenleg")->trigger();
    EXPECT_EQ(w->TabKind(w->TabControl1->currentIndex()), Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Active());
    EXPECT_EQ(w->TblSzla->FieldByName("szla")->AsInteger(), 1651);
}
