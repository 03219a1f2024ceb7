/*
 * Checks recurring invoice items, from editing to generating documents, and the commission ledger
 * of sales agents, from marking rows to paying them out. Tests work through the real windows:
 * handlers for modal dialogs and answers to message boxes are prepared first, then the click
 * method is called, and the stored rows are read back with SQL. The recurring tests add customers
 * with keys of their own, and mostly periods years ahead, to stay clear of each other's items. The
 * commission tests share four ledger rows, put back to unpaid and unmarked before each test.
 */
#include "Dialogs.h"
#include "FailingCommits.h"
#include "SuiteDatabase.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "invoicing/RecurringItems.h"
#include "invoicing/SalesAgentCommissions.h"
#include "invoicing/rptUzletkotoEgyenleg.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsAlap.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include "platform/MySqlDatabase.h"
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// A period is exactly four digits of year and two of month, with blanks around it allowed;
// anything else gives a null date. The last day follows the calendar, so February 2024 ends on the
// 29th. "2026-1" is six characters long too, which shows that checking the length isn't enough.
TEST(RecurringPeriod, LastDayOfAPeriodTypedAsYearAndMonth)
{
    const struct {
        const char *text;
        QDate last;
    } cases[] = {{"202602", QDate(2026, 2, 28)}, {"202402", QDate(2024, 2, 29)}, {"202612", QDate(2026, 12, 31)},
                 {" 202604 ", QDate(2026, 4, 30)}, {"202613", QDate()}, {"202600", QDate()}, {"2026-1", QDate()},
                 {"20261", QDate()}, {"abcdef", QDate()}, {"", QDate()}, {"2026011", QDate()}};
    for (const auto &c : cases)
        EXPECT_EQ(RecurringPeriodLastDay(QString::fromLatin1(c.text)), c.last) << c.text;
}

namespace {
class RecurringItems : public WithWriterSuite<RecurringItems> {
protected:
    static QString thisMonth() { return QDate::currentDate().toString("yyyyMM"); }
    static int count(const QString &sql) { return SelectInt(sql); }
    // Answers the period, the document kind and the confirmation of a generation run.
    void answerGeneration(const QString &period, const char *kind, QMessageBox::StandardButton confirm)
    {
        // The handlers are queued in the order the dialogs come up. They run only after this
        // function has returned, so they capture the period and the kind by value.
        OnModal([period](QDialog *d) {
            auto *f = qobject_cast<Tfrm_InpStr *>(d);
            ASSERT_NE(f, nullptr);
            f->eSzoveg->setText(period);
            f->bOK->click();
        });
        // A null kind stands for a run that ends at the period, so no further dialog is prepared.
        if (!kind)
            return;
        OnModal([kind](QDialog *d) {
            auto *l = qobject_cast<TTorzsLista *>(d);
            ASSERT_NE(l, nullptr);
            // An empty kind means that the user closes the list without choosing.
            if (!*kind) {
                d->reject();
                return;
            }
            ASSERT_TRUE(l->Qry->Locate(l->KeyField, QString::fromLatin1(kind)));
            l->ElfogadClick();
        });
        // The question comes only after a kind has been chosen, so an answer is scripted just for
        // that case.
        if (*kind)
            boxes.answer(confirm);
    }
};
} // namespace

