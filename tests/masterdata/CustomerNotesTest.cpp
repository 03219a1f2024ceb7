/*
 * Checks the customer notes: the edit dialog, the list with its search, the deletion and the
 * printout, with the results read back from the ugyfel_megjegyzes table. A key of -1 stands for a
 * new note in the editor and for no particular customer in the list and the report. Dialogs opened
 * by a call are filled by a handler set beforehand, while the test of a refused write shows the
 * dialog itself so that it can press the button twice. Later tests count the demo's four notes, so
 * tests that add notes delete them at the end.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "masterdata/CustomerNotes.h"
#include "masterdata/rptCustomerHistory.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The demo's customer with two notes, another with two, one with none.
constexpr int Kis = 4, Jegyzetes = 7002, NoNotes = 7000;

class CustomerNotes : public WithWriterSuite<CustomerNotes> {
protected:
    // The base class runs first, so the user name set after it is the one the test works with. New
    // notes are stored under this name.
    void SetUp() override
    {
        WithWriterSuite<CustomerNotes>::SetUp();
        Beall.CurrentUser = "teszt";
    }
    static QStringList titles(TQuery *q)
    {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("rovid")->AsString();
        // Back to the first row, so that the memo and the field checks after a call see the first
        // note and not the end of the list.
        q->First();
        return out;
    }
    // Fills the edit dialog that shows and presses "Elfogad".
    static void typeNote(const QString &title, const QString &text)
    {
        // Title and text are captured by copy, because the handler runs only when the dialog
        // opens, after typeNote has returned and its arguments may be gone.
        OnModal([title, text](QDialog *d) {
            auto *f = static_cast<Tfrm_UgyfelMegjegyzesSzerk *>(d);
            f->eRovid->setText(title);
            f->mMegjegyzes->setPlainText(text);
            f->findChild<QAction *>("aElfogad")->trigger();
        });
    }
};
} // namespace

TEST_F(CustomerNotes, NewNoteTakesTheServersDayAndTheUserAndEditingKeepsThem)
{
    // Each special character can go wrong in SQL: an unescaped quote ends the string, the
    // backslash before nyugta would turn with its n into a line break, and the one at the line's
    // end would vanish. The empty line must survive as well.
    const QString text = "Nem kell 'számla', csak C:\\nyugta\\\nmásodik sor\n\nés \"idézet\"";
    typeNote("Kovács' kérése", text);
    const int key = EditCustomerNote(-1, NoNotes);
    // The queries below are built with this key, so the test stops here if nothing was stored.
    ASSERT_GT(key, 0);
    // The dates are compared on the server, so its clock decides and not the test machine's. A
    // true comparison gives 1 in CONCAT, hence the two 1s in the expected text.
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(ugyfel, '/', datum = CURDATE(), '/', felhasznalo, '/', rovid, '/', "
                                "rogzitve > NOW() - INTERVAL 1 HOUR) FROM ugyfel_megjegyzes WHERE ugyfel_megjegyzes=%1;")
                            .arg(key)),
              "7000/1/teszt/Kovács' kérése/1");
    EXPECT_EQ(SelectStr(QString("SELECT megjegyzes FROM ugyfel_megjegyzes WHERE ugyfel_megjegyzes=%1;").arg(key)), text);

    // written by someone else on another day: editing keeps both
    db->exec(QString("UPDATE ugyfel_megjegyzes SET datum='2020-01-02', felhasznalo='mas' WHERE ugyfel_megjegyzes=%1;")
                 .arg(key)
                 .toStdString()
                 .c_str());
    // Only the title is changed. The text must come through loading and saving untouched, and the
    // author and day set just above must not be replaced by today's.
    OnModal([text](QDialog *d) {
        auto *f = static_cast<Tfrm_UgyfelMegjegyzesSzerk *>(d);
        // the stored text comes back unchanged
        EXPECT_EQ(f->mMegjegyzes->toPlainText(), text);
        EXPECT_EQ(f->lblUgyfelNev->text(), "Forgalmas Kereskedő Kft.");
        f->eRovid->setText("Új cím");
        f->findChild<QAction *>("aElfogad")->trigger();
    });
    // Editing returns the key it was given, while a cancelled new note returns -1.
    EXPECT_EQ(EditCustomerNote(key, NoNotes), key);
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT(datum, '/', felhasznalo, '/', rovid) FROM ugyfel_megjegyzes "
                                "WHERE ugyfel_megjegyzes=%1;")
                            .arg(key)),
              "2020-01-02/mas/Új cím");

    // cancelled: nothing written
    OnModal([](QDialog *d) {
        static_cast<Tfrm_UgyfelMegjegyzesSzerk *>(d)->eRovid->setText("Eldobott");
        d->reject();
    });
    EXPECT_EQ(EditCustomerNote(-1, NoNotes), -1);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel_megjegyzes WHERE rovid='Eldobott';"), 0);
    // Customer 7000 must have no notes again; the list test expects four in total.
    db->exec("DELETE FROM ugyfel_megjegyzes WHERE ugyfel = 7000;");
}

TEST_F(CustomerNotes, ARefusedWriteKeepsTheDialogAndTheText)
{
    // The trigger makes the server reject inserts with a known message, so the failure comes from
    // the database and not from a check in the dialog.
    db->exec("CREATE TRIGGER tr_teszt_megj BEFORE INSERT ON ugyfel_megjegyzes FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Elutasítva';");
    Tfrm_UgyfelMegjegyzesSzerk f(-1, NoNotes);
    f.eRovid->setText("Megmarad");
    f.mMegjegyzes->setPlainText("a beírt szöveg");
    // Shown without its own event loop, so the test goes on and can look at the dialog after the
    // failed save.
    f.show();
    f.findChild<QAction *>("aElfogad")->trigger();
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.anyContains("Elutasítva"));
    EXPECT_EQ(f.mMegjegyzes->toPlainText(), "a beírt szöveg");
    // The key is still -1, so the next attempt inserts a new note rather than updating one that
    // does not exist.
    EXPECT_EQ(f.Note, -1);
    // Has to go before the second try, which would be rejected too.
    db->exec("DROP TRIGGER tr_teszt_megj;");
    // the second try stores it
    f.findChild<QAction *>("aElfogad")->trigger();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // After a successful save Note holds the key of the new row.
    EXPECT_EQ(SelectStr(QString("SELECT megjegyzes FROM ugyfel_megjegyzes WHERE ugyfel_megjegyzes=%1;").arg(f.Note)),
              "a beírt szöveg");
    db->exec("DELETE FROM ugyfel_megjegyzes WHERE ugyfel = 7000;");
}

TEST_F(CustomerNotes, ListOfOneOrAllAndWordSearch)
{
    Tfrm_UgyfelMegjegyzes one(Kis);
    one.Reload();
    EXPECT_EQ(titles(one.Qry), QStringList({"Szállítás", "Első rendelés"})); // newest first
    // The memo follows the current row, which is the newest note again after titles().
    EXPECT_EQ(one.mMegjegyzes->toPlainText(), "Csak délelőtt tudnak átvenni árut.");

    Tfrm_UgyfelMegjegyzes all(-1);
    all.Reload();
    // Two notes of each of the two customers; the customer without notes adds no empty row.
    EXPECT_EQ(all.Qry->RecordCount(), 4);
    EXPECT_EQ(all.Qry->FieldByName("ugyfel_nev")->AsString(), "Jegyzetes Asztalos Bt.");

    // A note is found if each word of the search occurs somewhere in its title, its text or its
    // customer's name. The words need not be in the same place.
    const struct {
        const char *text;
        QStringList found;
    } cases[] = {
        {"szállítás hiba", {"Szállítási hiba"}},      // both words, one in the title, one in it and the text
        {"szállítás kis", {"Szállítás"}},             // a word of the customer's name
        {"szállítás délután", {}},                     // one of the words is nowhere
        {"BÚTORLAP", {"Egyedi méret"}},               // any case
    };
    for (const auto &c : cases) {
        // Typing alone is not relied on here: Reload runs the search with the new text.
        all.eKeres->setText(c.text);
        all.Reload();
        EXPECT_EQ(titles(all.Qry), c.found) << c.text;
    }
}

TEST_F(CustomerNotes, DeletingAsksAndReadOnlyUsersAreRefused)
{
    Tfrm_UgyfelMegjegyzes one(Jegyzetes);
    one.Reload();
    const int count = one.Qry->RecordCount();
    // The answer is set before the call, because the question box has to be answered while
    // DeleteNote is running.
    boxes.answer(QMessageBox::No);
    one.DeleteNote();
    EXPECT_EQ(boxes.shown.last().text, "Valóban töröljem a sort?");
    EXPECT_EQ(boxes.shown.last().caption, "Megerősítés");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel_megjegyzes WHERE ugyfel = 7002;"), count);

    Beall.UserRights.ReadOnly = true;
    // The three operations share one signature, so a loop over member pointers checks that each is
    // refused with one message and nothing else.
    for (void (Tfrm_UgyfelMegjegyzes::*fn)() :
         {&Tfrm_UgyfelMegjegyzes::NewNote, &Tfrm_UgyfelMegjegyzes::EditNote, &Tfrm_UgyfelMegjegyzes::DeleteNote}) {
        const qsizetype before = boxes.shown.size();
        (one.*fn)(); // no dialog opens
        // Stops if no new box came, since last() would then show the message of the previous round
        // and the check after it would pass for nothing.
        ASSERT_EQ(boxes.shown.size(), before + 1);
        EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    }
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel_megjegyzes WHERE ugyfel = 7002;"), count);
}

TEST_F(CustomerNotes, PrintoutGroupsByCustomer)
{
    TqrUgyfel_Megjegyzes r;
    r.Open(-1);
    r.Prepare();
    QStringList names;
    // Collects the customer name once per group: four notes give two names, where a name printed
    // with each note would give four.
    for (const TRenderItem *it : r.Document().TextItems("qrUgyfelNev"))
        names << it->Text;
    EXPECT_EQ(names, QStringList({"Jegyzetes Asztalos Bt.", "Kis Kft."}));
    for (const char *t : {"Megjegyzések", "qrUgyfel_Megjegyzes", "Tarnix", "Szállítási hiba", "Első rendelés",
                          "8200 Veszprém Óváros tér 2.", "+36 88 555 702"})
        EXPECT_TRUE(r.Document().Contains(t)) << t;

    // A report for one customer must keep the other's notes out.
    TqrUgyfel_Megjegyzes o;
    o.Open(Kis);
    o.Prepare();
    EXPECT_FALSE(o.Document().Contains("Jegyzetes Asztalos Bt."));
    EXPECT_TRUE(o.Document().Contains("Szállítás"));
}
