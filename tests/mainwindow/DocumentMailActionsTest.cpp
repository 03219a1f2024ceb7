/*
 * Prints a quote as a proforma, opens the letter that goes with it, and then checks that a
 * movement which is not a delivery note is refused as a worksheet. The printout is caught through
 * MovementPaperOutput. The letter action shows two dialogs in turn, the list of letter texts and
 * then the letter, so both handlers are queued in that order before the action is triggered.
 */
#include "MainWindowSuite.h"
#include "common/TBeall.h"
#include "invoicing/Level.h"
#include "masterdata/TorzsAlap.h"
#include "platform/dataset/Query.h"
#include "stockdocs/rptBevszall.h"
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {
class DocumentMailActions : public WithMainWindow<DocumentMailActions> {};
} // namespace

TEST_F(DocumentMailActions, ProformaWorksheetAndLetterOfTheSelectedDocument)
{
    MessageBoxScript boxes;
    Beall.WorkstationSettings.PdfPrinterName.clear();
    show(Tfrm_Main::tQuotes);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 60));
    QList<TReportDocument> printed;
    MovementPaperOutput = [&](const TReportDocument &doc, const QString &) {
        printed.append(doc);
        return true;
    };
    action("aNyomProforma")->trigger();
    // The function holds a reference to the local list, so it is removed as soon as the action is
    // done.
    MovementPaperOutput = nullptr;
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].Contains("Díjbekérő"));
    EXPECT_EQ(printed[0].Title, "P000012");

    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        ASSERT_TRUE(l);
        ASSERT_TRUE(l->Qry->Locate("levelszoveg", 4));
        l->ElfogadClick();
    });
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Level *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->eCimzett->text(), "kovacs@tarsa.example");
        EXPECT_TRUE(f->mSzoveg->toPlainText().contains("A003  Hosszabbító 5 m  2 DB"));
        d->reject();
    });
    action("aProformaLevel")->trigger();

    // a worksheet is printed only from a delivery note
    show(Tfrm_Main::tMovements);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 5));
    action("aMLap")->trigger();
    // The script has been listening since the start of the test, so a count of one also means that
    // the proforma and the letter raised no message.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Csak áru kiadás nyomtatható munkalapként.");
}
