/*
 * Loads incoming invoices through the window's "aNuvecBejovo" action from a fake server and checks
 * the list, the messages and the stored date of the last load. One fake serves the whole suite;
 * its curl command is written into beallit, which leads the program to it. Each test first moves
 * szlabetoltve back, since that date decides which period is requested. After each test the fake
 * is asked for the problems it noted, so a bad request fails a test whose own checks passed.
 */
#include "FakeNav.h"
#include "MainWindowSuite.h"
#include "NavFolders.h"
#include "common/KozosDB.h"
#include "platform/dataset/Query.h"

#include <QMessageBox>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const TFakeNavAccount Demo{"mintatechuser01", "Minta-Jelszo-1", "ab-cd12-3456789abcdef1MINTA", "1234MINTAKULCS99",
                           "12345678"};
const QString Question =
    QString::fromUtf8("A nem azonosítható fizetési móddal érkező számláknál rákérdezzek a fizetési módra?");

class IncomingNavActions : public WithMainWindow<IncomingNavActions> {
protected:
    static void SetUpTestSuite()
    {
        // The base class goes first because the UPDATE below needs its db.
        WithMainWindow<IncomingNavActions>::SetUpTestSuite();
        certs = new QTemporaryDir;
        fake = new TFakeNav(certs->filePath("cert"), Demo);
        for (const TFakeInvoice &i : TFakeNav::DemoInvoices())
            fake->addInvoice(i);
        db->exec("UPDATE beallit SET curlindit = '" + fake->curlCommand() + "';");
    }
    static void TearDownTestSuite()
    {
        // Reverse order of creation: the fake was given a path inside the certs directory, so it
        // goes before the directory is removed.
        delete fake;
        delete certs;
        WithMainWindow<IncomingNavActions>::TearDownTestSuite();
    }
    void SetUp() override
    {
        WithMainWindow<IncomingNavActions>::SetUp();
        UseTempNavFolders(dir, "nav work");
    }
    void TearDown() override
    {
        EXPECT_EQ(fake->problems(), QStringList());
        WithMainWindow<IncomingNavActions>::TearDown();
    }
    // Walks the whole list and leaves it standing at its end, so a test that needs a certain row
    // must locate it afterwards.
    QStringList listed()
    {
        QStringList out;
        for (w->TblSzlaB->First(); !w->TblSzlaB->Eof(); w->TblSzlaB->Next())
            out << w->TblSzlaB->FieldByName("szlastr")->AsString() + " " +
                       w->TblSzlaB->FieldByName("ugyfel_nev")->AsString() + " " +
                       w->TblSzlaB->FieldByName("brutto")->AsString();
        return out;
    }
    // Static because the suite-level functions are static and the tests share one fake; its
    // request counts therefore carry on from test to test and are compared with an earlier value,
    // not with zero.
    static inline QTemporaryDir *certs = nullptr;
    static inline TFakeNav *fake = nullptr;
};
} // namespace

TEST_F(IncomingNavActions, LoadsTheDaysSinceTheLastLoadOnce)
{
    ExecSql("UPDATE beallit SET szlabetoltve = CURDATE() - INTERVAL 10 DAY;");
    show(Tfrm_Main::tIncoming);
    ASSERT_TRUE(action("aNuvecBejovo")->isEnabled());
    const QStringList before = listed();
    {
        MessageBoxScript boxes;
        boxes.answer(QMessageBox::No);
        action("aNuvecBejovo")->trigger();
        EXPECT_EQ(boxes.texts(), QStringList{Question});
    }
    QStringList added = listed();
    // removeOne takes away a single match per old row, so an invoice loaded a second time would
    // still be left in added.
    for (const QString &row : before)
        added.removeOne(row);
    added.sort();
    // Written by hand from the five invoices the fake holds.
    EXPECT_EQ(added, (QStringList{"2026-000815 Papír & Iroda Kft. 30353", "ABC-77 Árvíztűrő Tükörfúrógép Zrt. 22835",
                                  "DE-2026/0001 Demo Építő & Szerelő Kft. 6985",
                                  "KF/2026/118 Kőfaragó És Társa Bt. 82423",
                                  "SZ-8201 Délibáb Áfacsoport 15240"}));
    EXPECT_EQ(SelectStr("SELECT szlabetoltve = CURDATE() FROM beallit;"), "1");

    // The first run moved the stored date to today, so a second one must fetch no invoice data and
    // leave the list at its five new rows.
    const int fetched = fake->requestsOf("queryInvoiceData");
    {
        MessageBoxScript boxes;
        boxes.answer(QMessageBox::No);
        action("aNuvecBejovo")->trigger();
    }
    EXPECT_EQ(fake->requestsOf("queryInvoiceData"), fetched);
    EXPECT_EQ(listed().size(), before.size() + 5);
}

TEST_F(IncomingNavActions, ALongPauseIsLoadedMonthByMonth)
{
    ExecSql("UPDATE beallit SET szlabetoltve = CURDATE() - INTERVAL 40 DAY;");
    show(Tfrm_Main::tIncoming);
    // With the stored date 40 days back, the first period starts one day earlier, at day -41, and
    // ends 30 days later, at day -11. The server's date is used because the UPDATE counts from the
    // server's CURDATE().
    const QDate to = ServerDate().date().addDays(-41 + 30);
    MessageBoxScript boxes;
    boxes.answer(QMessageBox::No);
    // The second No answers "Folytatod?" and stops the loading after the first period, so the
    // stored date stays at that period's end instead of reaching today.
    boxes.answer(QMessageBox::No);
    action("aNuvecBejovo")->trigger();
    EXPECT_EQ(boxes.texts(),
              (QStringList{Question, QString::fromUtf8("Számlák betöltése ") + to.toString("yyyy.MM.dd") +
                                         QString::fromUtf8("-ig kész. Folytatod?")}));
    EXPECT_EQ(SelectStr("SELECT szlabetoltve FROM beallit;"), to.toString("yyyy-MM-dd"));
}
