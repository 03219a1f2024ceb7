/*
 * Checks the system actions of the main window and the helpers behind them: phone number
 * conversion, links to the maker, rights, and the start of outside programs. The first two tests
 * call plain functions and need no window. The others run on a fixture with a fresh database,
 * where OutsideProgramHook collects the programs that would be started. Rights and settings are
 * set in the global Beall just before the action that reads them.
 */
#include "MainWindowSuite.h"
#include "common/OutsideProgram.h"
#include "common/StrLista.h"
#include "mainwindow/SystemTools.h"
#include "platform/IniFile.h"
#include "platform/dataset/Query.h"

TEST(PhoneNumbers, TakeTheOneInternationalForm)
{
    // A leading 06 becomes +36, a number without a prefix gets +36, and seven digits alone are
    // taken as a Budapest number with +361: "234 5678" gives +3612345678. Foreign numbers keep
    // their own country code, and blank input stays empty.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"06 1 234-5678", "+3612345678"},  {"06 (30) 123/4567", "+36301234567"}, {"234 5678", "+3612345678"},
        {"+36 1 234 5678", "+3612345678"}, {"+49 30 1234567", "+49301234567"},   {"30 123 4567", "+36301234567"},
        {"  ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UnifyPhoneNumber(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST(MakerLinks, LeaveOnlyAsHttpsOrMail)
{
    QTemporaryDir dir;
    // Must come before IniPath is used, so that the addresses are written into the temporary
    // folder.
    UseTempDataFolder(dir);
    QDir().mkpath(DataDir);
    // An empty link means refused: plain http, a file path, or a mail address that brings its own
    // parameters. A help address gets exactly one slash before the path, whether or not it ended
    // in one.
    const struct {
        const char *key, *value, *link;
    } cases[] = {
        {"HelpUrl", "https://docs.example", "https://docs.example/prgdocs/index.php?prg=3"},
        {"HelpUrl", "https://docs.example/tarnix/", "https://docs.example/tarnix/prgdocs/index.php?prg=3"},
        {"HelpUrl", "http://docs.example", ""},
        {"HelpUrl", "", ""},
        {"HomePage", "https://fendrel.example", "https://fendrel.example"},
        {"HomePage", "file:///etc/passwd", ""},
        {"SupportEmail", "support@fendrel.example", "mailto:support@fendrel.example?subject=Rakt%C3%A1r%20program"},
        {"SupportEmail", "a@b.example?cc=c@d.example", ""},
        {"SupportEmail", "", ""},
    };
    for (const auto &c : cases) {
        TIniFile ini(IniPath);
        ini.WriteString("Services", c.key, c.value);
        // Written to disk before the call, so that MakerLink finds this case's value and not the
        // one of the case before.
        ini.UpdateFile();
        EXPECT_EQ(MakerLink(c.key), c.link) << c.key << " " << c.value;
    }
}

class SystemActions : public WithMainWindowFreshDatabase<SystemActions> {
protected:
    void SetUp() override
    {
        FillMessageList();
        WithMainWindowFreshDatabase::SetUp();
        OutsideProgramHook = [this](const QString &c, const QStringList &) { started << c; };
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer and must be gone before the object is.
        OutsideProgramHook = nullptr;
        WithMainWindowFreshDatabase::TearDown();
    }
    // Returns both numbers as "telefon|mobil". COALESCE is needed because CONCAT with a NULL gives
    // NULL. The name goes into the SQL unquoted, so it must not contain an apostrophe.
    QString phone(const QString &name)
    {
        TQuery q;
        q.SetSql("SELECT CONCAT(COALESCE(telefon, ''), '|', COALESCE(mobil, '')) FROM ugyfel WHERE ugyfel_nev = '" +
                 name + "'");
        q.Open();
        return q.Fields(0)->AsString();
    }
    QStringList started;
};

TEST_F(SystemActions, PhoneNumbersOfTheFilteredCustomersInOneGo)
{
    db->exec("INSERT INTO ugyfel (ugyfel_nev, vevo, telefon, mobil) VALUES "
             "('Telefonpróba 1', 'I', '06 1 234-5678', '+36 30 111 2222'), ('Telefonpróba 2', 'I', '234 5678', NULL),"
             "('Telefonpróba 3', 'I', '+49 30 1234567', NULL), ('Telefonpróba 4', 'I', '', NULL),"
             "('Másik ügyfél', 'I', '06 1 999-8888', NULL)");
    show(Tfrm_Main::tCustomers);
    w->WaitForLists();
    // The rows were inserted behind the window's back, so the list is read again before the filter
    // is set.
    w->TblVevo->Refresh();
    w->TblVevo->SetFilter([](TDataSet &d) { return d.FieldByName("ugyfel_nev")->AsString().startsWith("Telefonpróba"); });
    w->TblVevo->SetFiltered(true);
    // Leaves the customers on purpose: the action has to find its way back to that tab by itself.
    show(Tfrm_Main::tArticles);

    MessageBoxScript boxes;
    boxes.answer(QMessageBox::No);
    action("aTelefon")->trigger();
    EXPECT_EQ(phone("Telefonpróba 1"), "06 1 234-5678|+36 30 111 2222") << "No changes nothing";
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, "Megerősítés");

    boxes.answer(QMessageBox::Yes);
    action("aTelefon")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tCustomers);
    // Only telefon is converted; mobil keeps its blanks.
    EXPECT_EQ(phone("Telefonpróba 1"), "+3612345678|+36 30 111 2222");
    EXPECT_EQ(phone("Telefonpróba 2"), "+3612345678|");
    EXPECT_EQ(phone("Telefonpróba 3"), "+49301234567|");
    EXPECT_EQ(phone("Telefonpróba 4"), "|");
    EXPECT_EQ(phone("Másik ügyfél"), "06 1 999-8888|") << "outside the filter";
    EXPECT_EQ(w->TblVevo->RecNo(), 1);
}

