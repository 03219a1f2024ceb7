/*
 * Checks what the preview of a selected document contains and on which tabs printing and preview
 * are enabled. The content tests go through previewOf, which switches the tab, moves the list to
 * the movement and returns the document shown, so title and text can be read without a printer.
 */
#include "MainWindowSuite.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "ReportText.h"
#include <QAbstractButton>
#include <QDialog>
#include <gtest/gtest.h>

namespace {
class DocumentPrintActions : public WithMainWindow<DocumentPrintActions> {
protected:
    // The preview that the action opens on the document, closed again.
    TReportDocument previewOf(Tfrm_Main::TTab tab, int movement)
    {
        show(tab);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(w->TblMozgas->Locate("mozgas", movement));
        return PreviewedDocument([&] { action("aNyomtatKep")->trigger(); });
    }
};
} // namespace

TEST_F(DocumentPrintActions, PreviewOfTheSelectedDocument)
{
    Beall.ProgramSettings.vansokcim = false;
    show(Tfrm_Main::tMovements);
    ASSERT_TRUE(action("aNyomtatKep")->isEnabled());
    ASSERT_TRUE(action("aNyomtat")->isEnabled());
    const TReportDocument note = previewOf(Tfrm_Main::tMovements, 1);
    EXPECT_EQ(note.Title, "S000001");
    EXPECT_TRUE(note.Contains("Szállítólevél"));
    EXPECT_TRUE(note.Contains("Minta Kereskedelmi Kft."));
    EXPECT_TRUE(note.Contains("oldal: 1"));
    const TReportDocument order = previewOf(Tfrm_Main::tOrders, 10);
    EXPECT_TRUE(order.Contains("Rendelés"));
}

TEST_F(DocumentPrintActions, PrintIsDisabledWhereItsPrintoutIsNotBuilt)
{
    using T = Tfrm_Main;
    // The articles tab stands at both ends of the list, so the change from enabled back to
    // disabled is covered as well as the one from disabled to enabled.
    const std::pair<T::TTab, bool> tabs[] = {
        {T::tArticles, false},   {T::tCustomers, false},  {T::tSuppliers, false}, {T::tMovements, true},
        {T::tQuotes, true},      {T::tOrders, true},      {T::tInvoices, true},   {T::tIncoming, true},
        {T::tReservations, true}, {T::tConsignment, true}, {T::tProduction, true}, {T::tArticles, false},
    };
    for (const auto &[tab, built] : tabs) {
        show(tab);
        for (const char *name : {"aNyomtat", "aNyomtatKep"})
            EXPECT_EQ(action(name)->isEnabled(), built) << name << " on tab " << int(tab);
    }
    // The articles tab's own "Nyomtat" button follows its action.
    show(T::tArticles);
    bool placed = false;
    // An action can also sit in menus and toolbars, so only buttons inside pCikkszam count.
    // Without placed, the loop would pass unnoticed if no such button existed.
    for (QObject *o : action("aNyomtat")->associatedObjects())
        if (auto *b = qobject_cast<QAbstractButton *>(o); b && w->pCikkszam->isAncestorOf(b)) {
            placed = true;
            EXPECT_FALSE(b->isEnabled());
        }
    EXPECT_TRUE(placed);
}
