/*
 * Drives the document form against a real test database: a test creates or opens a document, calls
 * the form's methods or fills its widgets, then reads the stored rows back with SQL. Head values
 * stay in the form's table until SaveHead writes them, while line commands change the database
 * directly. Unbooked lines live in mozgas_sorok1 and booked ones in mozgas_sorok. Modal dialogs
 * block the call that opens them, so their OnModal answers are queued beforehand in the order the
 * dialogs appear. Message boxes are collected in boxes instead of waiting for a user.
 */
#include "Dialogs.h"
#include "FailingCommits.h"
#include "SuiteDatabase.h"
#include "common/Inp.h"
#include "common/InpBrutNet.h"
#include "common/KozosDB.h"
#include "masterdata/CikkValaszt.h"
#include "common/NumberEdit.h"
#include "common/TBeall.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Mozgas.h"
#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// Must stay in the global namespace, where QString lives: the test library finds it by
// argument-dependent lookup, which does not look into the unnamed namespace below. Without it a
// failed comparison would not show the string as readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Fixture shared by all form tests: the article is inserted once for the suite, the user's rights
// are set again before each test.
class Mozgas : public WithWriterSuite<Mozgas> {
protected:
    // An article of the tests: list price 1000, category 3 900, category 5 950, breaks 5/10, 10/20, 20/30.
    static void SetUpTestSuite()
    {
        WithWriterSuite<Mozgas>::SetUpTestSuite();
        // The stock of 500 lets one piece pass and makes 1000 too many in the entry panel test.
        // The barcode is the one the barcode search and the view test look up.
        ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, afakod, afakulcs, db, nyilv_ar, ubeszar, kisker_ar, "
                "kisker_ar3, kisker_ar5, ark1db, ark1ft, ark2db, ark2ft, ark3db, ark3ft, termekszam) VALUES "
                "('T100', 'Mennyiségi kedvezményes csavar', 1, 27, 500, 600, 700, 1000, 900, 950, 5, 10, 10, 20, 20, "
                "30, '5990000009001')");
    }
    void SetUp() override
    {
        WithWriterSuite<Mozgas>::SetUp();
        // Beall is global and some tests take rights away, so they are granted again here for each
        // test.
        Beall.UserRights.CanChangeSalePrice = true;
        Beall.UserRights.CanChangePurchasePrice = true;
        // SaveHead stores this name in felhasznalo, which a test reads back.
        Beall.CurrentUser = "teszt";
    }
    // Id -1 starts a new document, whose id the form then holds in MovementId; customer -1 means
    // none is given. PrepareShow runs the preparation for display without a modal loop, so the
    // test keeps control. The caller owns the form.
    static std::unique_ptr<Tfrm_Mozgas> open(const QString &kind, int id, int customer = -1)
    {
        auto f = std::make_unique<Tfrm_Mozgas>();
        f->OpenDocument(kind, id, customer, 0, QString());
        f->PrepareShow();
        return f;
    }
    // A new unbooked delivery note of the customer with lines of the articles (quantity 1, price 100).
    static int document(int customer, const QStringList &articles, const QString &kind = "S")
    {
        // The procedure returns the id of the new head. The lines then get the numbers 1, 2, 3 in
        // the order of the list.
        const int id = SelectInt(QString("CALL sp_ujmozgas('%1',%2);").arg(kind).arg(customer));
        for (const QString &a : articles)
            ExecSql(QString("CALL sp_sorhozzamegj(%1,'%2',1,100,'','');").arg(id).arg(a));
        return id;
    }
    static QStringList lineOrder(int id)
    {
        // Gives entries such as "1:A002". Skipping empty parts makes a document without lines an
        // empty list rather than a list holding one empty string.
        return SelectJoined(QString("SELECT CONCAT(sor, ':', cikkszam) FROM mozgas_sorok1 WHERE mozgas=%1 "
                                    "ORDER BY sor").arg(id),
                            " ")
            .split(' ', Qt::SkipEmptyParts);
    }
    static double todayEur()
    {
        // A rate already stored for today is kept, so the value is read back instead of being
        // taken as 400.
        ExecSql("INSERT IGNORE INTO vat_napi (vat, datum, szorzo) VALUES ('EUR', CURDATE(), 400);");
        return SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='EUR' AND datum=CURDATE();");
    }
};
} // namespace

