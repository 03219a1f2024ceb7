/*
 * Triggers the movement import action twice on one started main window, first as a read-only user
 * and then with writing allowed, and checks that the first try ends in a message box and the
 * second in the import window.
 */
#include "Dialogs.h"
#include "MainWindowSuite.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "stockdocs/MozgBetolt.h"
#include <QAction>
#include <gtest/gtest.h>

namespace {
class MovementImportActions : public WithMainWindow<MovementImportActions> {
protected:
    void SetUp() override
    {
        FillMessageList();
        WithMainWindow<MovementImportActions>::SetUp();
    }
};
} // namespace

TEST_F(MovementImportActions, AReadOnlyUserIsRefusedOthersGetTheWindow)
{
    MessageBoxScript boxes;
    OnEveryModal([](QDialog *d) {
        ADD_FAILURE() << "no window for a read-only user: " << d->objectName().toStdString();
        d->reject();
    });
    Beall.UserRights.ReadOnly = true;
    ASSERT_TRUE(action("aMozgBetolt")->isEnabled());
    action("aMozgBetolt")->trigger();
    // Replaces the handler that reports a failure for any dialog, because the second half expects
    // one to open.
    OnEveryModal({});
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});

    Beall.UserRights.ReadOnly = false;
    bool shown = false;
    OnModal([&](QDialog *d) {
        shown = qobject_cast<Tfrm_MozgBetolt *>(d) != nullptr;
        EXPECT_EQ(d->windowTitle(), "Mozgás interface");
        d->reject();
    });
    action("aMozgBetolt")->trigger();
    EXPECT_TRUE(shown);
}
