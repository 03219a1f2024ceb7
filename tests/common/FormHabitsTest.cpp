/*
 * Exercises the keyboard, wheel, placement and button conventions that dialogs share, by driving
 * real widgets and reading back focus, palette, geometry and dialog results. The focus tests build
 * a Form, whose constructor installs the habits and waits until the window is active; other tests
 * make their own dialogs. Several tests write globals such as IniPath, WorkArea, Beall and
 * LastAction, so each sets what it depends on before calling the code. Habits are installed before
 * the dialog is shown, and the placement test relies on that order because restoring happens on
 * show and saving on hide.
 */
#include "common/FormHabits.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
// A small form with three fields and a button, shown and active so that focus is real.
struct Form {
    QDialog dlg;
    // The dialog is the parent of these widgets and deletes them, so Form keeps plain pointers and
    // has no destructor.
    QLineEdit *a, *b;
    QDateEdit *c;
    QPushButton *ok;
    int ctrlEnter = 0;
    Form()
    {
        dlg.setObjectName("frm_Proba");
        // Qt's default tab order is the order of creation, so creating a, b, c and ok in this
        // sequence fixes where Enter goes next.
        a = new QLineEdit(&dlg);
        b = new QLineEdit(&dlg);
        c = new QDateEdit(&dlg);
        ok = new QPushButton("OK", &dlg);
        auto *l = new QVBoxLayout(&dlg);
        for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(c),
                           static_cast<QWidget *>(ok)})
            l->addWidget(w);
        InstallFocusColour(&dlg);
        // The callback keeps this pointer, so a Form must not be copied or moved once it is built.
        InstallEnterMovesFocus(&dlg, [this] { ++ctrlEnter; });
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        // A constructor cannot use ASSERT_TRUE because that macro returns a value-less result, so
        // a window that stays inactive is only reported and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
};
} // namespace

TEST(FormHabits, FocusedFieldTurnsSkyBlueAndBack)
{
    Form f;
    // This asks the application for the widget's default palette, not the field for its own, so
    // the expected value does not depend on the colouring under test.
    const QColor window = QApplication::palette(f.a).color(QPalette::Base);
    f.a->setFocus();
    EXPECT_EQ(f.a->palette().color(QPalette::Base), QColor(166, 202, 240));
    EXPECT_EQ(f.b->palette().color(QPalette::Base), window);
    f.c->setFocus();
    EXPECT_EQ(f.a->palette().color(QPalette::Base), window);
    EXPECT_EQ(f.c->palette().color(QPalette::Base), QColor(166, 202, 240)) << "date pickers too";
    f.ok->setFocus();
    EXPECT_EQ(f.c->palette().color(QPalette::Base), window);
}

