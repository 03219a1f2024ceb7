/*
 * Checks the actions that pick a document's status and open the work sheets and master lists, and
 * who may use them. The status test selects a row in the window, works the list through OnModal
 * and reads the result back from the database. The rights test changes Beall.UserRights between
 * triggers, using opens and opensNothing to tell whether a window came up.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Munkalap.h"
#include "stockdocs/TorzsMozgStatusz.h"
#include "stockdocs/TorzsSzerelo.h"
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class StatusWorkSheetActions : public WithMainWindow<StatusWorkSheetActions> {};

// The window the action opens, closed again.
QString opens(QAction *a)
{
    // Stays empty when no dialog is seen, so comparing with an expected name also catches a window
    // that never opened.
    QString name;
    OnModal([&name](QDialog *d) {
        name = d->objectName();
        d->reject();
    });
    a->trigger();
    return name;
}

// Runs the action; a window it would open is closed at once and reported.
bool opensNothing(QAction *a)
{
    bool opened = false;
    // A zero timer fires as soon as an event loop runs: inside the modal dialog if one opens,
    // otherwise in processEvents below. Either way it has run before the function returns, which
    // matters because it holds a reference to the local opened.
    QTimer::singleShot(0, [&opened] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    a->trigger();
    QCoreApplication::processEvents();
    return !opened;
}
} // namespace

TEST_F(StatusWorkSheetActions, StatusOfTheSelectedQuotationOrOrderIsPickedFromItsKind)
{
    MessageBoxScript boxes;
    struct Case {
        Tfrm_Main::TTab tab;
        int mozgas, status;
        QStringList listed;
    };
    // Quotes and orders share one status table but see different parts of it: 1 to 3 for the
    // quote, 4 and 5 for the order.
    const Case cases[] = {{Tfrm_Main::tQuotes, 8, 2, {"1", "2", "3"}}, {Tfrm_Main::tOrders, 10, 5, {"4", "5"}}};
    for (const Case &c : cases) {
        show(c.tab);
        ASSERT_TRUE(w->DataSetOf(c.tab)->Locate("mozgas", c.mozgas));
        OnModal([&c](QDialog *d) {
            auto *f = qobject_cast<Tfrm_TorzsMozgStatusz *>(d);
            // A failed ASSERT leaves just this lambda, not the test.
            ASSERT_TRUE(f);
            QStringList keys;
            for (f->Qry->First(); !f->Qry->Eof(); f->Qry->Next())
                keys << f->Qry->FieldByName("mozgstatusz")->AsString();
            EXPECT_EQ(keys, c.listed);
            ASSERT_TRUE(f->Qry->Locate("mozgstatusz", c.status));
            f->aElfogad->trigger();
        });
        action("aMozgStatusz")->trigger();
        // Read from the database, so the accepted status must have been saved and not merely
        // shown.
        EXPECT_EQ(SelectInt(QString("SELECT mozgstatusz FROM mozgas WHERE mozgas = %1;").arg(c.mozgas)), c.status);
        // opened again it stands on the document's status; a cancel changes nothing
        OnModal([&c](QDialog *d) {
            auto *f = qobject_cast<Tfrm_TorzsMozgStatusz *>(d);
            EXPECT_EQ(f->CurrentKey().toInt(), c.status);
            f->reject();
        });
        action("aMozgStatusz")->trigger();
        EXPECT_EQ(SelectInt(QString("SELECT mozgstatusz FROM mozgas WHERE mozgas = %1;").arg(c.mozgas)), c.status);
    }
    // other tabs have no status
    show(Tfrm_Main::tMovements);
    EXPECT_TRUE(opensNothing(action("aMozgStatusz")));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(StatusWorkSheetActions, ListsOpenWithTheirRights)
{
    MessageBoxScript boxes;
    for (const char *a : {"aMozgStatusz", "aMunkalap", "aTorzsMozgStatusz", "aSzerelo"})
        EXPECT_TRUE(action(a)->isEnabled()) << a;
    // The fresh TUserRights drops the administrator right, so only ReadOnly decides here.
    Beall.UserRights = TUserRights();
    Beall.UserRights.ReadOnly = true;
    // the work sheets are open to everyone; the master lists need the right to write
    EXPECT_EQ(opens(action("aMunkalap")), "frm_Munkalap");
    EXPECT_TRUE(opensNothing(action("aTorzsMozgStatusz")));
    EXPECT_TRUE(opensNothing(action("aSzerelo")));
    // One refusal for each of the two master lists, and none for the work sheets.
    EXPECT_EQ(boxes.texts(), QStringList(2, "Nincs jogosultság a művelethez."));
    Beall.UserRights.ReadOnly = false;
    Beall.UserRights.CanWrite = true;
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsMozgStatusz *>(d);
        ASSERT_TRUE(f);
        // Opened as a master list it is bound to no kind of document, so it shows all 3 + 2 = 5
        // statuses and offers no accept action.
        EXPECT_TRUE(f->Letter.isEmpty());
        EXPECT_EQ(f->Qry->RecordCount(), 5);
        EXPECT_FALSE(f->aElfogad->isVisible());
        f->reject();
    });
    action("aTorzsMozgStatusz")->trigger();
    EXPECT_EQ(opens(action("aSzerelo")), "frm_TorzsSzerelo");
    // Still the two refusals from before: with the right to write, both lists open without a
    // message.
    EXPECT_EQ(boxes.shown.size(), 2);
}
