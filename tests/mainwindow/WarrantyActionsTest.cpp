/*
 * Checks the warranty card, the card search and two short printed forms against the document
 * selected in the main window. The steps run in order on one window: each selects a row by its key
 * or goes on with the current one, triggers a named action and looks at the message, dialog or
 * preview that follows. The printed forms at the end rely on the search having moved the list to
 * document 650.
 */
#include "MainWindowSuite.h"
#include "ReportText.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Gari.h"
#include "stockdocs/GariKeres.h"
#include "stockdocs/rptBevszall.h"
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
class WarrantyActions : public WithMainWindow<WarrantyActions> {};
} // namespace

TEST_F(WarrantyActions, WarrantyCardSearchAndShortFormsOfTheSelectedDocument)
{
    MessageBoxScript boxes;
    show(Tfrm_Main::tMovements);
    // an unbooked document has no warranty card
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 3));
    action("aGariJegy")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Garanciajegy csak könyvelt bizonylathoz készíthető."});

    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 650));
    // The handler is set before the trigger, because the dialog opens during it.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Gari *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->QrySor->RecordCount(), 2);
        d->reject();
    });
    action("aGariJegy")->trigger();

    // the search positions the document list on the found document
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 1));
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_GariKeres *>(d);
        ASSERT_TRUE(f);
        f->Edit1->setText("HB-0001");
        f->aElfogad->trigger();
    });
    action("aMozgGariazon")->trigger();
    EXPECT_EQ(w->TblMozgas->FieldByName("mozgas")->AsInteger(), 650);

    const TReportDocument slip = PreviewedDocument([&] { action("aCetli")->trigger(); });
    EXPECT_TRUE(slip.Contains("Hosszabbító 5 m"));
    const TReportDocument ack = PreviewedDocument([&] { action("aAtvet")->trigger(); });
    EXPECT_TRUE(ack.Contains("Átvételi elismervény"));
    EXPECT_TRUE(ack.Contains("S-00650"));
    // The single box is the refusal for document 3.
    EXPECT_EQ(boxes.shown.size(), 1);
}
