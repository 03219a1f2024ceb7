/*
 * Runs the invoicing, payment and cancellation actions of a real main window and checks what they
 * leave in the database and on screen. A test selects a row, queues answers with OnModal for the
 * dialogs to come, and then triggers the action. The answers must be queued first, because the
 * trigger does not return while a modal dialog is open. Message boxes are collected by
 * MessageBoxScript and compared as text. Results are read back with SQL, so the expected figures
 * depend on the demo rows, such as invoices 63 and 64 of customer 60.
 */
#include "MainWindowSuite.h"
#include "common/Idoszak.h"
#include "common/Inp.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/uEditEx.h"
#include "interfaces/Nuvec.h"
#include "masterdata/TorzsUzletkoto.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPreview.h"
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {
// The tests here write invoices, payments and cancellations, so the fixture is built on the
// fresh-database base and not on the one that shares the demo data.
class InvoicingActions : public WithMainWindowFreshDatabase<InvoicingActions> {
protected:
    void SetUp() override
    {
        // The base must run first: it provides the database that SelectInt reads below.
        WithMainWindowFreshDatabase<InvoicingActions>::SetUp();
        // Beall is state shared beyond a single test, and one test here sets ReadOnly to true, so
        // the right to write is put back before each test.
        Beall.UserRights.ReadOnly = false;
        // The highest payment number before the test acts is the mark that payments() counts from;
        // COALESCE turns the NULL of an empty table into 0.
        demoPayments = SelectInt("SELECT COALESCE(MAX(kifizet), 0) FROM kifizet;");
    }
    // The period dialog answered with the two days.
    static void answerPeriod(QDate from, QDate to)
    {
        // The days are captured by value because the lambda runs when the dialog opens, after this
        // function has returned.
        OnModal([from, to](QDialog *d) {
            auto *f = qobject_cast<Tfrm_Idoszak *>(d);
            ASSERT_NE(f, nullptr);
            // Both ends must stand on today before they are changed, which pins the dialog's
            // default period as well.
            EXPECT_EQ(f->dtpTol->date(), QDate::currentDate());
            EXPECT_EQ(f->dtpIg->date(), QDate::currentDate());
            f->dtpTol->setDate(from);
            f->dtpIg->setDate(to);
            f->bOK->click();
        });
    }
    // The picker accepted on the partner; buyers tells which list it must offer, preset on.
    static void answerPicker(bool buyers, int preset, int partner)
    {
        // Everything is copied into the lambda, which outlives this call. The checks run in order:
        // the right dialog, the right list, the row it opened on, and only then the choice.
        OnModal([=](QDialog *d) {
            auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->Vevo, buyers);
            // The picker has to open on the partner of the row selected in the main window, for
            // example customer 60 for invoice 64 or supplier 3 for invoice 6.
            EXPECT_EQ(f->Qry->FieldByName("ugyfel")->AsInteger(), preset);
            ASSERT_TRUE(f->Qry->Locate("ugyfel", partner));
            f->aElfogad->trigger();
        });
    }
    // Payments written by the test, past the demo's own.
    int payments() const
    {
        // Relies on new payments getting higher numbers than the existing ones, so the demo's own
        // payments never count.
        return SelectInt("SELECT COUNT(*) FROM kifizet WHERE kifizet > " + QString::number(demoPayments) + ";");
    }
    // Highest payment number present when SetUp ran; 0 if there was none.
    int demoPayments = 0;
};

// A booked delivery note of a day long past, one line.
void bookedNote(int id, int customer, const QString &day, double brutto)
{
    // Each arg() call fills every occurrence of the lowest marker left: id goes in three times,
    // brutto twice, as price and as gross. The day is pasted between quotes as it is, so it must
    // be a plain yyyy-MM-dd text.
    ExecSql(QStringLiteral("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, vat, afas, ar, brutto) "
                           "VALUES (%1, 'S', %1, %2, '%3', 'I', 'HUF', 'I', %4, %4);")
                .arg(id)
                .arg(customer)
                .arg(day)
                .arg(brutto));
    // The line's price equals the head's gross amount, one piece at the same figure, so head and
    // line agree.
    ExecSql(QStringLiteral("INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) "
                           "VALUES (%1, 1, 'A001', 'Csavarhúzó készlet', 1, %2, 27);")
                .arg(id)
                .arg(brutto));
}
} // namespace

