/*
 * Checks the routines that make stock movements from the selected article or from quotations. The
 * fixture stands in for the main window: its hooks supply the article list and the current tab,
 * and merely record requests to book or edit. A test selects an article, queues the answers to the
 * coming dialogs in the order they will open, calls the routine, and reads the head from mozgas
 * and the line from mozgas_sorok1. Since the tests add documents, they compare with counts and
 * numbers read beforehand.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Inp.h"
#include "common/InpBrutNet.h"
#include "common/InpSzamSzoveg.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include "masterdata/Meret.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "stockdocs/ArticleDocuments.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"
#include <QLineEdit>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class ArticleDocs : public WithWriterSuite<ArticleDocs> {
protected:
    // Beall is global and tests change it, so its values are set again each time. With both price
    // rights off, no price dialog opens; a test that wants one turns the right on. The index 5 set
    // for orders is the tab expected after orders are generated.
    void SetUp() override
    {
        WithWriterSuite<ArticleDocs>::SetUp();
        Beall.CurrentUser = "teszt";
        Beall.UserRights.CanChangeSalePrice = false;
        Beall.UserRights.CanChangePurchasePrice = false;
        Beall.Modules.QuoteTabIndex = 4;
        Beall.Modules.OrderTabIndex = 5;
        savedHooks = MainDocHooks;
        savedEdit = EditMovementHook;
        articles.SetSql("SELECT * FROM vw_cikkszam WHERE cikkszam <> '' ORDER BY cikkszam;");
        articles.Open();
        // Starts from an empty set, so no hook of an earlier owner stays active beside those
        // assigned here.
        MainDocHooks = TMainDocHooks();
        MainDocHooks.TblCikkszam = [this]() -> TDataSet * { return &articles; };
        MainDocHooks.CurrentTab = [this] { return tab; };
        // Changes the tab as well as recording it, because the routines ask for the current tab
        // and refuse to work when the article list is not shown.
        MainDocHooks.ShowTab = [this](int t) {
            tab = t;
            shownTabs << t;
        };
        MainDocHooks.BookCurrentMovement = [this] { ++booked; };
        EditMovementHook = [this](const QString &kind, int id, int, double, const QString &) {
            edited << QString("%1%2").arg(kind).arg(id);
        };
    }
    // The hooks capture this fixture, so they must be replaced before it is destroyed.
    void TearDown() override
    {
        MainDocHooks = savedHooks;
        EditMovementHook = savedEdit;
    }
    // The article list shown, on the article.
    void select(const QString &code)
    {
        tab = 0;
        ASSERT_TRUE(articles.Locate("cikkszam", code));
    }
    static int documents() { return SelectInt("SELECT COUNT(*) FROM mozgas"); }
    // Takes the highest key as the document just written, so read it before creating another one.
    static int newest() { return SelectInt("SELECT MAX(mozgas) FROM mozgas"); }
    // Gives the lines as one text, such as "A009 NAGY 3 400". NULLIF turns an empty size into
    // NULL, which CONCAT_WS skips, and the casts drop trailing zeros of the decimals.
    static QString lines(int id)
    {
        return SelectStr(QString("SELECT GROUP_CONCAT(TRIM(CONCAT_WS(' ', cikkszam, NULLIF(meret, ''), "
                                 "CAST(db AS DOUBLE), "
                                 "CAST(ar AS DOUBLE), megjegyzes)) "
                                 "ORDER BY sor SEPARATOR '|') FROM mozgas_sorok1 WHERE mozgas=%1")
                             .arg(id));
    }
    // Only queues the answer: the handler runs when the dialog opens. If a different dialog comes
    // up, the cast gives null and the assertion fails, so the order of the prompts is tested too.
    static void pickCustomer(int key)
    {
        OnModal([key](QDialog *d) {
            auto *p = qobject_cast<Tfrm_UgyfelValaszt *>(d);
            ASSERT_TRUE(p);
            ASSERT_TRUE(p->Qry->Locate("ugyfel", key));
            p->ElfogadClick();
        });
    }
    static void typeNumber(const QString &value)
    {
        OnModal([value](QDialog *d) {
            auto *q = qobject_cast<Tfrm_Inp *>(d);
            ASSERT_TRUE(q);
            q->eErtek->setText(value);
            q->Elfogad();
        });
    }
    TQuery articles;
    int tab = 0;
    int booked = 0;
    QList<int> shownTabs;
    QStringList edited;
    TMainDocHooks savedHooks;
    TEditMovement savedEdit;
};
} // namespace

TEST_F(ArticleDocs, EveryRoutineNeedsTheArticleListShown)
{
    tab = 3;
    const int before = documents();
    // No answers are queued, because the refusal has to come before any prompt.
    BuyFromArticle();
    SellFromArticle(true);
    QuoteFromArticle();
    OrderFromArticle();
    ASSERT_EQ(boxes.shown.size(), 4);
    for (const auto &b : boxes.shown)
        EXPECT_EQ(b.text, "Nincs kiválasztva cikkszám.");
    EXPECT_EQ(documents(), before);
}

TEST_F(ArticleDocs, SaleToACategoryThreeCustomerTakesItsDiscountAndTheSecondBreak)
{
    select("A010"); // category 3: 14, less 10 %, breaks 100/1, 500/2, 1000/3
    pickCustomer(41);
    typeNumber("500");
    SellFromArticle(false);
    const int id = newest();
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(prntip, ugyfel) FROM mozgas WHERE mozgas=%1").arg(id)), "S41");
    // 14 less 10 % is 12.6, and the second break takes off 2 more, giving 10.6. Taking off the
    // break first would give 10.8. A quantity of exactly 500 already earns that break.
    EXPECT_EQ(lines(id), "A010 500 10.6");
    // the head carries the customer's terms, so the editor prices further lines the same way
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT_WS('|', vat, vatszorzo, arkat, kedvezmeny, afas) FROM mozgas "
                                "WHERE mozgas=%1").arg(id)),
              "HUF|1|3|10|I");
    EXPECT_EQ(shownTabs, QList<int>{3});
    EXPECT_EQ(edited, QStringList{QString("S%1").arg(id)});
    // An ordinary sale opens in the editor and is left unbooked, unlike the quick sale.
    EXPECT_EQ(booked, 0);
}

TEST_F(ArticleDocs, ASaleInEuroIsDividedByTheRateAndTheRemarkReachesTheLine)
{
    ExecSql("UPDATE cikkszam SET sormegj = 'darált' WHERE cikkszam = 'A004'");
    // The list was opened in SetUp, before the update, and would still hold the old remark.
    articles.Refresh();
    select("A004"); // list price 1690
    const double rate = SelectStr("SELECT szorzo FROM vat_napi WHERE vat = 'EUR' AND datum = CURDATE()").toDouble();
    ASSERT_GT(rate, 300);
    pickCustomer(42);
    typeNumber("2");
    SellFromArticle(false);
    const int id = newest();
    EXPECT_NEAR(SelectStr(QString("SELECT ar FROM mozgas_sorok1 WHERE mozgas=%1").arg(id)).toDouble(), 1690 / rate,
                0.0001);
    EXPECT_EQ(SelectStr(QString("SELECT megjegyzes FROM mozgas_sorok1 WHERE mozgas=%1").arg(id)), "darált");
    EXPECT_EQ(SelectStr(QString("SELECT vat FROM mozgas WHERE mozgas=%1").arg(id)), "EUR");
    EXPECT_DOUBLE_EQ(SelectStr(QString("SELECT vatszorzo FROM mozgas WHERE mozgas=%1").arg(id)).toDouble(), rate);
    // Clears the remark again, so that it does not turn up in lines that later tests write for
    // A004.
    ExecSql("UPDATE cikkszam SET sormegj = NULL WHERE cikkszam = 'A004'");
}

TEST_F(ArticleDocs, QuickSaleIsBookedAtOnceOrRefusedWithoutAQuickSaleCustomer)
{
    select("A004");
    Beall.ProgramSettings.gyorsugyfel = 0;
    const int before = documents();
    SellFromArticle(true);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Nincs gyorsügyfél beállítva. Válassza a rendszer menü/Beállítások pontját.");
    EXPECT_EQ(documents(), before);

    Beall.ProgramSettings.gyorsugyfel = 2;
    // Just the quantity is queued: the customer comes from the setting, so no customer dialog may
    // open.
    typeNumber("1");
    SellFromArticle(true);
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(prntip, ugyfel) FROM mozgas WHERE mozgas=%1").arg(newest())), "S2");
    EXPECT_EQ(booked, 1);
    // The movement tab is shown for booking, then the article list again, ready for the next sale.
    EXPECT_EQ(shownTabs, (QList<int>{3, 0}));
    EXPECT_TRUE(edited.isEmpty());
}

TEST_F(ArticleDocs, PurchaseFromTheArticlesSupplierAndTheSizeItNeeds)
{
    select("A010"); // supplier 3, last purchase price 8
    typeNumber("10");
    BuyFromArticle();
    const int id = newest();
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(prntip, ugyfel) FROM mozgas WHERE mozgas=%1").arg(id)), "B3");
    EXPECT_EQ(lines(id), "A010 10 8");

    select("A009"); // sized
    const int before = documents();
    OnModal([](QDialog *d) {
        auto *q = qobject_cast<Tfrm_InpSzamSzoveg *>(d);
        ASSERT_TRUE(q);
        q->eSzam->setText("3");
        // A size made of blanks counts as missing, although the field is not empty.
        q->eSzoveg->setText("  ");
        q->accept();
    });
    BuyFromArticle();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Nem adtál meg méretet.");
    EXPECT_EQ(documents(), before);

    OnModal([](QDialog *d) {
        auto *q = qobject_cast<Tfrm_InpSzamSzoveg *>(d);
        ASSERT_TRUE(q);
        q->eSzam->setText("3");
        q->eSzoveg->setText("NAGY");
        q->accept();
    });
    // The size dialog comes before the choice of supplier, so its answer is queued first.
    pickCustomer(7); // the tea has no supplier of its own
    BuyFromArticle();
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(prntip, ugyfel) FROM mozgas WHERE mozgas=%1").arg(newest())), "B7");
    EXPECT_EQ(lines(newest()), "A009 NAGY 3 400");
}

TEST_F(ArticleDocs, ACancelledPromptWritesNoDocument)
{
    // Brings up the price dialog as a third prompt, after customer and quantity. Cancelling even
    // this last one must leave no head behind.
    Beall.UserRights.CanChangeSalePrice = true;
    select("A004");
    const int before = documents();
    pickCustomer(41);
    typeNumber("2");
    OnModal([](QDialog *d) {
        ASSERT_TRUE(qobject_cast<Tfrm_InpBrutNet *>(d));
        d->reject();
    });
    QuoteFromArticle();
    EXPECT_EQ(documents(), before);
    OnModal([](QDialog *d) { d->reject(); });
    OrderFromArticle(); // quantity cancelled
    EXPECT_EQ(documents(), before);
    EXPECT_TRUE(edited.isEmpty());
}

TEST_F(ArticleDocs, AFailedLineLeavesNoEmptyDocument)
{
    const int before = documents();
    const int number = SelectInt("SELECT COALESCE(MAX(mozgaz), 0) FROM mozgas WHERE prntip = 'S'");
    // The head is written before its line, so the failure of the line has to undo both. The
    // apostrophe also shows that the code is escaped; otherwise the statement would break for
    // another reason.
    EXPECT_THROW(CreateMovementWithLine("S", "NINCS'ILYEN", QString(), 41, 1, 100), EDatabaseError);
    EXPECT_EQ(documents(), before);
    const int id = CreateMovementWithLine("S", "A004", QString(), 41, 1, 100);
    // the failed head gave its number back
    EXPECT_EQ(SelectInt(QString("SELECT mozgaz FROM mozgas WHERE mozgas=%1").arg(id)), number + 1);
}

TEST_F(ArticleDocs, OrdersFromAQuotationOnePerSupplierAndOnlyOnce)
{
    const int last = SelectInt("SELECT COALESCE(MAX(mozgaz), 0) FROM mozgas WHERE prntip = 'R'");
    // Numbers are padded to four digits, so 7 and 8 would give "R0007; R0008; ". The closing blank
    // stays, and the message adds its own after it.
    const QString list = QString("R%1; R%2; ").arg(last + 1, 4, 10, QChar('0')).arg(last + 2, 4, 10, QChar('0'));
    GenerateOrdersFromQuote(5801);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, list + " rendelések generálása kész.");
    // the screwdriver sets: 20 quoted, 12 in stock; the paint: 5 quoted, 0.6 in stock; the coffee has no supplier
    EXPECT_EQ(SelectStr(QString("SELECT GROUP_CONCAT(CONCAT_WS(' ', m.mozgaz, m.ugyfel, m.arajanlat, l.cikkszam, "
                                "CAST(l.db AS DOUBLE), CAST(l.ar AS DOUBLE)) ORDER BY m.mozgaz SEPARATOR '|') "
                                "FROM mozgas m "
                                "JOIN mozgas_sorok1 l ON l.mozgas = m.mozgas WHERE m.prntip = 'R' AND m.mozgaz > %1")
                            .arg(last)),
              QString("%1 3 5801 A001 8 1800|%2 7 5801 A012 4.4 1500").arg(last + 1).arg(last + 2));
    // The quotation keeps the mark and the order numbers. The second call below is refused
    // although nothing in this test reloads a list.
    EXPECT_EQ(SelectStr("SELECT CONCAT(vanrendelve, '|', rendelszamok) FROM mozgas WHERE mozgas = 5801"), "I|" + list);
    EXPECT_EQ(shownTabs, QList<int>{5});

    // A second user, whose list still shows the quotation unordered: the server refuses.
    const int before = documents();
    GenerateOrdersFromQuote(5801);
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1].text, "Ebből az ajánlatból már készült megrendelés");
    EXPECT_EQ(documents(), before);
}

TEST_F(ArticleDocs, OrdersFromEveryOpenQuotationMarkThemAll)
{
    GenerateOrdersFromQuote(-1);
    ASSERT_EQ(boxes.shown.size(), 1);
    // The order numbers depend on which quotations are still open, so the test looks at the end of
    // the message alone.
    EXPECT_TRUE(boxes.shown[0].text.endsWith(" rendelések generálása kész."));
    // Counts open quotations without the mark. None may remain, whether or not another test has
    // already ordered from some of them.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgas WHERE prntip = 'A' AND teljesult = 'N' AND vanrendelve = 'N'"), 0);
    // nothing is left to order: no document, an empty list
    const int before = documents();
    GenerateOrdersFromQuote(-1);
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1].text, " rendelések generálása kész.");
    EXPECT_EQ(documents(), before);
}