// The head reads as kind S, number 0, not booked, not concrete, HUF, price category 3, discount
// 10: the last two come from customer 41. Kind T is stored as S with the concrete flag, and
// customer -1 becomes NULL.
TEST_F(Mozgas, ServerMakesUnnumberedHeadsAndSearchRows)
{
    const int s = SelectInt("CALL sp_ujmozgas('S',41);");
    const int t = SelectInt("CALL sp_ujmozgas('T',-1);");
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(prntip, mozgaz, konyvelve, ezbeton, vat, arkat, kedvezmeny) FROM mozgas "
                                "WHERE mozgas=%1").arg(s)),
              "S0NNHUF310");
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(prntip, mozgaz, ezbeton, ugyfel IS NULL) FROM mozgas WHERE mozgas=%1")
                            .arg(t)),
              "S0I1");
    // A size barcode yields article, size and the stock of that size: A011, L and 15.
    EXPECT_EQ(SelectStr("SELECT CONCAT(cikkszam, meret, db) FROM vw_cikkeresomeret WHERE vonalkod='5990000000028'"),
              "A011L15");
    EXPECT_EQ(SelectStr("SELECT CONCAT(cikkszam, fiktiv) FROM vw_cikkereso WHERE vonalkod='5990000009001'"), "T100N");
    const int d = document(41, {"A001", "A002", "A003", "T100"});
    ExecSql(QString("DELETE FROM mozgas_sorok1 WHERE mozgas=%1 AND sor IN (1,3)").arg(d));
    ExecSql(QString("CALL sp_mozgasujrasor(%1)").arg(d));
    EXPECT_EQ(lineOrder(d), QStringList({"1:A002", "2:T100"}));
}

// The document number stays 0 until the first successful save and is never drawn twice for one
// head.
TEST_F(Mozgas, SaveHeadNeedsACustomerAndNumbersOnce)
{
    auto f = open("S", -1);
    const int id = f->MovementId;
    EXPECT_FALSE(f->SaveHead());
    EXPECT_TRUE(boxes.anyContains("Ügyfél megadása kötelező"));
    // The default -1 tells a missing row from a head that is there but still has number 0.
    EXPECT_EQ(SelectInt(QString("SELECT mozgaz FROM mozgas WHERE mozgas=%1").arg(id), -1), 0);
    f->Tbl->FieldByName("ugyfel")->SetAsInteger(41);
    ASSERT_TRUE(f->SaveHead());
    const int number = SelectInt(QString("SELECT mozgaz FROM mozgas WHERE mozgas=%1").arg(id));
    EXPECT_GT(number, 0);
    EXPECT_EQ(SelectStr(QString("SELECT felhasznalo FROM mozgas WHERE mozgas=%1").arg(id)), "teszt");
    ASSERT_TRUE(f->SaveHead());
    EXPECT_EQ(SelectInt(QString("SELECT mozgaz FROM mozgas WHERE mozgas=%1").arg(id)), number) << "kept";
    auto scrap = open("E", -1);
    EXPECT_TRUE(scrap->SaveHead()) << "scrapping needs no customer";
}

// A deadlock on the first commit must stay invisible to the user: SaveHead repeats the
// transaction, and both the typed text and the number arrive in the database.
TEST_F(Mozgas, AHeadSaveWhoseCommitFailsOnceIsStoredByTheRetry)
{
    auto f = open("S", -1);
    const int id = f->MovementId;
    f->Tbl->FieldByName("ugyfel")->SetAsInteger(41);
    f->findChild<QLineEdit *>("atvevo")->setText("Kiss Anna");
    {
        // Commits fail only while this object lives, so its block ends before anything else is
        // saved.
        FailingCommits once(1);
        ASSERT_TRUE(f->SaveHead());
    }
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
    const QString where = QString(" FROM mozgas WHERE mozgas=%1").arg(id);
    EXPECT_EQ(SelectStr("SELECT atvevo" + where), "Kiss Anna");
    EXPECT_EQ(SelectInt("SELECT ugyfel" + where), 41);
    const int number = SelectInt("SELECT mozgaz" + where);
    EXPECT_GT(number, 0);
    // The form must hold the number that was really stored, not one from the rolled-back first
    // attempt.
    EXPECT_EQ(f->Tbl->FieldByName("mozgaz")->AsInteger(), number);
    // The next save after it still sends what changes.
    f->findChild<QLineEdit *>("atvevo")->setText("Nagy Béla");
    ASSERT_TRUE(f->SaveHead());
    EXPECT_EQ(SelectStr("SELECT atvevo" + where), "Nagy Béla");
}

