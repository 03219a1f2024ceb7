#include "MainWindowSuite.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "ReportText.h"
#include <QDialog>
#include <gtest/gtest.h>

namespace {
class DocumentPrintActions : public WithMainWindow<DocumentPrintActions> {
protected:
    // The preview that the action opens on the document, closed again.
    TReportDocument previewOf(Tfrm_Main::TTab tab, int movement)
    {
        show(tab);
        EXPECT_TRUE(w->TblMozgas->Locate("mozgas", movement));
        return PreviewedDocument([&] { action("aNyomtatKep")->trigger(); });
    }
};
} // namespace

TEST_F(DocumentPrintActions, PreviewOfTheSelectedDocument)
{
    Beall.ProgramSettings.vansokcim = false;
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
