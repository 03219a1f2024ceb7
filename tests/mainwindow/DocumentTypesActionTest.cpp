/*
 * Checks who may open the list of document types and that an edited name is kept. With
 * administrator rights the list opens, its edit dialog opens on top of it, and the new name must
 * reach both the list and the table. With default rights a message appears in place of the window.
 * The rights live in the shared Beall, so each test sets them before it triggers the action.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "masterdata/TorzsPrntip.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class DocumentTypesAction : public WithMainWindow<DocumentTypesAction> {
protected:
    static void SetUpTestSuite()
    {
        WithMainWindow::SetUpTestSuite();
        FillMessageList();
    }
    QAction *action() { return w->CatalogueAction("aPrnTipBeall"); }
};
} // namespace

// The administrator edits the English name of S; the list shows it at once.
TEST_F(DocumentTypesAction, AdministratorEditsAName)
{
    Beall.UserRights = TUserRights();
    Beall.UserRights.IsAdmin = true;
    Beall.UserRights.ReadOnly = false;
    Beall.UserRights.CanWrite = true;
    ASSERT_TRUE(action()->isEnabled());
    QString shown;
    OnModal([&shown](QDialog *d) {
        auto *l = qobject_cast<Tfrm_TorzsPrntip *>(d);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->windowTitle(), "Bizonylat típusok");
        ASSERT_TRUE(l->Qry->Locate("prntip", "S"));
        // Placed from inside the first handler, because the edit dialog opens during
        // SzerkesztClick. That call returns once the dialog is closed, so the value read after it
        // is the one the list shows without being reopened.
        OnModal([](QDialog *e) {
            auto *f = qobject_cast<Tfrm_TorzsPrntip_Szerkeszt *>(e);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->windowTitle(), "Bizonylat típus");
            f->eNev1->setText("Delivery");
            f->OkClick();
        });
        l->SzerkesztClick();
        shown = l->CurrentValue("prntip_nev1").toString();
        l->reject();
    });
    action()->trigger();
    EXPECT_EQ(shown, "Delivery");
    // Read from the table itself, so a name changed only in the list's memory would fail.
    EXPECT_EQ(SelectStr("SELECT prntip_nev1 FROM prntip WHERE prntip='S';"), "Delivery");
}

// A user who is no administrator (the read-only demo user's rights) gets the refusal and no window.
TEST_F(DocumentTypesAction, OthersAreRefused)
{
    Beall.UserRights = TUserRights();
    MessageBoxScript boxes;
    OnModal([](QDialog *d) {
        ADD_FAILURE() << "a window opened";
        d->reject();
    }, 500);
    // A disabled QAction ignores trigger(), so the expected message also means that the action
    // stays enabled for this user.
    action()->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});
}
