/*
 * Tests label sheets from table cimke through two lists, the picker behind ChooseLabelSheet and
 * the master list behind PickLabelSheet, which differ in how they compare names and in the rights
 * they ask for. The set-up adds two sheets whose names differ only in case, so the id shows which
 * comparison was used. Dialog handlers are registered first and run inside the call that opens the
 * list or the edit dialog.
 */
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "masterdata/TorzsCimke.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class LabelSheets : public WithWriterSuite<LabelSheets> {
protected:
    static void SetUpTestSuite()
    {
        WithWriterSuite<LabelSheets>::SetUpTestSuite();
        db->exec("INSERT INTO cimke (id, cimke, felsomargo, szelsomargo, cimkemagas, oszlop) VALUES "
                 "(8150, 'Kicsi', 5, 6, 21.2, 5), (8151, 'kicsi', 7, 8, 30, 3);");
    }
    // Runs fn on the list when it shows; the list is closed afterwards when fn left it open.
    static void onList(std::function<void(TTorzsLista *)> fn)
    {
        // fn is captured by copy because it runs when the caller opens the list, after onList has
        // returned.
        OnModal([fn](QDialog *d) {
            auto *l = qobject_cast<TTorzsLista *>(d);
            ASSERT_NE(l, nullptr);
            fn(l);
            if (l->isVisible())
                l->reject();
        });
    }
};
} // namespace

TEST_F(LabelSheets, ThePickerComparesExactlyTheMasterListIgnoringCase)
{
    QString shown;
    onList([&](TTorzsLista *l) {
        shown = l->windowTitle() + "/" + l->CurrentValue("cimke").toString() + "/" + l->CurrentValue("id").toString();
        l->ElfogadClick();
    });
    // The exact comparison puts the picker on 8151. The two sheets differ in all their measures,
    // so the values below prove that this row was read.
    const TLabelSheet s = ChooseLabelSheet("kicsi", true);
    EXPECT_EQ(shown, "Cimkék/kicsi/8151");
    EXPECT_EQ(s.Name, "kicsi");
    EXPECT_EQ(s.TopMargin, 7);
    EXPECT_EQ(s.SideMargin, 8);
    EXPECT_EQ(s.Height, 30);
    EXPECT_EQ(s.Columns, 3);
    // The second argument switches to ignoring case. Exactly compared, "KICSI" matches neither
    // sheet and gives -1.
    EXPECT_EQ(FindLabelSheet("KICSI", false), -1);
    EXPECT_EQ(FindLabelSheet("KICSI", true), 8150);
    EXPECT_EQ(FindLabelSheet("kicsi", false), 8151);

    onList([&](TTorzsLista *l) {
        shown = l->windowTitle() + "/" + l->CurrentValue("id").toString();
        l->ElfogadClick();
    });
    EXPECT_EQ(PickLabelSheet("KICSI", true).Name, "Kicsi");
    EXPECT_EQ(shown, "Címkék/8150");

    // Closing the list without a choice gives a sheet with an empty name.
    onList([](TTorzsLista *l) { l->reject(); });
    EXPECT_TRUE(ChooseLabelSheet("Kicsi", true).Name.isEmpty());
    onList([&](TTorzsLista *l) {
        shown = l->aElfogad->isVisible() ? "Elfogad" : "lista";
        l->ElfogadClick();
    });
    // With false the list opens for maintenance, without the accept button, and even ElfogadClick
    // then returns no sheet.
    EXPECT_TRUE(PickLabelSheet("", false).Name.isEmpty());
    EXPECT_EQ(shown, "lista");
}

TEST_F(LabelSheets, AFailedSaveKeepsTheDialogOpenWithItsMessage)
{
    Tfrm_TorzsCimke l(false);
    l.OpenList(QVariant());
    bool stillOpen = false;
    // Both attempts run in one dialog: the first save fails and must leave it open, the second has
    // a valid name and closes it.
    OnModal([&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Címke szerkesztés");
        d->findChild<QLineEdit *>("eCimke")->setText(QString(30, 'x')); // longer than the column
        qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
        // Noted before the second attempt, since that one closes the dialog.
        stillOpen = d->isVisible();
        d->findChild<QLineEdit *>("eCimke")->setText("Új ív");
        qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
    });
    l.UjClick();
    EXPECT_TRUE(stillOpen);
    ASSERT_GE(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Érvénytelen, vagy hiányos adat megadás\n")) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cimke WHERE cimke = 'Új ív';"), 1);
}

TEST_F(LabelSheets, RightsDifferBetweenTheTwoLists)
{
    const int before = SelectInt("SELECT COUNT(*) FROM cimke;");
    Beall.UserRights.CanWrite = false; // the picker still lets this user add
    {
        Tfrm_TorzsCimke master(false);
        master.OpenList(QVariant());
        // No dialog handler is prepared, because the refusal comes before the edit dialog would
        // open.
        master.UjClick();
        EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});
        Tfrm_Cimke picker(true);
        picker.OpenList(QVariant());
        OnModal([](QDialog *d) {
            d->findChild<QLineEdit *>("eCimke")->setText("Írható");
            qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
        });
        picker.UjClick();
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cimke;"), before + 1);
    }
    boxes.shown.clear();
    // ReadOnly stops the picker too, both for adding and for deleting, so two refusals are
    // expected and the count stays at before + 1.
    Beall.UserRights.ReadOnly = true;
    Tfrm_Cimke picker(true);
    picker.OpenList(QVariant());
    picker.UjClick();
    picker.TorolClick();
    EXPECT_EQ(boxes.texts(), (QStringList{"Nincs jogosultság a művelethez.", "Nincs jogosultság a művelethez."}));
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cimke;"), before + 1);
}

TEST_F(LabelSheets, CtrlEnterSavesTheSheet)
{
    Tfrm_TorzsCimke l(false);
    l.OpenList(QVariant());
    OnModal([](QDialog *d) {
        auto *name = d->findChild<QLineEdit *>("eCimke");
        name->setFocus();
        name->setText("Gyors ív");
        // Sent to the field, not to the dialog, as the shortcut has to work while the user is
        // typing.
        QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier);
        // If the shortcut did not save, this closes the dialog, so UjClick returns and the count
        // below fails instead of the test hanging.
        if (d->isVisible())
            d->reject();
    });
    l.UjClick();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cimke WHERE cimke = 'Gyors ív';"), 1);
}
