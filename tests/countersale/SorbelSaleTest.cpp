/*
 * Plays the cashier's work at the till: scanning, weighing, changing lines, closing, printing,
 * discarding and logging in by PIN. A test opens a sale through the fixture, feeds codes into
 * Edit1 with the quantity in Edit2, and checks the screen together with the mozgas tables. Booking
 * and printing go through replaceable hooks, which the fixture saves and restores. Switches in
 * SaleSettings are set after the start, because the start loads them from Sorbel.ini. An open sale
 * is discarded or booked before the window is closed, since an open one refuses to close.
 */
#include "Dialogs.h"
#include "FreezingProxy.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/AdatbazisNyit.h"
#include "common/InpBrutNet.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "countersale/Main.h"
#include "countersale/Nyomtato.h"
#include "platform/dataset/MemTable.h"
#include "countersale/SaleSettings.h"
#include "countersale/Visszajaro.h"
#include "countersale/Visszajaro2.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLiteral.h"
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include "countersale/CikkValaszt.h"
#include "masterdata/UgyfelValaszt.h"
#include <QSerialPort>
#include <QToolBar>
#include <QElapsedTimer>
#include "platform/IniFile.h"
#include <ctime>
#include <termios.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

using namespace Sorbel;

namespace {
class SorbelSale : public WithSuiteDatabase<SorbelSale> {
protected:
    void SetUp() override
    {
        db->openMain();
        Beall = TBeall();
        SaleSettings = TSaleSettings();
        UseTempProgramFolders(dir);
        WriteConnectionEntry(1, db->entry("Demó"));
        QFile f(DataDir + "/Sorbel.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Sorbel]\r\nFiztip1=1\r\nFiztip2=2\r\n");
        // Kept so that TearDown can undo whatever hooks a test replaces; the hooks are global and
        // would otherwise leak into the next test.
        saved = SaleHooks();
    }
    void TearDown() override
    {
        SaleHooks() = saved;
        db->openMain();
    }
    // A started till with an open sale.
    std::unique_ptr<Tfrm_Main> openSale()
    {
        auto w = std::make_unique<Tfrm_Main>();
        EXPECT_FALSE(w->StartFailed) << boxes.texts().join(" | ").toStdString();
        w->show();
        w->aUj->trigger();
        EXPECT_TRUE(w->DocumentOpen);
        return w;
    }
    // Works like a barcode reader: the code appears in the field and Enter follows. The quantity
    // is whatever Edit2 holds at that moment.
    static void scan(Tfrm_Main &w, const QString &code)
    {
        w.Edit1->setText(code);
        QTest::keyClick(w.Edit1, Qt::Key_Return);
    }
    // Reads from the table instead of the grid, in line order, so it shows what was really stored
    // for the sale.
    static QList<double> quantities(int sale)
    {
        QList<double> out;
        TQuery q;
        q.SetSql("SELECT db FROM mozgas_sorok1 WHERE mozgas=" + QString::number(sale) + " ORDER BY sor;");
        q.Open();
        for (; !q.Eof(); q.Next())
            out << q.Fields(0)->AsFloat();
        return out;
    }
    // The change dialog that a close shows: closed at once.
    static void closeChangeDialog() { OnModal([](QDialog *d) { d->accept(); }); }
    QTemporaryDir dir;
    MessageBoxScript boxes;
    SaleRoutines saved;
};
} // namespace

TEST_F(SorbelSale, ActionsFollowTheStateAndTheSwitches)
{
    Tfrm_Main w;
    struct Row {
        int state;
        bool switches;
        QList<QAction *> on;
    };
    for (bool sw : {false, true}) {
        // The switches must be set before SetSaleState, which is what applies them to the actions.
        SaleSettings.Armegad = SaleSettings.VanSorMegj = SaleSettings.VanBizMegj = sw;
        const QList<QAction *> all = {w.aUj,      w.aSorTorol, w.aKesz1,      w.aKesz2,  w.aArModosit, w.aSorMegj,
                                      w.aBizMegj, w.aBizMegsem, w.aUgyfel,    w.aSzallev, w.aSzla};
        // The actions of an open sale; price change, line note and sale note join them when the
        // switches are on.
        QList<QAction *> open = {w.aSorTorol, w.aKesz1, w.aKesz2, w.aBizMegsem, w.aUgyfel};
        if (sw)
            open << w.aArModosit << w.aSorMegj << w.aBizMegj;
        const Row rows[] = {{0, sw, {w.aUj}}, {1, sw, open}, {2, sw, {w.aUj, w.aSzallev, w.aSzla}}, {3, sw, {w.aUj}}};
        for (const Row &r : rows) {
            w.SetSaleState(r.state);
            // Goes through the complete list, so an action that should be off is checked as
            // strictly as one that should be on.
            for (QAction *a : all)
                EXPECT_EQ(a->isVisible() && a->isEnabled(), r.on.contains(a))
                    << "state " << r.state << " switches " << sw << " " << a->objectName().toStdString();
            EXPECT_EQ(w.DocumentOpen, r.state == 1);
            EXPECT_EQ(w.Edit1->isEnabled(), r.state == 1);
            EXPECT_EQ(w.aCikkValaszt->isEnabled(), r.state == 1);
        }
    }
}