TEST_F(RecurringItems, NewItemsOfACustomerAreNumberedOneThenTwo)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo) VALUES (9101, 'Új előfizető', 'I');");
    OnModal([](QDialog *d) { qobject_cast<Tfrm_Rendszeres_Szerkeszt *>(d)->OkClick(); });
    // Key -1 asks for a new item. The handler accepts the dialog as it opened, so the stored row
    // shows what it fills in by itself; the new key comes back.
    const int first = EditRecurringItem(-1, "R165A", 9101, 1234);
    OnModal([](QDialog *d) { qobject_cast<Tfrm_Rendszeres_Szerkeszt *>(d)->OkClick(); });
    const int second = EditRecurringItem(-1, "R165C", 9101, 99);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(SelectInt("SELECT sor FROM rendszeres WHERE rendszeres=" + QString::number(first) + ";"), 1);
    EXPECT_EQ(SelectInt("SELECT sor FROM rendszeres WHERE rendszeres=" + QString::number(second) + ";"), 2);
    // The price is the one passed in and the line remark comes with the article. The next period
    // starts as the current month, with an interval and a quantity of 1.
    EXPECT_EQ(SelectStr("SELECT CONCAT(netto,'|',sormegj,'|',kovetkezo,'|',intervallum,'|',db) FROM rendszeres "
                        "WHERE rendszeres=" + QString::number(first) + ";"),
              "1234|Havi karbantartás|" + thisMonth() + "|1|1");
}

TEST_F(RecurringItems, TwoWorkstationsAddingForOneCustomerAtOnceGetTwoNumbers)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo) VALUES (9104, 'Egyszerre', 'I');");
    // No sor is given, so the database has to number the item itself.
    const QString insert = "INSERT INTO rendszeres (ugyfel, cikkszam, kovetkezo) VALUES (9104, 'R165A', '203301')";
    std::unique_ptr<TMySQLDatabase> first = TMySQLDatabase::CloneOf(*MainConnection());
    first->Open();
    // The first insert stays uncommitted, which is what makes the second workstation meet a number
    // still in the making.
    first->Exec("START TRANSACTION");
    first->Exec(insert);
    QString error;
    // The second insert needs its own thread because it blocks until the first commits. Exceptions
    // are caught inside, since one leaving a thread function would end the whole program; the text
    // is kept for the check after join.
    std::thread second([&] {
        std::unique_ptr<TMySQLDatabase> other = TMySQLDatabase::CloneOf(*MainConnection());
        try {
            other->Open();
            other->Exec(insert);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
    });
    // the second waits for the first's customer row
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The pause before this only gives the second insert time to start waiting. If it came later
    // it would still get 2, so a slow machine can't make the test fail.
    first->Exec("COMMIT");
    second.join();
    EXPECT_EQ(error, "");
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(sor ORDER BY sor) FROM rendszeres WHERE ugyfel = 9104;"), "1,2");
}

TEST_F(RecurringItems, AnotherArticleKeepsThePriceAndTheLineRemark)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo) VALUES (9102, 'Cikkcserélő', 'I');");
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Rendszeres_Szerkeszt *>(d);
        OnModal([](QDialog *p) {
            auto *c = qobject_cast<Tfrm_CikkValaszt *>(p);
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(c->Tbl->Locate("cikkszam", "R165C"));
            c->ElfogadClick();
        });
        // The click returns only when the article list has closed, so the handler for that inner
        // dialog is queued before it.
        f->bCikk->click();
        EXPECT_EQ(f->lCikk->text(), "Oktatás díja");
        f->OkClick();
    });
    const int key = EditRecurringItem(-1, "R165A", 9102, 555);
    // The new article replaces the number and the name, but the price of 555 and the remark taken
    // from the first article stay: the user may have agreed on them with the customer.
    EXPECT_EQ(SelectStr("SELECT CONCAT(cikkszam,'|',netto,'|',sormegj) FROM rendszeres WHERE rendszeres=" +
                        QString::number(key) + ";"),
              "R165C|555|Havi karbantartás");
}

