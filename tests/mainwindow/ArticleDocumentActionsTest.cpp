/*
 * Triggers the main window's trading actions on the article and quotation lists and checks the
 * message boxes, the rows written to mozgas and the tab shown afterwards. The fixture turns on
 * worker-thread list reading before the window is set up, so a test waits for the lists before it
 * looks for a row. A hook notes documents handed over for editing in opened.
 */
#include "MainWindowSuite.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "common/uEditEx.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include <QDialog>
#include <gtest/gtest.h>

// GoogleTest finds this through argument-dependent lookup in the global namespace, where QString
// lives, so it has to stay outside the unnamed namespace.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class ArticleDocumentActions : public WithMainWindowFreshDatabase<ArticleDocumentActions> {
protected:
    void SetUp() override
    {
        FillMessageList();
        // As the program runs: lists read on worker threads.
        Tfrm_Main::AsyncLists = true;
        WithMainWindowFreshDatabase<ArticleDocumentActions>::SetUp();
        // The rights are assigned after the base SetUp, so they replace whatever it left there.
        Beall.UserRights = TUserRights();
        Beall.UserRights.ReadOnly = false;
        Beall.UserRights.CanIssue = "ABRS";
        // Kind and number are joined without a separator, so kind S and document 12 are noted as
        // "S12".
        EditMovementHook = [this](const QString &kind, int doc, int, double, const QString &) {
            opened << QString("%1%2").arg(kind).arg(doc);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the fixture is destroyed.
        EditMovementHook = nullptr;
        WithMainWindowFreshDatabase<ArticleDocumentActions>::TearDown();
        // The flag is static and would otherwise carry over into the suites that run later in the
        // same process.
        Tfrm_Main::AsyncLists = false;
    }
    // Counts documents of every kind, so an unchanged number shows that an action created nothing.
    static int documents() { return SelectInt("SELECT COUNT(*) FROM mozgas"); }
    QStringList opened;
};
} // namespace

TEST_F(ArticleDocumentActions, TheActionsAreBuiltAndAskForTheArticleListAndTheRight)
{
    for (const char *name : {"aVeszek", "aEladok", "aEbbolEladokGyors", "aRendelek", "aKiajanl", "aArajanlMegr1",
                             "aArajanlMegr2"}) {
        ASSERT_TRUE(action(name)) << name;
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    MessageBoxScript boxes;
    const int before = documents();
    show(Tfrm_Main::tCustomers);
    action("aEladok")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Nincs kiválasztva cikkszám.");

    show(Tfrm_Main::tArticles);
    Beall.UserRights.ReadOnly = true;
    for (const char *name : {"aVeszek", "aKiajanl", "aArajanlMegr2"})
        action(name)->trigger();
    // The earlier refusal is entry 0, and the three actions add entries 1 to 3.
    ASSERT_EQ(boxes.shown.size(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(boxes.shown[i].text, "Nincs jogosultság a művelethez.");
    EXPECT_EQ(documents(), before);
}

TEST_F(ArticleDocumentActions, AQuickSaleIsBookedAndTheArticleListComesBack)
{
    MessageBoxScript boxes;
    ExecSql("UPDATE beallit SET gyorsugyfel = 2");
    // The partner is set both in the table and in the settings already loaded, so the two agree.
    Beall.ProgramSettings.gyorsugyfel = 2;
    const double stock = SelectStr("SELECT db FROM cikkszam WHERE cikkszam = 'A004'").toDouble();
    show(Tfrm_Main::tArticles);
    w->WaitForLists();
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A004"));
    // The handler is registered first because trigger() does not return until the modal window has
    // closed.
    OnModal([](QDialog *d) {
        auto *q = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_TRUE(q);
        q->eErtek->setText("3");
        q->Elfogad();
    });
    action("aEbbolEladokGyors")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Bizonylat könyvelése kész."});
    // The newest document must be of kind S, for partner 2 and booked (I), which concatenates to
    // "S2I".
    EXPECT_EQ(SelectStr("SELECT CONCAT(prntip, ugyfel, konyvelve) FROM mozgas ORDER BY mozgas DESC LIMIT 1"), "S2I");
    EXPECT_DOUBLE_EQ(SelectStr("SELECT db FROM cikkszam WHERE cikkszam = 'A004'").toDouble(), stock - 3);
    EXPECT_EQ(currentTab(), Tfrm_Main::tArticles);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ArticleDocumentActions, OrdersFromTheSelectedQuotationOnceOnly)
{
    MessageBoxScript boxes;
    // COALESCE gives 0 when there is no order yet. With a highest number of 7 the message has to
    // name R0008 and R0009.
    const int last = SelectInt("SELECT COALESCE(MAX(mozgaz), 0) FROM mozgas WHERE prntip = 'R'");
    show(Tfrm_Main::tQuotes);
    w->WaitForLists();
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 5801));
    action("aArajanlMegr1")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, QString("R%1; R%2;  rendelések generálása kész.")
                                       .arg(last + 1, 4, 10, QChar('0'))
                                       .arg(last + 2, 4, 10, QChar('0')));
    EXPECT_EQ(currentTab(), Tfrm_Main::tOrders);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgas WHERE prntip = 'R' AND arajanlat = 5801"), 2);
    // the orders tab lists them
    w->WaitForLists();
    EXPECT_TRUE(w->TblMozgas->Locate("mozgas", SelectInt("SELECT MAX(mozgas) FROM mozgas WHERE arajanlat = 5801")));

    // Counted after the two orders exist, so the second attempt must leave this number as it is.
    const int before = documents();
    show(Tfrm_Main::tQuotes);
    w->WaitForLists();
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 5801));
    action("aArajanlMegr1")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Ebből az ajánlatból már készült megrendelés");
    EXPECT_EQ(documents(), before);
}