TEST_F(SorbelSale, ScansTakeTheTypedQuantityAndUnknownCodesAddNothing)
{
    auto w = openSale();
    const int sale = w->CurrentSaleId;
    EXPECT_EQ(SelectStr("SELECT felhasznalo FROM mozgas WHERE mozgas=" + QString::number(sale)), "rendszergazda");
    EXPECT_EQ(w->LabelUgyfel->text(), "Nagy Éva");
    // Plus typed in the code field jumps to the quantity with its number selected, so the digits
    // that follow replace the 1 instead of extending it.
    QTest::keyClick(w->Edit1, '+');
    EXPECT_TRUE(w->Edit2->hasFocus() || w->focusWidget() == w->Edit2);
    EXPECT_EQ(w->Edit2->selectedText(), "1");
    QTest::keyClicks(w->Edit2, "2,5");
    QTest::keyClick(w->Edit2, Qt::Key_Return);
    EXPECT_EQ(w->Edit2->text(), "+2,5");
    scan(*w, "5990000009517");
    // The quantity falls back to 1 after a scan. The same code scanned again makes a line of its
    // own and is not added to the first.
    EXPECT_EQ(w->Edit2->text(), "+1");
    scan(*w, "5990000009517");
    EXPECT_EQ(quantities(sale), QList<double>({2.5, 1}));
    // Kenyér by its code at category 1: 600 net, 5 % VAT.
    scan(*w, "s950");
    EXPECT_EQ(quantities(sale).size(), 3);
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT ar FROM mozgas_sorok1 WHERE sor=3 AND mozgas=" + QString::number(sale)), 600);
    // 3.5 kg of apples at 400 and the bread at 600, both with 5 % VAT.
    EXPECT_EQ(w->LabelOsszeg->text(), "2 100");

    scan(*w, "NINCS-ILYEN");
    EXPECT_TRUE(boxes.anyContains("Ismeretlen vonalkód"));
    EXPECT_EQ(quantities(sale).size(), 3);
    EXPECT_TRUE(w->DocumentOpen);
    EXPECT_EQ(w->Edit2->text(), "+1");
    // Closing with an open sale would be refused, so the sale is discarded first.
    w->DiscardSale();
    w->close();
}

TEST_F(SorbelSale, ScaleBurstsBuildTheQuantityAndGarbageNeverReachesIt)
{
    auto w = openSale();
    // The bursts act on the field one after the other: the decimal point becomes a comma, the lone
    // 6 is appended to the reading, and letters, control characters and line ends change nothing.
    const struct {
        QByteArray burst;
        QString field;
    } steps[] = {{"  12.345\r\n", "+12,345"}, {"6", "+12,3456"}, {"kg\x01\x02", "+12,3456"}, {"\r\n", "+12,3456"}};
    for (const auto &s : steps) {
        w->ScaleText(s.burst);
        EXPECT_EQ(w->Edit2->text(), s.field) << s.burst.toStdString();
    }
    // Two readings run together do not read as a quantity: the scan is refused, nothing is added.
    w->Edit2->setText("+12,34512,345");
    scan(*w, "S950");
    EXPECT_TRUE(boxes.anyContains("Hibás mennyiség"));
    EXPECT_TRUE(quantities(w->CurrentSaleId).isEmpty());
    EXPECT_EQ(w->Edit2->text(), "+1");
    // Letters typed into the quantity field are dropped.
    QTest::keyClicks(w->Edit2, "x3");
    EXPECT_EQ(w->Edit2->text(), "+13");
    w->DiscardSale();
    w->close();
}