TEST_F(RecurringItems, ARefusedStoreKeepsTheDialogAndTheTypedEntry)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo) VALUES (9103, 'Elgépelő', 'I');");
    bool stayed = false;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Rendszeres_Szerkeszt *>(d);
        auto *next = f->findChild<QLineEdit *>("eKovetkezo");
        auto *remark = f->findChild<QLineEdit *>("eMegjegyzes");
        next->setText("202613");
        remark->setText("Fontos megjegyzés");
        f->OkClick();
        // Read straight after the refused OK and before the month is corrected, because the second
        // OkClick closes the dialog.
        stayed = f->isVisible();
        EXPECT_EQ(remark->text(), "Fontos megjegyzés");
        next->setText("202701");
        f->OkClick();
    });
    // The handler runs inside this call, so its references to local variables are still valid.
    const int key = EditRecurringItem(-1, "R165A", 9103, 10);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(boxes.anyContains("Érvénytelen, vagy hiányos adat megadás"));
    EXPECT_EQ(SelectStr("SELECT CONCAT(kovetkezo,'|',megjegyzes) FROM rendszeres WHERE rendszeres=" +
                        QString::number(key) + ";"),
              "202701|Fontos megjegyzés");
}

TEST_F(RecurringItems, AnItemDeletedMeanwhileOpensAsNotFound)
{
    const int before = count("SELECT COUNT(*) FROM rendszeres;");
    // A key that is no longer there gives a message and -1. The count afterwards shows that the
    // lost item wasn't added again as a new one.
    EXPECT_EQ(EditRecurringItem(987654, QString(), -1, 0), -1);
    EXPECT_TRUE(boxes.anyContains("nem található"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM rendszeres;"), before);
}

TEST_F(RecurringItems, GenerationMakesOneDocumentPerCustomerAndSkipsDeletedArticles)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo) VALUES (9110, 'Generált A', 'I'), (9111, 'Generált B', 'I');");
    // Customer 9110 has two usable items and one with a deleted article; 9111 has one item that
    // runs for two instalments. A reszlet of 0 sets no end.
    ExecSql("INSERT INTO rendszeres (ugyfel, cikkszam, netto, db, kovetkezo, reszlet) VALUES "
            "(9110, 'R165A', 100, 2, '203001', 0), (9110, 'R165C', 50, 1, '203001', 0), "
            "(9110, 'R165B', 70, 1, '203001', 0), (9111, 'R165A', 10, 1, '203001', 2);");
    Tfrm_Rendszeres f(false);
    f.OpenList();
    const int docs = count("SELECT COUNT(*) FROM mozgas;");
    answerGeneration("203001", "S", QMessageBox::Yes);
    // The result is the number of documents, one for each customer and not one for each item.
    EXPECT_EQ(f.GeneralClick(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas;"), docs + 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas_sorok1 s JOIN mozgas m ON m.mozgas = s.mozgas "
                    "WHERE m.ugyfel = 9110 AND m.prntip = 'S';"),
              2);
    // 2 × 100 + 1 × 50 = 250; the 70 of the deleted article isn't charged.
    EXPECT_EQ(SelectFloat("SELECT ar FROM mozgas WHERE ugyfel = 9110;"), 250);
    // moved on by the interval; the deleted article's item stays; the first of two instalments
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CONCAT(cikkszam,':',kovetkezo,':',legutobb,':',kesz) ORDER BY rendszeres) "
                        "FROM rendszeres WHERE ugyfel IN (9110, 9111);"),
              "R165A:203002:203001:N,R165C:203002:203001:N,R165B:203001::N,R165A:203002:203001:N");
    // the second instalment ends the item
    answerGeneration("203002", "S", QMessageBox::Yes);
    f.GeneralClick();
    EXPECT_EQ(SelectStr("SELECT CONCAT(reszletmost,kesz) FROM rendszeres WHERE ugyfel = 9111;"), "2I");
    // a second run of a period finds nothing due
    const int now = count("SELECT COUNT(*) FROM mozgas;");
    // Calls the procedure directly for the first period. The generated items of 9110 have moved
    // past it and the one left there has the deleted article, so neither this call nor the run
    // after it may add a document.
    ExecSql("CALL sp_genrendszeres(9110,'S','2030-01-31');");
    answerGeneration("203001", "S", QMessageBox::Yes);
    EXPECT_EQ(f.GeneralClick(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas;"), now);
}

// The return value tells how a run ended: -1 when it stopped before the confirmation, 0 when the
// user said no there. In none of these cases may a document appear.
TEST_F(RecurringItems, NothingIsSentOnCancelOrABadPeriod)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo) VALUES (9120, 'Megszakító', 'I');");
    ExecSql("INSERT INTO rendszeres (ugyfel, cikkszam, netto, db, kovetkezo) VALUES (9120, 'R165A', 1, 1, '203101');");
    Tfrm_Rendszeres f(false);
    f.OpenList();
    const int docs = count("SELECT COUNT(*) FROM mozgas;");
    answerGeneration("203101", "", QMessageBox::Yes);
    EXPECT_EQ(f.GeneralClick(), -1);
    answerGeneration("203101", "S", QMessageBox::No);
    EXPECT_EQ(f.GeneralClick(), 0);
    // Month 13 is refused right after the first dialog, so neither a kind nor a confirmation
    // follows.
    answerGeneration("203113", nullptr, QMessageBox::Yes);
    EXPECT_EQ(f.GeneralClick(), -1);
    EXPECT_EQ(boxes.shown.last().text, BadPeriodText);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas;"), docs);
    // No handler is prepared for this click: the missing right has to stop the run before the
    // period is asked.
    Beall.UserRights.ReadOnly = true;
    EXPECT_EQ(f.GeneralClick(), -1);
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
}

