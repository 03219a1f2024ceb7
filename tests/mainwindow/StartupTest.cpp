/*
 * Starts the main window on a fresh database and a temporary data folder, and checks how the start
 * ends under different connection entries, versions, logins, languages and data. The start runs
 * inside the Tfrm_Main constructor, so entries, dialog scripts and message answers must be in
 * place before the window is declared, and StartFailed can be read right after it. A failed start
 * still leaves a window, which closes itself once the event loop runs. Beall is shared by the
 * whole program and is therefore reset before each test.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/Seged.h"
#include "common/Login.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "platform/Application.h"
#include "platform/SecretProtect.h"
#include "common/Init.h"
#include "platform/IniFile.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Each test gets a fresh database and its own data folder with one connection entry.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(true);
        UseTempProgramFolders(dir);
        // Beall is global: without the reset the user, rights and settings of an earlier test
        // would still be there.
        Beall = TBeall();
    }
    // The windows are locals of the test bodies, so they are gone before the database is released.
    void TearDown() override { db.reset(); }
    void addEntry(int n, const QString &plain) { WriteConnectionEntry(n, plain); }
    // The "<missing>" text keeps a file that is not there apart from an empty one when two states
    // are compared.
    QByteArray iniBytes() const
    {
        QFile f(IniPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Waits until the failed-start timer has closed the window.
    static bool closesByItself(Tfrm_Main &w)
    {
        // The spy only sees signals sent after this point, so the call must follow the constructor
        // directly. wait runs the event loop, which the timer needs, and gives up with false after
        // 3 seconds.
        QSignalSpy spy(&w, &Tfrm_Main::Closed);
        return spy.wait(3000);
    }
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;
};
} // namespace

TEST_F(Startup, OpensTheDemoDatabaseLogsInTheAdministratorAndFillsTheOwner)
{
    // The single entry has number 2, so ConnectionNo must be the entry's own number and not its
    // position. No dialog is scripted: one entry opens without a chooser.
    addEntry(2, db->entry("Demó"));
    MessageBoxScript boxes;
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(Beall.ConnectionNo, 2);
    EXPECT_EQ(w.windowTitle(), "Tarnix: [Minta Kereskedelmi Kft.]");
    // With logins off the administrator is logged in without any question.
    EXPECT_EQ(Beall.CurrentUser, "rendszergazda");
    EXPECT_TRUE(Beall.UserRights.IsAdmin);
    EXPECT_FALSE(Beall.UserRights.ReadOnly);
    EXPECT_EQ(Beall.NavCredentials.taxNumberBase, "12345678");
    EXPECT_TRUE(Beall.PublicPlaceCategories.contains("utca"));
    EXPECT_FALSE(w.Timer2->isActive());
    EXPECT_TRUE(w.Timer1->isActive());

    QSqlQuery q(w.mySQLDatabase1->Db());
    // The database is new, so exactly one log row for today means this start wrote it, and wrote
    // it once.
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM naplo WHERE felhasznalo='rendszergazda' AND datum=CURDATE()"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 1);
    // The start must leave a rate for today; for the forint it is 1.
    ASSERT_TRUE(q.exec("SELECT szorzo FROM vat_napi WHERE vat='HUF' AND datum=CURDATE()"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 1.0);
    // The connection sorts the Hungarian way.
    ASSERT_TRUE(q.exec("SELECT cikkszam_nev FROM cikkszam ORDER BY cikkszam_nev"));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    // Hungarian order treats Ő as coming after O, while a collation that folds the two together
    // would place this name among the words with O.
    EXPECT_EQ(names.last(), "Őrölt kávé 250 g");
    w.close();
}

TEST_F(Startup, HintsOfEveryWindowGoToTheSecondStatusPanelInTheHintColour)
{
    addEntry(1, db->entry());
    MessageBoxScript boxes;
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 218, 181));

    // Hovering the button of a search-mode action shows the action's hint; leaving it empties the panel.
    QAction *mode = w.findChild<QAction *>("aKeres1");
    ASSERT_NE(mode, nullptr);
    QToolButton *button = nullptr;
    // The button is not found by name but by its modeAction property, which points to the action
    // it stands for.
    for (QToolButton *b : w.findChildren<QToolButton *>())
        if (b->property("modeAction").value<QObject *>() == mode)
            button = b;
    ASSERT_NE(button, nullptr);
    // The events are sent straight to the button, so no real pointer is needed; the three
    // positions are just points inside it.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(w.StatusPanel2->text(), "  Azonnal keres");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(w.StatusPanel2->text(), "");

    // An action of another window hints there too, and the status bar shows no message of its own.
    QDialog other;
    QAction hinted("Nyomtat", &other);
    hinted.setStatusTip("Lista nyomtatása");
    // showStatusText sends a status tip event to the widget it is given. This dialog has no
    // parent, so the event cannot climb to the main window by itself and has to be caught for the
    // whole application.
    hinted.showStatusText(&other);
    // The tip was set without leading spaces; the two in front are added on the way to the panel.
    EXPECT_EQ(w.StatusPanel2->text(), "  Lista nyomtatása");
    EXPECT_TRUE(w.statusBar()->currentMessage().isEmpty());
    w.close();
}

TEST_F(Startup, SchemaVersionMismatchShowsBothVersionsAsksAndCloses)
{
    struct Case {
        QString sql;
        QString shown;
    };
    // The first case has a different version in the database, the second no version row at all. A
    // missing row counts as a mismatch too, with nothing after the database label.
    for (const Case &c : {Case{"UPDATE verzio SET verzio='23.1.0.5';", "23.1.0.5"}, Case{"DELETE FROM verzio;", ""}}) {
        db->exec(c.sql);
        addEntry(1, db->entry());
        MessageBoxScript boxes;
        // The answers are taken in order: Ok for the warning about the versions, No for the
        // question about the installer.
        boxes.answer(QMessageBox::Ok);
        boxes.answer(QMessageBox::No);
        Tfrm_Main w;
        EXPECT_TRUE(w.StartFailed);
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown[0].caption, "Hiba");
        EXPECT_EQ(boxes.shown[0].text, "Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\r\n"
                                       "adatbázis : " + c.shown + "\r\nprogram: 24.0.0.999");
        EXPECT_EQ(boxes.shown[1].text, "El kívánja indítani a program frissítő csomagot?");
        EXPECT_EQ(boxes.shown[1].caption, "Kérdés");
        // The No must be remembered as such, or the close would go on to run the installer.
        EXPECT_FALSE(w.RunInstallerOnClose);
        EXPECT_EQ(w.windowTitle(), "Tarnix: [Minta Kereskedelmi Kft.]") << "owner read for the installer";
        EXPECT_TRUE(closesByItself(w));
    }
}

TEST_F(Startup, CancelledChooserOrFirstRunDialogEndsTheStartWithoutWriting)
{
    // No entry: the first-run dialog, cancelled.
    OnModal([](QDialog *d) { d->findChild<QPushButton *>("bMegsem")->click(); });
    {
        // The inner block ends this window before the second start below.
        MessageBoxScript boxes;
        Tfrm_Main w;
        EXPECT_TRUE(w.StartFailed);
        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_FALSE(QFile::exists(IniPath));
        // The file is looked for before and after the close, since closing is a moment when
        // settings could be saved.
        EXPECT_TRUE(closesByItself(w));
        EXPECT_FALSE(QFile::exists(IniPath)) << "a failed start saves nothing at close";
    }
    // Two entries: the chooser, cancelled.
    addEntry(1, db->entry("A"));
    addEntry(5, db->entry("B"));
    // Taken after both entries are written, so any byte the cancelled start changes will show.
    const QByteArray before = iniBytes();
    OnModal([](QDialog *d) { d->reject(); });
    MessageBoxScript boxes;
    Tfrm_Main w;
    EXPECT_TRUE(w.StartFailed);
    EXPECT_TRUE(closesByItself(w));
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(Startup, EntryWithABadPortGivesAClearMessageNotACrash)
{
    QString entry = db->entry();
    // The letter o among the digits makes the port unusable as a number, so the start must stop at
    // reading the entry, with a message that asks for a whole number.
    entry.replace(QString::number(TestDatabase::port()), "33o6");
    addEntry(1, entry);
    // The dialog that follows the message is cancelled so that the constructor can return.
    OnModal([](QDialog *d) { d->reject(); });
    MessageBoxScript boxes;
    Tfrm_Main w;
    EXPECT_TRUE(w.StartFailed);
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_TRUE(boxes.shown[0].text.contains("egész szám")) << boxes.shown[0].text.toStdString();
}

TEST_F(Startup, MissingDefaultPaymentTypeWarnsAndStoresThePickersAnswer)
{
    // With the table emptied, the default 99 points to no payment type, which forces the picker.
    db->exec("DELETE FROM fiztip; UPDATE beallit SET alapfiztip = 99;");
    addEntry(1, db->entry());
    OnModal([](QDialog *d) { d->reject(); });
    MessageBoxScript boxes;
    Tfrm_Main w;
    // Cancelling this picker does not end the start, unlike cancelling the connection or login
    // dialog.
    EXPECT_FALSE(w.StartFailed);
    EXPECT_TRUE(boxes.anyContains("Alap fizetési mód nincs beállítva. Állítsd be!"));
    QSqlQuery q(w.mySQLDatabase1->Db());
    q.exec("SELECT alapfiztip FROM beallit");
    q.next();
    // The value is checked twice: the stored one must match the one in memory, and both must be
    // the -1 of the cancelled picker.
    EXPECT_EQ(q.value(0).toInt(), Beall.ProgramSettings.alapfiztip);
    EXPECT_EQ(q.value(0).toInt(), -1) << "the cancelled picker's answer is stored";
    w.close();
}

TEST_F(Startup, WithLoginsOnTheUserLogsInOrTheStartFails)
{
    db->exec("UPDATE beallit SET vanbelep = 'I';");
    addEntry(1, db->entry());
    {
        // The script fills in the login as a user would and presses OK, so the dialog's own check
        // of the password is run.
        OnModal([](QDialog *d) {
            auto *login = static_cast<Tfrm_Login *>(d);
            login->eFelhasznalo->setText("olvaso");
            login->eJelszo->setText("Olvaso24");
            login->bOK->click();
        });
        MessageBoxScript boxes;
        Tfrm_Main w;
        ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(Beall.CurrentUser, "olvaso");
        // The rights are the reverse of those the administrator gets when logins are off.
        EXPECT_TRUE(Beall.UserRights.ReadOnly);
        EXPECT_FALSE(Beall.UserRights.IsAdmin);
        w.close();
    }
    OnModal([](QDialog *d) { d->reject(); });
    MessageBoxScript boxes;
    Tfrm_Main w;
    // A cancelled login must not fall back to the administrator.
    EXPECT_TRUE(w.StartFailed);
    EXPECT_TRUE(closesByItself(w));
}

namespace {
// The caption the window system shows: once a display name is set, Qt adds it to every caption.
QString shownCaption(const QWidget *w)
{
    // Qt falls back to the application name when no display name is set, and adds nothing then,
    // nor when the title already ends with the name. With a display name X, "Hiba" would be shown
    // as "Hiba — X", and the checks below would fail.
    const QString name = QGuiApplication::applicationDisplayName();
    if (name == QCoreApplication::applicationName() || w->windowTitle().endsWith(name))
        return w->windowTitle();
    return w->windowTitle() + " — " + name;
}
} // namespace

TEST_F(Startup, CaptionsStayExactlyTheirOwnAfterTheStart)
{
    addEntry(1, db->entry());
    {
        // A full start and close come first, because the captions are to be judged after the start
        // has set the program's title.
        MessageBoxScript boxes;
        Tfrm_Main w;
        ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(ApplicationTitle(), "Tarnix: ");
        w.close();
    }
    QString boxCaption, dialogCaption;
    OnModal([&](QDialog *d) {
        EXPECT_NE(qobject_cast<QMessageBox *>(d), nullptr);
        boxCaption = shownCaption(d);
        d->reject();
    });
    // The MessageBoxScript of the block above is gone, so a real message box opens here and
    // OnModal can read its caption.
    ShowErrorBox("Próba");
    EXPECT_EQ(boxCaption, "Hiba");
    Tfrm_Init dlg;
    EXPECT_EQ(shownCaption(&dlg), "Adatbázis beállítás");
}

TEST_F(Startup, UnreadableStoredEntryIsToldThenTheFirstRunDialogAndTheFileIsKept)
{
    struct Case {
        QString value;
        QString reason;
    };
    // The first value has no parts to split at all. The second has the right shape, but its
    // password was protected with another key, 32 letters x, so it can be split and still not be
    // read back. The two must give different reasons.
    const QList<Case> cases = {
        {"nem kapcsolat", "ConStr3: hibás bejegyzés."},
        {"db;h;3306;u;" + ProtectSecret("p", QByteArray(32, 'x')) + ";Más gép",
         "ConStr3: a jelszava más gépen vagy más felhasználónál készült, itt nem fejthető vissza."},
    };
    for (const Case &c : cases) {
        // No entry was written by addEntry in this test, so the data folder may not exist yet.
        QDir().mkpath(DataDir);
        {
            TIniFile ini(IniPath);
            // Written straight into the INI, since the value must get there in its broken form.
            ini.WriteString("Adatbazis", "ConStr3", c.value);
            ini.UpdateFile();
        }
        const QByteArray before = iniBytes();
        bool firstRun = false;
        MessageBoxScript boxes;
        OnModal([&](QDialog *d) {
            firstRun = qobject_cast<Tfrm_Init *>(d) != nullptr;
            // Checked while the dialog is open: the box already being there proves the order,
            // which a count after the start could not.
            EXPECT_EQ(boxes.shown.size(), 1) << "told before the dialog";
            d->reject();
        });
        Tfrm_Main w;
        EXPECT_TRUE(w.StartFailed);
        EXPECT_TRUE(firstRun) << c.reason.toStdString();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].text.startsWith("A tárolt adatbázis-kapcsolat nem olvasható:\r\n" + c.reason))
            << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(closesByItself(w));
        // The unreadable entry must survive the failed start and the close byte for byte, so it is
        // not lost to the user.
        EXPECT_EQ(iniBytes(), before) << "nothing in the INI rewritten";
    }
}

TEST_F(Startup, AForeignLanguageTranslatesEachTextOnceAndCollectsNoRuntimeTexts)
{
    // Just two texts get a translation beforehand; the start adds the others it meets to the same
    // table.
    db->exec("INSERT INTO nyelv (nyelv, nyelv1) VALUES ('Cikktörzs', 'Articles'), ('Vevők', 'Customers');");
    addEntry(1, db->entry());
    {
        TIniFile ini(IniPath);
        // Selects the foreign language before the start; its texts stand in the nyelv1 column.
        // UpdateFile is needed to bring the value to the disk, where the start reads it.
        ini.WriteInteger("Lang", "Lang1", 1);
        ini.UpdateFile();
    }
    auto texts = [](Tfrm_Main &w) {
        QSqlQuery q(w.mySQLDatabase1->Db());
        EXPECT_TRUE(q.exec("SELECT nyelv FROM nyelv"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    QList<qsizetype> counts;
    // Both starts use the same database, so the second finds what the first collected. Beall is
    // reset in between to make it a start from nothing.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Beall = TBeall();
        MessageBoxScript boxes;
        Tfrm_Main w;
        ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(w.TabControl1->tabText(0), "Articles");
        EXPECT_EQ(w.TabControl1->tabText(1), "Customers");
        const QStringList known = texts(w);
        ASSERT_FALSE(w.StatusPanel1->text().isEmpty());
        // These texts arise while the program runs: translated words, the status line and the
        // title. If one were in the table, it would have been taken for a source text and offered
        // for translation again.
        for (const QString &runtime : {QString("Articles"), QString("Customers"), w.StatusPanel1->text(),
                                       w.windowTitle()})
            EXPECT_FALSE(known.contains(runtime, Qt::CaseInsensitive)) << runtime.toStdString();
        counts << known.size();
        // The close questions would translate texts of their own after the count.
        Beall.ProgramSettings.vankilepkerdez = Beall.ProgramSettings.vankilepkerdezszla = false;
        w.close();
    }
    // Had the second start taken "Articles" for a new text, its count would be one higher than the
    // first.
    EXPECT_EQ(counts[1], counts[0]) << "the second start finds every text it meets";
}

TEST_F(Startup, MaintenanceWritesExactlyTheRowsThatNeedIt)
{
    // Every row an UPDATE takes up (changed or not) is written down by a trigger.
    db->exec("CREATE TABLE t_erintett (id INT AUTO_INCREMENT PRIMARY KEY, tabla VARCHAR(20), kulcs VARCHAR(30));"
             "CREATE TRIGGER t_cikk_erint BEFORE UPDATE ON cikkszam FOR EACH ROW "
             "INSERT INTO t_erintett (tabla, kulcs) VALUES ('cikkszam', OLD.cikkszam);"
             "CREATE TRIGGER t_mozg_erint BEFORE UPDATE ON mozgas FOR EACH ROW "
             "INSERT INTO t_erintett (tabla, kulcs) VALUES ('mozgas', OLD.mozgas);"
             // Rounding residue on both sides of zero, a small stock that is no residue, and zeros.
             "UPDATE cikkszam SET db = 0.0001 WHERE cikkszam = 'A001';"
             "UPDATE cikkszam SET foglalva = -0.0001 WHERE cikkszam = 'A002';"
             "UPDATE cikkszam SET db = 0.0002, bizomanyban = 0.0001 WHERE cikkszam = 'A003';"
             "UPDATE cikkszam SET db = -0.0001, foglalva = 0.0001 WHERE cikkszam = 'A004';"
             "UPDATE cikkszam SET db = 0 WHERE cikkszam = 'A005';"
             // Subscriptions: quote 8 unmarked, quote 9 marked already, a quote marked in small letter
             // with two subscription lines, a quote without one, a delivery note with one.
             "UPDATE cikkszam SET ezelofizetes = 'I' WHERE cikkszam IN ('A002', 'A008');"
             "INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, ezproforma) VALUES "
             "(14, 'A', 3, 1, CURDATE(), 'i'), (15, 'A', 4, 1, CURDATE(), 'N');"
             "INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar) VALUES "
             "(14, 1, 'A002', 1, 1), (14, 2, 'A008', 1, 1), (15, 1, 'A001', 1, 1);"
             "DELETE FROM t_erintett;");
    // The preparing UPDATEs fire the triggers too, so t_erintett is emptied as the last step
    // above. What it holds later comes from the start alone.
    addEntry(1, db->entry());
    MessageBoxScript boxes;
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
    ASSERT_LE(Beall.Modules.QuoteTabIndex, 10);
    QSqlQuery q(w.mySQLDatabase1->Db());
    // Joins the first column of all rows into one string, so order, duplicates and missing rows
    // are checked in a single comparison.
    auto column = [&](const QString &sql) {
        QStringList l;
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            l << q.value(0).toString();
        return l.join(", ").toStdString();
    };
    // A004 is listed twice because it has residue in two columns, and each column is cleaned by an
    // UPDATE of its own. A003 appears once, for bizomanyban, and A005 not at all. Quote 14 is
    // written once despite its two subscription lines; 9 is marked already and 15 has no such
    // line. The key is text, so 14 sorts before 8.
    EXPECT_EQ(column("SELECT CONCAT(tabla, ' ', kulcs) FROM t_erintett ORDER BY tabla, kulcs"),
              "cikkszam A001, cikkszam A002, cikkszam A003, cikkszam A004, cikkszam A004, mozgas 14, mozgas 8");
    // The residue limit lies between 0.0001, which becomes 0, and 0.0002, which stays. The cast to
    // DOUBLE drops trailing zeros, so a stock of 4 reads as 4.
    EXPECT_EQ(column("SELECT CONCAT_WS(' ', cikkszam, CAST(db AS DOUBLE), CAST(foglalva AS DOUBLE), "
                     "CAST(bizomanyban AS DOUBLE)) FROM cikkszam WHERE cikkszam IN ('A001', 'A002', 'A003', 'A004', "
                     "'A005') ORDER BY cikkszam"),
              "A001 0 0 0, A002 4 0 0, A003 0.0002 0 0, A004 0 0 0, A005 0 0 0");
    EXPECT_EQ(column("SELECT CONCAT(mozgas, ezproforma) FROM mozgas WHERE mozgas IN (1, 8, 9, 14, 15) ORDER BY mozgas"),
              "1N, 8I, 9I, 14I, 15N");
    w.close();
}
