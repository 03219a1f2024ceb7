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
    Beall.ProgramSettings.szlapld = 2;
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 20));

    action("aNyomtatKep")->trigger();
    TReportPreview *preview = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TReportPreview *>(t))
            preview = p;
    ASSERT_NE(preview, nullptr);
    for (const char *text : {"AAM", "Kerekítés", "Fizetendő", "46 035.-"})
        EXPECT_TRUE(preview->Document().Contains(text)) << text;
    delete preview;
    EXPECT_TRUE(jobs.isEmpty());

    action("aNyomtat")->trigger();
    EXPECT_EQ(jobs, QList<int>{2});
    EXPECT_EQ(SelectInt("SELECT nyomtatva FROM szla WHERE szla = 20;"), 2);
}
