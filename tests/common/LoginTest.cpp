/*
 * Exercises login, user rights, user administration and the login log through the real dialogs and
 * checks, then reads the tables back with plain SQL. The fixture resets the global settings in
 * Beall and opens a new database before each test, and every login replaces the rights held in
 * Beall.UserRights that later checks read. Opening a dialog holds up the test until it closes, so
 * its OnModal handler is registered before the call that opens it. MessageBoxScript collects the
 * message texts, and tests clear its list between steps to count messages per step.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "common/Felhasznalo.h"
#include "common/FelhasznaloSzerkeszt.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/Naplo.h"
#include "common/NyomValaszt.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPreview.h"
#include <QComboBox>
#include <QRadioButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Column titles in the order the grid shows them.
QStringList visibleTitles(const QTableView *grid)
{
    // Goes by visual position and maps each one to its logical column, so a moved column appears
    // where the user sees it. count() includes hidden sections, so a hidden column's title would
    // be listed too.
    const QHeaderView *h = grid->horizontalHeader();
    QStringList titles;
    for (int v = 0; v < h->count(); ++v)
        titles << grid->model()->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
    return titles;
}

// Both texts are compared whole with what the message boxes show, so a wording change in the
// program must be repeated here.
const QString Refused = "Nincs jogosultság a művelethez.";
const QString Invalid = "Érvénytelen felhasználó, vagy jelszó";

// Each test gets a fresh demo database (users "admin" and "olvaso") and its own data folder.
class Login : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder and ini path are set before the database opens. Beall is global, so assigning
        // a new TBeall drops the user and rights that the previous test left there.
        DataDir = dir.path();
        IniPath = DataDir + "/Tarnix.ini";
        Beall = TBeall();
        db = std::make_unique<TestDatabase>(true);
        db->openMain();
    }
    // Ends the database object while the fixture's members still exist, so the temporary folder is
    // there until it has shut down.
    void TearDown() override { db.reset(); }
    // A user with the given password and extra column values.
    void addUser(const QString &code, const QString &password, const QString &columns = {},
                 const QString &values = {})
    {
        // Columns and values are pasted in as given, so text values must bring their own quotes:
        // "lehetM" with "'I'" ends as (felhasznalo, jelszomd5,lehetM) VALUES (..., MD5(...),'I').
        // Columns not named keep the table's defaults. The four-argument arg() replaces all
        // markers in one pass, so a %1 inside a value is not expanded again.
        db->exec(QString("INSERT INTO felhasznalo (felhasznalo, jelszomd5%1) VALUES ('%2', MD5('%3')%4);")
                     .arg(columns.isEmpty() ? "" : "," + columns, code, password,
                          values.isEmpty() ? "" : "," + values));
    }
    // Gives one string per row with the cells joined by "|", so a whole result can be compared
    // with a literal list. NULL and an empty text both become an empty cell. A failing query marks
    // the test as failed but still returns, with an empty list.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(MainConnection()->Db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join("|");
        }
        return out;
    }
    // Sets the rights through CheckLogin without a dialog, and adds no row to naplo, so log tests
    // can count rows exactly. The ASSERT leaves just this helper; after a failed login the calling
    // test still runs on.
    void loginAs(const QString &user, const QString &password)
    {
        ASSERT_TRUE(CheckLogin(user, password));
    }
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;
};
} // namespace

TEST_F(Login, FailedAttemptsAreRefusedLoggedAndTheDialogStaysOpenUntilSuccess)
{
    addUser("Kata", "Titok-1");
    Beall.WorkstationSettings.LastUser = "Kata";
    struct Attempt {
        QString user, password;
    };
    // Wrong password, unknown user, right password with the code in the wrong letter case, then right.
    const QList<Attempt> attempts{{"Kata", "rossz"}, {"Senki", "Titok-1"}, {"kata", "Titok-1"}, {"Kata", "Titok-1"}};
    // These locals are filled by reference from the handler, which runs inside ShowLogin() below
    // while they are still alive.
    MessageBoxScript boxes;
    QStringList sqlSeen;
    bool prefilled = false;
    int stillOpen = 0;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Login *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Belépés azonosítás");
        // The remembered user must be read here, before the first attempt overwrites the field.
        prefilled = f->eFelhasznalo->text() == "Kata";
        EXPECT_EQ(f->eJelszo->echoMode(), QLineEdit::Password);
        for (const Attempt &a : attempts) {
            f->eFelhasznalo->setText(a.user);
            f->eJelszo->setText(a.password);
            f->bOK->click();
            // Copied after every click, so the SQL text of each attempt is checked and not just
            // that of the last one.
            sqlSeen << LastSql;
            // Counts the attempts that did not close the dialog: three refusals give 3, and the
            // fourth attempt closes it.
            if (f->isVisible())
                ++stillOpen;
        }
        // If the right password did not close the dialog, this ends it, so the test fails instead
        // of waiting forever.
        if (f->isVisible())
            f->reject();
    });
    EXPECT_TRUE(ShowLogin());
    EXPECT_TRUE(prefilled);
    EXPECT_EQ(stillOpen, 3);
    // A wrong password, an unknown user and a wrong letter case give the same text, so the message
    // does not tell which part was wrong.
    EXPECT_EQ(boxes.texts(), QStringList(3, Invalid));
    EXPECT_EQ(Beall.CurrentUser, "Kata");
    EXPECT_EQ(Beall.WorkstationSettings.LastUser, "Kata");

    // Date, host and time differ from run to run, so the query reduces them to conditions that
    // give 1 when they hold. The code is logged as typed: the third attempt appears as "kata",
    // with 'N' for failure, and the last as "Kata" with 'I'.
    const QStringList log = rows("SELECT felhasznalo, sikeres, datum = CURDATE(), host IS NOT NULL AND host <> '', "
                                 "rogzitve IS NOT NULL FROM naplo ORDER BY naplo");
    EXPECT_EQ(log, (QStringList{"Kata|N|1|1|1", "Senki|N|1|1|1", "kata|N|1|1|1", "Kata|I|1|1|1"}));
    // The typed passwords never reach SQL text or the log.
    for (const QString &s : sqlSeen)
        EXPECT_FALSE(s.contains("Titok") || s.contains("rossz")) << s.toStdString();
    // Selecting all columns makes the check cover columns the query above does not name.
    const QString all = rows("SELECT * FROM naplo").join("\n");
    EXPECT_FALSE(all.contains("Titok") || all.contains("rossz"));
}

TEST_F(Login, ClosingTheDialogWithoutLoginFailsTheStart)
{
    // Shared by both rounds on purpose: one message and one log row at the end show that closing
    // the dialog without trying to log in adds neither.
    MessageBoxScript boxes;
    OnModal([](QDialog *d) { d->findChild<QPushButton *>("bMegsem")->click(); });
    EXPECT_FALSE(ShowLogin());
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Login *>(d);
        f->eFelhasznalo->setText("admin");
        f->eJelszo->setText("rossz");
        f->bOK->click();
        // The refused attempt leaves the dialog open, so it has to be closed by hand for
        // ShowLogin() to return false.
        f->reject();
    });
    EXPECT_FALSE(ShowLogin());
    EXPECT_EQ(boxes.texts(), QStringList{Invalid});
    EXPECT_EQ(rows("SELECT felhasznalo, sikeres FROM naplo"), QStringList{"admin|N"});
}

TEST_F(Login, RightsComeFromTheSwitchColumns)
{
    // No switch column is given, so this user shows what the defaults of the table allow: nothing.
    addUser("ures", "a");
    addUser("irasvedett", "b", "rendszergazda,irasvedett", "'I','I'");
    addUser("kevés", "c", "iras,arkimodosit,lehetS,lehetB,lehetM,bejovotlathat", "'I','I','I','I','N','I'");
    MessageBoxScript boxes;

    loginAs("ures", "a");
    // A reference into the global settings, so after each later login r shows the new user's
    // rights without being read again.
    const TUserRights &r = Beall.UserRights;
    EXPECT_FALSE(r.IsAdmin || r.CanWrite || r.CanChangePurchasePrice || r.CanChangeSalePrice || r.CanEditArticles ||
                 r.CanSeeIncomingInvoices || r.ReadOnly);
    EXPECT_TRUE(r.CanIssue.isEmpty());

    loginAs("kevés", "c");
    EXPECT_TRUE(r.CanWrite && r.CanChangeSalePrice && r.CanSeeIncomingInvoices);
    EXPECT_FALSE(r.CanChangePurchasePrice || r.IsAdmin || r.ReadOnly);
    // Each lehet column holding 'I' adds its letter: lehetS and lehetB give "SB", while lehetM
    // holds 'N' and stays out.
    EXPECT_EQ(r.CanIssue, "SB");

    // An administrator has every right, but read-only still holds.
    loginAs("irasvedett", "b");
    EXPECT_TRUE(r.IsAdmin && r.ReadOnly);
    // No iras or lehet column was set for this user, so these rights follow from rendszergazda
    // alone.
    EXPECT_TRUE(r.CanWrite && r.CanChangePurchasePrice && r.CanEditArticles && r.canIssue('Z') && r.canIssue('A'));
    EXPECT_TRUE(boxes.shown.isEmpty());
    // Four checks, two messages: the write and issue checks refuse a read-only administrator, the
    // admin and master data checks let him through silently. The rights flags above are true for
    // him all the same, so code about to write has to call the check and not look at CanWrite
    // alone.
    EXPECT_FALSE(CheckNotReadOnly());
    EXPECT_FALSE(CheckIssueRight('S'));
    EXPECT_TRUE(CheckAdminRight());
    EXPECT_TRUE(CheckMasterDataRight());
    EXPECT_EQ(boxes.texts(), QStringList(2, Refused));

    // A failed check leaves no rights behind.
    EXPECT_FALSE(CheckLogin("irasvedett", "x"));
    EXPECT_FALSE(Beall.UserRights.IsAdmin);
}

TEST_F(Login, OwnPasswordChange)
{
    MessageBoxScript boxes;
    // The dialog is never shown; the handler of the password change is called directly and reads
    // the two fields.
    Tfrm_Login f;
    f.eFelhasznalo->setText("olvaso");

    // A wrong current password: the check's message and nothing more.
    f.eJelszo->setText("rossz");
    f.UjJelszoClick();
    EXPECT_EQ(boxes.texts(), QStringList{Invalid});

    auto answer = [](const QString &first, const QString &second) {
        // Captures by value, because the handler runs after answer() has returned and its
        // parameters are gone.
        OnModal([=](QDialog *d) {
            auto *a = qobject_cast<Tfrm_InpStr *>(d);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->windowTitle(), "Jelszó megadása");
            EXPECT_EQ(a->lPrompt->text(), "Add meg az új jelszót");
            EXPECT_EQ(a->eSzoveg->echoMode(), QLineEdit::Password);
            // Registered before the first OK click, since that click leads on to the second
            // question.
            OnModal([=](QDialog *d2) {
                auto *b = qobject_cast<Tfrm_InpStr *>(d2);
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->windowTitle(), "Megerősítés");
                EXPECT_EQ(b->lPrompt->text(), "Add újra az új jelszót");
                b->eSzoveg->setText(second);
                b->bOK->click();
            });
            a->eSzoveg->setText(first);
            a->bOK->click();
        });
    };
    // The stored digest before the change, to prove that two different answers leave it untouched.
    const QString before = rows("SELECT jelszomd5 FROM felhasznalo WHERE felhasznalo='olvaso'").join("");

    boxes.shown.clear();
    f.eJelszo->setText("Olvaso24");
    answer("Uj-Jelszo-1", "Uj-Jelszo-2");
    f.UjJelszoClick();
    EXPECT_EQ(boxes.texts(), QStringList{"A megadott jelszavak nem egyezőek"});
    EXPECT_EQ(rows("SELECT jelszomd5 FROM felhasznalo WHERE felhasznalo='olvaso'").join(""), before);

    boxes.shown.clear();
    // The current password is not typed again, so this run also relies on the refused one leaving
    // eJelszo filled.
    answer("Uj-Jelszo-1", "Uj-Jelszo-1");
    f.UjJelszoClick();
    EXPECT_EQ(boxes.texts(), QStringList{"Jelszó változtatás kész."});
    EXPECT_FALSE(LastSql.contains("Uj-Jelszo")) << LastSql.toStdString();
    // The digest is in the statement itself, so it is computed in the program and not by the
    // server's MD5(). This is read before the CheckLogin calls below run queries of their own.
    EXPECT_TRUE(LastSql.contains(Md5Hex("Uj-Jelszo-1")));

    boxes.shown.clear();
    EXPECT_FALSE(CheckLogin("olvaso", "Olvaso24"));
    EXPECT_TRUE(CheckLogin("olvaso", "Uj-Jelszo-1"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM naplo"), QStringList{"0"}) << "changing a password is no login";
}

TEST_F(Login, NewUserSavedWithoutChangesHasTheDefaultRightsAndTheInitialPassword)
{
    loginAs("admin", "Tarnix24");
    MessageBoxScript boxes;
    Tfrm_Felhasznalo list;
    list.OpenList();
    // The two demo users; the counts further down build on this number.
    ASSERT_EQ(list.TblFelhasznalo->RecordCount(), 2);

    // Missing code, then a duplicate one: refused, the dialog stays; then the new code is saved.
    int refusals = 0;
    OnModal([&](QDialog *d) {
        auto *e = qobject_cast<Tfrm_FelhasznaloSzerkeszt *>(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), "Felhasználó adatainak szerkesztése");
        // The lehetM right has no checkbox, so the dialog can neither show nor change it.
        EXPECT_FALSE(e->Switches.contains("lehetM"));
        for (const QString &code : {QString(), QString("admin")}) {
            e->eFelhasznalo->setText(code);
            e->bOK->click();
            // Each refused code must leave the dialog open, so the two bad codes give 2 and the
            // third code can be typed into the same dialog.
            refusals += e->isVisible() ? 1 : 0;
        }
        e->eFelhasznalo->setText("uj1");
        e->eFelhasznaloNev->setText("Új Ember");
        e->bOK->click();
    });
    list.aUj->trigger();
    EXPECT_EQ(LastAction, "frm_Felhasznalo.aUj");
    EXPECT_EQ(refusals, 2);
    // A missing code and a duplicate one share this message.
    EXPECT_EQ(boxes.texts(), QStringList(2, "Hiányos adat megadás"));
    EXPECT_EQ(list.TblFelhasznalo->RecordCount(), 3);
    // Back in Browse means the inserted row was posted and no edit is left pending.
    EXPECT_EQ(list.TblFelhasznalo->State(), TDataSetState::Browse);

    // The dialog was never given a password, so this login works just because saving the row
    // stored the initial one.
    ASSERT_TRUE(CheckLogin("uj1", "Kezdo123"));
    const TUserRights &r = Beall.UserRights;
    // M is among the letters although the dialog has no box for it, so that right cannot come from
    // a checkbox.
    for (QChar k : QString("ZYXSVROMLJGFEBA"))
        EXPECT_TRUE(r.canIssue(k)) << k.toLatin1();
    EXPECT_TRUE(r.CanChangePurchasePrice && r.CanChangeSalePrice && r.CanEditArticles && r.CanSeeIncomingInvoices);
    EXPECT_FALSE(r.CanWrite || r.IsAdmin || r.ReadOnly);
    EXPECT_EQ(rows("SELECT felhasznalo_nev, olvasas FROM felhasznalo WHERE felhasznalo='uj1'"),
              QStringList{"Új Ember|N"});

    // A cancelled new row leaves nothing behind.
    loginAs("admin", "Tarnix24");
    OnModal([](QDialog *d) { d->findChild<QPushButton *>("bMegsem")->click(); });
    list.UjClick();
    EXPECT_EQ(list.TblFelhasznalo->State(), TDataSetState::Browse);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM felhasznalo"), QStringList{"3"});
}

TEST_F(Login, EditSwitchesAndResetThePassword)
{
    // lehetM is set here because the dialog has no box for it: the save must not reset it.
    addUser("Bela", "regi", "lehetM", "'I'");
    loginAs("admin", "Tarnix24");
    MessageBoxScript boxes;
    Tfrm_Felhasznalo list;
    list.OpenList();
    // The edit and delete actions work on the current row, so the right one has to be found first.
    ASSERT_TRUE(list.TblFelhasznalo->Locate("felhasznalo", "Bela"));
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_FelhasznaloSzerkeszt *>(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->eFelhasznalo->text(), "Bela");
        EXPECT_FALSE(e->Switches["iras"]->isChecked());
        e->Switches["iras"]->setChecked(true);
        e->Switches["lehetA"]->setChecked(true);
        // The password reset is part of the same edit; after OK the old password must fail and the
        // initial one must work.
        e->bVisszaallitas->click();
        e->bOK->click();
    });
    list.aSzerkeszt->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join("|").toStdString();
    // Unchecked boxes store 'N'; M has no box and keeps its value.
    EXPECT_EQ(rows("SELECT iras, lehetA, lehetB, rendszergazda, lehetM FROM felhasznalo WHERE felhasznalo='Bela'"),
              QStringList{"I|I|N|N|I"});
    EXPECT_FALSE(CheckLogin("Bela", "regi"));
    EXPECT_TRUE(CheckLogin("Bela", "Kezdo123"));

    // Delete asks first; No keeps the row.
    loginAs("admin", "Tarnix24");
    list.TblFelhasznalo->Locate("felhasznalo", "Bela");
    boxes.shown.clear();
    // The answer is set before the action, because the question is asked and answered inside
    // trigger().
    boxes.answer(QMessageBox::No);
    list.aTorol->trigger();
    // Stops the test if there is no box, since the lines below index into the list.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Valóban töröljem a sort?");
    EXPECT_EQ(boxes.shown[0].caption, "Megerősítés");
    EXPECT_EQ(list.TblFelhasznalo->RecordCount(), 3);
    boxes.answer(QMessageBox::Yes);
    list.aTorol->trigger();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM felhasznalo WHERE felhasznalo='Bela'"), QStringList{"0"});
}

TEST_F(Login, ReadOnlyAndNonAdminUsersAreRefusedAndNothingElseHappens)
{
    MessageBoxScript boxes;
    // This demo user is refused both the user list and the login log, one message each.
    loginAs("olvaso", "Olvaso24");
    ShowUsers();
    ShowLoginLog();
    EXPECT_EQ(boxes.texts(), QStringList(2, Refused));

    // A read-only administrator sees the users but may not change them.
    addUser("ro", "x", "rendszergazda,irasvedett", "'I','I'");
    loginAs("ro", "x");
    boxes.shown.clear();
    Tfrm_Felhasznalo list;
    list.OpenList();
    bool dialog = false;
    // Not expected to run. If a dialog opened after all, this would note and close it, so the test
    // would fail rather than hang.
    OnModal([&](QDialog *d) {
        dialog = true;
        d->reject();
    }, 300);
    for (QAction *a : {list.aUj, list.aSzerkeszt, list.aTorol})
        a->trigger();
    // Keeps the event loop running for a while, so a dialog that opens late is still noticed.
    QTest::qWait(400);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(boxes.texts(), QStringList(3, Refused));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM felhasznalo"), QStringList{"3"});
    EXPECT_EQ(list.TblFelhasznalo->State(), TDataSetState::Browse);
}

TEST_F(Login, UserListSortsSearchesAndCounts)
{
    // The code sorts last and the name first, so the row found at the top tells which column the
    // list is sorted by.
    addUser("Zoli", "z", "felhasznalo_nev", "'Aladár'");
    loginAs("admin", "Tarnix24");
    Tfrm_Felhasznalo list;
    list.OpenList();
    EXPECT_EQ(list.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Felhasználó kódja");
    EXPECT_EQ(visibleTitles(list.DBGrid1), (QStringList{"Felhasználó kódja", "Felhasználó neve", "Törzsadat", "Rendszergazda"}));
    EXPECT_EQ(list.StatusBar1->text(), RecordCountText(*list.TblFelhasznalo));

    // Before a title click typing finds nothing.
    list.Edit1->setText("a");
    EXPECT_EQ(list.TblFelhasznalo->FieldByName("felhasznalo")->AsString(), "admin");
    // Emptied before sorting, so that the later text is a real change and starts a new search.
    list.Edit1->clear();
    list.SortByColumn(1);
    EXPECT_EQ(list.SortField(), "felhasznalo_nev");
    EXPECT_EQ(list.DBGrid1->ColumnColor(1), HighlightColor);
    EXPECT_EQ(list.TblFelhasznalo->FieldByName("felhasznalo")->AsString(), "admin") << "stays on its row";
    // Sorting keeps the current row, so the new order shows only after moving to the first one.
    list.TblFelhasznalo->First();
    EXPECT_EQ(list.TblFelhasznalo->FieldByName("felhasznalo")->AsString(), "Zoli");
    // The text does not occur in the code "olvaso", so the match must come from the sorted name
    // column. Before the sort, typing did not move the row at all.
    list.Edit1->setText("csak");
    EXPECT_EQ(list.TblFelhasznalo->FieldByName("felhasznalo")->AsString(), "olvaso");
    // RecNo counts from 1 and grid rows from 0. The search must move the dataset and the grid
    // selection together.
    EXPECT_EQ(list.DBGrid1->currentIndex().row(), list.TblFelhasznalo->RecNo() - 1);
    EXPECT_EQ(list.StatusBar1->text(), RecordCountText(*list.TblFelhasznalo));
}

// @most takes the time once, so all ages are measured from the same instant.
TEST_F(Login, LoginLogDeletesOnlyEntriesOlderThanThirtyDays)
{
    // Ages on the server's clock, as the deletion counts them; a minute either side of 30 days.
    db->exec("SET @most = NOW();"
             "INSERT INTO naplo (felhasznalo, datum, sikeres, rogzitve) VALUES "
             "('regi', DATE(@most - INTERVAL 40 DAY), 'I', @most - INTERVAL 40 DAY),"
             "('tulnap', DATE(@most - INTERVAL 30 DAY - INTERVAL 1 MINUTE), 'I', "
             "@most - INTERVAL 30 DAY - INTERVAL 1 MINUTE),"
             "('hatar30', DATE(@most - INTERVAL 30 DAY + INTERVAL 1 MINUTE), 'I', "
             "@most - INTERVAL 30 DAY + INTERVAL 1 MINUTE),"
             "('hatar', DATE(@most - INTERVAL 29 DAY), 'N', @most - INTERVAL 29 DAY),"
             "('mai', DATE(@most), 'I', @most);");
    // Writes no log row, so the list holds exactly the five inserted above.
    loginAs("admin", "Tarnix24");
    Tfrm_Naplo log;
    log.OpenList();
    EXPECT_EQ(log.TblNaplo->RecordCount(), 5);
    EXPECT_EQ(log.windowTitle(), "Belépési napló");
    EXPECT_EQ(log.aRegiTorol->toolTip(), "30 napnál régebbi bejegyzések törlése");
    EXPECT_EQ(visibleTitles(log.DBGrid1), (QStringList{"Sorszám", "Felhasználó", "Rögzítve", "Kiszolgáló", "sikeres"}));
    // The entries of 40 days and of 30 days plus a minute go; the one a minute short of 30 days
    // stays. Those last two lie two minutes apart and nearly always share the same datum, so a
    // comparison by date alone could not separate them. The minute also leaves room for the time
    // that passes between insert and delete.
    log.aRegiTorol->trigger();
    EXPECT_EQ(rows("SELECT felhasznalo FROM naplo ORDER BY naplo"), (QStringList{"hatar30", "hatar", "mai"}));
    // The open list must be read again after the deletion, not just the table changed.
    EXPECT_EQ(log.TblNaplo->RecordCount(), 3);
}

TEST_F(Login, LoginLogPrintAsksThePrintModeFirst)
{
    loginAs("admin", "Tarnix24");
    Beall.WorkstationSettings.OtherPrinter = "Irodai";
    Tfrm_Naplo log;
    log.OpenList();
    struct Case {
        int mode; // pmCancel: the dialog is cancelled
        QString message;
        bool preview;
    };
    // Where a printer is installed the print case is skipped, so its expected text matters just on
    // machines without one.
    const bool noPrinter = InstalledPrinterNames().isEmpty();
    const QList<Case> cases = {
        {pmCancel, "", false},
        {pmPreview, "", true},
        {pmCsv, "Az Excelbe (CSV) exportálás itt nem érhető el.", false},
        {pmPrint, noPrinter ? "Nincs elérhető nyomtató." : "", false},
    };
    for (const Case &c : cases) {
        if (c.mode == pmPrint && !noPrinter)
            continue; // never print on a real printer from a test
        bool asked = false, previewed = false;
        OnModal([&](QDialog *d) {
            auto *f = qobject_cast<Tfrm_NyomValaszt *>(d);
            ASSERT_NE(f, nullptr);
            asked = true;
            EXPECT_EQ(f->PrinterName(), "Irodai") << "the workstation's printer for other reports";
            if (c.mode == pmCancel) {
                d->reject();
                // Leaves before a mode is chosen; a cancelled dialog must give neither a preview
                // nor a message.
                return;
            }
            // The preview opens after this dialog is accepted, so its handler has to be in place
            // by then. It is registered for the preview case alone, where a second dialog is
            // expected.
            if (c.preview)
                OnModal([&](QDialog *p) {
                    auto *preview = qobject_cast<TReportPreview *>(p);
                    ASSERT_NE(preview, nullptr);
                    // The log is empty here, as loginAs adds no row, and the report still has one
                    // page.
                    EXPECT_EQ(preview->PageCount(), 1);
                    previewed = true;
                    p->reject();
                });
            f->ModeButton(c.mode)->click();
            d->accept();
        });
        // A new script for each case, so no message carries over. Joining an empty list gives "",
        // which is how a case states that no box may appear.
        MessageBoxScript boxes;
        log.aNyomtat->trigger();
        EXPECT_TRUE(asked) << c.mode;
        EXPECT_EQ(previewed, c.preview) << c.mode;
        EXPECT_EQ(boxes.texts().join(" | "), c.message) << c.mode;
    }
}

TEST_F(Login, AdministratorSetsTheInitialPasswordOnADatabaseWithoutDemoRows)
{
    // Released first, because the assignment below would otherwise build the new database while
    // the old one still exists.
    db.reset();
    db = std::make_unique<TestDatabase>(false);
    db->openMain();
    ASSERT_EQ(rows("SELECT COUNT(*) FROM indulojelszo"), QStringList{"0"});
    // The user table is empty here, so nobody could log in by name; this gives the administrator
    // right without a row.
    LoginBuiltInAdministrator();
    MessageBoxScript boxes;
    Tfrm_Felhasznalo list;
    list.OpenList();
    ASSERT_NE(list.findChild<QToolButton *>("bInduloJelszo"), nullptr);

    // Without an initial password no user can be made, and the message says where it is set.
    list.aUj->trigger();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("Induló jelszó")) << boxes.texts()[0].toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM felhasznalo"), QStringList{"0"});

    // Answers the masked question(s); an empty second text means the second question is not expected.
    auto answer = [](const QString &first, const QString &second) {
        OnModal([=](QDialog *d) {
            auto *a = qobject_cast<Tfrm_InpStr *>(d);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->windowTitle(), "Induló jelszó");
            EXPECT_EQ(a->eSzoveg->echoMode(), QLineEdit::Password);
            // A null QString() skips the second handler. An empty but non-null "" would still
            // register it.
            if (!second.isNull())
                OnModal([=](QDialog *d2) {
                    auto *b = qobject_cast<Tfrm_InpStr *>(d2);
                    ASSERT_NE(b, nullptr);
                    EXPECT_EQ(b->windowTitle(), "Megerősítés");
                    EXPECT_EQ(b->eSzoveg->echoMode(), QLineEdit::Password);
                    b->eSzoveg->setText(second);
                    b->bOK->click();
                });
            a->eSzoveg->setText(first);
            a->bOK->click();
        });
    };
    struct Refusal {
        QString first, second, message;
    };
    // The empty answer is refused after the first question, the differing pair after the second.
    // Neither may store a row.
    const Refusal refusals[] = {{"", QString(), "Az induló jelszó nem lehet üres."},
                                {"Indulo-77", "Indulo-78", "A megadott jelszavak nem egyezőek"}};
    for (const Refusal &r : refusals) {
        boxes.shown.clear();
        answer(r.first, r.second);
        list.aInduloJelszo->trigger();
        EXPECT_EQ(boxes.texts(), QStringList{r.message});
        EXPECT_EQ(rows("SELECT COUNT(*) FROM indulojelszo"), QStringList{"0"}) << r.message.toStdString();
    }

    // Not for a user without the administrator right; no question is asked.
    Beall.UserRights.IsAdmin = false;
    boxes.shown.clear();
    list.InduloJelszoClick();
    EXPECT_EQ(boxes.texts(), QStringList{Refused});
    Beall.UserRights.IsAdmin = true;

    // Set: only the digest is stored, and the clear text never reaches the SQL.
    boxes.shown.clear();
    answer("Indulo-77", "Indulo-77");
    list.aInduloJelszo->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Az induló jelszó beállítva."});
    EXPECT_EQ(rows("SELECT jelszomd5 FROM indulojelszo"), QStringList{Md5Hex("Indulo-77")});
    EXPECT_FALSE(LastSql.contains("Indulo-77"));

    // Now a new user is made and logs in with it; setting it again replaces the one row.
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_FelhasznaloSzerkeszt *>(d);
        ASSERT_NE(e, nullptr);
        e->eFelhasznalo->setText("elso");
        e->bOK->click();
    });
    list.aUj->trigger();
    EXPECT_EQ(list.TblFelhasznalo->RecordCount(), 1);
    EXPECT_TRUE(CheckLogin("elso", "Indulo-77"));
    // The check above made elso the current user, who may not set the initial password, so the
    // built-in administrator is put back first.
    LoginBuiltInAdministrator();
    answer("Masik-88", "Masik-88");
    list.aInduloJelszo->trigger();
    EXPECT_EQ(rows("SELECT jelszomd5 FROM indulojelszo"), QStringList{Md5Hex("Masik-88")});
    // The user's row got its own copy of the digest when it was created, so replacing the initial
    // password does not change it.
    EXPECT_TRUE(CheckLogin("elso", "Indulo-77")) << "an existing user keeps his password";
}
