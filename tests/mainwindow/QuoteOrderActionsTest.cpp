/*
 * Runs quotations, orders and reservations through cancelling, fulfilment, advance payment,
 * filtering and automatic ordering. A test writes its documents straight into the tables, selects
 * one on its tab, registers the answers to the coming questions and dialogs, and only then
 * triggers the action. Results are read back as short strings built in SQL and compared whole.
 * Movement editing is replaced by a hook that notes which document would have been opened, so a
 * test can also prove that nothing was opened. Several tests add a database trigger that raises an
 * error, to see that a half-done action leaves no trace.
 */
#include "Dialogs.h"
#include "MainWindowSuite.h"
#include "common/InpBrutNet.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "invoicing/ReszbenTeljesult.h"
#include "invoicing/TeljTipus.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Has to stand in the global namespace, where QString is declared: the test library finds it by
// argument-dependent lookup and would miss it inside the unnamed namespace below.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class QuoteOrderActions : public WithMainWindowFreshDatabase<QuoteOrderActions> {
protected:
    // The message list is filled before the window starts, and the hook is set last, once the
    // window is up.
    void SetUp() override
    {
        FillMessageList();
        WithMainWindowFreshDatabase<QuoteOrderActions>::SetUp();
        // Notes the kind and key together, so the opening of movement 12 of kind S is kept as
        // "S12".
        EditMovementHook = [this](const QString &kind, int doc, int, double, const QString &) {
            opened << kind + QString::number(doc);
        };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it is removed before the fixture goes away.
        EditMovementHook = nullptr;
        WithMainWindowFreshDatabase<QuoteOrderActions>::TearDown();
    }
    // A document of the kind for the demo customer 600 with the lines "code:quantity".
    static int document(const char *kind, const QStringList &lines, const QList<int> &numbers = {})
    {
        // An item such as "QF1:2" is split at the colon into article QF1 and quantity 2. Without
        // numbers the lines are numbered from 1. A given list needs at least as many entries as
        // there are lines, because both are indexed by the same counter.
        int n = 0;
        const int key = CreateMovementHead(kind, 600, QString(), 0, n);
        for (int i = 0; i < lines.size(); ++i)
            ExecSql(QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar, afakulcs) VALUES "
                                   "(%1, %2, '%3', %4, 100, 27);")
                        .arg(key)
                        .arg(numbers.isEmpty() ? i + 1 : numbers[i])
                        .arg(lines[i].section(u':', 0, 0), lines[i].section(u':', 1)));
        return key;
    }
    // Joins the lines of a document in the order of sor, for example "1:QA1:1,2:QA3:2". The cast
    // to DOUBLE drops trailing decimal zeros, so a quantity compares as "5". A document without
    // lines in the table gives an empty string, which is how the tests see that lines have moved
    // to the other table.
    static QString lines(int doc, const char *table = "mozgas_sorok1")
    {
        return SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sor, ':', cikkszam, ':', CAST(db AS DOUBLE)) "
                                        "ORDER BY sor) FROM %1 WHERE mozgas=%2;")
                             .arg(QString::fromLatin1(table))
                             .arg(doc));
    }
    // Three letters in the order konyvelve, storno, teljesult: "IIN" has the first two set, "NNI"
    // only the last.
    static QString state(int doc)
    {
        return SelectStr(QStringLiteral("SELECT CONCAT(konyvelve, storno, teljesult) FROM mozgas WHERE mozgas=%1;").arg(doc));
    }
    // The highest key stands for the newest document, so an unchanged value before and after an
    // action means that none was added.
    static int last() { return SelectInt("SELECT MAX(mozgas) FROM mozgas;"); }
    // Fails if the filter of the tab hides the document. The assertion leaves only this helper,
    // and the calling test runs on.
    void select(Tfrm_Main::TTab tab, int doc)
    {
        show(tab);
        ASSERT_TRUE(w->TblMozgas->Locate("mozgas", doc));
    }
    // Like the two helpers after it, this only registers a handler for a dialog still to come, so
    // it has to be called before the action is triggered.
    static void deliverAll()
    {
        OnModal([](QDialog *d) {
            auto *f = qobject_cast<Tfrm_ReszbenTeljesult *>(d);
            ASSERT_NE(f, nullptr);
            f->aMind->trigger();
            f->aOK->trigger();
        });
    }
    static void deliverWhatStockAllows()
    {
        // Differs from deliverAll in the action used to fill in the quantities: lines without
        // stock stay on the original document.
        OnModal([](QDialog *d) {
            auto *f = qobject_cast<Tfrm_ReszbenTeljesult *>(d);
            ASSERT_NE(f, nullptr);
            f->aAmiTeljesulhet->trigger();
            f->aOK->trigger();
        });
    }
    static void asDeliveryNote()
    {
        OnModal([](QDialog *d) {
            auto *f = qobject_cast<Tfrm_TeljTipus *>(d);
            ASSERT_NE(f, nullptr);
            f->bSzallito->click();
        });
    }
    // Grows through the whole test, as nothing clears it between actions.
    QStringList opened;
};
} // namespace