// Invoices are made note by note in date order, and a failure ends the run without undoing what
// was finished before it. The second half repeats the run on what was left open.
TEST_F(InvoicingActions, EveryOpenNoteOfThePeriodIsInvoicedUntilOneFails)
{
    bookedNote(9101, 60, "2001-03-01", 1000);
    bookedNote(9102, 61, "2001-03-02", -100); // an invoice may not be negative
    bookedNote(9103, 60, "2001-03-03", 3000);
    answerPeriod(QDate(2001, 3, 1), QDate(2001, 3, 3));
    // Note 9101 succeeds, 9102 throws on its negative total, and 9103 is not reached; the
    // exception must come out of the trigger.
    EXPECT_ANY_THROW(action("aSzlaOsszes")->trigger());
    // The bar's maximum is the number of open notes found in the period, here 9101 to 9103. It can
    // still be read although the bar is hidden by now.
    EXPECT_EQ(w->ProgressBar1->maximum(), 3);
    EXPECT_EQ(w->Label4->text(), "Késedelmes Kft.") << "the failing note's customer was shown";
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_FALSE(w->Label4->isVisible());
    // One letter per note in number order: "INN" means 9101 is invoiced while 9102 and 9103 are
    // still open.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(szamlazva ORDER BY mozgas SEPARATOR '') FROM mozgas "
                        "WHERE mozgas BETWEEN 9101 AND 9103;"),
              "INN");
    // The invoice made before the failure is kept and linked to its note, under the note's own
    // customer.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla s JOIN mozgas m ON m.szamla = s.szla "
                        "WHERE m.mozgas = 9101 AND s.ugyfel = 60;"),
              1);

    // The rest once the failing note is mended; an empty period makes nothing.
    ExecSql("UPDATE mozgas SET storno = 'I' WHERE mozgas = 9102;");
    // The same period now holds a single candidate: 9101 is already invoiced and 9102 is marked
    // storno, which leaves 9103 and a maximum of 1.
    answerPeriod(QDate(2001, 3, 1), QDate(2001, 3, 3));
    action("aSzlaOsszes")->trigger();
    EXPECT_EQ(w->ProgressBar1->maximum(), 1);
    EXPECT_EQ(SelectStr("SELECT szamlazva FROM mozgas WHERE mozgas = 9103;"), "I");
    // Counted before the April run, so that the check after it shows no invoice was added for a
    // period without notes.
    const int invoices = SelectInt("SELECT COUNT(*) FROM szla;");
    answerPeriod(QDate(2001, 4, 1), QDate(2001, 4, 30));
    action("aSzlaOsszes")->trigger();
    EXPECT_EQ(w->ProgressBar1->maximum(), 0);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla;"), invoices);
}

// Without the right to write, the action must stop at a message, before the period dialog is
// opened.
TEST_F(InvoicingActions, InvoicingEveryNoteNeedsTheRightToWrite)
{
    bookedNote(9101, 60, "2001-03-01", 1000);
    Beall.UserRights.ReadOnly = true;
    bool asked = false;
    // This answer should find no dialog. It is queued so that a period dialog opened by mistake
    // would be noted and closed instead of blocking the test.
    OnModal(
        [&](QDialog *d) {
            asked = true;
            d->reject();
        },
        300);
    MessageBoxScript boxes;
    action("aSzlaOsszes")->trigger();
    // Events run for longer than the 300 given to OnModal, so the queued answer is over before
    // asked is checked and the captured local goes out of scope.
    QTest::qWait(350);
    EXPECT_FALSE(asked);
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});
}

// The same action sets the paid mark and takes it away again, together with the date of payment.
TEST_F(InvoicingActions, PaidMarkOfAStockDocumentFlipsBack)
{
    show(Tfrm_Main::tMovements);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 2));
    // Gives the mark followed by 1 if the payment date is today, or by '-' if there is no date.
    // COALESCE is needed because CONCAT with a NULL would return NULL for the whole text.
    const QString state = "SELECT CONCAT(fizetve, COALESCE(dat_fizetve = CURDATE(), '-')) FROM mozgas WHERE mozgas = 2;";
    action("aKifizet")->trigger();
    EXPECT_EQ(SelectStr(state), "I1");
    // The list must still stand on the same document, since the second trigger acts on whatever
    // row is current.
    EXPECT_EQ(w->TblMozgas->FieldByName("mozgas")->AsInteger(), 2);
    action("aKifizet")->trigger();
    EXPECT_EQ(SelectStr(state), "N-");
}