TEST_F(RecurringItems, TheOwnListShowsTheRegistrationAndTheDatabase)
{
    Tfrm_Rendszeres f(true);
    f.OpenList();
    ASSERT_TRUE(f.Qry->Locate("rendszeres", 165));
    EXPECT_EQ(f.Qry->FieldByName("prgstr")->AsString(), "Előfizető Kft. - Tarnix");
    EXPECT_EQ(f.Qry->FieldByName("adatb_nev")->AsString(), "Központi adatbázis");
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_Rendszeres_Szerkeszt *>(d);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->lReg, nullptr);
        EXPECT_EQ(e->lReg->text(), "Előfizető Kft.");
        EXPECT_EQ(e->lAdatb->text(), "Központi adatbázis");
        EXPECT_EQ(e->lUzletkoto->text(), "Kiss Péter");
        e->bMegsem->click();
    });
    // Cancelling gives -1 even for an existing item, not its key.
    EXPECT_EQ(EditOwnRecurringItem(165, QString(), -1, 0), -1);
}

TEST_F(RecurringItems, TheTotalFollowsTheFilterAndTheSearchWords)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo) VALUES (9130, 'Összegző Zrt.', 'I');");
    ExecSql("INSERT INTO rendszeres (ugyfel, cikkszam, netto, db, kovetkezo) VALUES (9130, 'R165A', 1000, 3, '203201'),"
            " (9130, 'R165C', 200, 1, '203202');");
    Tfrm_Rendszeres f(false);
    f.OpenList();
    // Typing in the search field filters the open list at once, without another OpenList.
    f.Edit1->setText("Összegző");
    EXPECT_EQ(f.Qry->RecordCount(), 2);
    // The total is price times quantity over the listed rows: 3 × 1000 + 200 = 3200.
    EXPECT_EQ(f.StatusPanel1->text(), "Összesen: 3 200");
    // The condition takes effect when the list is opened again. The search words stay in force
    // beside it, leaving the single row of 200.
    f.Condition = "(kovetkezo='203202')";
    f.OpenList();
    EXPECT_EQ(f.StatusPanel1->text(), "Összesen: 200");
}

namespace {
class Commissions : public WithWriterSuite<Commissions> {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the rows below are reset on a ready connection.
        WithWriterSuite<Commissions>::SetUp();
        // Payment and mark are cleared, but szlafizetve isn't: tests either let Start fill it from
        // the invoices or set it themselves.
        ExecSql("UPDATE ugynokfolyo SET fizetve='N', jelolve='N', dat_fizetve=NULL, kifizetbizonylat='' "
                "WHERE ugynokfolyo BETWEEN 1651 AND 1654;");
    }
    // Gives the paid flags of the four rows in key order, so the third letter belongs to 1653.
    static QString paid() { return SelectStr("SELECT GROUP_CONCAT(fizetve ORDER BY ugynokfolyo) FROM ugynokfolyo "
                                             "WHERE ugynokfolyo BETWEEN 1651 AND 1654;"); }
};
} // namespace