// Cancelling moves the lines from mozgas_sorok1 to mozgas_sorok, and restoring moves them back.
// The same action does both, depending on the state of the selected quotation, and only the way
// back asks a question.
TEST_F(QuoteOrderActions, AQuotationIsCancelledAtOnceAndRestoredOnlyAfterYes)
{
    MessageBoxScript boxes;
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('QS1', 'Ajánlott', 5, 27);");
    const int quote = document("A", {"QS1:2"});
    select(Tfrm_Main::tQuotes, quote);
    action("aTorol")->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(state(quote), "IIN");
    EXPECT_EQ(lines(quote, "mozgas_sorok"), "1:QS1:2");
    EXPECT_EQ(lines(quote), "");
    // the cancelled one is listed under "Összes" only
    action("aAjanlSzur2")->trigger();
    EXPECT_EQ(w->TabCondition[Tfrm_Main::tQuotes], "(prntip='A')");
    // The quotation is selected again after the filter change, since the action works on the
    // current row of the list.
    select(Tfrm_Main::tQuotes, quote);
    boxes.answer(QMessageBox::No);
    action("aTorol")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Valóban törlöd a sztornó státuszt?");
    // After No the quotation is still cancelled, so the same action can be tried again with Yes.
    EXPECT_EQ(state(quote), "IIN");
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_EQ(state(quote), "NNN");
    EXPECT_EQ(lines(quote), "1:QS1:2");
    EXPECT_EQ(lines(quote, "mozgas_sorok"), "");
}

TEST_F(QuoteOrderActions, CancellingAnOrderIsOneTransactionAndCountsTheQuantitiesOnOrder)
{
    MessageBoxScript boxes;
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('QR1', 'Rendelt', 0, 27);");
    const int order = document("R", {"QR1:5"});
    // The order was inserted directly, so the quantity on order has to be counted before it can
    // serve as the starting value.
    ExecSql("CALL sp_setrendelve();");
    const auto onOrder = [] { return SelectStr("SELECT CAST(rendelve AS DOUBLE) FROM cikkszam WHERE cikkszam='QR1';"); };
    ASSERT_EQ(onOrder(), "5");
    select(Tfrm_Main::tOrders, order);
    // the lines cannot move: the order stays live with its lines
    ExecSql("CREATE TRIGGER teszt_hiba BEFORE INSERT ON mozgas_sorok FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Betelt a lemez.';");
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Betelt a lemez.");
    EXPECT_EQ(state(order), "NNN");
    EXPECT_EQ(lines(order), "1:QR1:5");
    EXPECT_EQ(onOrder(), "5");
    // Dropped before the second try, which has to be able to write to mozgas_sorok.
    ExecSql("DROP TRIGGER teszt_hiba;");
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    // The second try shows two boxes, the question and then the result, so the question is the
    // last but one.
    EXPECT_EQ(boxes.shown[boxes.shown.size() - 2].text, "Valóban sztornózzam a bizonylatot?");
    EXPECT_EQ(boxes.shown.last().text, "Bizonylat sztornózás kész.");
    EXPECT_EQ(state(order), "IIN");
    EXPECT_EQ(lines(order, "mozgas_sorok"), "1:QR1:5");
    EXPECT_EQ(onOrder(), "0");
    // once more, with the filter off so that the cancelled order is listed
    action("aRendelSzur")->trigger();
    select(Tfrm_Main::tOrders, order);
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "A bizonylat már sztornózva lett!");
}

