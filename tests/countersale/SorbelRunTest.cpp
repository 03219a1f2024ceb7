/*
 * Starts, configures and closes the till window and checks what it reads from and writes to its
 * settings files, the serial port, the database and the status bar. Most tests write Sorbel.ini
 * first, construct Tfrm_Main, change global settings afterwards and then act, because the start
 * loads the settings from the files. The database is shared by the suite, so tests that alter rows
 * put them back or delete them at the end. Dialogs are answered by handlers queued beforehand,
 * nested where one dialog opens another.
 */
#include "common/NumberEdit.h"
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/KozosDB.h"
#include "common/Radio.h"
#include "common/TBeall.h"
#include "common/Inp.h"
#include "common/uEditEx.h"
#include "countersale/Beallit.h"
#include "countersale/DailyRates.h"
#include "masterdata/DailyRates.h"
#include "countersale/Main.h"
#include "countersale/Merleg.h"
#include "countersale/SaleSettings.h"
#include "interfaces/Nuvec.h"
#include "masterdata/TorzsAlap.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

using Sorbel::Tfrm_Main;

namespace {
class SorbelRun : public WithSuiteDatabase<SorbelRun> {
protected:
    void SetUp() override
    {
        db->openMain();
        Beall = TBeall();
        Sorbel::SaleSettings = Sorbel::TSaleSettings();
        UseTempProgramFolders(dir);
        WriteConnectionEntry(1, db->entry("Demó"));
    }
    // The hook set by the timer test captures that test's local variables, so it may not outlive
    // the test body by more than this call.
    void TearDown() override
    {
        NavQueryTransactionStatusHook = nullptr;
        db->openMain();
    }
    void writeFile(const QString &path, const QString &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // The extra lines follow directly after the keys of the Sorbel section, so they belong to it
    // unless they start a section of their own.
    void sorbelIni(const QString &extra = QString())
    {
        writeFile(DataDir + "/Sorbel.ini", "[Sorbel]\r\nFiztip1=1\r\nFiztip2=3\r\n" + extra);
    }
    // The default text tells a missing key apart from one that is present but empty.
    static QString ini(const QString &path, const QString &section, const QString &key)
    {
        return TIniFile(path).ReadString(section, key, "<none>");
    }
    QTemporaryDir dir;
    MessageBoxScript boxes;
};

// Both ends of a pseudo-terminal; the till opens the named one as its scale port.
struct Pty {
    int master = -1, slave = -1;
    QString path;
    Pty()
    {
        // On failure the path stays empty, which the test asserts against before it uses the port
        // name.
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0)
            path = QString::fromLocal8Bit(ttyname(slave));
    }
    // The descriptors start at -1, so nothing is closed when openpty failed.
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
};
} // namespace

