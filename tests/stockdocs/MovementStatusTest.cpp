/*
 * Checks the list of document statuses, from picking and editing them to storing one on a
 * document. The dialogs are modal, so each test queues a handler with OnModal before the call that
 * opens one, and the handler works the dialog and closes it. Results are read from the return
 * value, the recorded message boxes or the table. The last test leaves the forms out and calls the
 * stored procedure directly.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "stockdocs/TorzsMozgStatusz.h"
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
const QString Refused = "Nincs jogosultság a művelethez.";

class MovementStatus : public WithWriterSuite<MovementStatus> {
protected:
    void SetUp() override
    {
        WithWriterSuite<MovementStatus>::SetUp();
        // Leaves only the statuses with keys 1 to 5, so a test may insert key 6 and count on
        // exactly five rows, whatever the test before it added.
        ExecSql("DELETE FROM mozgstatusz WHERE mozgstatusz > 5;");
    }
    // Walks the dataset in its own order and leaves it at the end. A test that needs a certain row
    // must call Locate afterwards, as the picker test does.
    static QStringList keys(TDataSet *ds, const char *field = "mozgstatusz")
    {
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(field)->AsString();
        return out;
    }
};
} // namespace

TEST_F(MovementStatus, PickerOfOneKindListsItsStatusesInOrderAndReturnsTheChosenOne)
{
    // a later status placed first in the order of kind A
    ExecSql("INSERT INTO mozgstatusz (mozgstatusz, prntip, sorrend, mozgstatusz_nev) VALUES (6, 'A', 0, 'Új');");
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsMozgStatusz *>(d);
        ASSERT_TRUE(f);
        // Key 6 comes first because its sorrend is 0, so the list is ordered by sorrend and not by
        // key.
        EXPECT_EQ(keys(f->Qry), (QStringList{"6", "1", "2", "3"}));
        EXPECT_TRUE(f->Qry->SqlText().contains("(prntip ='A')")) << f->Qry->SqlText().toStdString();
        EXPECT_TRUE(f->aElfogad->isVisible());
        // The picker was opened on status 3 and the row is moved to 2, so the returned 2 is the
        // chosen row and not the starting one.
        ASSERT_TRUE(f->Qry->Locate("mozgstatusz", 2));
        f->aElfogad->trigger();
    });
    EXPECT_EQ(PickMovementStatus(3, "A", true), 2);

    // the search filters the names within the kind and the list stands on the current key
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsMozgStatusz *>(d);
        EXPECT_EQ(f->CurrentKey().toInt(), 5);
        f->Edit1->setText("vissza");
        EXPECT_EQ(keys(f->Qry), QStringList{"4"});
        // Leaving the picker gives -1 even though it was opened on key 5, so a caller can tell a
        // cancelled choice from an unchanged one.
        f->reject();
    });
    EXPECT_EQ(PickMovementStatus(5, "R", true), -1);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(MovementStatus, RightsDecideWhoSeesAndUsesNewEditAndDelete)
{
    struct Case {
        bool readOnly, canWrite, admin;
        bool shown;
        QStringList boxes; // of "Új sor"
    };
    // Without write or admin rights the actions are hidden. An admin who cannot write, or a user
    // with both ReadOnly and CanWrite, sees them but is refused on use. Only plain write access
    // opens the editor.
    const Case cases[] = {{false, false, false, false, {}},
                          {false, false, true, true, {Refused}},
                          {true, true, false, true, {Refused}},
                          {false, true, false, true, {}}};
    for (const Case &c : cases) {
        Beall.UserRights.ReadOnly = c.readOnly;
        Beall.UserRights.CanWrite = c.canWrite;
        Beall.UserRights.IsAdmin = c.admin;
        boxes.shown.clear();
        Tfrm_TorzsMozgStatusz f("A", false);
        f.OpenList(QVariant());
        EXPECT_EQ(f.aUj->isVisible(), c.shown);
        EXPECT_EQ(f.aSzerkeszt->isVisible(), c.shown);
        EXPECT_EQ(f.aTorol->isVisible(), c.shown);
        EXPECT_FALSE(f.aElfogad->isVisible());
        // A handler is queued only where the click is expected to open a dialog. In the other
        // cases it would be left waiting and would close a dialog it was not meant for.
        if (c.shown && c.boxes.isEmpty()) {
            OnModal([](QDialog *d) { d->reject(); });
        }
        f.UjClick();
        if (c.shown) {
            EXPECT_EQ(boxes.texts(), c.boxes);
        }
    }
    boxes.shown.clear();
    // an empty list has no row to edit or delete
    Beall.UserRights = TUserRights();
    // Set on fresh rights, so the flags of the last case in the loop do not carry over.
    Beall.UserRights.CanWrite = true;
    Tfrm_TorzsMozgStatusz f("R", false);
    f.OpenList(QVariant());
    f.Edit1->setText("nincs ilyen");
    f.SzerkesztClick();
    f.TorolClick();
    EXPECT_EQ(boxes.texts(), QStringList(2, "Nincs sor kiválasztva."));
}

TEST_F(MovementStatus, NewStatusOfTheListOfEveryKindGetsTheKindTheUserChooses)
{
    // a cancelled question makes nothing
    OnModal([](QDialog *d) {
        ASSERT_TRUE(qobject_cast<Tfrm_MozgStatuszTipus *>(d));
        d->reject();
    });
    Tfrm_TorzsMozgStatusz f(QString(), false);
    f.OpenList(QVariant());
    f.UjClick();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgstatusz;"), 5);

    // Two dialogs follow each other, first the question about the kind and then the editor, so the
    // handlers are queued in that order.
    OnModal([](QDialog *d) {
        auto *k = qobject_cast<Tfrm_MozgStatuszTipus *>(d);
        ASSERT_TRUE(k);
        k->rRendeles->setChecked(true);
        k->bOK->click();
    });
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_TorzsMozgStatusz_Szerkeszt *>(d);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->lPrntip->text(), "R");
        e->eNev->setText("Szállítás alatt");
        e->eSorrend->setText("3");
        e->bOK->click();
    });
    f.UjClick();
    EXPECT_EQ(SelectStr("SELECT CONCAT(prntip, sorrend) FROM mozgstatusz WHERE mozgstatusz_nev = 'Szállítás alatt';"),
              "R3");
    // The list has been read again and stands on the new row. The picker opened next puts it last
    // among the orders, because its sorrend is 3.
    EXPECT_EQ(f.CurrentValue("mozgstatusz_nev").toString(), "Szállítás alatt");
    // and the orders' picker lists it
    OnModal([](QDialog *d) {
        auto *p = qobject_cast<Tfrm_TorzsMozgStatusz *>(d);
        EXPECT_EQ(keys(p->Qry, "mozgstatusz_nev"), (QStringList{"Visszaigazolva", "Beérkezett", "Szállítás alatt"}));
        p->reject();
    });
    PickMovementStatus(-1, "R", true);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(MovementStatus, RefusedStatusKeepsTheDialogOpenWithTheTypedText)
{
    // a kind no document list offers is refused by the database
    OnModal([this](QDialog *d) {
        auto *e = qobject_cast<Tfrm_TorzsMozgStatusz_Szerkeszt *>(d);
        e->eNev->setText("Rossz");
        e->bOK->click();
        // Checked inside the handler, as the dialog exists only while the modal call runs. The
        // handler must close it in the end, or EditMovementStatus would not return.
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->eNev->text(), "Rossz");
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].text.startsWith("Hibás, vagy hiányos adatmegadás\r\n"));
        e->bMegsem->click();
    });
    EXPECT_EQ(EditMovementStatus(-1, "S"), -1);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgstatusz;"), 5);
}

TEST_F(MovementStatus, StatusIsStoredOnlyOnADocumentOfItsKind)
{
    struct Case {
        int mozgas, status;
        QString error; // empty: stored
    };
    // The two valid pairs come first, so the refused ones for documents 8 and 10 meet a status
    // already stored. The query at the end then shows that a refusal leaves it alone: 8 keeps 2,
    // 10 keeps 5 and 9 still has none.
    const Case cases[] = {{8, 2, {}},
                          {10, 5, {}},
                          {8, 4, "A státusz nem ehhez a bizonylattípushoz tartozik."},
                          {10, 1, "A státusz nem ehhez a bizonylattípushoz tartozik."},
                          {999999, 1, "Nincs ilyen bizonylat."},
                          {9, 999, "Nincs ilyen státusz."}};
    for (const Case &c : cases) {
        QString error;
        try {
            ExecSql(QString("CALL sp_setmozgstatusz(%1, %2, 'admin');").arg(c.mozgas).arg(c.status));
        } catch (const EAppError &e) {
            error = e.message();
        }
        EXPECT_TRUE(c.error.isEmpty() ? error.isEmpty() : error.contains(c.error)) << error.toStdString();
    }
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CONCAT(mozgas, ':', COALESCE(mozgstatusz, '-')) ORDER BY mozgas) "
                        "FROM mozgas WHERE mozgas IN (8, 9, 10);"),
              "8:2,9:-,10:5");
}
