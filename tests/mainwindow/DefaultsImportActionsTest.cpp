/*
 * Runs the article import from the clipboard and the customer import from a file, then checks the
 * data and the tab the main window ends on. Both tests begin on a different tab, so the switch can
 * be seen. The import window is operated inside a modal handler, and the article import registers
 * a second handler there for its result window.
 */
#include "Dialogs.h"
#include "MainWindowSuite.h"
#include "common/GetMemo.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "masterdata/TorzsImport.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The imports write to the article and customer tables, so each test gets a fresh database.
class DefaultsImportActions : public WithMainWindowFreshDatabase<DefaultsImportActions> {};
} // namespace

TEST_F(DefaultsImportActions, ArticleImportFromTheClipboardShowsTheResultAndTheNewArticle)
{
    show(Tfrm_Main::tCustomers);
    ASSERT_TRUE(action("aCikktorzsFrissit")->isEnabled());
    // The first line names the fields. A006 is already in the database and gets updated, while
    // Z100 is new, which gives the counts of one and one checked below.
    QApplication::clipboard()->setText("cikkszam;cikkszam_nev;kisker_ar\nA006;Csillagkulcs 13 mm;1390\n"
                                       "Z100;Próba cikk;500\n");
    QStringList result, listed;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsImport *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Cikktörzs frissítés");
        f->aVagolap->trigger();
        for (int i = 0; i < f->lbMezok->count(); ++i)
            listed << f->lbMezok->item(i)->text();
        // Registered inside the running handler, because the result window opens only during the
        // import triggered below.
        OnModal([&](QDialog *m) {
            // If another kind of window appears, result stays empty and the checks on it fail.
            if (auto *memo = qobject_cast<Tfrm_Memo *>(m))
                result = memo->Text().split("\r\n");
            m->reject();
        });
        f->aImport->trigger();
        d->accept();
    });
    action("aCikktorzsFrissit")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tArticles);
    // The field list must follow the order of the columns in the header line.
    EXPECT_EQ(listed, QStringList({"[cikkszam]", "[cikkszam_nev]", "[kisker_ar]"}));
    EXPECT_TRUE(result.contains("Frissített cikkek száma: 1"));
    EXPECT_TRUE(result.contains("Új cikkek száma: 1"));
    EXPECT_TRUE(result.contains("Z100;Próba cikk"));
    EXPECT_EQ(SelectFloat("SELECT kisker_ar FROM cikkszam WHERE cikkszam = 'A006'"), 1390.0);
    // The list may still be loading after the tab switch, so the search for the new article has to
    // wait.
    w->WaitForLists();
    EXPECT_TRUE(w->TblCikkszam->Locate("cikkszam", "Z100")) << "the article list is read again";
}

TEST_F(DefaultsImportActions, CustomerImportEndsOnTheCustomersTab)
{
    const QString file = dir.filePath("ugyfel.csv");
    {
        // The inner block destroys the file object, which flushes and closes the file before the
        // import reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as UTF-8, and the accented name must come back unchanged in the search below.
        f.write(QString("ugyfelkod;ugyfel_nev\n7190;Új Ügyfél Kft.\n").toUtf8());
    }
    show(Tfrm_Main::tArticles);
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsImport *>(d);
        ASSERT_NE(f, nullptr);
        f->eLocFile->setText(file);
        f->LoadFile();
        f->aImport->trigger();
        d->accept();
    });
    action("aUgyfelBetolt")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tCustomers);
    w->WaitForLists();
    EXPECT_TRUE(w->TblVevo->Locate("ugyfel_nev", "Új Ügyfél Kft."));

    Beall.UserRights.ReadOnly = true;
    MessageBoxScript boxes;
    // Called directly and not through the action, so the refusal has to come from the function
    // itself.
    ShowCustomerImport();
    EXPECT_TRUE(boxes.anyContains("Nincs jogosultság a művelethez."));
}