// A payment of 7 000 is spread over debts of 6 000 and 3 490: invoice 63 is settled in full, the
// remaining 1 000 goes to 64, and 2 490 stays owed. Three dialogs follow one another, partner,
// amount and document number, so their answers are queued in that order.
TEST_F(InvoicingActions, OnePaymentCoversTheCustomersInvoicesOldestDueFirst)
{
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 64));
    answerPicker(true, 60, 60);
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(d->windowTitle(), "Kifizetés");
        // invoice 63 owes 6 000 of 10 000, invoice 64 all its 3 490
        EXPECT_EQ(f->eErtek->text(), "9 490,00");
        // Part of the debt, typed with a space between the thousands, which the dialog has to
        // accept.
        f->eErtek->setText("7 000");
        f->bOK->click();
    });
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpStr *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(d->windowTitle(), "Bizonylatszám");
        // The apostrophe checks that the number reaches both tables unchanged and does not break
        // the SQL that stores it.
        f->eSzoveg->setText("PB'1");
        f->bOK->click();
    });
    MessageBoxScript boxes;
    action("aKifizet2")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Kifizetés kész."});
    // Invoice 63 goes from 4 000 to 10 000 paid and gets the mark, the date and the number.
    // Invoice 64 stays open without them. CONCAT_WS skips NULL but keeps an empty text, so the
    // trailing space after '-' means an empty fizbiz.
    EXPECT_EQ(SelectJoined("SELECT CONCAT_WS(' ', szla, fizetve, CAST(penzfizetve AS SIGNED), "
                          "COALESCE(dat_fizetve = CURDATE(), '-'), fizbiz) FROM szla WHERE szla IN (63, 64) ORDER BY szla;", "\n"),
              "63 I 10000 1 PB'1\n64 N 1000 - ");
    // The one amount becomes two payment rows, one for each invoice it touched, both under the
    // same document number.
    EXPECT_EQ(SelectJoined("SELECT CONCAT_WS(' ', szla, CAST(osszeg AS SIGNED), fizbiz) FROM kifizet WHERE kifizet > " +
                               QString::number(demoPayments) + " ORDER BY kifizet;", "\n"),
              "63 6000 PB'1\n64 1000 PB'1");
    EXPECT_EQ(SelectInt("SELECT tartozas FROM vw_ossztartozas WHERE ugyfel = 60;"), 2490);
}

// The debt falls from 9 490 to 6 000 as the 3 490 of invoice 64 drops out. Three views report the
// figure and must agree.
TEST_F(InvoicingActions, ACancelledInvoiceLeavesNoDebtBehind)
{
    // invoice 63 owes 6 000, invoice 64 3 490; 64 is cancelled and its cancelling invoice finished
    EXPECT_EQ(SelectInt("SELECT tartozas FROM vw_ugyfel WHERE ugyfel = 60;"), 9490);
    ExecSql("CALL sp_szlasztorno(64, '', 'teszt');");
    // The cancelling invoice is found by its type W and by eredeti, which holds the number of the
    // invoice it cancels.
    ExecSql("UPDATE szla SET kesz = 'I' WHERE szlatip = 'W' AND eredeti = 64;");
    EXPECT_EQ(SelectInt("SELECT tartozas FROM vw_vevo WHERE ugyfel = 60;"), 6000);
    EXPECT_EQ(SelectInt("SELECT tartozas FROM vw_ossztartozas WHERE ugyfel = 60;"), 6000);
    EXPECT_EQ(SelectInt("SELECT tartozas FROM vw_ugyfel WHERE ugyfel = 60;"), 6000);
}

