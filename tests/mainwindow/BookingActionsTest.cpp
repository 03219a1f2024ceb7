/*
 * Books and reverses single documents from the lists and compares stock, database flags and the
 * selected row before and after. Each test gets a fresh database, because bookings change the
 * stock for good. Answers to questions are queued in the message box script before the action that
 * asks them. The last test holds a row lock on a second connection to force a booking to fail,
 * then releases it and books again.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class BookingActions : public WithMainWindowFreshDatabase<BookingActions> {
protected:
    void SetUp() override
    {
        FillMessageList();
        WithMainWindowFreshDatabase<BookingActions>::SetUp();
    }
};

// Reads the stock from the database each time, so it does not depend on what the lists show.
double stock() { return SelectStr("SELECT db FROM cikkszam WHERE cikkszam='A011';").toDouble(); }
} // namespace

TEST_F(BookingActions, TheDeliveryNoteIsBookedThenReversedFromTheList)
{
    MessageBoxScript boxes;
    const double before = stock();
    show(Tfrm_Main::tMovements);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 71));
    action("aMozgKonyvel")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.last().text, "Bizonylat könyvelése kész.");
    // The note takes out 2 pieces. The values are compared exactly, which works for whole
    // quantities held in a double.
    EXPECT_EQ(stock(), before - 2);
    // The list is read again after booking and must still stand on the same document.
    EXPECT_EQ(w->TblMozgas->FieldByName("mozgas")->AsInteger(), 71);
    EXPECT_EQ(w->TblMozgas->FieldByName("konyvelve")->AsString(), "I");

    // The refusal has to come before any stock is moved, so the quantity stays 2 lower and not 4.
    action("aMozgKonyvel")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "A bizonylat már könyvelve lett.");
    EXPECT_EQ(stock(), before - 2);

    // asked on the list, then by the reversal itself
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_EQ(stock(), before);
    // Reversal sets the storno flag and leaves the booked flag on, hence "II".
    EXPECT_EQ(SelectStr("SELECT CONCAT(storno, konyvelve) FROM mozgas WHERE mozgas=71;"), "II");
    // A second reversal is refused with the server's reason.
    boxes.answer(QMessageBox::Yes);
    // Both questions come before the refusal, so two answers are needed this time as well.
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_TRUE(boxes.shown.last().text.startsWith("A bizonylat már sztornózva lett"));
    EXPECT_EQ(stock(), before);
}

TEST_F(BookingActions, TheInvoiceIsReversedFromTheList)
{
    MessageBoxScript boxes;
    // The reversing invoice is not reported here.
    ExecSql("UPDATE beallit SET nuvecutvonal = '';");
    show(Tfrm_Main::tInvoices);
    ASSERT_TRUE(w->TblSzla->Locate("szla", 70));
    // Answers are used in the order they are queued: Yes to the first question, No to the second.
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::No);
    action("aTorol")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Sztornózás kész.");
    EXPECT_EQ(SelectStr("SELECT storno FROM szla WHERE szla=70;"), "I");
    // 1980 + 535 and 590 + 30: the demo invoice's lines in whole forints
    EXPECT_EQ(SelectStr("SELECT CONCAT(szlatip, '|', brutto) FROM szla WHERE eredeti=70;"), "W|-3135.00");
    // The list ends on the new reversing invoice, not on invoice 70, which was selected.
    EXPECT_EQ(w->TblSzla->FieldByName("szla")->AsInteger(),
              SelectStr("SELECT szla FROM szla WHERE eredeti=70;").toInt());
}

TEST_F(BookingActions, ABookingThatNeverGetsItsLockSaysSoInHungarianAndBooksNothing)
{
    MessageBoxScript boxes;
    const double before = stock();
    show(Tfrm_Main::tMovements);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 71));
    // Another workstation holds the document's head for longer than every try waits.
    TMySQLDatabase other;
    // A separate connection is needed because a session is never blocked by its own row locks.
    other.SetParams(db->params());
    other.Open();
    // Without an open transaction the lock taken by the next statement would be released as soon
    // as that statement ended.
    other.Exec("START TRANSACTION");
    other.Exec("SELECT konyvelve FROM mozgas WHERE mozgas = 71 FOR UPDATE");
    // Limits a wait of the program's own session to one second, so the failure comes quickly.
    MainConnection()->Exec("SET SESSION innodb_lock_wait_timeout = 1");
    action("aMozgKonyvel")->trigger();
    MainConnection()->Exec("SET SESSION innodb_lock_wait_timeout = 20");
    // Ends the other transaction and with it the lock, so the row can be booked again.
    other.Exec("ROLLBACK");
    // However many times the booking was tried, the user sees one message.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.last().text,
              "Adatbázis elérés probléma (1205 - Lock wait timeout exceeded), hívja rendszergazdáját.");
    // A failed booking leaves neither the flag nor the stock changed, which is why it can simply
    // be repeated.
    EXPECT_EQ(SelectStr("SELECT konyvelve FROM mozgas WHERE mozgas=71;"), "N");
    EXPECT_EQ(stock(), before);
    // Free again, the same action books it.
    action("aMozgKonyvel")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Bizonylat könyvelése kész.");
    EXPECT_EQ(stock(), before - 2);
}
