/*
 * Exercises the code-table list dialog against a test database, first opened directly with and
 * without a till window alive, then as the picker behind a button on the customer card. The
 * fixture resets the global settings and writes the connection entry and Sorbel.ini before a till
 * is constructed. A modal dialog blocks its opener, so its handler is queued with OnModal before
 * the call that opens it. Message boxes land in the fixture's script, where the tests compare
 * them.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "countersale/Main.h"
#include "countersale/SaleSettings.h"
#include "masterdata/TorzsUgyfel.h"
#include "masterdata/TorzsadatStr.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Sorbel;

namespace {
class SorbelCodeTable : public WithSuiteDatabase<SorbelCodeTable> {
protected:
    static void SetUpTestSuite()
    {
        WithSuiteDatabase<SorbelCodeTable>::SetUpTestSuite();
        // The real takeover table refuses an empty key, so the empty-key row lives in a table of its own.
        db->exec("CREATE TABLE tesztstr (tesztstr VARCHAR(10) NOT NULL PRIMARY KEY, "
                 "tesztstr_nev VARCHAR(40) NOT NULL DEFAULT '')");
        // The keys are chosen to expose a wildcard: an unescaped a_ would match both A_1 and AB1,
        // while a literal one matches A_1 alone.
        db->exec("INSERT INTO tesztstr VALUES ('', 'Üres kulcs'), ('A_1', 'Aláhúzás'), ('AB1', 'Alma'), "
                 "('BC', 'Barack')");
    }
    // Settings left by an earlier test give way to defaults. The folders are redirected before
    // DataDir is used, so Sorbel.ini lands in the temporary directory.
    void SetUp() override
    {
        db->openMain();
        Beall = TBeall();
        SaleSettings = TSaleSettings();
        UseTempProgramFolders(dir);
        WriteConnectionEntry(1, db->entry("Demó"));
        QFile f(DataDir + "/Sorbel.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Sorbel]\r\nFiztip1=1\r\nFiztip2=2\r\n");
    }
    void TearDown() override { db->openMain(); }
    std::unique_ptr<Tfrm_Main> startTill()
    {
        auto w = std::make_unique<Tfrm_Main>();
        EXPECT_FALSE(w->StartFailed) << boxes.texts().join(" | ").toStdString();
        return w;
    }
    // Walks the dataset to its end and leaves the cursor there, so a caller that cares about the
    // current row has to read its key beforehand.
    static QStringList keys(TTorzsLista &l)
    {
        QStringList out;
        for (l.Qry->First(); !l.Qry->Eof(); l.Qry->Next())
            out << l.Qry->FieldByName("tesztstr")->AsString();
        return out;
    }
    QTemporaryDir dir;
    MessageBoxScript boxes;
};

TEST_F(SorbelCodeTable, TheTillListsOnlyKeyedRows)
{
    // An empty standsOn means the cursor is on the row with the empty key, whereas nullptr means
    // the list has no current row at all.
    struct Case {
        bool till;
        const char *current, *search;
        QStringList listed;
        const char *standsOn;
    } cases[] = {
        {false, "", "", {"", "AB1", "A_1", "BC"}, ""},
        {true, "", "", {"AB1", "A_1", "BC"}, "AB1"},
        {true, "BC", "", {"AB1", "A_1", "BC"}, "BC"},
        {true, "NINCS", "", {"AB1", "A_1", "BC"}, "AB1"},
        // "_" typed is itself, not any one character.
        {true, "", "a_", {"A_1"}, "A_1"},
        {true, "", "%", {}, nullptr},
        {true, "", "zzz", {}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.till ? "till " : "main ") + c.current + "/" + c.search);
        // Declared before the list, so the till is destroyed after it at the end of the turn. A
        // main case runs with no till window.
        auto till = c.till ? startTill() : nullptr;
        Tfrm_TorzsadatStr l("tesztstr", "Teszt", true, true);
        l.OpenList(QString::fromUtf8(c.current));
        if (*c.search)
            l.Search(QString::fromUtf8(c.search));
        // Taken before keys() moves the cursor; Locate below uses it to return to the same row.
        const QVariant at = l.HasRow() ? l.CurrentKey() : QVariant();
        EXPECT_EQ(keys(l), c.listed);
        if (c.standsOn) {
            l.Qry->Locate("tesztstr", at);
            EXPECT_EQ(at.toString(), QString::fromUtf8(c.standsOn));
        } else {
            EXPECT_FALSE(l.HasRow());
        }
    }
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
}

TEST_F(SorbelCodeTable, CustomerCardPicksReadOnly)
{
    auto till = startTill();
    // Stored before the card opens, so the card loads 2 and a later 1 can only come from the
    // second pick.
    db->exec("UPDATE ugyfel SET termdijatvallal = '2' WHERE ugyfel = 1");
    Tfrm_TorzsUgyfel card;
    ASSERT_TRUE(card.OpenCustomer(1, false, true, -1, "", ""));
    auto *button = card.findChild<QPushButton *>("bTermdijatvallal");
    ASSERT_TRUE(button);
    const QString shownName = card.lTermdijatvallal->text();

    // Cancelled: the card keeps its code.
    int extraDialogs = 0;
    OnModal([&](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->CurrentKey().toString(), "2");
        for (QAction *a : {l->aUj, l->aSzerkeszt, l->aTorol})
            EXPECT_FALSE(a->isVisible() || a->isEnabled()) << a->objectName().toStdString();
        // A key that still opened an editor would block the test, so such a dialog is counted and
        // rejected at once. The empty handler set after the keys ends this before the list is used
        // further.
        OnEveryModal([&](QDialog *other) {
            ++extraDialogs;
            other->reject();
        });
        for (const QKeySequence &k : {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_F2),
                                      QKeySequence(Qt::CTRL | Qt::Key_Delete)})
            QTest::keySequence(l->DBGrid1, k);
        OnEveryModal({});
        // Nothing to choose: the list says so and stays open.
        l->Edit1->setText("zzz");
        l->ElfogadClick();
        EXPECT_TRUE(l->isVisible());
        QTest::keyClick(l->DBGrid1, Qt::Key_Escape);
    });
    button->click();
    EXPECT_EQ(extraDialogs, 0);
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs kiválasztott sor."});
    EXPECT_EQ(card.Tbl->FieldByName("termdijatvallal")->AsString(), "2");
    EXPECT_EQ(card.lTermdijatvallal->text(), shownName);
    EXPECT_EQ(LastAction, "frm_TorzsadatStr.aBezar");

    // Chosen by a double click in pick mode.
    OnModal([&](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        // Locate moves the grid's current index along with the dataset, and the double click is
        // emitted for that index instead of being played with the mouse.
        ASSERT_TRUE(l->Qry->Locate("termdijatvallal", "1"));
        const QModelIndex i = l->DBGrid1->currentIndex();
        emit l->DBGrid1->doubleClicked(i);
    });
    button->click();
    EXPECT_EQ(LastAction, "frm_TorzsadatStr.aElfogad");
    EXPECT_EQ(card.Tbl->FieldByName("termdijatvallal")->AsString(), "1");
    EXPECT_EQ(card.lTermdijatvallal->text(), "A termékdíjat a vevő átvállalta");
}
} // namespace