TEST_F(SorbelRun, SettingsFilesAreReadAndWrittenKeyByKey)
{
    // The plain and the V-prefixed placement keys get different numbers on purpose: the till must
    // take 20, 30, 900, 650 and leave the others alone.
    writeFile(IniPath, "[Defaults]\r\nLeft=3\r\nTop=4\r\nWidth=500\r\nHeight=400\r\nVLeft=20\r\nVTop=30\r\n"
                       "VWidth=900\r\nVHeight=650\r\nFontSize=11\r\n[Szla]\r\nDesign=2\r\n[Printers]\r\nSzallLev=Régi\r\n"
                       "[Nuvec]\r\nCurlDownload=1\r\n");
    // Written again because the call above truncates the file at IniPath.
    WriteConnectionEntry(1, db->entry("Demó"));
    sorbelIni("CsiliviliBlokk=1\r\nCsiliviliPrinter=Blokk80\r\nVanSorMegj=1\r\nArmegad=igen\r\n");
    {
        // The inner block destroys the window before the files are read back, so the checks below
        // see what closing has stored.
        Tfrm_Main w;
        ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
        const Sorbel::TSaleSettings &s = Sorbel::SaleSettings;
        EXPECT_TRUE(s.VanSorMegj);
        EXPECT_FALSE(s.Armegad); // not a number: the default
        EXPECT_TRUE(s.Blokknyomtato && s.NemkerdezUgyfel && !s.VanMerleg && !s.AutoNyomtat);
        EXPECT_EQ(Sorbel::SaleWindowRect, QRect(20, 30, 900, 650));
        EXPECT_EQ(Beall.WorkstationSettings.FormFontSize, 11);
        EXPECT_EQ(Beall.WorkstationSettings.InvoiceDesign, 2);
        // The graphic receipt printer stands in for the delivery-note printer while the till runs.
        EXPECT_EQ(Beall.WorkstationSettings.DeliveryNotePrinter, "Blokk80");
        // Relay answers always come in-program in the till.
        EXPECT_FALSE(Beall.WorkstationSettings.CurlDownload);
        // A new size makes the write-back visible: VWidth goes from 900 to 1000.
        w.setGeometry(40, 50, 1000, 700);
        w.show();
        w.close();
    }
    const QString sorbel = DataDir + "/Sorbel.ini";
    // Holds the values expected after closing, including keys the input never had, which appear
    // with their defaults. Armegad was the text igen and comes back as 0.
    const std::pair<const char *, const char *> written[] = {
        {"InkabbTelephelyAdat", "0"}, {"NyomEgyebAdat", "0"}, {"VanSorMegj", "1"},      {"VanBizMegj", "0"},
        {"VanMerleg", "0"},           {"VanValutasFiz", "0"}, {"Fiztip1", "1"},         {"Fiztip2", "3"},
        {"AutoNyomtat", "0"},         {"Blokknyomtato", "1"}, {"CsiliviliBlokk", "1"},  {"CsiliviliPrinter", "Blokk80"},
        {"NemkerdezUgyfel", "1"},     {"Armegad", "0"}};
    for (const auto &[key, value] : written)
        EXPECT_EQ(ini(sorbel, "Sorbel", key), value) << key;
    EXPECT_EQ(ini(IniPath, "Printers", "SzallLev"), "Blokk80");
    EXPECT_EQ(ini(IniPath, "Defaults", "VWidth"), "1000");
    EXPECT_EQ(ini(IniPath, "Defaults", "FontSize"), "11");
    // This key was not in the input; closing adds it with the value 1.
    EXPECT_EQ(ini(IniPath, "Defaults", "SHImpQty"), "1");
    // Tarnix's own placement, its invoice design and its curl switch stay as they were.
    EXPECT_EQ(ini(IniPath, "Defaults", "Left"), "3");
    EXPECT_EQ(ini(IniPath, "Defaults", "Width"), "500");
    EXPECT_EQ(ini(IniPath, "Defaults", "Height"), "400");
    EXPECT_EQ(ini(IniPath, "Szla", "Design"), "2");
    EXPECT_EQ(ini(IniPath, "Nuvec", "CurlDownload"), "1");
}

TEST_F(SorbelRun, CloseIsRefusedWithAnOpenSaleAndAskedWithUnsentInvoices)
{
    sorbelIni();
    // First no invoice needs reporting, then the one with the lowest number does, so exactly one
    // unsent invoice exists.
    db->exec("UPDATE szla SET kellnuvec = 'N'; UPDATE szla SET kellnuvec = 'I', nav1 = NULL ORDER BY szla LIMIT 1;");
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed);
    w.show();
    // Relay mode asks too.
    Beall.ProgramSettings.nuvecserver = true;
    // State 1 is an open sale: the close is refused with a plain message and the question about
    // invoices is not reached.
    w.SetSaleState(1);
    EXPECT_FALSE(w.close());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Nyitott bizonylat!");
    w.SetSaleState(2);
    // The answer is queued before the close that asks for it. No keeps the window open, and the
    // missing backup file shows that a refused close has not got as far as saving.
    boxes.answer(QMessageBox::No);
    EXPECT_FALSE(w.close());
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[1].text.startsWith("FONTOS: Van még fel nem töltött számla"));
    EXPECT_EQ(boxes.shown[1].caption, "Megerősítés");
    EXPECT_FALSE(QFile::exists(DataDir + "/Sorbel.ini.bak"));
    boxes.answer(QMessageBox::Yes);
    EXPECT_TRUE(w.close());
    // The rows are shared with the other tests of the suite, so the pending invoice is removed
    // again.
    db->exec("UPDATE szla SET kellnuvec = 'N';");
}