TEST_F(SorbelSale, DeletingALineRenumbersAndDiscardLeavesNothing)
{
    auto w = openSale();
    const int sale = w->CurrentSaleId;
    for (const char *code : {"S950", "S951", "S952"})
        scan(*w, code);
    // The middle line is deleted, so the last one has to move from number 3 to number 2.
    ASSERT_TRUE(w->TblMozgSor->Locate("sor", 2));
    w->aSorTorol->trigger();
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CONCAT(sor, cikkszam) ORDER BY sor) FROM mozgas_sorok1 WHERE mozgas=" +
                        QString::number(sale)),
              "1S950,2S952");
    // 600 + 30 and 150 + 41 (40,50 of VAT in whole forints): the head is the sum of the rounded lines
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT brutto FROM mozgas WHERE mozgas=" + QString::number(sale)), 821);
    // Discarding removes the head and both line tables' rows, and the till goes to state 3, where
    // only a new sale can be started.
    w->aBizMegsem->trigger();
    for (const char *t : {"mozgas", "mozgas_sorok", "mozgas_sorok1"})
        EXPECT_EQ(SelectInt(QString("SELECT COUNT(*) FROM %1 WHERE mozgas=%2").arg(t).arg(sale)), 0) << t;
    EXPECT_EQ(w->SaleState, 3);
    EXPECT_FALSE(w->Edit1->isEnabled());
    w->close();
}

TEST_F(SorbelSale, ClosingBooksFirstThenPrintsAndStoresThePaymentType)
{
    QStringList printed;
    SaleHooks().BuildTextReceipt = [&](Sorbel::Tfrm_Main &) {
        printed << SelectStr("SELECT konyvelve FROM mozgas ORDER BY mozgas DESC LIMIT 1");
    };
    auto w = openSale();
    SaleSettings.AutoNyomtat = true;
    const QString sale = QString::number(w->CurrentSaleId);
    scan(*w, "S950");
    // A failed booking: its message, the sale stays open and nothing is printed.
    SaleHooks().Book = [](const QString &, int) -> bool { throw EAppError("Nincs elég készlet."); };
    closeChangeDialog();
    w->aKesz2->trigger();
    EXPECT_TRUE(boxes.anyContains("Nincs elég készlet."));
    EXPECT_TRUE(w->DocumentOpen);
    EXPECT_TRUE(printed.isEmpty());
    // With the real booking back, the same sale can be closed at the second attempt.
    SaleHooks().Book = saved.Book;
    // "Átutalás" is not paid at issue.
    closeChangeDialog();
    w->aKesz2->trigger();
    EXPECT_EQ(w->SaleState, 2);
    EXPECT_EQ(printed, QStringList({"I"}));
    EXPECT_EQ(SelectStr("SELECT CONCAT(fizetve, fiztip, konyvelve, COALESCE(dat_fizetve, 'NULL')) FROM mozgas "
                        "WHERE mozgas=" + sale),
              "N2INULL");
    EXPECT_TRUE(w->aSzallev->isEnabled() && w->aSzla->isEnabled());
    // Two reprints on top of the automatic print make three.
    for (int i = 0; i < 2; ++i)
        w->aSzallev->trigger();
    EXPECT_EQ(printed.size(), 3);
    // A failing printer: its message, the sale stays booked.
    SaleHooks().BuildTextReceipt = [](Sorbel::Tfrm_Main &) { throw EAppError("A nyomtató nem érhető el."); };
    w->aSzallev->trigger();
    EXPECT_TRUE(boxes.anyContains("Hiba nyomtatás közben: A nyomtató nem érhető el."));
    w->close();
}

TEST_F(SorbelSale, AClosedSaleComesOutOnTheReceiptPrinter)
{
    TMemTable t;
    DefineReceiptPrinterFields(t);
    // The printer list entry names FILE as its port, and the receipt then appears as a file of
    // that name in DataDir.
    t.AppendRecord({1, "FILE", 2, 1, "", 0, 40, 1, 0, true, "", "", ""});
    ASSERT_TRUE(SaveReceiptPrinterList(t));
    auto w = openSale();
    SaleSettings.AutoNyomtat = true;
    SaleSettings.Blokknyomtato = true;
    SaleSettings.CsiliviliBlokk = false;
    scan(*w, "S950");
    closeChangeDialog();
    w->aKesz1->trigger();
    EXPECT_EQ(w->SaleState, 2) << boxes.texts().join(" | ").toStdString();
    QFile f(DataDir + "/FILE");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << boxes.texts().join(" | ").toStdString();
    const QByteArray printed = f.readAll();
    // The article name is cut to ten characters and five bytes of its CP850 form are looked for,
    // so the check does not depend on where the receipt breaks or shortens the name.
    const QString name = SelectStr("SELECT cikkszam_nev FROM cikkszam WHERE cikkszam='S950'").left(10);
    EXPECT_TRUE(printed.contains(ConvertToCp850(name).left(5))) << printed.toStdString();
    w->close();
}

