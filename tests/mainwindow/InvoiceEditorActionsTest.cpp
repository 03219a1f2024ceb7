/*
 * Opens dialogs from the invoices tab by triggering the window's actions, and checks their effect
 * in the database, in the list and in the messages shown. A dialog's handler is registered with
 * OnModal before the action is triggered, because trigger does not return while a modal dialog is
 * open.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "invoicing/Szla.h"
#include "invoicing/TorzsZaradek.h"
#include "platform/dataset/Query.h"
#include <QPushButton>
#include <QTest>

namespace {
class InvoiceEditorActions : public WithMainWindowFreshDatabase<InvoiceEditorActions> {};
} // namespace

TEST_F(InvoiceEditorActions, OpenInvoiceClosedWithCashFromTheInvoicesTab)
{
    Beall.UserRights.ReadOnly = false;
    // as in the shipped demo: no online report set up, which this version cannot send yet
    ExecSql("UPDATE beallit SET nuvecutvonal = '';");
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 80));
    MessageBoxScript boxes;
    bool opened = false;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Szla *>(d);
        // A failed ASSERT inside the lambda leaves only the lambda, not the test.
        ASSERT_NE(f, nullptr);
        opened = true;
        EXPECT_EQ(f->windowTitle(), "Számla kiállítás");
        f->ApplyPaymentType(1, "Készpénz");
        f->bOkLezar->click();
        EXPECT_FALSE(f->isVisible());
        // If the invoice could not be closed, the dialog is rejected here; otherwise its modal
        // loop would go on and the test would hang instead of failing.
        if (f->isVisible())
            f->reject();
    });
    action("aSzerkeszt")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(SelectStr("SELECT CONCAT(kesz, fizetve, fiztip) FROM szla WHERE szla = 80;"), "II1");
    EXPECT_EQ(w->TblSzla->FieldByName("szla")->AsInteger(), 80);
    EXPECT_EQ(w->TblSzla->FieldByName("fizetve")->AsString(), "I") << "the list is read again";
}

TEST_F(InvoiceEditorActions, ClauseListRefusesReadOnlyUser)
{
    Beall.UserRights.ReadOnly = true;
    show(Tfrm_Main::tInvoices);
    bool opened = false;
    OnModal([&](QDialog *d) {
        opened = true;
        d->reject();
    }, 300);
    MessageBoxScript boxes;
    action("aZaradek")->trigger();
    // Waits longer than the 300 given to OnModal, so a dialog that opened late would still be
    // noticed before opened is read and the next handler is registered.
    QTest::qWait(350);
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.first().text, "Nincs jogosultság a művelethez.");

    Beall.UserRights.ReadOnly = false;
    OnModal([&](QDialog *d) {
        auto *list = qobject_cast<Tfrm_TorzsZaradek *>(d);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->CurrentKey().toString(), "fa");
        d->reject();
    });
    action("aZaradek")->trigger();
}