// When the retries run out, the number drawn in the failed transaction is free again on the
// server. A form that kept it would later store a duplicate, so it must go back to 0, while the
// typed values stay for another attempt.
TEST_F(Mozgas, AHeadThatFailsToSaveForgetsItsNumberAndKeepsWhatWasTyped)
{
    auto f = open("S", -1);
    const int id = f->MovementId;
    f->Tbl->FieldByName("ugyfel")->SetAsInteger(41);
    f->findChild<QLineEdit *>("atvevo")->setText("Kiss Anna");
    {
        // Far more failures than the save has retries, so it has to give up.
        FailingCommits always(100);
        EXPECT_FALSE(f->SaveHead());
    }
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Adatbázis elérés probléma (1213 - Deadlock found...), a program újraindítása szükséges.");
    const QString where = QString(" FROM mozgas WHERE mozgas=%1").arg(id);
    EXPECT_EQ(SelectInt("SELECT mozgaz" + where), 0);
    EXPECT_EQ(f->Tbl->FieldByName("mozgaz")->AsInteger(), 0) << "no number kept that the server hands out again";
    EXPECT_EQ(f->Tbl->FieldByName("atvevo")->AsString(), "Kiss Anna");
    // Another workstation takes the next number meanwhile; this head then takes a fresh one.
    auto other = open("S", -1);
    other->Tbl->FieldByName("ugyfel")->SetAsInteger(41);
    ASSERT_TRUE(other->SaveHead());
    const int taken = SelectInt(QString("SELECT mozgaz FROM mozgas WHERE mozgas=%1").arg(other->MovementId));
    ASSERT_TRUE(f->SaveHead());
    // The other document got the next number, so this one must draw the number after it.
    EXPECT_EQ(SelectInt("SELECT mozgaz" + where), taken + 1);
    EXPECT_EQ(SelectStr("SELECT atvevo" + where), "Kiss Anna");
    // The groups are sorted by size and the largest is read: 1 means that no two delivery notes
    // share a number.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgas WHERE prntip='S' AND mozgaz>0 GROUP BY mozgaz ORDER BY COUNT(*) DESC LIMIT 1"), 1);
}

// Here the failure is not a deadlock but a character the column cannot hold. The number was drawn
// before the row was refused, so the form must drop it just the same; otherwise it would collide
// with the document saved in between.
TEST_F(Mozgas, AHeadRefusedForAnUnstorableCharacterTakesAnotherNumberThanTheNextDocument)
{
    auto f = open("S", -1);
    const int id = f->MovementId;
    f->Tbl->FieldByName("ugyfel")->SetAsInteger(41);
    f->findChild<QLineEdit *>("atvevo")->setText("5 € kp");
    EXPECT_FALSE(f->SaveHead());
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(f->Tbl->FieldByName("mozgaz")->AsInteger(), 0);
    auto other = open("S", -1);
    other->Tbl->FieldByName("ugyfel")->SetAsInteger(41);
    ASSERT_TRUE(other->SaveHead());
    const int taken = SelectInt(QString("SELECT mozgaz FROM mozgas WHERE mozgas=%1").arg(other->MovementId));
    // Once the text is storable, the same form saves without being reopened.
    f->findChild<QLineEdit *>("atvevo")->setText("5 EUR kp");
    ASSERT_TRUE(f->SaveHead());
    EXPECT_EQ(SelectInt(QString("SELECT mozgaz FROM mozgas WHERE mozgas=%1").arg(id)), taken + 1);
}

