/*
 * Checks which card the new and edit actions open on each tested tab, and which users are refused.
 * Every test shows a tab, sets the rights in the shared Beall object and triggers actions on a
 * started main window. Dialogs are closed as soon as they appear, so nothing is saved, and the
 * outcome is judged by the names of the dialogs and the texts of the message boxes.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "platform/IniFile.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// A started main window on a fresh demo database.
class RecordActions : public WithMainWindowFreshDatabase<RecordActions> {
protected:
    // The tab bar position is looked up through the window, because it need not equal the value of
    // the enum.
    void showTab(Tfrm_Main::TTab t) { w->TabControl1->setCurrentIndex(w->TabIndexOf(t)); }
};

// Names of the modal dialogs that open while fn runs; each is closed as soon as it shows.
QStringList dialogsDuring(const std::function<void()> &fn)
{
    QStringList seen;
    // The timer keeps firing while fn is held up, since a modal dialog runs its own event loop. It
    // stops when it goes out of scope, after fn has returned. Unlike a single OnModal handler, it
    // records every dialog it meets, and an empty list means it met none.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A dialog may already be the active modal widget before it is shown, so it is left until
        // a later tick.
        if (d && d->isVisible()) {
            seen << d->objectName();
            d->reject();
        }
    });
    watch.start();
    fn();
    return seen;
}
} // namespace

TEST_F(RecordActions, NewAndEditOpenTheCardOfTheCurrentTab)
{
    struct Case {
        Tfrm_Main::TTab tab;
        const char *action;
        const char *form;
    };
    const Case cases[] = {
        {Tfrm_Main::tArticles, "aUj", "frm_TorzsCikkszam"},   {Tfrm_Main::tArticles, "aSzerkeszt", "frm_TorzsCikkszam"},
        {Tfrm_Main::tCustomers, "aSzerkeszt", "frm_TorzsUgyfel"}, {Tfrm_Main::tSuppliers, "aSzerkeszt", "frm_TorzsUgyfel"},
    };
    for (const Case &c : cases) {
        showTab(c.tab);
        QString opened;
        OnModal([&](QDialog *d) {
            opened = d->objectName();
            d->reject();
        });
        MessageBoxScript boxes;
        action(c.action)->trigger();
        EXPECT_EQ(opened, c.form) << c.action << " on tab " << int(c.tab);
    }
}

TEST_F(RecordActions, ReadOnlyAndNonAdministratorUsersAreRefused)
{
    Beall.UserRights.ReadOnly = true;
    Beall.UserRights.IsAdmin = false;
    showTab(Tfrm_Main::tArticles);
    bool opened = false;
    OnModal([&](QDialog *d) {
        opened = true;
        d->reject();
    }, 500);
    MessageBoxScript boxes;
    action("aUj")->trigger();
    action("aFelhasznalo")->trigger();
    action("aBelepNaplo")->trigger();
    // Outlasts the 500 given to OnModal, so a dialog opening late would still set the flag.
    QTest::qWait(600);
    EXPECT_FALSE(opened);
    // One refusal for each of the three actions, so none was passed over silently.
    ASSERT_EQ(boxes.shown.size(), 3);
    for (const TMsgRequest &r : boxes.shown)
        EXPECT_EQ(r.text, "Nincs jogosultság a művelethez.");
}

TEST_F(RecordActions, NewArticleNeedsTheArticleEditingRight)
{
    showTab(Tfrm_Main::tArticles);
    const int articles = SelectInt("SELECT COUNT(*) FROM cikkszam;");
    struct Case {
        bool canEditArticles;
        QStringList dialogs;
        QStringList messages;
    };
    const Case cases[] = {
        {true, {"frm_TorzsCikkszam"}, {}},
        {false, {}, {"Nincs jogosultság a művelethez."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.canEditArticles);
        // A plain user who may write but is no administrator.
        Beall.UserRights = TUserRights();
        Beall.UserRights.CanWrite = true;
        Beall.UserRights.ReadOnly = false;
        // The only right that differs between the two cases, so it alone decides between the card
        // and the refusal.
        Beall.UserRights.CanEditArticles = c.canEditArticles;
        MessageBoxScript boxes;
        EXPECT_EQ(dialogsDuring([&] { action("aUj")->trigger(); }), c.dialogs);
        EXPECT_EQ(boxes.texts(), c.messages);
        // The count stays the same in the permitted case too, because the card is rejected and not
        // saved.
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cikkszam;"), articles);
    }
}