TEST_F(SorbelRun, TheStatusTimerAsksOneInvoicePerTickAndNotInRelayMode)
{
    sorbelIni();
    // Two invoices wait for an answer, so a tick that asked about both would raise the counter to
    // 2 at once.
    db->exec("UPDATE szla SET trid = ''; UPDATE szla SET nav1 = 'OK', trid = 'T-1', nav2 = 'PROCESSING' "
             "ORDER BY szla LIMIT 2;");
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed);
    int asked = 0;
    bool runningWhileAsked = true;
    bool fail = false;
    // Replaces the network query. It records whether the timer was running during the call and can
    // throw, which plays a network error.
    NavQueryTransactionStatusHook = [&](int invoice, const QString &trid, QString &, bool relay) {
        ++asked;
        EXPECT_GT(invoice, 0);
        EXPECT_EQ(trid, "T-1");
        EXPECT_FALSE(relay);
        runningWhileAsked = w.NuvecTimer->isActive();
        if (fail)
            throw EAppError("Hálózati hiba");
    };
    w.NuvecTimer->start();
    // The timer's handler is called directly instead of waiting for the interval. The timer has to
    // be stopped during the query and running again afterwards.
    w.NuvecTimerTimer();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(runningWhileAsked);
    EXPECT_TRUE(w.NuvecTimer->isActive());
    // An exception from the query must neither leave the timer stopped nor show a message box to
    // the cashier.
    fail = true;
    w.NuvecTimerTimer();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(w.NuvecTimer->isActive());
    // In relay mode the tick asks nothing, so the counter stays at 2 even though an invoice is
    // still waiting.
    Beall.ProgramSettings.nuvecserver = true;
    w.NuvecTimerTimer();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
    db->exec("UPDATE szla SET trid = '';");
}