TEST_F(Commissions, OpeningCopiesThePaidFlagsAndHidesCancelledRows)
{
    Tfrm_UzletkotoEgyenleg f(-1, true);
    f.Start();
    // The flags were copied for each of the four rows, the cancelled 1654 included, though the
    // list leaves that one out. Only the invoice of 1652 is unpaid.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(szlafizetve ORDER BY ugynokfolyo) FROM ugynokfolyo WHERE ugynokfolyo "
                        "BETWEEN 1651 AND 1654;"),
              "I,N,I,I");
    EXPECT_FALSE(f.Qry->Locate("ugynokfolyo", 1654));
    // Marking and paying work for one agent, so with none chosen (-1) both actions are hidden.
    EXPECT_FALSE(f.aJelol->isVisible());
    EXPECT_FALSE(f.aKifizet->isVisible());
    EXPECT_TRUE(f.aUgrik->isEnabled());
    f.SetAgent(1);
    EXPECT_TRUE(f.aJelol->isEnabled());
    // the totals count the unpaid rows whatever the tab
    ExecSql("UPDATE ugynokfolyo SET fizetve='I' WHERE ugynokfolyo=1652;");
    f.TabControl1->setCurrentIndex(1);
    EXPECT_EQ(f.Qry->RecordCount(), 1);
    // With 1652 set to paid, 1651 alone is pending for this agent, and its 6350 must show on both
    // tabs.
    EXPECT_EQ(f.lFuggo->text(), "6 350");
    f.TabControl1->setCurrentIndex(2);
    EXPECT_EQ(f.lFuggo->text(), "6 350");
}

TEST_F(Commissions, MarkingAnUnpaidInvoiceChangesNothingAndMovesOn)
{
    Tfrm_UzletkotoEgyenleg f(1, false);
    f.Start();
    f.TabControl1->setCurrentIndex(2);
    ASSERT_TRUE(f.Qry->Locate("ugynokfolyo", 1652));
    // A commission can't be marked until its invoice is paid, so this click leaves the row at N.
    f.JelolClick();
    EXPECT_EQ(SelectStr("SELECT jelolve FROM ugynokfolyo WHERE ugynokfolyo=1652;"), "N");
    ASSERT_TRUE(f.Qry->Locate("ugynokfolyo", 1651));
    f.JelolClick();
    // Marking steps to the next row, which is why the test has to find 1651 again before each
    // further click on it.
    EXPECT_EQ(f.Qry->FieldByName("ugynokfolyo")->AsInteger(), 1652);
    EXPECT_EQ(SelectStr("SELECT jelolve FROM ugynokfolyo WHERE ugynokfolyo=1651;"), "I");
    EXPECT_EQ(f.lJelolve->text(), "6 350");
    // twice on one row takes the mark away
    ASSERT_TRUE(f.Qry->Locate("ugynokfolyo", 1651));
    f.JelolClick();
    EXPECT_EQ(SelectStr("SELECT jelolve FROM ugynokfolyo WHERE ugynokfolyo=1651;"), "N");
    // The window keeps its own list of marks beside the database flag, and both have to follow the
    // toggle.
    EXPECT_TRUE(f.Marked.isEmpty());
    ASSERT_TRUE(f.Qry->Locate("ugynokfolyo", 1651));
    f.JelolClick();
    Beall.UserRights.ReadOnly = true;
    ASSERT_TRUE(f.Qry->Locate("ugynokfolyo", 1651));
    f.JelolClick();
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    EXPECT_EQ(SelectStr("SELECT jelolve FROM ugynokfolyo WHERE ugynokfolyo=1651;"), "I");
}

