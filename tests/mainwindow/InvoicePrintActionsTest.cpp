/*
 * Previews and prints invoices from the list with InvoicePrintJob replaced by a function that
 * records the number of copies, so no printer is needed. The jobs list then tells whether printing
 * happened, how often and with how many copies. The second test also follows the order of
 * finishing and printing: an invoice that cannot be finished must not be printed.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "invoicing/rptSzla.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPreview.h"
#include <QApplication>

namespace {
class InvoicePrintActions : public WithMainWindow<InvoicePrintActions> {};
} // namespace

TEST_F(InvoicePrintActions, PreviewAndPrintTheSelectedInvoice)
{
    QList<int> jobs;
    InvoicePrintJob = [&jobs](const TReportDocument &doc, const QString &, int copies) {
        EXPECT_TRUE(doc.Contains("46 035.-"));
        jobs << copies;
        return true;
    };
    Beall.ProgramSettings.nyomtatokerdezszla = false;
    // The number of copies: the test expects it both in the job and in nyomtatva.
    Beall.ProgramSettings.szlapld = 2;
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 20));

    action("aNyomtatKep")->trigger();
    TReportPreview *preview = nullptr;
    // The action returns with the preview still open, so the preview is looked up among the
    // application's top-level windows.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TReportPreview *>(t))
            preview = p;
    ASSERT_NE(preview, nullptr);
    for (const char *text : {"AAM", "Kerekítés", "Fizetendő", "46 035.-"})
        EXPECT_TRUE(preview->Document().Contains(text)) << text;
    delete preview;
    // Looking at the preview must not start a print job.
    EXPECT_TRUE(jobs.isEmpty());

    action("aNyomtat")->trigger();
    EXPECT_EQ(jobs, QList<int>{2});
    EXPECT_EQ(SelectInt("SELECT nyomtatva FROM szla WHERE szla = 20;"), 2);
}

TEST_F(InvoicePrintActions, PrintingAnOpenInvoiceFinishesItFirst)
{
    QList<int> jobs;
    InvoicePrintJob = [&jobs](const TReportDocument &, const QString &, int copies) {
        jobs << copies;
        return true;
    };
    Beall.ProgramSettings.nyomtatokerdezszla = false;
    Beall.ProgramSettings.szlapld = 1;
    MessageBoxScript boxes;
    // The relay does not answer: the invoice stays open and nothing is printed.
    ExecSql("UPDATE beallit SET nuvecserver = 'I', nuvecserver_lnk = 'http://127.0.0.1:9';");
    // The setting is held in the beallit table and in memory, and the test changes both so that
    // they agree.
    Beall.ProgramSettings.nuvecserver = true;
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 80));
    action("aNyomtat")->trigger();
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_EQ(SelectStr("SELECT kesz FROM szla WHERE szla = 80;"), "N");
    EXPECT_TRUE(boxes.anyContains("Hiba a feltöltés közben, a számla nincs feltöltve:"));
    // Without reporting it is finished, then printed.
    ExecSql("UPDATE beallit SET nuvecserver = 'N', nuvecutvonal = '';");
    Beall.ProgramSettings.nuvecserver = false;
    // Selects the invoice again, so the second attempt does not depend on where the failed one
    // left the list.
    ASSERT_TRUE(w->TblSzla->Locate("szla", 80));
    action("aNyomtat")->trigger();
    // One job in total: the failed attempt added none and the successful one printed once.
    EXPECT_EQ(jobs, QList<int>{1});
    EXPECT_EQ(SelectStr("SELECT kesz FROM szla WHERE szla = 80;"), "I");
}