TEST_F(SorbelSale, APortPrinterThatTakesNothingIsGivenUpAndTheReceiptCanBePrintedAgain)
{
    // The printer on LPT1 holds the line: flow control on, and it has sent XOFF.
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios t{};
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    // cfmakeraw clears IXON, so the flag has to be set after it; without it the XOFF byte would be
    // ordinary input and the line would not stop.
    cfmakeraw(&t);
    t.c_iflag |= IXON;
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &t), 0);
    ASSERT_EQ(::write(master, "\x13", 1), 1);
    // Non-blocking, so that the read loop further down can give up after its time limit instead of
    // hanging on an empty line.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    {
        TIniFile ini(IniPath);
        // Maps the name LPT1 to the pseudo-terminal, which the program then opens as its printer
        // port.
        ini.WriteString("Portok", "LPT1", QString::fromLatin1(name));
        ini.UpdateFile();
    }
    TMemTable list;
    DefineReceiptPrinterFields(list);
    list.AppendRecord({1, "LPT1", 2, 2, "", 0, 40, 0, 3, false, "", "", ""});
    ASSERT_TRUE(SaveReceiptPrinterList(list));
    // Shortens the wait to one second, the figure the message is later expected to name. The value
    // is global and is set back at the end.
    ReceiptPortTimeoutMs = 1000;
    QTest::qWait(100);

    auto w = openSale();
    SaleSettings.AutoNyomtat = true;
    SaleSettings.Blokknyomtato = true;
    SaleSettings.CsiliviliBlokk = false;
    const QString sale = QString::number(w->CurrentSaleId);
    scan(*w, "S950");
    closeChangeDialog();
    w->aKesz1->trigger();
    EXPECT_EQ(w->SaleState, 2);
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Hiba nyomtatás közben:\r\n" + QString::fromLatin1(name)))
        << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains("1 másodperc alatt sem válaszolt")) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(SelectStr("SELECT CONCAT(konyvelve, COUNT(l.sor)) FROM mozgas m JOIN mozgas_sorok l USING (mozgas) "
                        "WHERE m.mozgas=" + sale),
              "I1")
        << "booked once";

    // The printer takes data again: the receipt is printed again from the closed sale.
    ASSERT_EQ(::write(master, "\x11", 1), 1);
    QTest::qWait(100);
    w->aSzallev->trigger();
    QByteArray printed;
    char buf[4096];
    QElapsedTimer wait;
    wait.start();
    // The receipt may come in pieces, so the loop collects them until the number line shows up or
    // three seconds pass. Waiting with qWait keeps the event loop running.
    while (!printed.contains("No   :") && wait.elapsed() < 3000) {
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0)
            printed.append(buf, int(n));
        else
            QTest::qWait(20);
    }
    EXPECT_TRUE(printed.contains("No   : S")) << printed.toStdString();
    // Still the one box from the failed print: the reprint raised no further message.
    EXPECT_EQ(boxes.shown.size(), 1) << boxes.texts().join(" | ").toStdString();
    ReceiptPortTimeoutMs = 10000;
    w->close();
    ::close(slave);
    ::close(master);
}

TEST_F(SorbelSale, AnUnsetPaymentTypeRefusesTheClose)
{
    auto w = openSale();
    scan(*w, "S950");
    // An empty payment type stands for a second type that was never set up in the settings.
    w->PaymentType2 = TFizTip();
    w->aKesz2->trigger();
    EXPECT_TRUE(boxes.anyContains("Állítsd be a második fizetési módot!"));
    // The refusal comes before anything is written, so the head has no payment type yet.
    EXPECT_EQ(SelectStr("SELECT COALESCE(fiztip, 'NULL') FROM mozgas WHERE mozgas=" +
                        QString::number(w->CurrentSaleId)),
              "NULL");
    EXPECT_TRUE(w->DocumentOpen);
    w->DiscardSale();
    w->close();
}

TEST_F(SorbelSale, APinChangesTheCashierAndTheRights)
{
    Tfrm_Main w;
    w.show();
    auto typePin = [](const QString &pin) {
        // The PIN is captured by value because the handler runs later, when the temporary string
        // passed to typePin is already gone.
        OnModal([pin](QDialog *d) {
            auto *f = qobject_cast<Tfrm_InpStr *>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), "PIN kód");
            f->eSzoveg->setText(pin);
            f->bOK->click();
        });
    };
    // A wrong PIN gives a message and leaves the current user as it was.
    typePin("9999");
    w.aLogin->trigger();
    EXPECT_TRUE(boxes.anyContains("Hibás pin kód"));
    EXPECT_EQ(Beall.CurrentUser, "rendszergazda");
    // Static, so the trace lambda can reach it without a capture; emptied because a static keeps
    // its content if the test runs again in the same process.
    static QStringList traced;
    traced.clear();
    // Traces just the login, so that the SQL sent can be searched for the typed PIN, which must
    // not appear in it.
    SetSqlTraceHook([](const QString &sql) { traced << sql; });
    typePin("2222");
    w.aLogin->trigger();
    SetSqlTraceHook(nullptr);
    EXPECT_FALSE(traced.isEmpty());
    for (const QString &sql : traced)
        EXPECT_FALSE(sql.contains("2222") || sql.contains("c3a8f7e2")) << sql.toStdString();
    // Every cashier's PIN is stored salted, each with a salt of its own.
    EXPECT_EQ(SelectStr("SELECT CONCAT(COUNT(*), '/', COUNT(DISTINCT SUBSTRING_INDEX(pin, '$', 3))) FROM felhasznalo "
                        "WHERE pin LIKE 'pbkdf2-sha256$%'"),
              "2/2");
    EXPECT_EQ(Beall.CurrentUser, "olvaso");
    EXPECT_EQ(w.StatusPanel3->text(), "Felhasználó: olvaso");
    // The read-only user does not keep the start-up administrator's rights.
    EXPECT_FALSE(Beall.UserRights.IsAdmin);
    EXPECT_TRUE(Beall.UserRights.ReadOnly);
    w.close();
}