// The same checks run on a booked and an unbooked document, so each lock is also shown to be
// absent where it should be.
TEST_F(Mozgas, BookedStateLocksTheHeadAndTheLineActions)
{
    // Takes whatever booked delivery note the demo data holds, as the test needs no particular
    // one.
    const int booked = SelectInt("SELECT mozgas FROM mozgas WHERE prntip='S' AND konyvelve='I' LIMIT 1");
    struct Case {
        int id;
        bool booked;
    } const cases[] = {{booked, true}, {41, false}};
    for (const Case &c : cases) {
        auto f = open("S", c.id);
        EXPECT_EQ(f->IsBooked, c.booked);
        for (const char *field : {"bizonylat", "kedvezmeny", "atvevo", "alkalmazott", "vat"})
            EXPECT_EQ(f->findChild<QLineEdit *>(field)->isReadOnly(), c.booked) << field;
        for (const char *button : {"bUgyfel", "bAlkalmazott", "bFiztip", "bMunkaszam", "bSzallmod"})
            EXPECT_EQ(f->findChild<QToolButton *>(button)->isEnabled(), !c.booked) << button;
        EXPECT_EQ(f->findChild<QWidget *>("rgArkat")->isEnabled(), !c.booked);
        for (QAction *a : {f->aUjSor, f->aSzerkeszt, f->aTorol, f->aMegjegyzes, f->aFel, f->aLe})
            EXPECT_EQ(a->isVisible(), !c.booked) << a->objectName().toStdString();
        // isHidden reads the panel's own flag; isVisible would also depend on whether the window
        // is shown.
        EXPECT_EQ(f->pUj->isHidden(), c.booked);
        EXPECT_EQ(f->aSzamla->isVisible(), c.booked);
        EXPECT_EQ(f->aKonyvel->isVisible(), !c.booked);
        EXPECT_TRUE(f->dtpSzallhat->isEnabled()) << "the delivery deadline stays editable";
        // The line query changes its table with the booked state. The row count below shows that
        // the chosen table really holds the document's lines.
        EXPECT_EQ(f->Qry->SqlText().contains("mozgas_sorok1"), !c.booked);
        EXPECT_GT(f->Qry->RecordCount(), 0);
    }
}

// Every changing command is called once, and the head and the number of lines must be the same
// afterwards.
TEST_F(Mozgas, ReadOnlyUserReadsAndChangesNothing)
{
    Beall.UserRights.ReadOnly = true;
    // CONCAT_WS leaves NULL values out, so COALESCE keeps an empty place for the time and a change
    // from NULL would show.
    const QString before = SelectStr("SELECT CONCAT_WS('|', mozgaz, ugyfel, datum, COALESCE(ido,''), arkat) FROM mozgas "
                                     "WHERE mozgas=41");
    const int lines = SelectInt("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=41");
    auto f = open("S", 41);
    EXPECT_GT(f->Qry->RecordCount(), 0);
    f->PickHeadCustomer();
    f->Qry->Locate("sor", 2);
    f->MoveLine(true);
    f->eKereso->setText("T100");
    f->SearchTyped();
    f->EntryAdd();
    f->PriceCategoryChosen(5);
    // The count covers the five calls above together; searching and reading the lines are not all
    // refusals, so it is one lower.
    EXPECT_EQ(boxes.shown.size(), 4);
    for (const auto &b : boxes.shown)
        EXPECT_EQ(b.text, "Nincs jogosultság a művelethez.");
    EXPECT_TRUE(f->findChild<QLineEdit *>("bizonylat")->isReadOnly());
    // Closing can store values by itself, so the comparison comes after it.
    f->CloseDocument();
    EXPECT_EQ(SelectStr("SELECT CONCAT_WS('|', mozgaz, ugyfel, datum, COALESCE(ido,''), arkat) FROM mozgas "
                        "WHERE mozgas=41"),
              before);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=41"), lines);
}

// Both documents start at 350, and only the unbooked one may move to today's rate. Rewriting the
// other would change the value of a booked document.
TEST_F(Mozgas, OnlyUnbookedForeignDocumentsTakeTodaysRate)
{
    const double today = todayEur();
    const int open1 = document(42, {"A001"});
    const int closed = document(42, {"A001"});
    ExecSql(QString("UPDATE mozgas SET vat='EUR', vatszorzo=350 WHERE mozgas IN (%1,%2)").arg(open1).arg(closed));
    // Booking is imitated by hand: the head gets the flag and a number, and its lines move to the
    // table of booked lines, where the form looks for them. The copy relies on both tables having
    // the same columns in the same order.
    ExecSql(QString("UPDATE mozgas SET konyvelve='I', mozgaz=9001 WHERE mozgas=%1").arg(closed));
    ExecSql(QString("INSERT INTO mozgas_sorok SELECT * FROM mozgas_sorok1 WHERE mozgas=%1").arg(closed));
    ExecSql(QString("DELETE FROM mozgas_sorok1 WHERE mozgas=%1").arg(closed));
    for (int id : {open1, closed}) {
        auto f = open("S", id);
        f->CloseDocument();
    }
    EXPECT_DOUBLE_EQ(SelectFloat(QString("SELECT vatszorzo FROM mozgas WHERE mozgas=%1").arg(open1)), today);
    EXPECT_DOUBLE_EQ(SelectFloat(QString("SELECT vatszorzo FROM mozgas WHERE mozgas=%1").arg(closed)), 350)
        << "a booked document keeps the rate it was booked with";
}

