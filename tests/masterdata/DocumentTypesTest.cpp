/*
 * Checks the document types stored in prntip in three ways: by SQL, through the list with its edit
 * dialog, and through the picker. Handlers for dialogs are handed to OnModal before the call that
 * opens the dialog, because that call returns after the dialog has closed. User rights come from
 * the shared Beall, so each test that depends on refused rights sets them before it clicks.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "masterdata/TorzsPrntip.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class DocumentTypes : public WithWriterSuite<DocumentTypes> {
protected:
    // Splitting the result on '|' gives prntip_nev, prntip_nev1 and prntip_nev2 at 0 to 2, the
    // five settings at 3 to 7 and kellar at 8. CONCAT_WS skips NULL values, so a NULL column would
    // shift the later indexes; an empty string keeps its place.
    static QString row(const QString &kind)
    {
        return SelectStr("SELECT CONCAT_WS('|', prntip_nev, prntip_nev1, prntip_nev2, tipus, szorzo, bevet, kiadas, "
                         "cszorzo, kellar) FROM prntip WHERE prntip = " + QString("'%1';").arg(kind));
    }
};
} // namespace

TEST_F(DocumentTypes, EveryKindHasItsRow)
{
    // Joined without a separator, the sorted letters form one string, so a missing, extra or
    // repeated kind changes it.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(prntip ORDER BY prntip SEPARATOR '') FROM prntip;"), "ABEFGJLORSTVXYZ");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM prntip WHERE prntip_nev = '' OR prntip_nev1 = '';"), 0);
}

TEST_F(DocumentTypes, EditingKeepsTheStoredSwitchesAndNeedsTheRight)
{
    const QString before = row("S");
    Tfrm_TorzsPrntip l(false);
    l.OpenList(QString("S"));
    EXPECT_FALSE(l.aUj->isVisible());
    EXPECT_FALSE(l.aTorol->isVisible());
    EXPECT_TRUE(l.aSzerkeszt->isVisible());
    EXPECT_FALSE(l.aElfogad->isVisible());
    ASSERT_EQ(l.CurrentKey().toString(), "S");

    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsPrntip_Szerkeszt *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->lKod->text(), "S");
        f->eNev1->clear();
        // A name typed into an empty field starts with a capital.
        QTest::keyClicks(f->eNev1, "shipping note");
        f->cKellar->setChecked(true);
        f->OkClick();
    });
    l.SzerkesztClick();
    const QStringList after = row("S").split('|');
    const QStringList was = before.split('|');
    EXPECT_EQ(after.value(1), "Shipping note");
    EXPECT_EQ(after.value(8), "I");
    EXPECT_EQ(after.mid(3, 5), was.mid(3, 5)) << "tipus, szorzo, bevet, kiadas and cszorzo stay";
    EXPECT_EQ(l.CurrentValue("prntip_nev1").toString(), "Shipping note") << "the list shows the new name";

    // Typing into a field that holds text leaves the case alone.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsPrntip_Szerkeszt *>(d);
        f->eNev2->setText("L");
        f->eNev2->setCursorPosition(1);
        QTest::keyClicks(f->eNev2, "ieferschein");
        f->OkClick();
    });
    l.SzerkesztClick();
    EXPECT_EQ(row("S").split('|').value(2), "Lieferschein");

    // Editing needs CanWrite without ReadOnly. {true, true} shows that the write right does not
    // outweigh ReadOnly.
    struct Rights {
        bool readOnly, canWrite;
    } refused[] = {{true, true}, {false, false}, {true, false}};
    for (const Rights &r : refused) {
        Beall.UserRights.ReadOnly = r.readOnly;
        Beall.UserRights.CanWrite = r.canWrite;
        const QString snapshot = row("S");
        // Emptied each round, so texts() holds the one refusal of this click.
        boxes.shown.clear();
        l.SzerkesztClick();
        EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});
        EXPECT_EQ(row("S"), snapshot);
    }
}

TEST_F(DocumentTypes, PickerReturnsTheLetterOnlyOnOk)
{
    // Picking changes no data and so has to work for a user who may not write.
    Beall.UserRights.ReadOnly = true;
    Beall.UserRights.CanWrite = false;
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<Tfrm_TorzsPrntip *>(d);
        ASSERT_TRUE(l);
        EXPECT_FALSE(l->aSzerkeszt->isVisible());
        EXPECT_TRUE(l->aElfogad->isVisible());
        EXPECT_EQ(l->aElfogad->text(), "OK");
        ASSERT_TRUE(l->Qry->Locate("prntip", "V"));
        l->ElfogadClick();
    });
    EXPECT_EQ(PickDocumentType(), "V");
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<Tfrm_TorzsPrntip *>(d);
        // Standing on "V" again shows that the empty result comes from how the list was closed,
        // not from a missing row.
        ASSERT_TRUE(l->Qry->Locate("prntip", "V"));
        l->aBezar->trigger();
    });
    EXPECT_EQ(PickDocumentType(), "");
    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_EQ(PickDocumentType(), "");
}