TEST_F(SorbelSale, ChangeDialogsRoundAndCompute)
{
    Beall.ProgramSettings.formatft = "### ### ##0.##";
    {
        // The amount to pay is rounded to a multiple of five, here from 1232.5 to 1 230, and the
        // received amount is prefilled with it, so the change is 0.
        Tfrm_Visszajaro d(1232.5);
        EXPECT_EQ(d.eFizetendo->text(), "1 230.-");
        EXPECT_EQ(d.eKapott->text(), "1 230.-");
        EXPECT_EQ(d.eVisszajaro->text(), "0.-");
    }
    Tfrm_Visszajaro d(1235);
    // 2000 - 1235 = 765, and 1000 - 1235 = -235: too little money shows as a negative change and
    // is not refused.
    for (const auto &[typed, change] : {std::pair{"2000", "765.-"}, std::pair{"1000", "-235.-"}}) {
        d.eKapott->clear();
        QTest::keyClicks(d.eKapott, typed);
        EXPECT_EQ(d.eVisszajaro->text(), change);
    }
    QTest::keyClicks(d.eKapott, "x");
    EXPECT_EQ(d.eKapott->text(), "1000");

    // At a rate of 400, 5 euros are worth 2000 forints: 2000 - 1235 = 765 back, or 765 / 400 =
    // 1.9125, shown as 1,91.
    Tfrm_Visszajaro2 e(1235, 400);
    EXPECT_EQ(e.eFizetendoFt->text(), "1 235.-");
    QTest::keyClicks(e.eKapottEur, "5");
    e.bKiszamol->click();
    EXPECT_EQ(e.eVisszajaroFt->text(), "765.-");
    EXPECT_EQ(e.eVisszajaroEur->text(), "1,91.-");
    EXPECT_EQ(e.eKapottEur->text(), "5");
    // A rate of 0 must not lead to a division; the euro fields show 0 instead.
    Tfrm_Visszajaro2 zero(1235, 0);
    EXPECT_EQ(zero.eFizetendoEur->text(), "0.-");
    zero.bKiszamol->click();
    EXPECT_EQ(zero.eVisszajaroEur->text(), "0.-");
}

TEST_F(SorbelSale, TheScaleOnASerialLineFillsTheQuantity)
{
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    auto w = openSale();
    // The port is named and opened by hand, because Sorbel.ini of this fixture does not switch the
    // scale on.
    w->ComPort->setPortName(QString::fromLatin1(name));
    ASSERT_TRUE(w->ComPort->open(QIODevice::ReadWrite)) << w->ComPort->errorString().toStdString();
    // Writes on the terminal's other end and then waits with the event loop running, since the
    // port delivers its data through it. The readings match the first two of the direct ScaleText
    // test.
    auto send = [&](const QByteArray &burst, const QString &expected) {
        ASSERT_EQ(::write(master, burst.constData(), size_t(burst.size())), burst.size());
        QTRY_COMPARE_WITH_TIMEOUT(w->Edit2->text(), expected, 3000);
    };
    send("  12.345\r\n", "+12,345");
    send("6", "+12,3456");
    w->ComPort->close();
    ::close(slave);
    ::close(master);
    w->DiscardSale();
    w->close();
}