// Customer 41 has category 3 and 10 % discount, customer 42 has EUR, category 1 and no discount.
// Choosing 42 must replace all of these, as a leftover discount or rate would misprice the next
// line.
TEST_F(Mozgas, ChosenCustomerBringsItsOwnTerms)
{
    // The rate has to exist before the customer is chosen, because the form takes it over at that
    // moment.
    const double today = todayEur();
    auto f = open("S", document(41, {}));
    EXPECT_EQ(f->DocPriceCategory, 3);
    EXPECT_DOUBLE_EQ(f->DocDiscount, 10);
    OnModal([](QDialog *d) {
        auto *p = qobject_cast<Tfrm_UgyfelValaszt *>(d);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->Qry->Locate("ugyfel", 42));
        p->ElfogadClick();
    });
    f->PickHeadCustomer();
    EXPECT_EQ(f->DocCustomer, 42);
    EXPECT_EQ(f->DocCurrency, "EUR");
    EXPECT_EQ(f->DocPriceCategory, 1);
    EXPECT_DOUBLE_EQ(f->DocDiscount, 0);
    EXPECT_DOUBLE_EQ(f->DocRate, today);
    EXPECT_EQ(f->rgArkat->checkedId(), 1);
    ASSERT_TRUE(f->SaveHead());
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(ugyfel, vat, arkat) FROM mozgas WHERE mozgas=%1").arg(f->MovementId)),
              "42EUR1");
}

TEST_F(Mozgas, LineMovesSortsAndDeletesKeepNumbersOneToN)
{
    const int id = document(41, {"A003", "A001", "T100"});
    auto f = open("S", id);
    f->Qry->Locate("sor", 1);
    f->MoveLine(true);
    f->Qry->Last();
    f->MoveLine(false);
    EXPECT_EQ(lineOrder(id), QStringList({"1:A003", "2:A001", "3:T100"})) << "Fel on 1 and Le on the last do nothing";
    f->Qry->Locate("sor", 3);
    f->MoveLine(true);
    EXPECT_EQ(lineOrder(id), QStringList({"1:A003", "2:T100", "3:A001"}));
    // The lines are read again after a move, so the position has to be set back to the moved line;
    // a second press would otherwise move another one.
    EXPECT_EQ(f->CurrentLine(), 2) << "the grid follows the moved line";
    f->RenumberLinesBy("cikkszam");
    EXPECT_EQ(lineOrder(id), QStringList({"1:A001", "2:A003", "3:T100"}));
    f->Qry->Locate("sor", 2);
    f->DeleteLine();
    EXPECT_EQ(lineOrder(id), QStringList({"1:A001", "2:T100"}));
    EXPECT_EQ(f->Qry->RecordCount(), 2);
}

// The first code belongs to an article and gives no size; the second is found only among the size
// barcodes and gives A011 in size L. The unknown code comes last, so its empty result also proves
// that the article found before it was cleared.
TEST_F(Mozgas, BarcodeModeFallsBackToSizeBarcodes)
{
    auto f = open("S", document(41, {}));
    f->SetSearchMode(2);
    struct Case {
        const char *code, *article, *size;
    } const cases[] = {{"5990000009001", "T100", ""}, {"5990000000028", "A011", "L"}, {"nincs-ilyen", "", ""}};
    for (const Case &c : cases) {
        f->eKereso->setText(c.code);
        f->SearchEnter();
        EXPECT_EQ(f->EntryArticle.cikkszam, c.article) << c.code;
        EXPECT_EQ(f->EntryArticle.meret, c.size) << c.code;
    }
    EXPECT_EQ(f->lUjNev->text(), "<Nincs találat>");
}