// The same action as for customers, started from the incoming list: the picker must then offer
// suppliers, which is the false passed to answerPicker.
TEST_F(InvoicingActions, AnIncomingInvoiceIsPaidToItsSupplier)
{
    show(Tfrm_Main::tIncoming);
    ASSERT_TRUE(w->TblSzlaB->Locate("szla", 6));
    answerPicker(false, 3, 3);
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->eErtek->text(), "101 600,00");
        // The preset amount is wiped first, so the full payment that follows can only come from
        // bMindet.
        f->eErtek->clear();
        f->bMindet->click();
        f->bOK->click();
    });
    OnModal([](QDialog *d) {
        static_cast<Tfrm_InpStr *>(d)->eSzoveg->setText("ÁT-6");
        static_cast<Tfrm_InpStr *>(d)->bOK->click();
    });
    MessageBoxScript boxes;
    action("aKifizet2")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Kifizetés kész."});
    // The mark and the number read as one text: 'I' for paid, followed by ÁT-6.
    EXPECT_EQ(SelectStr("SELECT CONCAT(fizetve, fizbiz) FROM szla WHERE szla = 6;"), "IÁT-6");
    EXPECT_EQ(w->TblSzlaB->FieldByName("fizetve")->AsString(), "I") << "the list was read again";
}

// Walks through the three dialogs and leaves at a different one each time. Nothing may be written
// before the last dialog is accepted, so the payment count stays 0 after every round.
TEST_F(InvoicingActions, BadAmountsStayInTheDialogAndEveryCancelWritesNothing)
{
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 63));
    // 0: the picker cancelled; 1: the amount, after two bad ones; 2: the number.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        MessageBoxScript boxes;
        if (step == 0) {
            OnModal([](QDialog *d) { d->reject(); });
        } else {
            answerPicker(true, 60, 60);
            // step is captured by value; the same lambda serves the round that ends at the amount
            // and the round that goes on to the number.
            OnModal([step](QDialog *d) {
                auto *f = qobject_cast<Tfrm_Inp *>(d);
                ASSERT_NE(f, nullptr);
                if (step == 1) {
                    // Zero, text that is no number, and one hundredth more than the 9 490,00 owed.
                    // Each must leave the dialog open, and each yields one of the three messages
                    // expected below, in this order.
                    for (const char *bad : {"0", "abc", "9 490,01"}) {
                        f->eErtek->setText(bad);
                        f->bOK->click();
                        EXPECT_TRUE(f->isVisible()) << bad;
                    }
                    d->reject();
                } else {
                    // The preset amount is accepted as it stands, so the round reaches the number
                    // dialog.
                    f->bOK->click();
                }
            });
            // Queued after the answer for the amount because the number is asked for after it.
            if (step == 2)
                OnModal([](QDialog *d) { d->reject(); });
        }
        action("aKifizet2")->trigger();
        EXPECT_EQ(payments(), 0);
        if (step == 1)
            EXPECT_EQ(boxes.texts(),
                      (QStringList{"Nullánál nagyobb összeget adj meg.", "Az összeg nem szám.",
                                   "Túl nagy szám, legfeljebb 9 490,00 lehet."}));
        else
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
    }
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(fizetve SEPARATOR '') FROM szla WHERE szla IN (63, 64);"), "NN");
}

// Calls the procedure directly, past the dialog's own checks: a zero amount, 0.01 more than
// customer 60 owes, and a customer number with nothing to pay. The database has to refuse them by
// itself.
TEST_F(InvoicingActions, ThePaymentProcedureRefusesWhatCannotBeBooked)
{
    for (const char *call : {"CALL sp_reszkifizet(60, 0, 'x');", "CALL sp_reszkifizet(60, 9490.01, 'x');",
                             "CALL sp_reszkifizet(999999, 1, 'x');"}) {
        SCOPED_TRACE(call);
        EXPECT_ANY_THROW(ExecSql(call));
    }
    EXPECT_EQ(payments(), 0);
    // The 4 000 is what invoice 63 had already received (10 000 less the 6 000 owed), with nothing
    // on 64; a partly booked call would change the sum.
    EXPECT_EQ(SelectStr("SELECT CAST(SUM(penzfizetve) AS SIGNED) FROM szla WHERE szla IN (63, 64);"), "4000");
}