TEST_F(SorbelSale, ALostScaleIsToldOnceAndTheTillWaitsIdleUntilItAnswers)
{
    // The scale's device is a link to a pseudo-terminal; closing the terminal's other side unplugs it.
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    // The link gives the device a name that stays the same in Merleg.ini, although the terminal
    // behind it changes when the scale is plugged in again.
    const QString link = dir.filePath(QString("merleg-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(QFile::link(QString::fromLatin1(name), link));
    // Both files must be in place before the sale is opened, as the start decides from them
    // whether to open a scale. The added empty QString gives both pairs the same type.
    for (const auto &[file, text] : {std::pair{QString("/Sorbel.ini"), "[Sorbel]\r\nFiztip1=1\r\nFiztip2=2\r\nVanMerleg=1\r\n" + QString()},
                                     std::pair{QString("/Merleg.ini"), "[ComPort]\r\nPort=" + link + "\r\n"}}) {
        QFile f(DataDir + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    auto w = openSale();
    ASSERT_TRUE(w->ComPort->isOpen()) << boxes.texts().join(" | ").toStdString();
    ::close(slave);
    ::close(master);

    // A dialog is open when the scale goes: the till tells it once and does not spin meanwhile.
    QDialog other(w.get());
    double cpu = -1;
    // clock counts processor time, not elapsed time, so a loop that keeps retrying without a pause
    // during the 1.5 seconds shows up as a high figure.
    OnModal([&cpu](QDialog *d) {
        const std::clock_t start = std::clock();
        QTest::qWait(1500);
        cpu = double(std::clock() - start) / CLOCKS_PER_SEC;
        d->reject();
    });
    // exec runs the event loop, in which the lost port is noticed while this dialog is on top.
    other.exec();
    EXPECT_LT(cpu, 0.5) << "processor seconds used in 1.5 s of waiting";
    EXPECT_FALSE(w->ComPort->isOpen());
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.shown[0].text.startsWith("A mérleg nem válaszol")) << boxes.shown[0].text.toStdString();

    // Plugged in again: the till takes it back by itself, without a further word.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    // The new terminal may have another name, so the old link is replaced. The till tries its
    // configured port again by itself, for which eight seconds are allowed.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(QString::fromLatin1(name), link));
    QTRY_VERIFY_WITH_TIMEOUT(w->ComPort->isOpen(), 8000);
    ASSERT_EQ(::write(master, "2.5", 3), 3);
    QTRY_COMPARE_WITH_TIMEOUT(w->Edit2->text(), QString("+2,5"), 3000);
    // The count from the loss is unchanged, so neither the retries nor the reconnection showed a
    // message.
    EXPECT_EQ(boxes.shown.size(), 1);
    w->ComPort->close();
    ::close(slave);
    ::close(master);
    w->DiscardSale();
    w->close();
}

TEST_F(SorbelSale, AccentsOfCapitalsAreNotCutOffInTheSaleHead)
{
    for (const char *size : {"8", "9", "12"}) {
        {
            // The font size is read at the start, so it is written before the window is made; the
            // inner block closes the file first.
            TIniFile ini(IniPath);
            ini.WriteString("Defaults", "FontSize", size);
            ini.UpdateFile();
        }
        auto w = openSale();
        scan(*w, "S952"); // Ásványvíz
        QCoreApplication::processEvents();
        QStringList seen;
        for (QLabel *l : w->findChildren<QLabel *>()) {
            // The formula below holds for one visible line of plain text, so hidden, empty and
            // rich-text labels are left out.
            if (!l->isVisible() || l->text().isEmpty() || l->textFormat() == Qt::RichText)
                continue;
            // Where the label draws its one line: the top of its tallest letter stays inside the label.
            const QFontMetrics fm(l->font());
            // Example: in a label 16 high, a font with height 20 and ascent 16 has its baseline at
            // (16 - 20) / 2 + 16 = 14. A letter reaching 15 above it would start at -1, outside
            // the label.
            const QRect c = l->contentsRect();
            const int baseline = c.top() + (c.height() - fm.height()) / 2 + fm.ascent();
            EXPECT_GE(baseline + fm.boundingRect(l->text()).top(), 0)
                << "font size " << size << ": " << l->text().toStdString();
            seen << l->text();
        }
        // Makes sure the labels with accented capitals were really measured; without it the loop
        // could pass by skipping them.
        for (const char *caption : {"Ügyfél", "Árkat.", "Ásványvíz 1,5 l"})
            EXPECT_TRUE(seen.contains(QString::fromUtf8(caption))) << caption;
        w->DiscardSale();
        w->close();
    }
}

TEST_F(SorbelSale, TheArticlePickerIsPickOnlyAndCancelKeepsTheEntry)
{
    auto w = openSale();
    // A half-typed code that must survive when the picker is cancelled.
    w->Edit1->setText("S9");
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Sorbel::Tfrm_CikkValaszt *>(d);
        ASSERT_NE(f, nullptr);
        for (QAction *a : {f->aUj, f->aSzerkeszt, f->aTorol, f->aSugo})
            EXPECT_FALSE(a->isVisible() || a->isEnabled()) << a->objectName().toStdString();
        d->reject();
    });
    w->aCikkValaszt->trigger();
    EXPECT_EQ(w->Edit1->text(), "S9");
    // Mode 1: a size barcode and Enter choose its article.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Sorbel::Tfrm_CikkValaszt *>(d);
        ASSERT_NE(f, nullptr);
        f->SetMode(1);
        // The barcode belongs to a size, but the picker hands back the code of the article, S953,
        // which Enter then scans as one line.
        f->Edit1->setText("5990000009548");
        f->SearchEnter();
    });
    w->aCikkValaszt->trigger();
    EXPECT_EQ(w->Edit1->text(), "S953");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_EQ(quantities(w->CurrentSaleId).size(), 1);
    w->DiscardSale();
    w->close();
}

