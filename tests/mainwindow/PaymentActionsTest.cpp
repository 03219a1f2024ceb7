/*
 * Drives paying, voucher printing and online upload from the invoice list of a started main
 * window. Each test sets the rights it needs in the shared Beall object, selects an invoice by its
 * key and triggers the action. The outcome is then read from three places: the message boxes, the
 * open windows and the szla row in the database. Dialog handlers have to be registered before the
 * trigger, since a modal dialog holds up the call that opens it.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/SegedText.h"
#include "invoicing/Kifizet.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPreview.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {
// Paying changes invoice 62 for good, while the read-only test expects it unpaid, so the tests
// depend on starting from unchanged demo data.
class PaymentActions : public WithMainWindowFreshDatabase<PaymentActions> {
protected:
    // Searches the top-level widgets, as the preview is not handed back by the action. Returns
    // null if there is none, and the last one found if there are several.
    TReportPreview *takePreview()
    {
        TReportPreview *preview = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TReportPreview *>(t))
                preview = p;
        return preview;
    }
};
} // namespace

TEST_F(PaymentActions, PayAnUnpaidCashInvoiceThenPrintItsVoucher)
{
    Beall.UserRights.ReadOnly = false;
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 62));
    {
        MessageBoxScript boxes;
        action("aPenztarbiz")->trigger();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.first().text, "Ez a számla még nem lett kifizetve.");
        EXPECT_EQ(takePreview(), nullptr);
    }
    OnModal([](QDialog *d) { static_cast<Tfrm_Kifizet *>(d)->bOK->click(); });
    action("aKifizet")->trigger();
    EXPECT_EQ(SelectStr("SELECT fizetve FROM szla WHERE szla = 62;"), "I");
    EXPECT_EQ(w->TblSzla->FieldByName("szla")->AsInteger(), 62) << "the list stays on the invoice";

    action("aPenztarbiz")->trigger();
    TReportPreview *preview = takePreview();
    ASSERT_NE(preview, nullptr);
    // the demo's paid invoice 61 holds voucher 1
    EXPECT_EQ(SelectInt("SELECT penztarbiz FROM szla WHERE szla = 62;"), 2);
    const TReportDocument &doc = preview->Document();
    EXPECT_EQ(doc.PageCount(), 1);
    for (const QString &text : {QString("1. példány"), QString("2. példány"), QString("2"), QString("Forintot"),
                                AmountToWords(24990)})
        EXPECT_TRUE(doc.Contains(text)) << text.toStdString();
    // Only the leading digits of 24990 are compared, so the thousands separator does not matter.
    EXPECT_TRUE(doc.Find("qrOsszeg1")->Text.contains("24")) << doc.Find("qrOsszeg1")->Text.toStdString();
    delete preview;
}

TEST_F(PaymentActions, ReadOnlyUserIsRefusedAndNothingOpens)
{
    Beall.UserRights.ReadOnly = true;
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 62));
    bool opened = false;
    OnModal([&](QDialog *d) {
        opened = true;
        d->reject();
    }, 300);
    MessageBoxScript boxes;
    action("aKifizet")->trigger();
    // Outlasts the 300 given to OnModal, so that a dialog opening late would still be noticed.
    QTest::qWait(350);
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.first().text, "Nincs jogosultság a művelethez.");
    EXPECT_EQ(SelectStr("SELECT fizetve FROM szla WHERE szla = 62;"), "N");
}

TEST_F(PaymentActions, OnlineUploadOfTheSelectedInvoice)
{
    Beall.UserRights.ReadOnly = false;
    // a finished invoice whose report is missing, sent through a relay that is not running
    ExecSql("UPDATE szla SET kesz = 'I', kellnuvec = 'I' WHERE szla = 721;");
    // The setting is written to the table as well as to the copy in memory below.
    ExecSql("UPDATE beallit SET nuvecserver = 'I', nuvecserver_lnk = 'http://127.0.0.1:1';");
    Beall.ProgramSettings.nuvecserver = true;
    Beall.WorkstationSettings.CurlDownload = false;
    show(Tfrm_Main::tInvoices);
    EXPECT_TRUE(action("aNuvec")->isEnabled());
    const struct {
        int invoice;
        QString message;
    } cases[] = {
        {723, QString::fromUtf8("A számla már fel lett töltve, be lett fogadva.")},
        {720, QString::fromUtf8("A számlát először le kell zárni.")},
        {721, QString::fromUtf8("Hiba a feltöltés közben:\r\nA szerver elutasította a kapcsolatot (127.0.0.1:1).")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.invoice);
        ASSERT_TRUE(w->TblSzla->Locate("szla", c.invoice));
        MessageBoxScript boxes;
        action("aNuvec")->trigger();
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
    }
    // Beall outlives the test, so the setting is put back for the tests that follow.
    Beall.ProgramSettings.nuvecserver = false;
}