TEST_F(Commissions, APayoutPaysOnlyTheRowsThisWindowMarked)
{
    Tfrm_UzletkotoEgyenleg first(1, false);
    first.Start();
    ASSERT_TRUE(first.Qry->Locate("ugynokfolyo", 1651));
    first.JelolClick();
    // a second user opens the window: every mark is cleared
    Tfrm_UzletkotoEgyenleg second(1, false);
    second.Start();
    OnModal([](QDialog *d) {
        auto *k = qobject_cast<Tfrm_JutKif *>(d);
        k->eBizonylat->setText("KI-1");
        k->bOK->click();
    });
    // The first window still believes 1651 is marked, but the second has cleared that flag. The
    // payout compares the two, pays nothing and tells the user.
    first.KifizetClick();
    EXPECT_EQ(boxes.shown.last().text, MarksChangedText);
    EXPECT_EQ(paid(), "N,N,N,N");
    // marked again, paid once
    ASSERT_TRUE(first.Qry->Locate("ugynokfolyo", 1651));
    first.JelolClick();
    OnModal([](QDialog *d) {
        auto *k = qobject_cast<Tfrm_JutKif *>(d);
        EXPECT_EQ(k->lOsszeg->text(), "6 350");
        k->eBizonylat->setText("KI-2");
        k->bOK->click();
    });
    first.KifizetClick();
    EXPECT_EQ(paid(), "I,N,N,N");
    // Paying stores the voucher and removes the mark, here joined as "KI-2" and "N".
    EXPECT_EQ(SelectStr("SELECT CONCAT(kifizetbizonylat,jelolve) FROM ugynokfolyo WHERE ugynokfolyo=1651;"), "KI-2N");
    // With no mark left for agent 1, a direct call finds nothing to pay and the first voucher
    // number stays.
    ExecSql("CALL sp_uzl_kifizet(1,'2026-01-01','KI-3');");
    EXPECT_EQ(SelectStr("SELECT kifizetbizonylat FROM ugynokfolyo WHERE ugynokfolyo=1651;"), "KI-2");
}

TEST_F(Commissions, PayoutDirectlyChecksTheExpectedMarks)
{
    ExecSql("UPDATE ugynokfolyo SET szlafizetve='I', jelolve='I' WHERE ugynokfolyo=1653;");
    // One row is marked but none is expected, so the payout is refused as a whole. Only the
    // matching list below pays.
    EXPECT_FALSE(PayMarkedCommissions(2, {}, QDate(2026, 1, 2), "X"));
    EXPECT_EQ(paid(), "N,N,N,N");
    EXPECT_TRUE(PayMarkedCommissions(2, {1653}, QDate(2026, 1, 2), "X"));
    EXPECT_EQ(paid(), "N,N,I,N");
}

TEST_F(Commissions, APayoutEndedByADeadlockRunsAgainWholeAndPaysOnce)
{
    ExecSql("UPDATE ugynokfolyo SET szlafizetve='I', jelolve='I' WHERE ugynokfolyo=1653;");
    // Read before the payout, since the check at the end is on how far the guard has moved.
    const qint64 guard = SelectValue("SELECT valtozat FROM uzletkoto WHERE uzletkoto=2;").toLongLong();
    {
        FailingCommits deadlocks(1, 1213);
        // A deadlock (1213) rolls back the entire transaction, so repeating the last statement
        // alone wouldn't do; the payout has to start over. The caller sees just the success.
        EXPECT_TRUE(PayMarkedCommissions(2, {1653}, QDate(2026, 1, 3), "Y"));
    }
    EXPECT_EQ(paid(), "N,N,I,N");
    EXPECT_EQ(SelectStr("SELECT CONCAT(kifizetbizonylat,'|',dat_fizetve) FROM ugynokfolyo WHERE ugynokfolyo=1653;"),
              "Y|2026-01-03");
    // the window's lock and the payout each raise the guard once; the rolled-back try left nothing
    EXPECT_EQ(SelectValue("SELECT valtozat FROM uzletkoto WHERE uzletkoto=2;").toLongLong(), guard + 2);
}