TEST_F(SorbelRun, TheScaleOpensOnATerminalAndTheTillGoesOnWithoutOne)
{
    Pty pty;
    ASSERT_FALSE(pty.path.isEmpty());
    // A file that exists but is not a terminal: opening it as a serial port fails for another
    // reason than a missing device.
    QFile plain(dir.filePath("plainfile"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        const char *what;
        QString merleg;
        bool opens;
    };
    const Case cases[] = {
        {"terminal", "[ComPort]\r\nPort=" + pty.path + "\r\nBaudRate=9600\r\nDataBits=7\r\nParity=Even\r\n", true},
        {"missing device", "[ComPort]\r\nPort=/dev/nincs-ilyen-merleg\r\n", false},
        {"plain file", "[ComPort]\r\nPort=" + plain.fileName() + "\r\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sorbelIni("VanMerleg=1\r\n");
        writeFile(DataDir + "/Merleg.ini", c.merleg);
        // A script for each case starts with an empty list, so the counts below do not include
        // boxes of the previous turn.
        MessageBoxScript local;
        Tfrm_Main w;
        ASSERT_FALSE(w.StartFailed);
        w.show();
        EXPECT_EQ(w.ComPort->isOpen(), c.opens);
        if (c.opens) {
            EXPECT_TRUE(local.shown.isEmpty()) << local.texts().join(" | ").toStdString();
            EXPECT_EQ(w.ComPort->baudRate(), 9600);
            EXPECT_EQ(w.ComPort->dataBits(), QSerialPort::Data7);
            EXPECT_EQ(w.ComPort->parity(), QSerialPort::EvenParity);
        } else {
            ASSERT_EQ(local.shown.size(), 1);
            EXPECT_TRUE(local.shown[0].text.startsWith("Csatlakozás a mérleghez sikertelen.\r\n"));
            // The text must be longer than the fixed first line, meaning that the cause of the
            // failure follows it.
            EXPECT_GT(local.shown[0].text.size(), QString("Csatlakozás a mérleghez sikertelen.\r\n").size());
            EXPECT_TRUE(w.NuvecTimer->isActive()); // the start went on
        }
        w.close();
    }
}

TEST_F(SorbelRun, AGarbledScaleFileGivesTheDesignDefaults)
{
    // Each line holds a value the reader cannot use: gyors is not a number, 12 data bits and 3
    // stop bits do not exist on a serial port. RTS is left out altogether and comes back false,
    // while the unreadable DTR comes back true.
    writeFile(DataDir + "/Merleg.ini",
              "[ComPort]\r\nBaudRate=gyors\r\nDataBits=12\r\nParity=talán\r\nStopBits=3\r\nFlowControl=?\r\nDTR=x\r\n");
    const Sorbel::TScalePortSettings s = Sorbel::ReadScaleSettings(DataDir + "/Merleg.ini");
    EXPECT_EQ(s.BaudRate, 1200);
    EXPECT_EQ(s.DataBits, 8);
    EXPECT_EQ(s.Parity, "None");
    EXPECT_EQ(s.StopBits, "1");
    EXPECT_EQ(s.FlowControl, "None");
    EXPECT_TRUE(s.Dtr);
    EXPECT_FALSE(s.Rts);
}

TEST_F(SorbelRun, SettingsFormNeedsTheAdministratorAndStoresItsValues)
{
    sorbelIni();
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed);
    // Without the right the action ends in a message, and the form does not open; no dialog
    // handler is queued for it.
    Beall.UserRights.IsAdmin = false;
    w.aBeallit->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Nincs jogosultság a művelethez.");
    Beall.UserRights.IsAdmin = true;

    // OK with the scale unticked leaves Merleg.ini alone; a cancelled payment pick keeps the type.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Sorbel::Tfrm_Beallit *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->eFiztip1->text(), "Készpénz");
        EXPECT_EQ(f->eFiztip2->text(), "Bankkártya");
        // Queued inside the running handler, because the payment list opens from the button of
        // this form and blocks it in turn.
        OnModal([](QDialog *list) { list->reject(); });
        f->bFiztip2->click();
        EXPECT_EQ(f->Fiztip2, 3);
        OnModal([](QDialog *list) {
            auto *l = qobject_cast<TTorzsLista *>(list);
            ASSERT_NE(l, nullptr);
            // Type 2 is chosen for the first payment type, so the name changes from Készpénz to
            // Átutalás and Fiztip1 becomes 2 after OK.
            ASSERT_TRUE(l->Qry->Locate("fiztip", 2));
            l->ElfogadClick();
        });
        f->bFiztip1->click();
        EXPECT_EQ(f->eFiztip1->text(), "Átutalás");
        f->cbArmegad->setChecked(true);
        f->cbBlokknyomtato->setChecked(false);
        f->bOK->click();
    });
    w.aBeallit->trigger();
    // The first box was the refusal, the second is the request to restart.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1].text, "Indítsa újra a programot a beállítások véglegesítéséhez!");
    EXPECT_FALSE(QFile::exists(DataDir + "/Merleg.ini"));
    EXPECT_EQ(Sorbel::SaleSettings.Fiztip1, 2);
    EXPECT_TRUE(Sorbel::SaleSettings.Armegad);
    EXPECT_FALSE(Sorbel::SaleSettings.Blokknyomtato);

    // With the scale ticked, the port dialog's choice reaches Merleg.ini on OK.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Sorbel::Tfrm_Beallit *>(d);
        ASSERT_NE(f, nullptr);
        // The port dialog opens from the settings form, so its handler is nested. Its choices
        // reach the file when the outer form is accepted with the scale ticked.
        OnModal([](QDialog *port) {
            auto *m = qobject_cast<Sorbel::Tfrm_MerlegBeallit *>(port);
            ASSERT_NE(m, nullptr);
            m->cbPort->setCurrentText("/dev/ttyUSB7");
            m->cbBaud->setCurrentText("4800");
            m->cbStopBits->setCurrentText("2");
            m->bOK->click();
        });
        f->bMerleg->click();
        f->cbVanMerleg->setChecked(true);
        f->bOK->click();
    });
    w.aBeallit->trigger();
    EXPECT_TRUE(Sorbel::SaleSettings.VanMerleg);
    const Sorbel::TScalePortSettings s = Sorbel::ReadScaleSettings(DataDir + "/Merleg.ini");
    EXPECT_EQ(s.Port, "/dev/ttyUSB7");
    EXPECT_EQ(s.BaudRate, 4800);
    EXPECT_EQ(s.StopBits, "2");
    // The data bits were not touched in the dialog, so the default of 8 is what gets stored.
    EXPECT_EQ(s.DataBits, 8);
    w.close();
    EXPECT_EQ(ini(DataDir + "/Sorbel.ini", "Sorbel", "Armegad"), "1");
    EXPECT_EQ(ini(DataDir + "/Sorbel.ini", "Sorbel", "VanMerleg"), "1");
}