// Refused input must leave no line behind; accepted gross input must be stored net.
TEST_F(Mozgas, EntryPanelChecksInputStockAndGrossPrices)
{
    // Stock is checked only while negative stock is forbidden.
    Beall.ProgramSettings.lehetnegativ = false;
    const int id = document(41, {});
    auto f = open("S", id);
    auto find = [&](const QString &text) {
        f->SetSearchMode(1);
        f->eKereso->setText(text);
        f->SearchTyped();
    };
    find("T100");
    EXPECT_DOUBLE_EQ(f->eUjAr->text().replace(',', '.').toDouble(), 810) << "category 3 less 10 %";
    struct Case {
        const char *qty, *price, *message;
    } const cases[] = {{"két", "810", "Helytelen mennyiség megadás"}, {"2", "nyolc", "Helytelen mennyiség megadás"},
                       {"1000", "810", "Túl nagy mennyiség"}};
    for (const Case &c : cases) {
        // A separate collector for each case, so a message from an earlier case cannot satisfy
        // this one.
        MessageBoxScript local;
        find("T100");
        f->eUjDb->setText(c.qty);
        f->eUjAr->setText(c.price);
        EXPECT_FALSE(f->EntryAdd());
        EXPECT_TRUE(local.anyContains(c.message)) << c.qty << " " << c.price;
    }
    EXPECT_EQ(SelectInt(QString("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=%1").arg(id)), 0);

    Beall.ProgramSettings.nettoalap = false;
    // The proposal is calculated during the search, so the article is looked up again after the
    // setting changes.
    find("T100");
    EXPECT_NEAR(ReadNumberDef(f->eUjAr->text(), 0), 1028.7, 1e-9) << "gross proposal";
    f->eUjDb->setText("2");
    f->eUjAr->setText("1270");
    ASSERT_TRUE(f->EntryAdd());
    // 1270 gross at 27 % VAT is 1270 / 1.27 = 1000 net, and two pieces make the net total of 2000
    // checked below.
    EXPECT_DOUBLE_EQ(SelectFloat(QString("SELECT ar FROM mozgas_sorok1 WHERE mozgas=%1").arg(id)), 1000) << "stored net";
    EXPECT_EQ(f->lNetto->text(), FormatFloat(AmountFormat(), 2000));
    // The empty search field shows that the panel is ready for the next article.
    EXPECT_EQ(f->eKereso->text(), "");
}

// Mode 3 looks inside both number and name, regardless of case. As a wildcard, "_01" would also
// match A001, and "%" would match every article. The quote has to stay part of the searched text,
// so that case finds nothing.
TEST_F(Mozgas, SearchTextIsQuotedAndWildcardsMatchThemselves)
{
    ExecSql("INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, kisker_ar) VALUES ('X_01', 'Aláhúzásos', 5)");
    auto f = open("S", document(41, {}));
    f->SetSearchMode(3);
    struct Case {
        const char *text, *found;
    } const cases[] = {{"_01", "X_01"}, {"%", "A009"}, {"' OR 1=1 --", ""}, {"aláhúz", "X_01"}};
    for (const Case &c : cases) {
        f->eKereso->setText(c.text);
        f->SearchTyped();
        EXPECT_EQ(f->EntryArticle.cikkszam, c.found) << c.text;
    }
}

// The right is withdrawn after the form is open, so each command must check it when called. The
// list price stays 1000 and the line price 100.
TEST_F(Mozgas, PriceChangesNeedTheirRights)
{
    const int id = document(41, {"T100"});
    auto f = open("S", id);
    Beall.UserRights.CanChangeSalePrice = false;
    f->NewListPrice();
    f->RaiseLinePrice();
    EXPECT_EQ(boxes.shown.size(), 2);
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT kisker_ar FROM cikkszam WHERE cikkszam='T100'"), 1000);
    EXPECT_DOUBLE_EQ(SelectFloat(QString("SELECT ar FROM mozgas_sorok1 WHERE mozgas=%1").arg(id)), 100);
}

