/*
 * Opens toolkit widgets after InstallHungarianToolkit has run and checks that their own texts are
 * Hungarian. visibleTexts walks a window and its child widgets, with addActions and addModel
 * collecting from menus and item views, and strips the shortcut marks. englishIn then picks out
 * the texts holding a listed English word. The tests expect that list to be empty and, for the
 * dialog, calendar and edit menu, certain Hungarian words to be present.
 */
#include "platform/ToolkitLanguage.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

// The toolkit's own words in the programs' windows are Hungarian.

namespace {
// Goes down into submenus by calling itself, adding each action's text and tip to the same list.
void addActions(const QList<QAction *> &actions, QStringList &out)
{
    for (QAction *a : actions) {
        out << a->text() << a->toolTip();
        if (a->menu())
            addActions(a->menu()->actions(), out);
    }
}

// Reads the horizontal headers and then the top-level cells; rows below a parent item are not
// visited. A view may have no model, which adds nothing.
void addModel(const QAbstractItemModel *m, QStringList &out)
{
    if (!m)
        return;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->data(m->index(r, c)).toString();
}

// Every text a user can see on the window: captions, labels, buttons, tips, lists, menus.
QStringList visibleTexts(QWidget *w)
{
    QStringList out{w->windowTitle()};
    QList<QWidget *> all = w->findChildren<QWidget *>();
    // findChildren leaves out the widget it is called on, so the window is added for its own tip
    // and actions.
    all << w;
    for (QWidget *c : all) {
        out << c->toolTip() << c->accessibleName();
        addActions(c->actions(), out);
        if (auto *l = qobject_cast<QLabel *>(c))
            out << l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(c))
            out << b->text();
        if (auto *e = qobject_cast<QLineEdit *>(c))
            out << e->placeholderText();
        if (auto *cb = qobject_cast<QComboBox *>(c))
            for (int i = 0; i < cb->count(); ++i)
                out << cb->itemText(i);
        if (auto *v = qobject_cast<QAbstractItemView *>(c))
            addModel(v->model(), out);
        // A header view is an item view as well, so its model is read by both branches. The
        // repeats do no harm, since the tests only ask whether a text is present and englishIn
        // drops duplicates.
        if (auto *h = qobject_cast<QHeaderView *>(c))
            addModel(h->model(), out);
        if (auto *m = qobject_cast<QMenu *>(c))
            addActions(m->actions(), out);
    }
    // The mnemonic mark can stand inside a word and would hide it from a whole-word search, and a
    // menu text may carry its key after a tab. "&Undo\tCtrl+Z" becomes "Undo".
    for (QString &s : out)
        s = s.remove(u'&').section(u'\t', 0, 0); // no shortcut key
    return out;
}

QStringList englishIn(const QStringList &texts)
{
    // Matched as whole words and with case, so "No" is found in "No" but not in "November". Add a
    // word here only if it cannot stand alone in a correct Hungarian text.
    static const char *words[] = {"Cancel", "Open", "File name", "Undo", "Redo", "Copy", "Paste", "Cut", "Delete",
                                  "Select All", "Mon", "Tue", "Month", "Week", "Look in", "Files of type",
                                  "Save", "Close", "Yes", "No", "January", "Drive", "Folder", "File"};
    QStringList found;
    for (const QString &t : texts)
        for (const char *w : words)
            if (t.contains(QRegularExpression("\\b" + QRegularExpression::escape(w) + "\\b")))
                found << t;
    found.removeDuplicates();
    return found;
}

class ToolkitLanguage : public ::testing::Test {
protected:
    // Runs once, before the first test of this fixture, so each widget below is built with the
    // Hungarian texts already installed.
    static void SetUpTestSuite() { InstallHungarianToolkit(); }
};
} // namespace

TEST_F(ToolkitLanguage, FileDialogIsHungarian)
{
    // The accept button's caption depends on the mode, so both modes are opened.
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QFileDialog d;
        // A native dialog is drawn by the system and has no Qt child widgets for visibleTexts to
        // walk.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(mode);
        // The filter is looked up in the toolkit's own translation context, so the combo box shows
        // a translated text and not one fixed by the test.
        d.setNameFilters({QCoreApplication::translate("QFileDialog", "All Files (*)")});
        d.show();
        const QStringList texts = visibleTexts(&d);
        EXPECT_TRUE(texts.contains(mode == QFileDialog::AcceptOpen ? "Megnyitás" : "Mentés"))
            << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("Mégse")) << texts.join('|').toStdString();
        EXPECT_EQ(englishIn(texts), QStringList()) << texts.join('|').toStdString();
        d.hide();
    }
}

TEST_F(ToolkitLanguage, CalendarShowsHungarianDaysAndMonths)
{
    QCalendarWidget c;
    c.setSelectedDate(QDate(2024, 1, 15));
    c.setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    c.show();
    const QStringList texts = visibleTexts(&c);
    // "H" is the short name of Monday (hétfő). The comparison is with a whole text, not a part of
    // one.
    EXPECT_TRUE(texts.contains("H")) << "Monday: " << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("január")) << texts.join('|').toStdString();
    EXPECT_EQ(englishIn(texts), QStringList()) << texts.join('|').toStdString();
    // Nothing in this test sets the first day, so Monday has to come from the locale the calendar
    // starts with.
    EXPECT_EQ(c.firstDayOfWeek(), Qt::Monday);
}

TEST_F(ToolkitLanguage, EditContextMenuAndStandardButtonsAreHungarian)
{
    QLineEdit e("szöveg");
    e.selectAll();
    // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr must
    // delete it.
    std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
    QStringList texts;
    addActions(menu->actions(), texts);
    // addActions gives raw texts; the cleaning of visibleTexts is repeated here because "Másolás"
    // must match a whole text.
    for (QString &s : texts)
        s = s.remove(u'&').section(u'\t', 0, 0);
    EXPECT_TRUE(texts.contains("Másolás")) << texts.join('|').toStdString();
    EXPECT_EQ(englishIn(texts), QStringList()) << texts.join('|').toStdString();

    // The box is never shown, as its buttons carry their captions once created. Only the absence
    // of English words is checked, since "OK" reads the same in both languages.
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No | QDialogButtonBox::Open | QDialogButtonBox::Save |
                         QDialogButtonBox::Close);
    const QStringList buttons = visibleTexts(&box);
    EXPECT_EQ(englishIn(buttons), QStringList()) << buttons.join('|').toStdString();
}