TEST_F(SorbelRun, TodaysTurnoverCountsTheCashiersBookedSalesOnly)
{
    // The test database may already hold turnover for this user, so the result is compared with
    // the sum before the insert.
    const double before =
        SelectFloat("SELECT COALESCE(SUM(arbevetel), 0) FROM vw_sorbel_maibevetel WHERE felhasznalo='rendszergazda';");
    // Two rows count: 1000 + 270.5 = 1270.5. The others differ from them in one respect that must
    // exclude them: 802 is not booked, 803 is from yesterday, 804 has another prntip and 805
    // another user.
    db->exec("INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev) VALUES ('rendszergazda', 'Pénztáros');"
             "INSERT INTO mozgas (mozgas, prntip, mozgaz, datum, konyvelve, storno, felhasznalo, brutto) VALUES "
             "(800, 'S', 800, CURDATE(), 'I', 'N', 'rendszergazda', 1000),"
             "(801, 'S', 801, CURDATE(), 'I', 'N', 'rendszergazda', 270.5),"
             "(802, 'S', 802, CURDATE(), 'N', 'N', 'rendszergazda', 5000),"
             "(803, 'S', 803, CURDATE() - INTERVAL 1 DAY, 'I', 'N', 'rendszergazda', 5000),"
             "(804, 'B', 804, CURDATE(), 'I', 'N', 'rendszergazda', 5000),"
             "(805, 'S', 805, CURDATE(), 'I', 'N', 'masik', 5000);");
    sorbelIni();
    {
        Tfrm_Main w;
        ASSERT_FALSE(w.StartFailed);
        w.show();
        const QString prefix = "Vásárlás / Árbevétel ma: ";
        ASSERT_TRUE(w.StatusPanel1->text().startsWith(prefix));
        double shown = 0;
        // The text after the prefix is parsed back into a number, so the check does not depend on
        // how thousands are grouped.
        ASSERT_TRUE(ReadNumberText(w.StatusPanel1->text().mid(prefix.size()), shown)) << w.StatusPanel1->text().toStdString();
        EXPECT_NEAR(shown, before + 1270.5, 0.001);
        EXPECT_EQ(w.StatusPanel3->text(), "Felhasználó: rendszergazda");
        w.close();
    }
    db->exec("DELETE FROM mozgas WHERE mozgas BETWEEN 800 AND 805; DELETE FROM felhasznalo WHERE "
             "felhasznalo = 'rendszergazda';");
}

TEST_F(SorbelRun, DailyRatesListEditsTheRateOfOneDayOnly)
{
    // Two days of the same currency: an update that forgot the date would change yesterday's 385
    // as well.
    db->exec("REPLACE INTO vat_napi (vat, datum, szorzo) VALUES ('CHF', CURDATE(), 390), "
             "('CHF', CURDATE() - INTERVAL 1 DAY, 385);");
    Beall.UserRights.CanWrite = true;
    Beall.UserRights.ReadOnly = false;
    // A marker text; if the list overwrote the last SQL, the comparison after the call would fail.
    LastSql = "SELECT 'till';";
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<Tfrm_NapiValuta *>(d);
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(l->Qry->Locate("vat", "CHF"));
        OnModal([](QDialog *in) {
            auto *f = qobject_cast<Tfrm_NapiValuta_Szerkeszt *>(in);
            ASSERT_NE(f, nullptr);
            // The rate is typed with a decimal comma and must arrive in the table as 401.5.
            f->eSzorzo->setText("401,5");
            f->OkClick();
        });
        l->SzerkesztClick();
        l->reject();
    });
    Sorbel::ShowDailyRates();
    EXPECT_EQ(LastSql, "SELECT 'till';") << "the till's list keeps the last SQL text";
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='CHF' AND datum=CURDATE();"), 401.5);
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='CHF' AND datum=CURDATE() - INTERVAL 1 DAY;"),
                     385);
    db->exec("DELETE FROM vat_napi WHERE vat='CHF';");
}