// Each case lets the action run until a database trigger stops it, then compares state, lines,
// quantity on order and newest key with the values taken just before. A step committed on its own
// would show up as a difference in one of them.
TEST_F(QuoteOrderActions, AFailedFulfilmentChangesNothing)
{
    MessageBoxScript boxes;
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('QF1', 'Egy', 10, 27), "
            "('QF2', 'Kettő', 0, 27);");
    struct Case {
        const char *name;
        Tfrm_Main::TTab tab;
        const char *kind;
        const char *action;
        const char *failing; // the trigger that makes the chain fail at its last steps
    };
    // The first two triggers stop the insertion of the new document, of kind B for an order and S
    // for a reservation. The third waits for renumbering: QF1 is delivered from stock, QF2 with no
    // stock stays behind, and changing its line number from 2 to 1 raises the error.
    const Case cases[] = {
        {"order wholly", Tfrm_Main::tOrders, "R", "aTeljesult",
         "BEFORE INSERT ON mozgas FOR EACH ROW IF NEW.prntip = 'B' THEN "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Betelt a lemez.'; END IF"},
        {"booked reservation", Tfrm_Main::tReservations, "F", "aTeljesult",
         "BEFORE INSERT ON mozgas FOR EACH ROW IF NEW.prntip = 'S' THEN "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Betelt a lemez.'; END IF"},
        {"quotation partly", Tfrm_Main::tQuotes, "A", "aReszbenTeljesult",
         "BEFORE UPDATE ON mozgas_sorok1 FOR EACH ROW IF NEW.sor <> OLD.sor THEN "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Betelt a lemez.'; END IF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int doc = document(c.kind, {"QF1:2", "QF2:1"});
        if (QLatin1String(c.kind) == QLatin1String("F"))
            ExecSql(QStringLiteral("CALL sp_konyveles(%1,'N');").arg(doc));
        ExecSql("CALL sp_setrendelve();");
        // Taken after booking and counting, so that these preparations are part of the expected
        // state. Both line tables are joined into one value, and lines moved from one to the other
        // would be noticed.
        const QString before = state(doc), lineTable = lines(doc) + "|" + lines(doc, "mozgas_sorok"),
                      onOrder = SelectStr("SELECT CAST(rendelve AS DOUBLE) FROM cikkszam WHERE cikkszam='QF1';");
        const int newest = last();
        select(c.tab, doc);
        ExecSql(QStringLiteral("CREATE TRIGGER teszt_hiba %1").arg(QString::fromLatin1(c.failing)));
        boxes.answer(QMessageBox::Yes);
        // Only the quotation case opens dialogs. They are registered in the order they come: first
        // the quantities, then the kind of fulfilment.
        if (c.tab == Tfrm_Main::tQuotes) {
            deliverWhatStockAllows();
            asDeliveryNote();
        }
        action(c.action)->trigger();
        // The next case creates a trigger of the same name, and the checks below should see the
        // tables without it.
        ExecSql("DROP TRIGGER teszt_hiba;");
        EXPECT_EQ(boxes.shown.last().text, "Betelt a lemez.");
        EXPECT_EQ(state(doc), before);
        EXPECT_EQ(lines(doc) + "|" + lines(doc, "mozgas_sorok"), lineTable);
        EXPECT_EQ(SelectStr("SELECT CAST(rendelve AS DOUBLE) FROM cikkszam WHERE cikkszam='QF1';"), onOrder);
        EXPECT_EQ(last(), newest);
        EXPECT_TRUE(opened.isEmpty());
    }
}

// Follows one quotation through a partial and then a whole fulfilment, and a second one that a
// partial fulfilment uses up. The keys of the new documents are read right after each action,
// while they are still the highest.
TEST_F(QuoteOrderActions, AFulfilledQuotationIsMarkedAndNeverDeliveredTwice)
{
    MessageBoxScript boxes;
    // The whole fulfilment further down delivers QA1 and QA3, which both have a stock of 0.
    Beall.ProgramSettings.lehetnegativ = true;
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('QA1', 'Első', 0, 27), "
            "('QA2', 'Második', 10, 27), ('QA3', 'Harmadik', 0, 27);");
    // partly: the second of lines 1, 2 and 4 delivered, the others numbered 1 and 2 again
    const int quote = document("A", {"QA1:1", "QA2:3", "QA3:2", "QA1:4"}, {1, 2, 4, 6});
    select(Tfrm_Main::tQuotes, quote);
    deliverWhatStockAllows();
    asDeliveryNote();
    action("aReszbenTeljesult")->trigger();
    const int part = last();
    EXPECT_EQ(lines(part), "1:QA2:3");
    EXPECT_EQ(lines(quote), "1:QA1:1,2:QA3:2,3:QA1:4");
    EXPECT_EQ(state(quote), "NNN");
    // wholly: marked fulfilled, listed no more, refused when tried again
    select(Tfrm_Main::tQuotes, quote);
    boxes.answer(QMessageBox::Yes);
    asDeliveryNote();
    action("aTeljesult")->trigger();
    const int whole = last();
    EXPECT_EQ(lines(whole), "1:QA1:1,2:QA3:2,3:QA1:4");
    EXPECT_EQ(state(quote), "NNI");
    EXPECT_EQ(opened, (QStringList{"S" + QString::number(part), "S" + QString::number(whole)}));
    show(Tfrm_Main::tQuotes);
    // The default filter asks for teljesult='N', so the fulfilled quotation has dropped out of the
    // list. The filter triggered next lets it be selected again for the refusals.
    EXPECT_FALSE(w->TblMozgas->Locate("mozgas", quote));
    action("aAjanlSzur2")->trigger();
    for (const char *name : {"aTeljesult", "aReszbenTeljesult"}) {
        select(Tfrm_Main::tQuotes, quote);
        action(name)->trigger();
        EXPECT_EQ(boxes.shown.last().text, "Az árajánlat már teljesült.");
    }
    // Neither refused action has made a further document.
    EXPECT_EQ(last(), whole);
    // a partial fulfilment of everything left fulfils the quotation too
    const int other = document("A", {"QA2:1"});
    select(Tfrm_Main::tQuotes, other);
    deliverAll();
    asDeliveryNote();
    action("aReszbenTeljesult")->trigger();
    EXPECT_EQ(lines(last()), "1:QA2:1");
    // With no line left over, the partial action sets teljesult just as the whole one does.
    EXPECT_EQ(state(other), "NNI");
}

TEST_F(QuoteOrderActions, TheDocumentMadeNeedsTheRightToIssueItsKind)
{
    MessageBoxScript boxes;
    Beall.ProgramSettings.lehetnegativ = true;
    Beall.UserRights.ReadOnly = false;
    // Holds the kinds the user starts from but not those the actions make: an order becomes a B,
    // and a reservation or quotation becomes an S. The refusal therefore comes from the kind of
    // the new document.
    Beall.UserRights.CanIssue = "AFR";
    // An advance is refused with another message when no article is set for it, and that would
    // hide the missing right.
    Beall.ProgramSettings.elolegcikk = "A008";
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('QJ1', 'Jog', 10, 27);");
    struct Case {
        Tfrm_Main::TTab tab;
        const char *kind;
        const char *action;
        bool choice; // the fulfilment kind is asked first
    };
    const Case cases[] = {{Tfrm_Main::tReservations, "F", "aTeljesult", false},
                          {Tfrm_Main::tOrders, "R", "aTeljesult", false},
                          {Tfrm_Main::tOrders, "R", "aReszbenTeljesult", false},
                          {Tfrm_Main::tQuotes, "A", "aTeljesult", true},
                          {Tfrm_Main::tQuotes, "A", "aEloleg", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.action);
        const int doc = document(c.kind, {"QJ1:1"});
        const int newest = last();
        select(c.tab, doc);
        boxes.answer(QMessageBox::Yes);
        // A handler is registered only where the choice of fulfilment kind comes before the
        // refusal.
        if (c.choice)
            asDeliveryNote();
        action(c.action)->trigger();
        EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
        EXPECT_EQ(last(), newest);
        EXPECT_EQ(lines(doc), "1:QJ1:1");
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(QuoteOrderActions, AnAdvanceIsAskedUntilItIsAboveNothing)
{
    MessageBoxScript boxes;
    const int quote = document("A", {"A002:1"});
    select(Tfrm_Main::tQuotes, quote);
    Beall.ProgramSettings.elolegcikk = "";
    action("aEloleg")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Nincs beállítva \"Előleg\" cikk.");
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs, fiktiv, eloleg) VALUES "
            "('QELO', 'Előleg', 0, 5, 'I', 'I');");
    // The article is set both in the table and in the settings already loaded in memory.
    ExecSql("UPDATE beallit SET elolegcikk = 'QELO';");
    Beall.ProgramSettings.elolegcikk = "QELO";
    // Makes the net amount page the one shown, which the handler checks before typing into eNetto.
    Beall.ProgramSettings.nettoalap = true;
    const int newest = last();
    QStringList refused;
    QString title;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpBrutNet *>(d);
        ASSERT_NE(f, nullptr);
        title = f->windowTitle();
        EXPECT_TRUE(f->NetPage());
        // A refused amount leaves the dialog open, so one dialog takes all three inputs in turn.
        // "0" and "-5" are numbers but not above zero, while "abc" fails earlier with a message of
        // its own.
        for (const char *typed : {"0", "abc", "-5"}) {
            f->eNetto->setText(QString::fromUtf8(typed));
            f->aOK->trigger();
            EXPECT_TRUE(f->isVisible()) << typed;
            refused << boxes.shown.last().text;
        }
        // cancelled here, nothing is made
        f->aMegsem->trigger();
    });
    action("aEloleg")->trigger();
    EXPECT_EQ(title, "Előleg");
    EXPECT_EQ(refused, (QStringList{"Az előleg összege nullánál nagyobb legyen.", "\"abc\" nem szám.",
                                    "Az előleg összege nullánál nagyobb legyen."}));
    // Neither the refused amounts nor the cancelled dialog have left a document behind.
    EXPECT_EQ(last(), newest);
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpBrutNet *>(d);
        ASSERT_NE(f, nullptr);
        // A space between the thousands and a decimal comma are accepted: the line made below has
        // the price 12000.5.
        f->eNetto->setText("12 000,5");
        f->aOK->trigger();
    });
    action("aEloleg")->trigger();
    const int made = last();
    ASSERT_GT(made, newest);
    // The new document is of kind S, belongs to customer 600 like the quotation, refers back to it
    // in arajanlat and is not booked.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(prntip, ':', ugyfel, ':', arajanlat, ':', konyvelve) FROM mozgas "
                                       "WHERE mozgas=%1;")
                            .arg(made)),
              QStringLiteral("S:600:%1:N").arg(quote));
    // One piece of the advance article at the typed net amount, with the afakulcs of 5 taken from
    // the article and not the 27 of the quoted line.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(cikkszam, ':', CAST(db AS DOUBLE), ':', CAST(ar AS DOUBLE), ':', "
                                       "CAST(afakulcs AS DOUBLE)) FROM mozgas_sorok1 WHERE mozgas=%1;")
                            .arg(made)),
              "QELO:1:12000.5:5");
    EXPECT_EQ(opened, QStringList{"S" + QString::number(made)});
    EXPECT_TRUE(w->OnTab(Tfrm_Main::tMovements));
}