// Each invoice in the table meets one reason for refusal, and the delete action must name that
// reason and create nothing.
TEST_F(InvoicingActions, CancellingAnInvoiceIsRefusedWhereTheLawForbidsIt)
{
    // 9201 and 9202 are themselves of the types W and X, and 9203 is not finished. 9204 would be
    // acceptable but for 9205, which refers to it through eredeti.
    db->exec("INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, brutto, kesz, eredeti) VALUES "
             "(9201, 'W', 'T', 1, 60, CURDATE(), CURDATE(), -100, 'I', NULL),"
             "(9202, 'X', 'T', 2, 60, CURDATE(), CURDATE(), 0, 'I', NULL),"
             "(9203, 'S', 'T', 3, 60, CURDATE(), CURDATE(), 100, 'N', NULL),"
             "(9204, 'S', 'T', 4, 60, CURDATE(), CURDATE(), 100, 'I', NULL),"
             "(9205, 'X', 'T', 5, 60, CURDATE(), CURDATE(), 0, 'I', 9204);");
    show(Tfrm_Main::tInvoices);
    action("aFrissit")->trigger();
    const struct {
        int invoice;
        const char *message;
    } cases[] = {
        {5, "A számla már törlésre került."},
        {9201, "Érvénytelenítő, vagy módosító számla törlése nem lehetséges."},
        {9202, "Érvénytelenítő, vagy módosító számla törlése nem lehetséges."},
        {9203, "Lezáratlan számla sztornó nem lehetséges."},
        {9204, "Ebből a számlából már módosítás készült, nem sztornózható."},
    };
    // A cancellation would add an invoice, so the total is compared after all the cases.
    const int invoices = SelectInt("SELECT COUNT(*) FROM szla;");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.invoice);
        ASSERT_TRUE(w->TblSzla->Locate("szla", c.invoice));
        MessageBoxScript boxes;
        action("aTorol")->trigger();
        // Exactly one box may appear. The question whether to cancel is missing from the list, so
        // the refusal comes before it.
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)});
        // The action is switched off during its work, as the next test records, and must be on
        // again after a refusal too.
        EXPECT_TRUE(action("aTorol")->isEnabled());
    }
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla;"), invoices);
}

// For a reported invoice whose processing is not confirmed, the status is queried before the user
// is asked about the reversal. The user then says No, and the invoice must be unchanged.
TEST_F(InvoicingActions, AnUnconfirmedReportIsAskedBeforeTheReversal)
{
    // invoice 2: reported, accepted, its processing not yet confirmed
    ExecSql("UPDATE szla SET trid = 'TR-2' WHERE szla = 2;");
    QStringList asked;
    // Stands in for the status query and notes the invoice, the transaction number and whether
    // aTorol could be triggered meanwhile; "off" is expected, so a second start is blocked during
    // the query.
    NavQueryTransactionStatusHook = [&](int invoice, const QString &trid, QString &, bool) {
        asked << QString("%1 %2 %3").arg(invoice).arg(trid).arg(action("aTorol")->isEnabled() ? "on" : "off");
    };
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 2));
    MessageBoxScript boxes;
    boxes.answer(QMessageBox::No);
    action("aTorol")->trigger();
    // The hook is global and holds references to this test's locals, so it must be cleared before
    // they go out of scope.
    NavQueryTransactionStatusHook = nullptr;
    EXPECT_EQ(asked, QStringList{"2 TR-2 off"});
    EXPECT_EQ(boxes.texts(), QStringList{"Valóban sztornózzam a számlát?"});
    EXPECT_TRUE(action("aTorol")->isEnabled());
    EXPECT_EQ(SelectStr("SELECT storno FROM szla WHERE szla = 2;"), "N");
}

TEST_F(InvoicingActions, TheSelectedIncomingInvoiceIsPreviewed)
{
    show(Tfrm_Main::tIncoming);
    ASSERT_TRUE(w->TblSzlaB->Locate("szla", 7));
    action("aNyomtatKep")->trigger();
    // The action returns with the preview still open and gives no pointer to it, so it is looked
    // for among the application's top-level windows.
    TReportPreview *preview = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TReportPreview *>(t))
            preview = p;
    ASSERT_NE(preview, nullptr);
    // The name is read from the database, so the check does not depend on its spelling in the demo
    // data.
    const QString supplier = SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 7;");
    EXPECT_TRUE(preview->Document().Contains(supplier)) << preview->Document().Texts(1).join(" | ").toStdString();
    // The test removes the window itself; left open, it would be found by a later search through
    // the top-level windows.
    delete preview;
}

// The dialog is recognised by its class and then rejected, so nothing is edited.
TEST_F(InvoicingActions, SalesAgentsOpenAsAList)
{
    Beall.UserRights.CanWrite = true;
    bool listed = false;
    OnModal([&](QDialog *d) {
        listed = qobject_cast<Tfrm_TorzsUzletkoto *>(d) != nullptr;
        d->reject();
    });
    action("aUzletkoto")->trigger();
    EXPECT_TRUE(listed);
}
