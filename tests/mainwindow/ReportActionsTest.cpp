/*
 * Checks the print menu, the data sheets and the price list by triggering actions and looking at
 * what they show. Previews are compared by the text of their page model, dialogs by object name
 * and title. The tab and the located row decide whose data sheet is printed, so they are set
 * before the trigger.
 */
#include "MainWindowSuite.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include "ReportText.h"
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class ReportActions : public WithMainWindowFreshDatabase<ReportActions> {
protected:
    // Goes through TabIndexOf because the tab strip wants a position, not a tab kind.
    void showTab(Tfrm_Main::TTab t) { w->TabControl1->setCurrentIndex(w->TabIndexOf(t)); }
    // The page model of the preview that the action shows.
    TReportDocument previewOf(const char *name)
    {
        // The trigger runs inside PreviewedDocument, which hands back the document the action
        // previewed.
        return PreviewedDocument([&] { action(name)->trigger(); });
    }
};
} // namespace

TEST_F(ReportActions, PrintMenuHoldsTheActions)
{
    auto *menu = w->menuBar()->findChild<QMenu *>("mnNyomtatas");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Nyomtatás");
    QStringList captions, submenus;
    // Entries with a submenu are sorted out first, then disabled ones are skipped. Both lists keep
    // the menu's order, so moving an entry fails the test too.
    for (QAction *a : menu->actions())
        if (a->menu())
            submenus << a->text();
        else if (a->isEnabled())
            captions << a->objectName() + "=" + a->text();
    EXPECT_EQ(captions, QStringList({"aArlista=Árlista nyomtatása", "aVevoAdatlap=Vevő adatlap",
                                     "aVevoBeszAdatlap=Beszállító adatlap"}));
    EXPECT_EQ(submenus, QStringList({"Cikktörzs, és készlet", "Mozgások elemzése", "Munkaszámok", "Termékdíj"}));
}

TEST_F(ReportActions, DataSheetOfTheSelectedPartnerElseAPickedOne)
{
    showTab(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 4));
    const TReportDocument buyer = previewOf("aVevoAdatlap");
    EXPECT_TRUE(buyer.Contains("Kis Kft."));
    EXPECT_TRUE(buyer.Contains("Telefonon rendelt, átutalással fizet."));
    EXPECT_TRUE(buyer.Contains("Csak délelőtt tudnak átvenni árut."));

    showTab(Tfrm_Main::tSuppliers);
    ASSERT_TRUE(w->TblSzallito->Locate("ugyfel", 7));
    EXPECT_TRUE(previewOf("aVevoBeszAdatlap").Contains("Elektro Import Zrt."));

    // on another tab the picker comes first; closing it prints nothing
    showTab(Tfrm_Main::tArticles);
    QString picker;
    bool previewed = false;
    OnModal([&](QDialog *d) {
        picker = d->objectName();
        d->reject();
    });
    // Would catch a preview following the picker. It also rejects that dialog, so the trigger can
    // return and the flag can report the failure.
    OnModal([&](QDialog *d) { previewed = true; d->reject(); }, 300);
    action("aVevoAdatlap")->trigger();
    EXPECT_EQ(picker, "frm_UgyfelValaszt");
    EXPECT_FALSE(previewed);
}

TEST_F(ReportActions, PriceListOpensItsDialog)
{
    // Stays empty if no dialog opens, which fails the comparison below.
    QString shown;
    OnModal([&](QDialog *d) {
        shown = d->objectName() + "|" + d->windowTitle();
        d->reject();
    });
    action("aArlista")->trigger();
    EXPECT_EQ(shown, "frm_NyomArlista|Árlista nyomtatás");
}