TEST_F(SorbelSale, ThePickerSearchesRefusesAndShowsTheLastPurchasePrice)
{
    Tfrm_Main w;
    Beall.ProgramSettings.formatft = "### ### ##0";
    for (bool net : {false, true}) {
        Beall.ProgramSettings.nettoalap = net;
        Sorbel::Tfrm_CikkValaszt f;
        f.OpenList();
        ASSERT_TRUE(f.Tbl->Locate("cikkszam", "S952"));
        // The same purchase price in two forms: 100 net, or 100 x 1.27 = 127 gross, depending on
        // nettoalap, which is set before the picker is built.
        EXPECT_EQ(f.Panel1->text(), net ? "Ut.besz.ár: 100" : "Ut.besz.ár: 127");
        // Mode 1 accepts only the code under the cursor.
        f.SetMode(1);
        // S95 is just the beginning of several codes, so accepting is refused and the dialog stays
        // without a result.
        f.Edit1->setText("S95");
        f.ElfogadClick();
        EXPECT_TRUE(boxes.anyContains("Nincs egyezés."));
        EXPECT_NE(f.result(), QDialog::Accepted);
        // Mode 2 with an apostrophe filters on code, name and product number.
        f.SetMode(2);
        // The apostrophe must be quoted in the filter; unquoted it would break the condition
        // instead of finding the one matching article.
        f.Edit1->setText("O'Brien");
        EXPECT_EQ(f.Tbl->RecordCount(), 1);
        EXPECT_EQ(f.CurrentCode(), "A010");
    }
    // The size editor of the till gets the till's picker.
    OnModal([](QDialog *d) {
        EXPECT_NE(qobject_cast<Sorbel::Tfrm_CikkValaszt *>(d), nullptr);
        d->reject();
    });
    TCikk rec;
    // The global function is named explicitly, as the Sorbel namespace is in use here. Cancelling
    // the picker gives an empty code.
    EXPECT_EQ(::PickArticle("S950", rec, false, false), "");
}

TEST_F(SorbelSale, ACustomerChangePricesLaterScansAndNotesAreQuoted)
{
    db->exec("UPDATE ugyfel SET arkat=2, kedvezmeny=10, fiztip=2 WHERE ugyfel=41");
    auto w = openSale();
    SaleSettings.VanSorMegj = true;
    // The switch was changed after the sale was opened, so the state is set again to make the line
    // note action available.
    w->SetSaleState(1);
    const QString sale = QString::number(w->CurrentSaleId);
    scan(*w, "S950");
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Qry->Locate("ugyfel", 41));
        f->aElfogad->trigger();
    });
    w->aUgyfel->trigger();
    scan(*w, "S950");
    // Category 2 (550) less 10 %; the first line keeps its price.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(ROUND(ar) ORDER BY sor) FROM mozgas_sorok1 WHERE mozgas=" + sale),
              "600,495");
    // Reads as customer 41, price category 2, not paid, no payment date.
    EXPECT_EQ(SelectStr("SELECT CONCAT(ugyfel, arkat, fizetve, COALESCE(dat_fizetve, 'NULL')) FROM mozgas "
                        "WHERE mozgas=" + sale),
              "412NNULL");
    ASSERT_TRUE(w->TblMozgSor->Locate("sor", 1));
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpStr *>(d);
        ASSERT_NE(f, nullptr);
        // The apostrophe shows that the note is quoted when it is written; the table must give
        // back the same text.
        f->eSzoveg->setText("Szeletelve, O'Brien módra");
        f->bOK->click();
    });
    w->aSorMegj->trigger();
    EXPECT_EQ(SelectStr("SELECT megjegyzes FROM mozgas_sorok1 WHERE sor=1 AND mozgas=" + sale),
              "Szeletelve, O'Brien módra");
    w->DiscardSale();
    w->close();
}

