/*
 * Drives the settings dialog against the single beallit row and checks, for each way of ending it,
 * what reaches that row, what reaches the in-memory Beall.WorkstationSettings and which message
 * boxes appear. Tests start from the fixture's known values, type into controls found by column
 * name, then call Save() or let ShowSettings() run the dialog under an OnModal script. The row
 * goes first: workstation values may change only once the row is stored, so a refused or failed
 * save has to leave both as they were.
 */
#include "FailingCommits.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/NumberEdit.h"
#include "masterdata/Beallit.h"
#include "platform/dataset/Query.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
const QString Restart = "Indítsa újra a programot a módosítások érvénybe léptetéséhez!";

// Reads the table and not the form, so a check sees what was really stored. The name goes into the
// SQL as it is, so pass only column names written in the tests.
QString column(const char *name) { return SelectStr(QString("SELECT %1 FROM beallit WHERE beallit=1;").arg(name)); }

// Gives null when the field's control is not a line edit, and the callers dereference the result
// at once.
QLineEdit *edit(Tfrm_Beallit &f, const char *field) { return qobject_cast<QLineEdit *>(f.Control(field)); }

// Shown within its group (the tab it stands on may be a hidden one).
bool shownInGroup(QWidget *w)
{
    // The nearest group box ends the walk and is not tested itself. isHidden() is asked because
    // isVisible() is false for every child of a dialog that was never shown.
    for (; w && !qobject_cast<QGroupBox *>(w); w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}
} // namespace

// The starting values differ from what the tests type (Budapest against Szeged, margin 2 against
// 12 or 30), so an unwanted write shows.
class SettingsForm : public WithWriterSuite<SettingsForm> {
protected:
    void SetUp() override
    {
        db->exec("UPDATE beallit SET alapvaros='Budapest', alapafakod=1, alapafa=27, vat='HUF', szallpld=1, "
                 "keppwd='', vanmervo='N', elolegcikk='' WHERE beallit=1;");
        WithWriterSuite::SetUp();
        // Set after the base SetUp, so nothing done there can overwrite them.
        Beall.WorkstationSettings.InvoicePrinter = "Régi";
        Beall.WorkstationSettings.MarginLeft = 2;
    }
};

TEST_F(SettingsForm, OkSavesTheRowThenTakesTheWorkstationValues)
{
    // The margin is free text that never blocks a save: "12" is kept as 12, while letters, an
    // empty text and a negative number end as 0.
    struct Case {
        QString margin;
        int stored;
    } cases[] = {{"abc", 0}, {"", 0}, {"12", 12}, {"-5", 0}};
    for (const Case &c : cases) {
        // A new script in each round, so its texts hold this round's boxes alone.
        MessageBoxScript shown;
        Tfrm_Beallit f;
        f.LoadValues();
        edit(f, "alapvaros")->setText("Szeged");
        qobject_cast<QCheckBox *>(f.Control("vanmervo"))->setChecked(true);
        f.cbSzla->setEditText("Új nyomtató");
        f.eMarginLeft->setText(c.margin);
        f.rgLang1->button(1)->setChecked(true);
        ASSERT_TRUE(f.Save()) << c.margin.toStdString();
        EXPECT_EQ(column("alapvaros"), "Szeged");
        EXPECT_EQ(column("vanmervo"), "I") << "a check box stores I";
        EXPECT_EQ(Beall.WorkstationSettings.InvoicePrinter, "Új nyomtató");
        EXPECT_EQ(Beall.WorkstationSettings.MarginLeft, c.stored) << c.margin.toStdString();
        EXPECT_EQ(Beall.WorkstationSettings.ProgramLanguage, 1);
        EXPECT_EQ(shown.texts(), QStringList{Restart}) << "the restart message once";
    }
}

// An untouched form is no special case: the save succeeds and shows the same single message.
TEST_F(SettingsForm, NothingChangedStillSaysRestartOnce)
{
    Tfrm_Beallit f;
    f.LoadValues();
    ASSERT_TRUE(f.Save());
    EXPECT_EQ(boxes.texts(), QStringList{Restart});
}

