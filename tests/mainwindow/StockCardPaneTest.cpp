/*
 * Drives the stock card pane of the main window from opening to closing and checks what its two
 * queries hold. The fixture books a receipt and a sale of article KP1 and writes two more history
 * rows by hand, then rereads the article list before each test. The tests move the cursor of
 * TblCikkszam and look in QryKarton and QryKisFifo for the result. The expected numbers rest on
 * the fixture's rows, so the two must change together.
 */
#include "MainWindowSuite.h"
#include "ReportText.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

// googletest finds this by argument lookup and prints a failed QString comparison as readable text
// instead of a list of characters.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class StockCardPane : public WithMainWindow<StockCardPane> {
protected:
    static void SetUpTestSuite()
    {
        WithMainWindow<StockCardPane>::SetUpTestSuite();
        FillMessageList();
    }
    void SetUp() override
    {
        WithMainWindow<StockCardPane>::SetUp();
        // SetUp runs before each test, but the rows may go in once only: a second round would
        // insert KP1 again and lengthen the history beyond the four lines expected below.
        static bool filled = false;
        if (!filled) {
            filled = true;
            // a receipt and a sale booked, an inventory correction and a production of the article
            ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('KP1', 'Kartonos', 0, 27);");
            int number = 0;
            for (const auto &[kind, customer, q] : {std::tuple{"B", 3, 6.0}, {"S", 4, 2.0}}) {
                const int id = CreateMovementHead(kind, customer, QString(), 0, number);
                AddMovementLineWithRemark(id, "KP1", QString(), QString(), q, 100);
                ExecSql(QStringLiteral("CALL sp_konyveles(%1, 'N');").arg(id));
            }
            // Both rows continue the running balance: 6 received less 2 sold opens at 4, the
            // correction makes it 4 + 1 = 5, the production 5 + 2 = 7.
            ExecSql("INSERT INTO cikkkarton (cikkszam, datum, prntip, mozgas, gyartas, nyito, db, zaro) VALUES "
                    "('KP1', CURDATE(), 'L', NULL, NULL, 4, 1, 5), ('KP1', CURDATE(), '', NULL, 77, 5, 2, 7);");
        }
        show(Tfrm_Main::tArticles);
        w->WaitForLists();
        // The refresh comes after the inserts, so that KP1 is in the list when onArticle looks for
        // it.
        action("aFrissit")->trigger();
        w->WaitForLists();
    }
    void onArticle(const QString &code) { ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", code)) << code.toStdString(); }
    QStringList history() const
    {
        QStringList out;
        for (int r = 0; r < w->QryKarton->RecordCount(); ++r)
            out << w->QryKarton->CellValue(r, w->QryKarton->FieldByName("prntip")->Index()).toString();
        return out;
    }
    // Not the opposite of closed(): a pane that is hidden while one query stays active satisfies
    // neither. isVisibleTo() asks relative to the window, so the window itself need not be on
    // screen.
    bool open() const { return w->pKarton->isVisibleTo(w.get()) && w->QryKarton->Active() && w->QryKisFifo->Active(); }
    bool closed() const { return w->pKarton->isHidden() && !w->QryKarton->Active() && !w->QryKisFifo->Active(); }
};
} // namespace

TEST_F(StockCardPane, OpensFromTheArticlePaneFollowsTheArticleAndClosesWithTheTab)
{
    EXPECT_TRUE(closed());
    auto *more = w->findChild<QToolButton *>("Panel24_aKartonForgalom");
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isEnabled());
    onArticle("KP1");
    more->click();
    ASSERT_TRUE(open());
    EXPECT_EQ(w->PageControl2->tabText(0), "Történet");
    EXPECT_EQ(w->PageControl2->tabText(1), "Beszerzési ár");
    // newest first
    EXPECT_EQ(history(), QStringList({"", "L", "S", "B"}));
    EXPECT_EQ(w->QryKisFifo->ParamByName("pcikkszam").Value.toString(), "KP1");
    ASSERT_EQ(w->QryKisFifo->RecordCount(), 1);
    // 6 received, 2 sold: the receipt still holds 4
    EXPECT_EQ(w->QryKisFifo->FieldByName("fifodb")->AsFloat(), 4);

    // each article refills both pages
    onArticle("A006");
    EXPECT_TRUE(history().isEmpty());
    EXPECT_EQ(w->QryKisFifo->ParamByName("pcikkszam").Value.toString(), "A006");
    EXPECT_TRUE(w->QryKisFifo->IsEmpty());
    onArticle("KP1");
    EXPECT_EQ(history().size(), 4);

    // closed, nothing is read for it
    action("aKartonBezar")->trigger();
    EXPECT_TRUE(closed());
    onArticle("A006");
    EXPECT_TRUE(closed());

    // any tab change closes it
    action("aKartonForgalom")->trigger();
    ASSERT_TRUE(open());
    show(Tfrm_Main::tCustomers);
    EXPECT_TRUE(closed());
    // the same action hides it again
    show(Tfrm_Main::tArticles);
    w->WaitForLists();
    action("aKartonForgalom")->trigger();
    ASSERT_TRUE(open());
    action("aKartonForgalom")->trigger();
    EXPECT_TRUE(closed());
}

TEST_F(StockCardPane, TheDocumentOfAHistoryLineIsPreviewedWhereThereIsOne)
{
    MessageBoxScript boxes;
    onArticle("KP1");
    action("aKartonForgalom")->trigger();
    ASSERT_TRUE(open());
    // Brings the history page to the front, the one whose current line the document action works
    // from.
    w->PageControl2->setCurrentIndex(0);
    // the production's entry has no document, the correction prints none
    ASSERT_TRUE(w->QryKarton->Locate("gyartas", 77));
    action("aKartonBizonylat")->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty());
    ASSERT_TRUE(w->QryKarton->Locate("prntip", "L"));
    action("aKartonBizonylat")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Leltár korrekció nem nyomtatható."});
    ASSERT_TRUE(w->QryKarton->Locate("prntip", "S"));
    const QString number = w->QryKarton->FieldByName("mozgazstr")->AsString();
    const TReportDocument doc = PreviewedDocument([&] { action("aKartonBizonylat")->trigger(); });
    EXPECT_TRUE(doc.Contains("Kartonos"));
    // The one box is still the refusal of the correction; the sale is previewed without a message.
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_FALSE(number.isEmpty());
}