TEST_F(SorbelSale, ANewPriceRecalculatesAndABookedSaleCannotLoseLines)
{
    auto w = openSale();
    SaleSettings.Armegad = true;
    w->SetSaleState(1);
    const QString sale = QString::number(w->CurrentSaleId);
    scan(*w, "S952");
    scan(*w, "S950");
    ASSERT_TRUE(w->TblMozgSor->Locate("sor", 1));
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpBrutNet *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Ár megadás");
        // The net tab is selected before its field is filled. setText does not count as typing in
        // Qt, so the edit handler is called by hand.
        f->pcAr->setCurrentWidget(f->tsNetto);
        f->eNetto->setText("200");
        f->NetEdited();
        f->aOK->trigger();
    });
    w->aArModosit->trigger();
    // 200 * 1.27 + 630
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT brutto FROM mozgas WHERE mozgas=" + sale), 884);
    EXPECT_EQ(w->LabelOsszeg->text(), "884");
    OnModal([](QDialog *d) { d->accept(); });
    w->aKesz1->trigger();
    ASSERT_EQ(w->SaleState, 2);
    // Booked: the delete and the discard are refused whole.
    for (const QString &call : {"CALL sp_sorbelsortorol(" + sale + ",1);", "CALL sp_sorbeleldob(" + sale + ");"}) {
        EXPECT_THROW(ExecSql(call), std::exception) << call.toStdString();
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgas_sorok WHERE mozgas=" + sale), 2);
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgas WHERE mozgas=" + sale), 1);
    }
    w->close();
}

TEST_F(SorbelSale, TheEuroDialogTakesOverAndMovesOnWithEnter)
{
    // This switch makes ShowChangeDue open the dialog with euro fields instead of the plain one.
    Beall.ProgramSettings.eurovisszajaro = true;
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Visszajaro2 *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->eKapottFt->text(), "");
        // The letter is dropped while typing, and Enter then leads from forints to euros, to the
        // calculate button and, after the click, to the close button.
        QTest::keyClicks(f->eKapottFt, "1a000");
        EXPECT_EQ(f->eKapottFt->text(), "1000");
        QTest::keyClick(f->eKapottFt, Qt::Key_Return);
        EXPECT_TRUE(f->eKapottEur->hasFocus());
        QTest::keyClicks(f->eKapottEur, "1");
        QTest::keyClick(f->eKapottEur, Qt::Key_Return);
        EXPECT_TRUE(f->bKiszamol->hasFocus());
        f->bKiszamol->click();
        EXPECT_TRUE(f->bBezar->hasFocus());
        // No till window, no rate: the euro counts nothing and 998 is paid as 1000.
        EXPECT_EQ(f->eVisszajaroFt->text(), "0.-");
        EXPECT_EQ(f->eVisszajaroEur->text(), "0.-");
        f->accept();
    });
    ShowChangeDue(998);
}

TEST_F(SorbelSale, AskingForTheBuyerAndCancellingStartsNoSale)
{
    Tfrm_Main w;
    w.show();
    // Set after the start, which loads the switch from the settings; now a new sale asks for the
    // buyer first.
    SaleSettings.NemkerdezUgyfel = false;
    const int heads = SelectInt("SELECT COUNT(*) FROM mozgas");
    OnModal([](QDialog *d) {
        EXPECT_NE(qobject_cast<Tfrm_UgyfelValaszt *>(d), nullptr);
        d->reject();
    });
    w.aUj->trigger();
    // The number of sale heads is the same as before, so the question comes before a head is
    // stored and cancelling leaves nothing to clean up.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgas"), heads);
    EXPECT_FALSE(w.DocumentOpen);
    EXPECT_TRUE(w.aUj->isEnabled());
    w.close();
}

TEST_F(SorbelSale, TheTillClosesWithTheServerOutOfReachAndSaysWhatWasNotSaved)
{
    // The till reaches the server through a relay; dropping the relay is a stopped server.
    auto relay = std::make_unique<FreezingProxy>(TestDatabase::port());
    // The port is replaced together with its semicolons, so the same digits inside another field
    // of the entry stay untouched.
    WriteConnectionEntry(1, db->entry("Demó").replace(QString(";%1;").arg(TestDatabase::port()),
                                                      QString(";%1;").arg(relay->port())));
    auto w = openSale();
    scan(*w, "S950");
    // Read while the server can still be reached; the message is later expected to name this sale.
    const QString number = w->LabelSorszam->text();
    ASSERT_FALSE(number.isEmpty());
    relay.reset();
    // Unlike a close with the server in reach, this one goes through although a sale is open, and
    // it leaves a single message naming the sale.
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Az adatbázis nem érhető el")) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains("(" + number + ") nincs lezárva")) << boxes.shown[0].text.toStdString();
}
