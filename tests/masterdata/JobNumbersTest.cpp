/*
 * Drives the job list, its edit dialog, the customer picker, the attachment list and the printed
 * list against the munkaszam tables, then checks the outcome by SQL. Actions are triggered as a
 * user would, while answers to dialogs and message boxes are prepared beforehand because the
 * trigger does not return until they are closed. The jobs added in the suite set-up belong to
 * customer 1, one open and one closed, and serve the picker, rights and printing tests.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "masterdata/TorzsMunkaszam.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class JobNumbersTest : public WithWriterSuite<JobNumbersTest> {
protected:
    // This function hides the one of the base class, and the test framework calls just this one,
    // so the base set-up has to be called here, before the first SQL command.
    static void SetUpTestSuite()
    {
        WithWriterSuite<JobNumbersTest>::SetUpTestSuite();
        ExecSql("INSERT INTO munkaszam (munkaszam, munkaszam_nev, ugyfel, lezarva) VALUES "
                "('MAS-001', 'Más ügyfél munkája', 1, 'N'), ('MAS-002', 'Más ügyfél lezárt', 1, 'I');");
    }
    // Leaves the dataset at its end, so checks of the current row belong before this call. Sorting
    // makes the result independent of the order in the list.
    static QStringList keys(Tfrm_TorzsMunkaszam &f)
    {
        QStringList out;
        for (f.Qry->First(); !f.Qry->Eof(); f.Qry->Next())
            out << f.Qry->FieldByName("munkaszam")->AsString();
        out.sort();
        return out;
    }
    // Types into the new-job dialog and presses OK.
    static void fillNew(const QString &number, const QString &name, bool expectClosed = true)
    {
        // The handler runs when the caller triggers the action, after fillNew has returned. It
        // therefore captures by value; references to number and name could point to temporaries
        // that are gone.
        OnModal([=](QDialog *d) {
            auto *f = qobject_cast<Tfrm_TorzsMunkaszam_Szerkeszt *>(d);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->windowTitle(), "Munkaszámok szerkesztés");
            f->eMunkaszam->setText(number);
            f->findChild<QLineEdit *>("eMunkaszamNev")->setText(name);
            f->SetCustomer(4, "Kis Kft.");
            f->OkClick();
            // A refused dialog stays open, and the action that opened it would wait on. reject()
            // ends it once the kept values are checked.
            if (!expectClosed) {
                EXPECT_TRUE(f->isVisible()) << "the dialog keeps the values";
                EXPECT_EQ(f->eMunkaszam->text(), number.toUpper());
                f->reject();
            }
        });
    }
};
} // namespace

TEST_F(JobNumbersTest, ViewOffersTheStatusUnderBothNamesAndHidesDeletedJobs)
{
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vw_munkaszam WHERE ugyfel_nev = 'Kis Kft.';"), 3);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vw_munkaszam WHERE statusz <> munkaszam_statusz "
                        "OR statusz_nev <> munkaszam_statusz_nev;"), 0);
    EXPECT_EQ(SelectInt("SELECT COUNT(DISTINCT statusz) FROM vw_munkaszam;"), 2);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mszam_dok WHERE munkaszam = 'KIS-001';"), 1);
    // The row is in the table but marked as deleted, so a count of 0 in the view shows that the
    // view leaves it out.
    ExecSql("INSERT INTO munkaszam (munkaszam, torolve) VALUES ('TOROLT-1', 'I');");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vw_munkaszam WHERE munkaszam = 'TOROLT-1';"), 0);
}

// A new job is open and listed; closing takes it off the list until "Csak élő" is switched off.
TEST_F(JobNumbersTest, NewJobIsListedAndClosingHidesItUntilOnlyOpenIsOff)
{
    // With -1 the list is not tied to one customer; the picker test passes 1 to limit it.
    Tfrm_TorzsMunkaszam f(false, -1);
    f.OpenList(QVariant());
    EXPECT_TRUE(f.aSzur->isChecked());
    // Typed in small letters, the number is stored as "M-2024-01", which the queries below rely
    // on.
    fillNew("m-2024-01", "Új munka");
    f.aUj->trigger();
    // 'N' is the open state and 4 the customer set by fillNew, joined to "N4".
    EXPECT_EQ(SelectStr("SELECT CONCAT(lezarva, ugyfel) FROM munkaszam WHERE munkaszam = 'M-2024-01';"), "N4");
    EXPECT_EQ(f.CurrentKey().toString(), "M-2024-01");

    // The answer has to be waiting before the trigger, because closing asks first.
    boxes.answer(QMessageBox::Yes);
    f.aLezar->trigger();
    EXPECT_EQ(boxes.shown.back().text, "Valóban lezárjam a munkaszámot?");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM munkaszam WHERE munkaszam = 'M-2024-01' AND lezarva = 'I' "
                        "AND dat_lezar = CURDATE();"), 1);
    EXPECT_FALSE(keys(f).contains("M-2024-01"));
    f.aSzur->trigger();
    EXPECT_FALSE(f.aSzur->isChecked());
    EXPECT_TRUE(keys(f).contains("M-2024-01"));
    EXPECT_TRUE(keys(f).contains("KIS-003"));
}

TEST_F(JobNumbersTest, BadInputIsRefusedAndChangesNothing)
{
    Tfrm_TorzsMunkaszam f(false, -1);
    f.OpenList(QVariant());
    const int before = SelectInt("SELECT COUNT(*) FROM munkaszam;");
    // KIS-001 is already taken, so the save itself fails. The empty number further down gets a
    // message of its own instead.
    fillNew("KIS-001", "Ütköző", false);
    f.aUj->trigger();
    EXPECT_TRUE(boxes.texts().last().startsWith("Hiba a mentés közben: ")) << boxes.texts().join("|").toStdString();
    fillNew("", "Üres", false);
    f.aUj->trigger();
    EXPECT_EQ(boxes.texts().last(), "A munkaszám nem lehet üres.");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM munkaszam;"), before);
    EXPECT_EQ(SelectStr("SELECT munkaszam_nev FROM munkaszam WHERE munkaszam = 'KIS-001';"), "Irodai hálózat kiépítése");

    // Closing and the attachments need a row.
    f.Search("nincs ilyen munka");
    // Without this the loop could act on a real row and would not test the missing selection.
    ASSERT_FALSE(f.HasRow());
    for (QAction *a : {f.aLezar, f.aCsatolt}) {
        a->trigger();
        EXPECT_EQ(boxes.texts().last(), "Nincs sor kiválasztva.");
    }
}

// New and edit need the write right as in every other list; delete and close only a user who is
// not read-only.
TEST_F(JobNumbersTest, NewAndEditNeedTheWriteRight)
{
    const QString refused = "Nincs jogosultság a művelethez.";
    // With neither flag set, new and edit are refused while delete and close still go ahead.
    // ReadOnly refuses all four even with CanWrite, and CanWrite alone allows new and edit.
    const struct {
        bool readOnly, canWrite;
        const char *action;
        bool allowed;
    } cases[] = {
        {false, false, "aUj", false},    {false, false, "aSzerkeszt", false}, {false, false, "aTorol", true},
        {false, false, "aLezar", true},  {true, true, "aUj", false},         {true, true, "aSzerkeszt", false},
        {true, true, "aTorol", false},   {true, true, "aLezar", false},      {false, true, "aUj", true},
        {false, true, "aSzerkeszt", true},
    };
    // Holds number, closed flag and deleted flag of each job. Since dialogs are rejected and
    // questions answered with No, even the allowed actions must leave this string as it was.
    const QString before = SelectJoined("SELECT CONCAT(munkaszam, lezarva, torolve) FROM munkaszam ORDER BY 1;", " ");
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.action).arg(c.readOnly).arg(c.canWrite).toStdString());
        Beall.UserRights.ReadOnly = c.readOnly;
        Beall.UserRights.CanWrite = c.canWrite;
        Tfrm_TorzsMunkaszam f(false, -1);
        f.OpenList(QVariant());
        ASSERT_TRUE(f.Qry->Locate("munkaszam", "MAS-001"));
        boxes.shown.clear();
        // Lets delete and close get as far as their question without carrying them out.
        boxes.answer(QMessageBox::No);
        bool opened = false;
        OnModal(
            [&opened](QDialog *d) {
                opened = true;
                d->reject();
            },
            200);
        f.findChild<QAction *>(c.action)->trigger();
        const QStringList texts = boxes.texts();
        // New and edit show that they are allowed by opening a dialog, delete and close by asking
        // a question. A first message other than the refusal counts as that question.
        const bool asked = !texts.isEmpty() && texts.first() != refused;
        EXPECT_EQ(opened || asked, c.allowed) << texts.join("|").toStdString();
        EXPECT_EQ(texts.contains(refused), !c.allowed) << texts.join("|").toStdString();
    }
    EXPECT_EQ(SelectJoined("SELECT CONCAT(munkaszam, lezarva, torolve) FROM munkaszam ORDER BY 1;", " "), before);
}

// A customer's picker never shows other customers' jobs, also with the closed ones.
TEST_F(JobNumbersTest, CustomerPickerListsOnlyThatCustomersJobs)
{
    Tfrm_TorzsMunkaszam f(true, 1);
    f.OpenList(QVariant());
    EXPECT_EQ(keys(f), QStringList{"MAS-001"});
    // The closed MAS-002 joins the list, while the jobs of other customers stay out.
    f.SetOnlyOpen(false);
    EXPECT_EQ(keys(f), (QStringList{"MAS-001", "MAS-002"}));
}

TEST_F(JobNumbersTest, AttachingTwiceMakesTwoRowsAndDeletingLeavesTheFile)
{
    // The apostrophe checks the quoting: it has to be doubled in the SQL text, as in 'szerződés
    // ''A''.pdf', and come back as one character.
    const QString path = dir.filePath("szerződés 'A'.pdf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    Tfrm_MSzamDok f("KIS-002");
    f.OpenList(QVariant());
    // The same file twice is not merged. Each Attach adds a row, and its result goes to Reload to
    // refresh the list.
    for (int i = 0; i < 2; ++i)
        f.Reload(f.Attach(path));
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mszam_dok WHERE munkaszam = 'KIS-002' AND doknev = " +
                        VarToSqlStr(path) + " AND doknev_rovid = 'szerződés ''A''.pdf' AND datum = CURDATE();"), 2);
    EXPECT_EQ(f.Qry->RecordCount(), 2);
    boxes.answer(QMessageBox::Yes);
    // Removes one of the two rows; the file on disk is not touched.
    f.aTorol->trigger();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mszam_dok WHERE munkaszam = 'KIS-002';"), 1);
    EXPECT_TRUE(QFile::exists(path));
}

// Printing follows "Csak élő": closed jobs only when it is off.
TEST_F(JobNumbersTest, PrintedListFollowsOnlyOpen)
{
    for (const bool openOnly : {true, false}) {
        TqrMunkaszam r;
        r.OpenJobs(openOnly);
        int rows = 0, closed = 0;
        for (r.Qry->First(); !r.Qry->Eof(); r.Qry->Next()) {
            ++rows;
            // The comparison adds 1 for a closed job and 0 for an open one.
            closed += r.Qry->FieldByName("lezarva")->AsString() == "I";
        }
        EXPECT_EQ(rows, SelectInt(openOnly ? "SELECT COUNT(*) FROM vw_munkaszam WHERE lezarva = 'N';"
                                           : "SELECT COUNT(*) FROM vw_munkaszam;"));
        // The full list must hold at least one closed job, which MAS-002 from the set-up provides;
        // the open list must hold none.
        EXPECT_EQ(closed > 0, !openOnly);
    }
}