TEST_F(SettingsForm, CancelLeavesRowAndWorkstationAlone)
{
    // Esc ends in reject(), the other round clicks the cancel button; both must drop the row edit
    // and the workstation edits alike.
    for (const bool esc : {false, true}) {
        // Has to be set up before ShowSettings(), which returns only when the script has closed
        // the dialog. The cast below is unchecked and relies on that dialog being a Tfrm_Beallit.
        OnModal([esc](QDialog *d) {
            auto &f = *static_cast<Tfrm_Beallit *>(d);
            edit(f, "alapvaros")->setText("Szeged");
            f.cbSzla->setEditText("Más");
            f.eMarginLeft->setText("30");
            if (esc)
                d->reject();
            else
                f.bMegsem->click();
        });
        ShowSettings();
        EXPECT_EQ(column("alapvaros"), "Budapest");
        EXPECT_EQ(Beall.WorkstationSettings.InvoicePrinter, "Régi");
        EXPECT_EQ(Beall.WorkstationSettings.MarginLeft, 2);
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
}

TEST_F(SettingsForm, RefusedRowKeepsWorkstationAndWhatWasTyped)
{
    Tfrm_Beallit f;
    f.LoadValues();
    const QString tooLong(60, u'x'); // the column holds 50
    edit(f, "alapvaros")->setText(tooLong);
    f.cbSzla->setEditText("Új nyomtató");
    EXPECT_FALSE(f.Save());
    ASSERT_EQ(boxes.shown.size(), 1);
    // The single box explains the refusal; the restart text would mean that the row was taken for
    // saved.
    EXPECT_NE(boxes.texts().first(), Restart);
    EXPECT_EQ(Beall.WorkstationSettings.InvoicePrinter, "Régi");
    EXPECT_EQ(column("alapvaros"), "Budapest");
    EXPECT_EQ(edit(f, "alapvaros")->text(), tooLong);
    // Mended, the same dialog saves.
    edit(f, "alapvaros")->setText("Szeged");
    ASSERT_TRUE(f.Save());
    EXPECT_EQ(column("alapvaros"), "Szeged");
    EXPECT_EQ(Beall.WorkstationSettings.InvoicePrinter, "Új nyomtató");
}

TEST_F(SettingsForm, ASaveWhoseCommitFailsIsStoredByTheRetryOrSaysWhyNot)
{
    Tfrm_Beallit f;
    f.LoadValues();
    edit(f, "alapvaros")->setText("Szeged");
    {
        // Lives only to the end of this block, so the first commit fails and the later reads and
        // saves meet a working database.
        FailingCommits once(1);
        ASSERT_TRUE(f.Save());
    }
    EXPECT_EQ(column("alapvaros"), "Szeged") << "the retry wrote the row again";
    EXPECT_EQ(boxes.texts(), QStringList{Restart});

    edit(f, "alapvaros")->setText("Pécs");
    f.cbSzla->setEditText("Új nyomtató");
    {
        // Enough failures to outlast the retries, so Save() gives up with false. After the block
        // the same form can store Pécs.
        FailingCommits always(100);
        EXPECT_FALSE(f.Save());
    }
    // The last text is taken because the restart message of the first save is still in the list.
    EXPECT_EQ(boxes.texts().last(),
              "Adatbázis elérés probléma (1213 - Deadlock found...), a program újraindítása szükséges.");
    EXPECT_EQ(column("alapvaros"), "Szeged");
    EXPECT_EQ(Beall.WorkstationSettings.InvoicePrinter, "Régi");
    // The typed values wait for the next save.
    ASSERT_TRUE(f.Save());
    EXPECT_EQ(column("alapvaros"), "Pécs");
    EXPECT_EQ(Beall.WorkstationSettings.InvoicePrinter, "Új nyomtató");
}

// Unlike the margin, where letters become 0, these fields stop the whole save.
TEST_F(SettingsForm, LettersInANumberFieldAreRefused)
{
    for (const char *field : {"szallpld", "kepport", "alapafa"}) {
        MessageBoxScript shown;
        Tfrm_Beallit f;
        f.LoadValues();
        // Read from the row because the fixture sets no value for kepport.
        const QString before = column(field);
        edit(f, field)->setText("abc");
        EXPECT_FALSE(f.Save()) << field;
        EXPECT_EQ(shown.shown.size(), 1) << field;
        EXPECT_FALSE(shown.anyContains(Restart)) << field;
        EXPECT_EQ(column(field), before) << field;
        EXPECT_EQ(Beall.WorkstationSettings.InvoicePrinter, "Régi");
    }
}

TEST_F(SettingsForm, PickedValuesAndCancelledPickers)
{
    Tfrm_Beallit f;
    f.LoadValues();
    EXPECT_EQ(f.eAfakodNev->text(), "27%");
    // The shown rate follows the code at once, before any save: code 1 gave 27%, code 3 gives 5%.
    f.SetVatCode(3);
    EXPECT_EQ(f.eAfakodNev->text(), "5%");
    // -1 means that nothing was chosen, so code 3 has to survive and is found in the row after the
    // save.
    f.SetVatCode(-1);
    f.SetCurrency("");
    f.SetCurrency("EUR");
    f.SetArticle("elolegcikk", "");
    f.SetQuickSaleCustomer(-1);
    f.SetPaymentType(-1);
    // A real picker closed without a choice.
    OnModal([](QDialog *d) { d->reject(); });
    f.findChild<QToolButton *>("b_alapafakod")->click();
    ASSERT_TRUE(f.Save());
    EXPECT_EQ(column("alapafakod"), "3");
    EXPECT_EQ(column("alapafa").toDouble(), 5.0) << "the code's rate comes with it";
    EXPECT_EQ(column("vat"), "EUR");
    EXPECT_EQ(column("elolegcikk"), "");
    EXPECT_EQ(column("gyorsugyfel"), "2");
    EXPECT_EQ(column("alapfiztip"), "1");
}

TEST_F(SettingsForm, ModuleControlsFollowTheModules)
{
    for (const bool present : {true, false}) {
        // Set before the form is built and loaded, so both steps see the same modules.
        Beall.Modules.Currencies = present;
        Beall.Modules.VehiclesAndLabour = present;
        Tfrm_Beallit f;
        f.LoadValues();
        for (const char *field : {"vat", "formatvat", "mdijcikkszam", "mdijszorzo"})
            EXPECT_EQ(shownInGroup(f.Control(field)), present) << field;
        ASSERT_TRUE(f.Save());
        EXPECT_EQ(column("vat"), "HUF") << "a hidden field keeps its value";
    }
}

TEST_F(SettingsForm, PasswordsAreMaskedAndStoredAsTyped)
{
    Tfrm_Beallit f;
    f.LoadValues();
    for (const char *field : {"keppwd", "ftpproxypassword", "httpproxypassword"}) {
        auto *e = f.findChild<QLineEdit *>(field);
        EXPECT_EQ(e->echoMode(), QLineEdit::Password) << field;
        auto *b = f.findChild<QToolButton *>(QString("b_") + field);
        // Each click flips the echo mode: masked, plain, then masked again.
        b->click();
        EXPECT_EQ(e->echoMode(), QLineEdit::Normal) << field;
        b->click();
        EXPECT_EQ(e->echoMode(), QLineEdit::Password) << field;
    }
    // The quotes and the backslash would break a statement built without escaping; the text must
    // come back character for character.
    const QString secret = "ti'tok\\\"; --";
    f.findChild<QLineEdit *>("keppwd")->setText(secret);
    ASSERT_TRUE(f.Save());
    EXPECT_EQ(column("keppwd"), secret);
}

TEST_F(SettingsForm, ReadOnlyUserGetsNoDialog)
{
    Beall.UserRights.ReadOnly = true;
    bool opened = false;
    // Set up although no dialog is expected: one that opened would be closed and recorded instead
    // of holding up the test.
    OnModal([&opened](QDialog *d) {
        opened = true;
        d->reject();
    }, 200);
    ShowSettings();
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});
}

TEST_F(SettingsForm, FreeFieldListsOfferTheArticleFields)
{
    SettingsHooks().ArticleFieldNames = [] { return QStringList{"cikkszam", "termekszam", "db"}; };
    Tfrm_Beallit f;
    // Cleared before LoadValues(), so the three names must have been taken during construction,
    // and later forms do not meet the hook.
    SettingsHooks().ArticleFieldNames = nullptr;
    f.LoadValues();
    auto *m1 = qobject_cast<QComboBox *>(f.Control("m1"));
    EXPECT_EQ(m1->count(), 3);
    // termekszam is second in the list, so a box left on its first entry would show cikkszam and
    // fail.
    EXPECT_EQ(m1->currentText(), "termekszam");
}
