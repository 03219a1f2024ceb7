/*
 * Starts the counter-sale main window against the suite database and checks what the start leaves
 * behind: window state, user rights, rates, settings and files. The start runs inside the
 * Tfrm_Main constructor, dialogs included, so a test first writes its connection entries and
 * Sorbel.ini and queues its OnModal handlers, then constructs the window and reads StartFailed.
 * The globals Beall and Sorbel::SaleSettings carry results from the window to the checks, and the
 * fixture resets them before a test begins.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/AdatbazisNyit.h"
#include "common/Init.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "countersale/Main.h"
#include "countersale/SaleSettings.h"
#include "interfaces/Nuvec.h"
#include "masterdata/TorzsAlap.h"
#include "platform/IniFile.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using Sorbel::Tfrm_Main;

namespace {
class SorbelStart : public WithSuiteDatabase<SorbelStart> {
protected:
    void SetUp() override
    {
        db->openMain();
        // These globals outlive a single test, so they go back to defaults here; otherwise a
        // connection number or payment type from the previous test would pass for a result of this
        // one.
        Beall = TBeall();
        Sorbel::SaleSettings = Sorbel::TSaleSettings();
        UseTempProgramFolders(dir);
    }
    void TearDown() override
    {
        // The hook is global as well, so it is cleared before the next test can inherit it.
        NavQueryTransactionStatusHook = nullptr;
        db->openMain();
    }
    // One usable entry, and both payment types set, so the start asks nothing.
    void plainStart(const QString &extraSorbel = QString())
    {
        WriteConnectionEntry(1, db->entry("Demó"));
        // The extra text follows the [Sorbel] lines directly, so bare key=value lines in it land
        // in that section.
        writeSorbelIni("[Sorbel]\r\nFiztip1=1\r\nFiztip2=3\r\n" + extraSorbel);
    }
    void writeSorbelIni(const QString &text)
    {
        // WriteOnly replaces earlier content, and the destructor closes the file, so the text is
        // on disk before a window is built. A failed open leaves only this helper; the calling
        // test carries on.
        QFile f(DataDir + "/Sorbel.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    static QString ini(const QString &path, const QString &section, const QString &key)
    {
        return TIniFile(path).ReadString(section, key, "<none>");
    }
    // The name must be the object name of an existing QLabel, because the pointer is dereferenced
    // at once.
    static QString text(Tfrm_Main &w, const char *name) { return w.findChild<QLabel *>(name)->text(); }
    QTemporaryDir dir;
    MessageBoxScript boxes;
};
} // namespace

TEST_F(SorbelStart, StartsOnTheDemoAsTheAdministratorWithTheOwnerInTheTitle)
{
    plainStart();
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(w.windowTitle(), "Sorbel V24.0.0.999 - [Minta Kereskedelmi Kft.]");
    EXPECT_EQ(Beall.CurrentUser, "rendszergazda");
    const TUserRights &r = Beall.UserRights;
    // IsAdmin does not imply the rest: the administrator holds the sale rights here, while the
    // next check expects article editing and incoming invoices to stay off.
    EXPECT_TRUE(r.IsAdmin && r.CanWrite && r.CanChangePurchasePrice && r.CanChangeSalePrice && !r.ReadOnly);
    EXPECT_FALSE(r.CanEditArticles || r.CanSeeIncomingInvoices);
    EXPECT_EQ(Beall.NavCredentials.taxNumberBase, "12345678");
    EXPECT_EQ(w.aKesz1->text(), "Fizet: Készpénz");
    EXPECT_EQ(w.aKesz2->text(), "Fizet: Bankkártya");
    EXPECT_EQ(w.UnitPriceField, "earnetto");
    EXPECT_EQ(w.SaleCustomer.ugyfel, 2);
    EXPECT_EQ(w.Edit2->text(), "+1");
    // The window is not shown yet, so isVisible() would be false for every child; isHidden() tells
    // whether the label itself was hidden.
    EXPECT_TRUE(w.LabelMennyiseg->isHidden());
    // The window runs the online-invoice engine with the till's own file names.
    EXPECT_TRUE(NavHost.counterSale);
    EXPECT_EQ(NavHost.statusTimer, w.NuvecTimer);
    EXPECT_EQ(NavHost.refreshTimer, w.TimerSec);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vat_napi WHERE vat='HUF' AND datum=CURDATE();"), 1);

    w.show();
    EXPECT_TRUE(text(w, "StatusPanel1").startsWith("Vásárlás / Árbevétel ma: "));
    EXPECT_EQ(text(w, "StatusPanel3"), "Felhasználó: ");
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(w.NuvecTimer->isActive());
    EXPECT_TRUE(w.aUj->isVisible() && w.aUj->isEnabled());
    // With no document open only aUj is on offer. These checks mean something only after show(),
    // since before it nothing is visible.
    for (QAction *a : {w.aKesz1, w.aKesz2, w.aSorTorol, w.aSzla, w.aSzallev, w.aBizMegsem, w.aUgyfel})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_FALSE(w.DocumentOpen);
    EXPECT_FALSE(w.Edit1->isEnabled());
    w.close();
}

TEST_F(SorbelStart, TheDaysEuroRateIsAskedOnceAndARateOfZeroNeitherStoredNorFatal)
{
    plainStart();
    // A rate of 0 left by an earlier start: the till asks, and the next start asks nothing.
    db->exec("UPDATE beallit SET eurovisszajaro='I';"
             "DELETE FROM vat_napi WHERE vat='EUR' AND datum=CURDATE();"
             "INSERT INTO vat_napi (vat, datum, szorzo) VALUES ('EUR', CURDATE(), 0);");
    int asked = 0;
    // The handlers run in queue order on the same prompt. "0" brings the message box and leaves
    // the prompt open, then "402" is accepted, so asked ends at 2 and 402 replaces the stored 0.
    // typed is captured by value because the loop variable changes before the handlers run.
    for (const char *typed : {"0", "402"})
        OnModal([typed, &asked](QDialog *d) {
            auto *f = d->findChild<QLineEdit *>("eErtek");
            ASSERT_NE(f, nullptr);
            ++asked;
            f->setText(typed);
            d->findChild<QPushButton *>("bOK")->click();
        });
    {
        Tfrm_Main w;
        EXPECT_FALSE(w.StartFailed);
        EXPECT_EQ(w.EurRate, 402);
        w.close();
    }
    db->openMain();
    EXPECT_EQ(asked, 2) << "Enter on 0 keeps the prompt open";
    EXPECT_EQ(boxes.texts(), QStringList{"Az árfolyam 0-nál nagyobb szám legyen."});
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='EUR' AND datum=CURDATE();"), 402);
    // This handler should never run. If the prompt does appear, it records the failure and rejects
    // the dialog, so the constructor is not left waiting.
    OnModal(
        [](QDialog *d) {
            ADD_FAILURE() << "asked again: " << d->windowTitle().toStdString();
            d->reject();
        },
        300);
    {
        Tfrm_Main again;
        EXPECT_FALSE(again.StartFailed);
        EXPECT_EQ(again.EurRate, 402);
        again.close();
    }
    db->openMain();
    // The one box is the complaint about 0 from the first start; the second start added none.
    EXPECT_EQ(boxes.shown.size(), 1) << boxes.texts().join(" | ").toStdString();
    // SetUp resets globals, but this setting sits in the database, so the test puts it back
    // itself.
    db->exec("UPDATE beallit SET eurovisszajaro='N';");
}

TEST_F(SorbelStart, TheChooserOffersTheFilledEntriesUpToTwentyFive)
{
    WriteConnectionEntry(2, db->entry("Második"));
    WriteConnectionEntry(5, db->entry("Ötödik"));
    WriteConnectionEntry(26, db->entry("Túl messze"));
    writeSorbelIni("[Sorbel]\r\nFiztip1=1\r\nFiztip2=3\r\n");
    QStringList offered;
    QString caption;
    OnModal([&](QDialog *d) {
        auto *c = qobject_cast<Tfrm_AdatbazisNyit *>(d);
        ASSERT_NE(c, nullptr);
        caption = c->windowTitle();
        for (int i = 0; i < c->ListBox1->count(); ++i)
            offered << c->ListBox1->item(i)->text();
        // Row 1 is the second item, "5; Ötödik", so the expected ConnectionNo is the entry number
        // 5, not the row index.
        c->ListBox1->setCurrentRow(1);
        c->AcceptSelected();
    });
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(caption, "Tarnix adatbázis választás");
    EXPECT_EQ(offered, QStringList({"2; Második", "5; Ötödik"}));
    EXPECT_EQ(Beall.ConnectionNo, 5);
    EXPECT_TRUE(w.windowTitle().startsWith("Sorbel V"));
}

TEST_F(SorbelStart, AFailedStartClosesAndWritesNeitherFile)
{
    struct Case {
        const char *what;
        std::function<void()> prepare;
        // Null means that no message text is checked for the case.
        const char *message;
    };
    const Case cases[] = {
        {"chooser cancelled",
         [&] {
             WriteConnectionEntry(2, db->entry("A"));
             WriteConnectionEntry(3, db->entry("B"));
             OnModal([](QDialog *d) { d->reject(); });
         },
         nullptr},
        {"first run cancelled", [&] { OnModal([](QDialog *d) {
             EXPECT_NE(qobject_cast<Tfrm_Init *>(d), nullptr);
             d->reject();
         }); }, nullptr},
        {"database unreachable",
         [&] {
             // The server is gone by the time the chosen entry is opened.
             WriteConnectionEntry(1, "nincsilyen;127.0.0.1;9;root;;Rossz");
             OnModal([](QDialog *d) {
                 auto *c = qobject_cast<Tfrm_AdatbazisNyit *>(d);
                 ASSERT_NE(c, nullptr);
                 // The entry number is set directly, without going through the list and
                 // AcceptSelected.
                 c->Result = 1;
                 c->accept();
             });
         },
         "Adatbázis megnyitás sikertelen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh folders for each case keep the chooser case's entries out of the first-run case.
        // They must be in place before prepare runs.
        QTemporaryDir own;
        UseTempProgramFolders(own);
        Beall = TBeall();
        c.prepare();
        // A separate recorder per case, so a message from one case cannot satisfy the check of
        // another.
        MessageBoxScript local;
        {
            // The window is closed and destroyed before the files are examined, so anything
            // written on closing would be noticed too.
            Tfrm_Main w;
            EXPECT_TRUE(w.StartFailed);
            if (c.message) {
                EXPECT_TRUE(local.anyContains(c.message)) << local.texts().join(" | ").toStdString();
            }
            w.close();
        }
        EXPECT_FALSE(QFile::exists(DataDir + "/Sorbel.ini"));
        const TIniFile written(IniPath);
        EXPECT_FALSE(written.ValueExists("Defaults", "VLeft"));
        EXPECT_FALSE(written.ValueExists("Printers", "SzallLev"));
    }
}

TEST_F(SorbelStart, UnsetPaymentTypesAreAskedForAndAGarbledKeyCountsAsUnset)
{
    WriteConnectionEntry(1, db->entry("Demó"));
    // Fiztip1 is present but not a number and Fiztip2 is missing, so the start has to ask for
    // both.
    writeSorbelIni("[Sorbel]\r\nFiztip1=abc\r\n");
    for (int key : {1, 3})
        OnModal([key](QDialog *d) {
            auto *l = qobject_cast<TTorzsLista *>(d);
            ASSERT_NE(l, nullptr);
            // Locate moves the list to the row with that key, and ElfogadClick accepts it. Keys 1
            // and 3 match what plainStart writes, hence the same two captions as in the first
            // test.
            ASSERT_TRUE(l->Qry->Locate("fiztip", key));
            l->ElfogadClick();
        });
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed);
    ASSERT_EQ(boxes.shown.size(), 2) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(boxes.shown[0].text, "Állítsd be az alap fizetési módot!");
    EXPECT_EQ(boxes.shown[1].text, "Állítsd be a második fizetési módot!");
    EXPECT_EQ(Sorbel::SaleSettings.Fiztip1, 1);
    EXPECT_EQ(Sorbel::SaleSettings.Fiztip2, 3);
    EXPECT_EQ(w.aKesz1->text(), "Fizet: Készpénz");
    EXPECT_EQ(w.aKesz2->text(), "Fizet: Bankkártya");
}