TEST(FormHabits, EnterMovesToTheNextFieldAndCtrlEnterConfirms)
{
    Form f;
    f.a->setFocus();
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_TRUE(f.b->hasFocus());
    // Qt reports the keypad key as Key_Enter and the main one as Key_Return, so both codes have to
    // move the focus.
    QTest::keyClick(f.b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(f.c->hasFocus());
    QTest::keyClick(f.c, Qt::Key_Return);
    EXPECT_TRUE(f.ok->hasFocus());
    EXPECT_TRUE(f.dlg.isVisible()) << "Enter in a field never reaches the default button";
    f.a->setFocus();
    QTest::keyClick(f.a, Qt::Key_Return, Qt::ControlModifier);
    // Exactly one call is expected for one key click, and the focus stays where it was instead of
    // moving on to b.
    EXPECT_EQ(f.ctrlEnter, 1);
    EXPECT_TRUE(f.a->hasFocus());
}

TEST(FormHabits, WheelBecomesArrowKeysForTheWholeProgram)
{
    InstallWheelAsArrowKeys(qApp);
    InstallWheelAsArrowKeys(qApp); // a second call adds nothing
    QListWidget list;
    list.addItems({"a", "b", "c", "d", "e"});
    // Row 2 of 0 to 4 leaves room to move both ways, so no early step is hidden by the end of the
    // list.
    list.setCurrentRow(2);
    list.show();
    QApplication::setActiveWindow(&list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus();
    // A scroll area receives wheel events through its viewport, so the event goes there. One notch
    // is 120 units, and sendEvent returns after delivery, so the row can be checked at once.
    auto wheel = [&](int dy) {
        const QPointF pos(5, 5);
        QWheelEvent e(pos, list.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &e);
    };
    wheel(-120); // towards the user
    EXPECT_EQ(list.currentRow(), 3);
    wheel(120);
    wheel(120);
    EXPECT_EQ(list.currentRow(), 1);
    wheel(-60); // half a notch waits for the other half
    EXPECT_EQ(list.currentRow(), 1);
    // The two halves add up to -120 and give one step, from row 1 to 2. The -240 that follows
    // counts as two steps and reaches row 4.
    wheel(-60);
    EXPECT_EQ(list.currentRow(), 2);
    wheel(-240);
    EXPECT_EQ(list.currentRow(), 4);
    // The filter sits on the application object, so leaving it installed would change wheel
    // handling in later tests of the same process.
    RemoveWheelAsArrowKeys(qApp);
    wheel(120);
    EXPECT_EQ(list.currentRow(), 4) << "the list's own wheel scrolls, it does not move the current row";
}

TEST(FormHabits, PlacementRestoredAndSavedUnderTheFormName)
{
    QTemporaryDir dir;
    IniPath = dir.filePath("Tarnix.ini");
    WorkArea = QRect(0, 0, 1920, 1040);
    {
        // The block ends this object before the dialogs open the same file, and UpdateFile comes
        // first so that they find the values.
        TIniFile ini(IniPath);
        ini.WriteInteger("frm_Fix", "Left", 120);
        ini.WriteInteger("frm_Fix", "Top", 80);
        ini.WriteInteger("frm_Mer", "Left", 1500);
        ini.WriteInteger("frm_Mer", "Top", 30);
        ini.WriteInteger("frm_Mer", "Width", 800);
        ini.WriteInteger("frm_Mer", "Height", 300);
        ini.UpdateFile();
    }
    QDialog fix;
    fix.setObjectName("frm_Fix");
    fix.resize(200, 100);
    // With Position the stored place is applied but the size is not, so the 200 by 100 set above
    // survives the show.
    InstallFormPlacement(&fix, TFormPlacement::Position);
    fix.show();
    EXPECT_EQ(fix.pos(), QPoint(120, 80));
    EXPECT_EQ(fix.size(), QSize(200, 100));
    fix.move(140, 90);
    fix.hide();
    QDialog mer;
    mer.setObjectName("frm_Mer");
    InstallFormPlacement(&mer, TFormPlacement::Bounds);
    mer.show();
    EXPECT_EQ(mer.geometry().size(), QSize(800, 300));
    // The right edge would be 1500 + 800 = 2300, past 1920, so left becomes 1920 - 800 = 1120. The
    // bottom edge, 30 + 300 = 330, fits and top stays.
    EXPECT_EQ(mer.pos(), QPoint(1120, 30)) << "pulled inside the work area";
    mer.resize(640, 280);
    mer.hide();

    QDialog fresh;
    fresh.setObjectName("frm_Uj");
    InstallFormPlacement(&fresh, TFormPlacement::Position);
    fresh.show();
    // No section exists for this name, so the default position is used.
    EXPECT_EQ(fresh.pos(), QPoint(10, 10));
    fresh.hide();

    TIniFile ini(IniPath);
    // The fallback 0 differs from the values expected here, so a key that was not written cannot
    // pass.
    EXPECT_EQ(ini.ReadInteger("frm_Fix", "Left", 0), 140);
    EXPECT_EQ(ini.ReadInteger("frm_Fix", "Top", 0), 90);
    EXPECT_FALSE(ini.ValueExists("frm_Fix", "Width")) << "fixed dialogs keep only their position";
    EXPECT_EQ(ini.ReadInteger("frm_Mer", "Width", 0), 640);
    EXPECT_EQ(ini.ReadInteger("frm_Mer", "Height", 0), 280);
}

TEST(FormHabits, DialogFontSize)
{
    Beall = TBeall();
    Beall.WorkstationSettings.FormFontSize = 0;
    EXPECT_EQ(FormFontSize(), 9);
    Beall.WorkstationSettings.FormFontSize = 12;
    QDialog d;
    ApplyFormFont(&d);
    EXPECT_EQ(d.font().pointSize(), 12);
}

TEST(FormHabits, OkCancelButtonsTakeEnterAsAsked)
{
    struct Case {
        TOkEnter enter;
        bool isDefault, autoDefault;
    };
    // A default button answers Enter from elsewhere in the dialog, while an autoDefault one does
    // so only when it has the focus. The three rows pin down both flags for each setting.
    for (const Case &c : {Case{TOkEnter::Default, true, true}, Case{TOkEnter::WhenFocused, false, true},
                          Case{TOkEnter::Never, false, false}}) {
        QDialog dlg;
        QPushButton *ok = nullptr, *cancel = nullptr;
        CreateOkCancel(&dlg, ok, cancel, c.enter);
        EXPECT_EQ(ok->objectName(), "bOK");
        EXPECT_EQ(cancel->objectName(), "bMegsem");
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(cancel->text(), QString::fromUtf8("Mégsem"));
        EXPECT_EQ(ok->isDefault(), c.isDefault);
        EXPECT_EQ(ok->autoDefault(), c.autoDefault);
        EXPECT_FALSE(cancel->autoDefault());
        // open() shows the dialog without blocking, so the test can click a button itself.
        dlg.open();
        cancel->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST(FormHabits, PageOkRowsAreNumberedAndConfirmBeforeAccepting)
{
    QDialog dlg;
    auto *page = new QVBoxLayout(&dlg);
    std::vector<QPushButton *> oks;
    // Captured by reference, so changing it between the clicks changes the answer of confirmations
    // already installed.
    bool allow = false;
    AddPageOkRow(&dlg, page, oks, [&allow] { return allow; });
    QPushButton *cancel2 = AddPageOkRow(&dlg, page, oks, [&allow] { return allow; });
    ASSERT_EQ(oks.size(), 2u);
    EXPECT_EQ(oks[1]->objectName(), "bOK2");
    EXPECT_EQ(cancel2->objectName(), "bMegsem2");
    EXPECT_FALSE(oks[0]->autoDefault());
    dlg.open();
    oks[0]->click();
    EXPECT_TRUE(dlg.isVisible()) << "a refused confirmation keeps the card open";
    allow = true;
    oks[0]->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(FormHabits, SearchFieldAndGridHandKeysOver)
{
    Form f;
    // Declared after f, so it is destroyed first and leaves the dialog's child list. In the other
    // order the dialog would delete an object on the stack.
    QListWidget grid(&f.dlg);
    grid.show();
    EXPECT_TRUE(IsSearchStartChar("7"));
    EXPECT_TRUE(IsSearchStartChar(QString::fromUtf8("Ő")));
    EXPECT_FALSE(IsSearchStartChar("-"));
    EXPECT_FALSE(IsSearchStartChar("ab"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    f.a->setFocus();
    EXPECT_TRUE(SearchGridKey(f.a, &down, f.a, &grid));
    EXPECT_TRUE(grid.hasFocus());
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_K, Qt::ShiftModifier, "K");
    f.a->setText("régi");
    EXPECT_TRUE(SearchGridKey(&grid, &typed, f.a, &grid));
    EXPECT_TRUE(f.a->hasFocus());
    // The typed character replaces the old search text instead of joining it, and Shift+K arrives
    // in lower case. The cursor stands behind it, so further typing continues the word.
    EXPECT_EQ(f.a->text(), "k");
    EXPECT_EQ(f.a->cursorPosition(), 1);
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, "k");
    // With Ctrl held the key is no search text, so it is left for others to handle.
    EXPECT_FALSE(SearchGridKey(&grid, &ctrl, f.a, &grid));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    EXPECT_FALSE(SearchGridKey(f.a, &other, f.a, &grid));
}

TEST(FormHabits, FormActionRecordsItselfBeforeItsHandler)
{
    QDialog dlg;
    dlg.setObjectName("frm_Proba");
    QString seen;
    // The handler copies LastAction while it runs. As the test clears it before the trigger,
    // recording the name after the handler would leave seen empty.
    QAction *a = AddFormAction(&dlg, "aUj", "Új", QKeySequence(Qt::Key_Insert), [&seen] { seen = LastAction; });
    EXPECT_EQ(a->objectName(), "aUj");
    EXPECT_EQ(a->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
    EXPECT_TRUE(dlg.actions().contains(a));
    LastAction.clear();
    a->trigger();
    EXPECT_EQ(seen, "frm_Proba.aUj");
}
