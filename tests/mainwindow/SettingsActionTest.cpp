#include "MainWindowSuite.h"
#include "common/StrLista.h"
#include "masterdata/Beallit.h"
#include "platform/dataset/Query.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class SettingsAction : public WithMainWindowFreshDatabase<SettingsAction> {
protected:
    void SetUp() override
    {
        FillMessageList();
        WithMainWindowFreshDatabase::SetUp();
    }
};

TEST_F(SettingsAction, OkRunsTheProgramOnTheNewValues)
{
    const char *mervo[] = {"aMervoBeallit", "aMervo", "aMervoKuld", "aFeltolt"};
    for (const char *n : mervo)
        EXPECT_FALSE(action(n)->isVisible()) << n;
    ASSERT_TRUE(Beall.UserRights.IsAdmin);
    MessageBoxScript boxes;
    QStringList offered;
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
    EXPECT_EQ(boxes.texts().count("Indítsa újra a programot a módosítások érvénybe léptetéséhez!"), 1) << boxes.texts().join("|").toStdString();
}

TEST_F(SettingsAction, OnlyAnAdministratorOpensIt)
{
    Beall.UserRights.IsAdmin = false;
    MessageBoxScript boxes;
    bool opened = false;
    OnModal([&opened](QDialog *d) {
        opened = true;
        d->reject();
    }, 200);
    action("aBeallit")->trigger();
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});
}
