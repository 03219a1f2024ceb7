/*
 * Works the settings dialog through the main window's aBeallit action and checks what the running
 * program takes over from it. A test first hands OnModal a script for the dialog, then triggers
 * the action, and only afterwards looks at the results. Those show up in the shared Beall
 * settings, in the visibility of the window's actions and menus, and in the texts MessageBoxScript
 * has gathered.
 */
#include "MainWindowSuite.h"
#include "common/StrLista.h"
#include "mainwindow/ModuleConfig.h"
#include "masterdata/Beallit.h"
#include "platform/dataset/Query.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

class SettingsAction : public WithMainWindowFreshDatabase<SettingsAction> {
protected:
    void SetUp() override
    {
        // The list is filled before the base SetUp, so whatever the base class starts already
        // finds it.
        FillMessageList();
        WithMainWindowFreshDatabase::SetUp();
    }
};

TEST_F(SettingsAction, OkRunsTheProgramOnTheNewValues)
{
    const char *mervo[] = {"aMervoBeallit", "aMervo", "aMervoKuld", "aFeltolt"};
    for (const char *n : mervo)
        EXPECT_FALSE(action(n)->isVisible()) << n;
    // Without this right the dialog is refused, and the script below would have nothing to work
    // on.
    ASSERT_TRUE(Beall.UserRights.IsAdmin);
    MessageBoxScript boxes;
    QStringList offered;
    // The item texts are copied into offered while the dialog is up; the checks after the trigger
    // no longer touch its controls.
    OnModal([&offered](QDialog *d) {
        auto &f = *static_cast<Tfrm_Beallit *>(d);
        auto *m1 = qobject_cast<QComboBox *>(f.Control("m1"));
        for (int i = 0; i < m1->count(); ++i)
            offered << m1->itemText(i);
        qobject_cast<QCheckBox *>(f.Control("vanmervo"))->setChecked(true);
        qobject_cast<QLineEdit *>(f.Control("mnevszin"))->setText("Árnyalat");
        f.bOK->click();
    });
    action("aBeallit")->trigger();
    EXPECT_TRUE(offered.contains("cikkszam")) << "the free-field lists offer the articles list's fields";
    EXPECT_TRUE(Beall.ProgramSettings.vanmervo);
    for (const char *n : mervo) {
        EXPECT_TRUE(action(n)->isVisible()) << n;
        EXPECT_FALSE(action(n)->isEnabled()) << n << ": no handler yet";
    }
    EXPECT_EQ(w->TblCikkszam->FieldByName("szin")->DisplayLabel, "Árnyalat") << "the field formats again";
    // Two settings changed in one go, yet the restart notice must come exactly once.
    EXPECT_EQ(boxes.texts().count("Indítsa újra a programot a módosítások érvénybe léptetéséhez!"), 1) << boxes.texts().join("|").toStdString();
}

TEST_F(SettingsAction, OnlyAnAdministratorOpensIt)
{
    Beall.UserRights.IsAdmin = false;
    MessageBoxScript boxes;
    // Stays false unless a dialog comes up; the reject keeps a wrongly opened one from holding up
    // the run.
    bool opened = false;
    OnModal([&opened](QDialog *d) {
        opened = true;
        d->reject();
    }, 200);
    action("aBeallit")->trigger();
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});
}

// What the dialog switches on is reachable at once: the Mervo menu offers its actions, and the
// rental action its menu even without the consignment module; switched off, no empty menu stays.
TEST_F(SettingsAction, ActionsItSwitchesOnAreReachableAtOnce)
{
    Beall.Modules.Consignment = false;
    // The window was already built in SetUp, so the changed module flag has to be applied to its
    // actions by hand.
    ApplyActionSwitches(w.get());
    QMenu *mervo = w->findChild<QMenu *>("mnMervo");
    QMenu *consignment = w->findChild<QMenu *>("mnBizomany");
    ASSERT_TRUE(mervo && consignment);
    // A hidden menu yields an empty list even if its actions are visible, so an action counts only
    // when the user can get to it.
    auto offered = [](QMenu *m) {
        QStringList out;
        if (m->menuAction()->isVisible())
            for (QAction *a : m->actions())
                if (a->isVisible())
                    out << a->objectName();
        return out;
    };
    EXPECT_EQ(offered(mervo), QStringList{});
    EXPECT_FALSE(mervo->menuAction()->isVisible()) << "no empty menu is offered";
    EXPECT_FALSE(consignment->menuAction()->isVisible());
    MessageBoxScript boxes;
    // On comes first, so the second pass has something to take away again.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        OnModal([on](QDialog *d) {
            auto &f = *static_cast<Tfrm_Beallit *>(d);
            qobject_cast<QCheckBox *>(f.Control("vanmervo"))->setChecked(on);
            qobject_cast<QCheckBox *>(f.Control("vanberlet"))->setChecked(on);
            f.bOK->click();
        });
        action("aBeallit")->trigger();
        EXPECT_EQ(mervo->menuAction()->isVisible(), on);
        EXPECT_EQ(offered(mervo),
                  on ? QStringList({"aMervoBeallit", "aMervo", "aMervoKuld", "aFeltolt"}) : QStringList{});
        EXPECT_EQ(offered(consignment), on ? QStringList{"aBerlet"} : QStringList{});
        EXPECT_EQ(consignment->menuAction()->isVisible(), on);
    }
}