TEST_F(QuoteOrderActions, FiltersAndTheProformaMark)
{
    MessageBoxScript boxes;
    const int quote = document("A", {"A002:1"});
    // The condition in force at the start, to which the filters return or add.
    const QString open = "(prntip='A') AND (teljesult='N') AND (storno='N')";
    // on another tab nothing changes
    show(Tfrm_Main::tMovements);
    action("aAjanlSzur2")->trigger();
    EXPECT_EQ(w->TabCondition[Tfrm_Main::tQuotes], open);
    QAction *orders = action("aRendelSzur");
    EXPECT_TRUE(orders->isChecked());
    orders->trigger();
    // Triggering a checkable action flips its tick by itself, so on a foreign tab the tick has to
    // be put back to match the unchanged filter.
    EXPECT_TRUE(orders->isChecked());
    select(Tfrm_Main::tQuotes, quote);
    action("aEzProforma")->trigger();
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT ezproforma FROM mozgas WHERE mozgas=%1;").arg(quote)), "I");
    action("aAjanlSzur1")->trigger();
    EXPECT_EQ(w->TabCondition[Tfrm_Main::tQuotes], open + " AND (ezproforma = 'I')");
    select(Tfrm_Main::tQuotes, quote);
    // The same action takes the mark off again. The list is still filtered on ezproforma = 'I', so
    // the quotation disappears from it.
    action("aEzProforma")->trigger();
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT ezproforma FROM mozgas WHERE mozgas=%1;").arg(quote)), "N");
    EXPECT_FALSE(w->TblMozgas->Locate("mozgas", quote));
    action("aAjanlSzur0")->trigger();
    EXPECT_EQ(w->TabCondition[Tfrm_Main::tQuotes], open);
    // the orders filter ticks and unticks itself
    show(Tfrm_Main::tOrders);
    orders->trigger();
    EXPECT_FALSE(orders->isChecked());
    EXPECT_EQ(w->TabCondition[Tfrm_Main::tOrders], "(prntip='R')");
    orders->trigger();
    EXPECT_TRUE(orders->isChecked());
    EXPECT_EQ(w->TabCondition[Tfrm_Main::tOrders], "(prntip='R') AND (teljesult='N') AND (storno='N')");
}