TEST_F(Commissions, BandsRecalculateThePercentages)
{
    // The band is chosen by the agent's sum over the period, not row by row: 50 800 alone is below
    // 100 000, but with 127 000 it makes 177 800. Each row then gets 5 % of its own amount, such
    // as 2540 for 50 800.
    ExecSql("CALL sp_jutalekszazalek(CURDATE() - INTERVAL 30 DAY, CURDATE());");
    // agent 1: 127 000 + 50 800 in the period: the 100 000 band (5 %); agent 2: 254 000 (5 %)
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CONCAT(jutszaz,':',ft_jutalek) ORDER BY ugynokfolyo) FROM ugynokfolyo "
                        "WHERE ugynokfolyo BETWEEN 1651 AND 1653;"),
              "5:6350,5:2540,5:12700");
    Beall.UserRights.CanWrite = false;
    Tfrm_TorzsJutsavok b;
    b.OpenList(QVariant());
    b.UjClick();
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
}

TEST_F(Commissions, RecurringItemCommissionsPrintTheSameRowsWhateverThePeriod)
{
    // Creates the document of customer 165 that the report's single row rests on.
    ExecSql("CALL sp_genrendszeres(165,'S',LAST_DAY(CURDATE()));");
    // One period lies decades back and the other starts today, yet both must give the same row:
    // the dates don't filter the data.
    for (const QDate &from : {QDate(2001, 1, 1), QDate::currentDate()}) {
        TqrUzletkotoEgyenleg2 r(1, from, from.addDays(30));
        r.OpenData();
        ASSERT_EQ(r.Qry->RecordCount(), 1) << from.toString().toStdString();
        EXPECT_EQ(r.Qry->FieldByName("cikkszam_nev")->AsString(), "Karbantartási díj (havi)");
        EXPECT_EQ(r.Qry->FieldByName("jutalek")->AsFloat(), 1500);
    }
}

TEST_F(Commissions, TheLedgerReportHasItsWholeTitle)
{
    TqrUzletkotoEgyenleg r(1, QString(), "Összes");
    EXPECT_EQ(r.ReportTitle, "Üzletkötő egyenleg");
    r.OpenData();
    EXPECT_EQ(r.Qry->RecordCount(), 2);
    EXPECT_TRUE(r.Qry->SqlText().contains("ORDER BY ugynokfolyo.uzletkoto,ugynokfolyo.ugynokfolyo;"));
}

TEST_F(Commissions, TheDatabaseMakesTheLedgerRowOfAFinishedInvoiceAndFollowsItsCancelling)
{
    ExecSql("INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, dat_kiadva, brutto, kesz, uzletkoto) "
            "VALUES (9201, 'S', 'JT', 91, 165, CURDATE(), 10000, 'N', 2);");
    // An unfinished invoice earns no commission yet; the row appears when kesz turns to I, with
    // 3.5 % of 10000 = 350.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugynokfolyo WHERE szla = 9201;"), 0);
    ExecSql("UPDATE szla SET kesz = 'I' WHERE szla = 9201;");
    EXPECT_EQ(SelectStr("SELECT CONCAT(uzletkoto,'|',ft_teljes,'|',jutszaz,'|',ft_jutalek,'|',storno) FROM ugynokfolyo "
                        "WHERE szla = 9201;"),
              "2|10000|3.5|350|N");
    ExecSql("UPDATE szla SET storno = 'I' WHERE szla = 9201;");
    // Cancelling the invoice keeps the ledger row and only flags it.
    EXPECT_EQ(SelectStr("SELECT storno FROM ugynokfolyo WHERE szla = 9201;"), "I");
}