// The answers follow the chain: article, quantity, price only for J, then the next article, where
// cancelling ends it. A price dialog for E would meet the answer meant for the article picker and
// fail its check.
TEST_F(Mozgas, NewLineChainAsksThePriceOnlyWhereTheKindSaysSo)
{
    struct Case {
        const char *kind;
        bool priceDialog; // J asks (kellar 'I' in the demo), E does not
    } const cases[] = {{"J", true}, {"E", false}};
    for (const Case &c : cases) {
        auto f = open(c.kind, -1);
        bool priced = false;
        OnModal([](QDialog *d) {
            auto *p = qobject_cast<Tfrm_CikkValaszt *>(d);
            ASSERT_TRUE(p);
            ASSERT_TRUE(p->Tbl->Locate("cikkszam", "A004"));
            p->ElfogadClick();
        });
        OnModal([](QDialog *d) {
            auto *q = qobject_cast<Tfrm_Inp *>(d);
            ASSERT_TRUE(q);
            q->eErtek->setText("2");
            q->Elfogad();
        });
        if (c.priceDialog)
            OnModal([&priced](QDialog *d) {
                auto *p = qobject_cast<Tfrm_InpBrutNet *>(d);
                ASSERT_TRUE(p);
                priced = true;
                // Accepts the proposed price unchanged, so the stored 1100 is the chain's own
                // proposal.
                p->aOK->trigger();
            });
        OnModal([](QDialog *d) {
            EXPECT_TRUE(qobject_cast<Tfrm_CikkValaszt *>(d)) << "the chain asks the next article";
            d->reject();
        });
        f->NewLines();
        EXPECT_EQ(priced, c.priceDialog) << c.kind;
        // GROUP_CONCAT joins all lines of the document, so a second stored line would also break
        // the comparison.
        EXPECT_EQ(SelectStr(QString("SELECT GROUP_CONCAT(CONCAT(cikkszam, ' ', db, ' ', ar)) FROM mozgas_sorok1 "
                                    "WHERE mozgas=%1").arg(f->MovementId)),
                  "A004 2.0000 1100.0000")
            << c.kind << ": the book price";
        EXPECT_EQ(f->Qry->RecordCount(), 1);
    }
}

// The customer starts with no preference. Closing with gross entry selected stores N, so the
// choice outlives the document.
TEST_F(Mozgas, ClosingKeepsThePriceEntryPageOfTheCustomer)
{
    ExecSql("UPDATE ugyfel SET nettoalap = NULL WHERE ugyfel = 41");
    auto f = open("S", document(41, {}));
    f->PricesNet = false;
    f->CloseDocument();
    EXPECT_EQ(SelectStr("SELECT nettoalap FROM ugyfel WHERE ugyfel = 41"), "N");
}

TEST_F(Mozgas, NewConcreteSaleIsADeliveryNoteWithoutAddressOrVehicleWhenBothPickersAreCancelled)
{
    // Both answers are queued before open, because the two pickers come up while the new document
    // is being made.
    OnModal([](QDialog *d) { d->reject(); });
    OnModal([](QDialog *d) { d->reject(); });
    auto f = open("T", -1, 41);
    EXPECT_EQ(f->DocKind, "S");
    EXPECT_TRUE(f->IsConcrete);
    EXPECT_EQ(f->pcReszletek->currentWidget(), f->tsBeton);
    // Cancelled pickers leave -1 in both ids. The closing bar shows that rendszam is an empty
    // string, as CONCAT_WS would drop a NULL together with its separator.
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT_WS('|', prntip, ezbeton, ugyfel_cim, autoadat, rendszam) FROM mozgas "
                                "WHERE mozgas=%1").arg(f->MovementId)),
              "S|I|-1|-1|");
}

TEST_F(Mozgas, DocumentWithoutVatShowsGrossEqualToNet)
{
    const int id = document(41, {"T100"});
    // Set before the form opens, so it is loaded with the head. The article has 27 % VAT, so its
    // line of 100 would otherwise show 127 gross.
    ExecSql(QString("UPDATE mozgas SET afas='N' WHERE mozgas=%1").arg(id));
    auto f = open("S", id);
    EXPECT_FALSE(f->VatDocument);
    EXPECT_DOUBLE_EQ(f->Qry->FieldByName("brutto")->AsFloat(), f->Qry->FieldByName("netto")->AsFloat());
    EXPECT_EQ(f->lBrutto->text(), f->lNetto->text());
}