// The quantity ordered is the minimum less the stock and less what is already on order. QM1 needs
// 5 - 1 = 4, and QM3 needs 4 - 0 - 3 = 1. QM2 has enough, QM4 is marked fiktiv and QM5 belongs to
// another supplier, so none of these gets a line.
TEST_F(QuoteOrderActions, AnOrderOfWhatIsUnderTheMinimumAndCountedAgainAfterEditing)
{
    MessageBoxScript boxes;
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito) VALUES "
            "(770, 770, 'Minimum Beszállító Kft.', 'N', 'I');");
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, minkeszlet, ubeszar, afakulcs, ugyfel, fiktiv) VALUES "
            "('QM1', 'Kevés', 1, 5, 120, 27, 770, 'N'), ('QM2', 'Elég', 10, 5, 80, 27, 770, 'N'), "
            "('QM3', 'Rendelt', 0, 4, 50, 27, 770, 'N'), ('QM4', 'Fiktív', 0, 4, 50, 27, 770, 'I'), "
            "('QM5', 'Másé', 0, 4, 50, 27, 600, 'N');");
    // Puts 3 pieces of QM3 on order, under a different partner than the supplier chosen below, and
    // they still count.
    document("R", {"QM3:3"});
    // Registers one choice of supplier 770, so it is called anew before each action that asks for
    // a partner.
    const auto pick = [] {
        OnModal([](QDialog *d) {
            auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(f->Qry->Locate("ugyfel", 770));
            f->aElfogad->trigger();
        });
    };
    show(Tfrm_Main::tMovements);
    pick();
    action("aRendGen")->trigger();
    const int made = last();
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(prntip, ugyfel) FROM mozgas WHERE mozgas=%1;").arg(made)), "R770");
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sor, ':', cikkszam, ':', CAST(db AS DOUBLE), ':', "
                                       "CAST(ar AS DOUBLE)) ORDER BY sor) FROM mozgas_sorok1 WHERE mozgas=%1;")
                            .arg(made)),
              "1:QM1:4:120,2:QM3:1:50");
    EXPECT_EQ(opened, QStringList{"R" + QString::number(made)});
    EXPECT_TRUE(w->OnTab(Tfrm_Main::tOrders));
    EXPECT_EQ(w->TblMozgas->FieldByName("mozgas")->AsInteger(), made);
    EXPECT_EQ(SelectStr("SELECT CAST(rendelve AS DOUBLE) FROM cikkszam WHERE cikkszam='QM1';"), "4");
    // nothing is missing any more
    pick();
    action("aRendGen")->trigger();
    // The order just made covers the shortage: QM1 has 1 + 4 = 5 and QM3 has 0 + 3 + 1 = 4,
    // exactly their minimums.
    EXPECT_EQ(boxes.shown.last().text, "A beszállítónak nincs minimumkészlet alatti cikke.");
    EXPECT_EQ(last(), made);
    // "Új sor", "Szerkeszt" and "Újraszámol" count the quantities on order again
    ExecSql("UPDATE cikkszam SET rendelve = 99 WHERE cikkszam = 'QM1';");
    show(Tfrm_Main::tOrders);
    pick();
    action("aUj")->trigger();
    EXPECT_EQ(SelectStr("SELECT CAST(rendelve AS DOUBLE) FROM cikkszam WHERE cikkszam='QM1';"), "4");
    // A new order is passed to the editor with -1 in place of a document key.
    EXPECT_EQ(opened.last(), "R-1");
    for (const char *name : {"aSzerkeszt", "aUjraSzamol"}) {
        // A wrong value is planted again in each pass, because the action before has already
        // corrected it to 4.
        ExecSql("UPDATE cikkszam SET rendelve = 99 WHERE cikkszam = 'QM1';");
        select(Tfrm_Main::tOrders, made);
        action(name)->trigger();
        EXPECT_EQ(SelectStr("SELECT CAST(rendelve AS DOUBLE) FROM cikkszam WHERE cikkszam='QM1';"), "4") << name;
    }
}