TEST_F(SystemActions, AFailingUpdateLeavesNoHalfConvertedList)
{
    db->exec("INSERT INTO ugyfel (ugyfel_nev, vevo, telefon) VALUES ('Telefonpróba A', 'I', '06 1 234-5678')");
    // With the row above this makes 601 customers. The trigger stops the conversion at number 599,
    // long after the first row in key order has had its turn.
    db->exec("INSERT INTO ugyfel (ugyfel_nev, vevo, telefon) SELECT CONCAT('Telefonpróba ', seq), 'I', '234 5678' "
             "FROM seq_1_to_600");
    db->exec("DELIMITER //\nCREATE TRIGGER telefon_tilt BEFORE UPDATE ON ugyfel FOR EACH ROW "
             "IF NEW.ugyfel_nev = 'Telefonpróba 599' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'tiltva'; END IF//");
    TQuery list;
    list.SetSql("SELECT ugyfel, telefon FROM ugyfel WHERE ugyfel_nev LIKE 'Telefonpróba%' ORDER BY ugyfel");
    list.Open();
    EXPECT_THROW(UnifyCustomerPhones(list), std::exception);
    // The first customer still has the old number although its turn came before the error, so the
    // whole run was taken back.
    EXPECT_EQ(phone("Telefonpróba A"), "06 1 234-5678|");
}

TEST_F(SystemActions, RightsGuardTheAdministratorsActions)
{
    const struct {
        const char *action;
        // Four actions are refused for lack of administrator rights alone; aTelefon is refused to
        // an administrator who is read-only.
        bool admin, readOnly;
    } cases[] = {{"aSQL", false, false},         {"aTulajdonos", false, false}, {"aFelhasznalo", false, false},
                 {"aBelepNaplo", false, false},  {"aTelefon", true, true}};
    for (const auto &c : cases) {
        Beall.UserRights.IsAdmin = c.admin;
        Beall.UserRights.ReadOnly = c.readOnly;
        // A new script for each case, so the list compared below holds this action's message only.
        MessageBoxScript boxes;
        bool opened = false;
        OnModal([&opened](QDialog *d) {
            opened = true;
            d->reject();
        }, 100);
        action(c.action)->trigger();
        EXPECT_FALSE(opened) << c.action;
        EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."}) << c.action;
    }
}

TEST_F(SystemActions, MaintenanceAndDocumentationStartFromTheProgramFolder)
{
    action("aDoksi")->trigger();
    EXPECT_EQ(started, QStringList{QDir(ProgramDir).filePath("tarnix2024.pdf")});
    started.clear();
    // With no addresses configured these three must do nothing, not start a browser with an empty
    // link.
    for (const char *a : {"aSugo", "aLevel", "aHonlap"})
        action(a)->trigger();
    EXPECT_TRUE(started.isEmpty()) << "no maker addresses set";

    Beall.ProgramSettings.vankilepkerdez = false;
    Beall.ProgramSettings.vankilepkerdezszla = false;
    Beall.ProgramSettings.nuvecserver = true;
    // The window has to be visible first, or the last check would hold even if the action never
    // closed it.
    w->show();
    MessageBoxScript boxes;
    action("aKarbantart")->trigger();
    EXPECT_EQ(boxes.texts().value(0), "A karbantartó indítása miatt lépjen ki a raktár programból.");
    EXPECT_EQ(started, QStringList{QDir(ProgramDir).filePath("Tarnix_Upd")});
    EXPECT_FALSE(w->isVisible());
}
