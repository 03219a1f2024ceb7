/*
 * Takes one quick sale through to an invoice that is reported to a fake NAV server and printed
 * through a hook. The server and its certificate directory live for the whole suite, while
 * folders, settings and the server's answers are set again before each test. The test closes the
 * sale first, then answers the dialogs of the invoice action, and reads the outcome from the
 * database, the server's last received data and the recorded print jobs.
 */
#include "Dialogs.h"
#include "FakeNav.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/GetMemo.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "countersale/Main.h"
#include "countersale/SaleSettings.h"
#include "interfaces/Nuvec.h"
#include "invoicing/rptSzla.h"
#include "masterdata/TorzsAlap.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "platform/report/Report.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Sorbel;

namespace {
const TFakeNavAccount Demo{"mintatechuser01", "Minta-Jelszo-1", "ab-cd12-3456789abcdef1MINTA", "1234MINTAKULCS99",
                           "12345678"};

class SorbelInvoice : public WithSuiteDatabase<SorbelInvoice> {
protected:
    // The fake server is given a path inside the certificate directory, so the directory is
    // created first. The curl command it returns is then stored in the settings table.
    static void SetUpTestSuite()
    {
        WithSuiteDatabase<SorbelInvoice>::SetUpTestSuite();
        certs = new QTemporaryDir;
        fake = new TFakeNav(certs->filePath("cert"), Demo);
        db->exec("UPDATE beallit SET curlindit = '" + fake->curlCommand() + "', nuvecserver = 'N';");
    }
    // Reverse order of the setup: the server goes before the directory it was given, and the base
    // class comes last.
    static void TearDownTestSuite()
    {
        delete fake;
        delete certs;
        WithSuiteDatabase<SorbelInvoice>::TearDownTestSuite();
    }
    void SetUp() override
    {
        db->openMain();
        Beall = TBeall();
        SaleSettings = TSaleSettings();
        UseTempProgramFolders(dir);
        QDir().mkpath(ProgramDir + "/XML");
        // The XML templates are copied into the temporary program folder, since ProgramDir no
        // longer points at the real one.
        for (const QString &f : QDir(TFakeNav::TemplateDir()).entryList({"*.xml"}))
            QFile::copy(TFakeNav::TemplateDir() + '/' + f, ProgramDir + "/XML/" + f);
        work = dir.filePath("nav");
        for (const char *sub : {"In", "Out", "Tmp"})
            QDir().mkpath(work + '/' + sub);
        db->exec("UPDATE beallit SET nuvecutvonal = " + VarToSqlStr(work) + ", nuvecserver = 'N', nuvecexe = " +
                 VarToSqlStr(QStandardPaths::findExecutable("curl")) + ";");
        WriteConnectionEntry(1, db->entry("Demó"));
        QFile f(DataDir + "/Sorbel.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Sorbel]\r\nFiztip1=1\r\nFiztip2=3\r\n");
        // The server is shared by the suite, so its mode, status and poll count are put back to a
        // known state here.
        fake->setMode(TFakeNav::Answer);
        fake->setStatus("DONE");
        fake->setPollsUntilDone(1);
        // Stands in for real printing: it records 80 for a Roll73 document and A4 for any other,
        // and returns true so that the job counts as done.
        InvoicePrintJob = [this](const TReportDocument &doc, const QString &, int) {
            jobs << (doc.Paper == TPaperKind::Roll73 ? "80" : "A4");
            return true;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be cleared before the fixture is destroyed.
        InvoicePrintJob = nullptr;
        NavQueryTransactionStatusHook = nullptr;
        db->openMain();
    }
    QTemporaryDir dir;
    QString work;
    QStringList jobs;
    MessageBoxScript boxes;
    static inline QTemporaryDir *certs = nullptr;
    static inline TFakeNav *fake = nullptr;
};
} // namespace

TEST_F(SorbelInvoice, AQuickSaleInvoiceNamesTheBuyerIsReportedAndPrintedOnce)
{
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
    w.show();
    w.aUj->trigger();
    const QString sale = QString::number(w.CurrentSaleId);
    w.Edit1->setText("S950");
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    OnModal([](QDialog *d) { d->accept(); });
    w.aKesz1->trigger();
    ASSERT_EQ(w.SaleState, 2) << boxes.texts().join(" | ").toStdString();

    // Three handlers are queued in the order the invoice action opens its dialogs: buyer, payment
    // type, remark. Swapping them would make the casts fail.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Qry->Locate("ugyfel", 1));
        f->aElfogad->trigger();
    });
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<TTorzsLista *>(d);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Qry->Locate("fiztip", 2));
        f->aElfogad->trigger();
    });
    OnModal([](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Számla megjegyzés");
        d->accept();
    });
    w.aSzla->trigger();
    EXPECT_EQ(SelectInt("SELECT ugyfel FROM mozgas WHERE mozgas=" + sale), 1);
    EXPECT_EQ(SelectInt("SELECT fiztip FROM ugyfel WHERE ugyfel=1"), 2);
    // The highest number for this customer is the invoice just made; the count below uses it as
    // its lower bound.
    const int invoice = SelectInt("SELECT MAX(szla) FROM szla WHERE ugyfel=1");
    EXPECT_EQ(SelectStr("SELECT nav1 FROM szla WHERE szla=" + QString::number(invoice)), "OK")
        << boxes.texts().join(" | ").toStdString();
    // The sale was closed in cash; the invoice carries the transfer chosen for it.
    EXPECT_EQ(SelectStr("SELECT CONCAT_WS('|', fiztip, fiztip_nev, fizetve) FROM szla WHERE szla=" +
                        QString::number(invoice)),
              "2|Átutalás|N");
    EXPECT_TRUE(fake->lastInvoiceData().contains("<paymentMethod>TRANSFER</paymentMethod>"))
        << fake->lastInvoiceData().toStdString();
    // The 80 mm layout, in the copies the settings ask for.
    EXPECT_FALSE(jobs.isEmpty());
    // Equal counts mean that no A4 job is among them, whatever number of copies was printed. The
    // list is then emptied so that a later print would show.
    EXPECT_EQ(jobs.count("80"), jobs.size());
    jobs.clear();
    EXPECT_FALSE(w.aSzla->isEnabled());
    EXPECT_TRUE(w.aSzallev->isEnabled());
    // Triggering a disabled action does nothing in Qt, so there is still one invoice from this
    // number upward and no new print job.
    w.aSzla->trigger();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla WHERE ugyfel=1 AND szla>=" + QString::number(invoice)), 1);
    EXPECT_TRUE(jobs.isEmpty());
    w.close();
}
