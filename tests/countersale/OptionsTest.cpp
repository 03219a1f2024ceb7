/*
 * Drives the radio-button chooser through its four calls. A handler is queued with OnModal before
 * each call, because the call returns only once the dialog is closed. The handler picks a button
 * and presses bOK or bMegsem; the test then checks the returned index and the text handed back.
 */
#include "Dialogs.h"
#include "common/Radio.h"
#include "countersale/Options.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include "common/Seged.h"
#include "common/TBeall.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class SorbelOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        Beall = TBeall();
        IniPath = dir.filePath("Tarnix.ini");
        WorkArea = QRect(0, 0, 1920, 1040);
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(SorbelOptions, OneColumnChoicesKeepTheTextOnCancel)
{
    // -1 is neither result of the handler, so a dialog that never opened fails the check on
    // columns.
    int columns = -1;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Radio *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Nyomtató");
        EXPECT_EQ(f->Selected(), 1);
        // one column: every button stands under the one before it
        columns = f->Options->button(0)->x() == f->Options->button(1)->x() ? 1 : 2;
        f->Options->button(2)->click();
        f->bOK->click();
    });
    EXPECT_EQ(Sorbel::ChooseOption(1, "Port,Nyers,Grafikus", "Nyomtató"), 2);
    EXPECT_EQ(columns, 1);

    // A cancelled choice returns -1 and must leave this text alone; the confirmed choice after it
    // overwrites the text with PC850.
    QString chosen = "marad";
    OnModal([](QDialog *d) { static_cast<Tfrm_Radio *>(d)->bMegsem->click(); });
    EXPECT_EQ(Sorbel::ChooseOptionText(0, "LPT1,COM1,FILE", "Port", chosen), -1);
    EXPECT_EQ(chosen, "marad");

    OnModal([](QDialog *d) {
        auto *f = static_cast<Tfrm_Radio *>(d);
        f->Options->button(1)->click();
        f->bOK->click();
    });
    EXPECT_EQ(Sorbel::ChooseOptionList(0, {"PC852", "PC850"}, "Kódlap", chosen), 1);
    EXPECT_EQ(chosen, "PC850");

    OnModal([](QDialog *d) { static_cast<Tfrm_Radio *>(d)->bOK->click(); });
    EXPECT_EQ(Sorbel::ChooseOptionListIndex(0, {"Epson", "Star"}, "Gyártó"), 0);
}
