/*
 * Runs the receipt printer list window, its file and the print preview in a temporary data folder.
 * Answers to modal dialogs are queued first and taken in turn while the window asks, so the calls
 * to pick and number must stand in the order of the questions. What was saved is read back through
 * LoadReceiptPrinter or a second window, not from the window that wrote it.
 */
#include "Dialogs.h"
#include "TestFolders.h"
#include "common/Inp.h"
#include "common/Radio.h"
#include "common/uEditEx.h"
#include "countersale/NyomBeall.h"
#include "countersale/NyomtatKep.h"
#include "countersale/Options.h"
#include "countersale/Nyomtato.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/MemTable.h"
#include "platform/report/Report.h"
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QAbstractItemDelegate>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QHeaderView>
#include <gtest/gtest.h>

using namespace Sorbel;

namespace {
// The answers of one step of the dialog chain; -2: cancel it.
void pick(int index)
{
    // The index is captured by value because the handler runs after pick has returned.
    OnModal([index](QDialog *d) {
        auto *r = qobject_cast<Tfrm_Radio *>(d);
        ASSERT_NE(r, nullptr);
        if (index < 0)
            return r->reject();
        r->Options->button(index)->click();
        r->bOK->click();
    });
}
// An empty text stands for cancel, so this helper cannot confirm an empty entry.
void number(const QString &text)
{
    OnModal([text](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_NE(f, nullptr);
        if (text.isEmpty())
            return f->reject();
        f->eErtek->setText(text);
        f->Elfogad();
    });
}

QList<int> numbers(TMemTable &t)
{
    // The rows are taken in table order, and the loop leaves the table at its end.
    QList<int> n;
    for (t.First(); !t.Eof(); t.Next())
        n << t.FieldByName("nyomtato")->AsInteger();
    return n;
}
QStringList names(TMemTable &t)
{
    QStringList n;
    for (t.First(); !t.Eof(); t.Next())
        n << t.FieldByName("nyomtato_nev")->AsString();
    return n;
}
} // namespace

class PrinterList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This must come before mkpath, which creates whatever folder DataDir names at that
        // moment.
        UseTempDataFolder(dir);
        QDir().mkpath(DataDir);
        WorkArea = QRect(0, 0, 1280, 800);
    }
    // Rows numbered as given, port printers named P<number>.
    void writeList(const QList<int> &nums)
    {
        TMemTable t;
        DefineReceiptPrinterFields(t);
        // The name keeps the number first given: P3 is still P3 after its row is renumbered to 2,
        // so a test can tell moved rows from renumbered ones.
        for (int n : nums)
            t.AppendRecord({n, QString("P%1").arg(n), 2, 2, "", 0, 40, 1, 0, true, "", "", ""});
        ASSERT_TRUE(SaveReceiptPrinterList(t));
    }
    QTemporaryDir dir;
    // Answers message boxes in place of a user and keeps the ones shown, so a test can count them
    // and read their texts.
    MessageBoxScript boxes;
};

TEST_F(PrinterList, NewPortPrinterIsKeptInTheFile)
{
    {
        // The window is destroyed at the end of this block, so the checks after it see the row
        // from the file and not the one in memory.
        Tfrm_NyomBeall w;
        pick(2);          // port
        pick(9);          // FILE
        pick(2);          // PC852
        pick(0);          // Star
        number("40");
        number("3");
        boxes.answer(QMessageBox::Yes); // cutter
        // All the answers queued above are used up inside this one call.
        w.aUj->trigger();
        ASSERT_EQ(w.Tbl->RecordCount(), 1);
        w.aBezar->trigger();
    }
    TNyomtato p;
    ASSERT_TRUE(LoadReceiptPrinter(1, p));
    // For a port printer the chosen port becomes the name; FILE is button 9 of the port question.
    EXPECT_EQ(p.nyomtato_nev, "FILE");
    EXPECT_EQ(p.nyomtipus, 2);
    EXPECT_EQ(p.kodlapkonv, 2);
    EXPECT_EQ(p.marka, 0);
    EXPECT_TRUE(p.cutter);
    EXPECT_EQ(p.szeles, 40);
    EXPECT_EQ(p.extrasor, 3);
    // These texts belong to the indexes checked above: type 2, code page 2 and make 0.
    EXPECT_EQ(p.nyomtipus_nev, "Direkt nyomtatás (Port)");
    EXPECT_EQ(p.kodlapkonv_nev, "PC852");
    EXPECT_EQ(p.marka_nev, "Star");
    EXPECT_FALSE(LoadReceiptPrinter(2, p));
    Tfrm_NyomBeall again;
    EXPECT_EQ(names(*again.Tbl), QStringList{"FILE"});
    const QModelIndex cutter = again.Model->index(0, again.Model->ColumnOf("cutter"));
    // The grid words the boolean through a delegate, so the text is asked from the delegate; the
    // model holds only the value.
    EXPECT_EQ(static_cast<QStyledItemDelegate *>(again.DBGrid1->itemDelegateForIndex(cutter))->displayText(cutter.data(), QLocale()), "Igen");
    // every column title shows whole
    again.show();
    for (int c = 0; c < again.Model->columnCount(); ++c) {
        // A hidden column may have no width at all, so it is left out of the comparison.
        if (again.DBGrid1->isColumnHidden(c))
            continue;
        const QString title = again.Model->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(again.DBGrid1->columnWidth(c), again.DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(title))
            << title.toStdString();
    }
}

TEST_F(PrinterList, CancelAtAnyStepDropsTheRow)
{
    writeList({1});
    // Each case answers the steps before the one it cancels.
    const QList<std::function<void()>> steps = {[] { pick(2); }, [] { pick(9); }, [] { pick(2); },
                                                [] { pick(0); }, [] { number("40"); }};
    const QList<std::function<void()>> cancels = {[] { pick(-2); }, [] { pick(-2); }, [] { pick(-2); },
                                                  [] { pick(-2); }, [] { number(""); }, [] { number(""); }};
    // The counter is the number of questions answered before the cancel: at 2 the port type and
    // FILE are chosen and the code page is cancelled. cancels has one entry more than steps, since
    // nothing needs answering after the last cancel.
    for (int at = 0; at < cancels.size(); ++at) {
        // Each round opens a window of its own on the same file of one row, so the table has to be
        // back to that row every time.
        Tfrm_NyomBeall w;
        for (int i = 0; i < at; ++i)
            steps[i]();
        cancels[at]();
        w.aUj->trigger();
        EXPECT_EQ(numbers(*w.Tbl), QList<int>{1}) << "cancel at step " << at;
    }
}

TEST_F(PrinterList, DeleteRenumbersAndMovesSwap)
{
    // The gaps in 1, 3, 5 make the renumbering to 1, 2, 3 visible.
    writeList({1, 3, 5});
    Tfrm_NyomBeall w;
    w.DBGrid1->selectRow(1);
    boxes.answer(QMessageBox::No);
    w.aTorol->trigger();
    EXPECT_EQ(numbers(*w.Tbl), (QList<int>{1, 2, 3})) << "renumbered after No as well";
    EXPECT_EQ(names(*w.Tbl), (QStringList{"P1", "P3", "P5"}));

    w.DBGrid1->selectRow(2);
    // P5 changes places with P3, while the numbers stay with the positions: the second row is
    // number 2 whichever printer stands there.
    w.aFeljebb->trigger();
    EXPECT_EQ(names(*w.Tbl), (QStringList{"P1", "P5", "P3"}));
    EXPECT_EQ(numbers(*w.Tbl), (QList<int>{1, 2, 3}));
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 1) << "the moved row stays selected";
    w.aFeljebb->trigger();
    w.aFeljebb->trigger(); // already first: nothing
    EXPECT_EQ(names(*w.Tbl), (QStringList{"P5", "P1", "P3"}));
    // P5 is in the first row and still selected, so no new selectRow is needed: the list becomes
    // P1, P5, P3 and then P1, P3, P5.
    w.aLejjebb->trigger();
    w.aLejjebb->trigger();
    w.aLejjebb->trigger(); // already last
    EXPECT_EQ(names(*w.Tbl), (QStringList{"P1", "P3", "P5"}));

    w.DBGrid1->selectRow(0);
    boxes.answer(QMessageBox::Yes);
    w.aTorol->trigger();
    EXPECT_EQ(numbers(*w.Tbl), (QList<int>{1, 2}));
    EXPECT_EQ(names(*w.Tbl), (QStringList{"P3", "P5"}));
    w.aBezar->trigger();
    TNyomtato p;
    // P5 was written as number 5 and is now found under 2, so closing has saved the renumbered
    // list.
    ASSERT_TRUE(LoadReceiptPrinter(2, p));
    EXPECT_EQ(p.nyomtato_nev, "P5");
}

TEST_F(PrinterList, UnreadableFileGivesMessageAndEmptyList)
{
    QDir().mkpath(ReceiptPrinterFile()); // a folder where the file should be
    Tfrm_NyomBeall w;
    EXPECT_EQ(w.Tbl->RecordCount(), 0);
    // The window still opens after the failed load, with one message and no rows.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("A nyomtatók listája nem olvasható"));
    TNyomtato p;
    EXPECT_FALSE(LoadReceiptPrinter(1, p));
}

TEST_F(PrinterList, AnUnreadableFileIsKeptAndTheMessageSaysWhy)
{
    // The header counts as row 1, so the quote left open at the second printer is reported in row
    // 3.
    const struct {
        QByteArray content;
        const char *reason;
    } cases[] = {
        {"\"nyomtato\",\"nyomtato_nev\"\r\n\"1\",\"LPT1\"\r\n\"2\",\"COM1\r\n",
         "a(z) 3. sorban egy idézőjel (\") nincs lezárva"},
        {"\x01\x02 binary garbage, no list\r\n", "az első sora nem a lista oszlopainak neve"},
        {"\"nyomtato\",\"nyomtato_nev\"\r\n\"egy\",\"LPT1\"\r\n", "hibás érték: \"egy\" nem érvényes egész szám"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        QFile f(ReceiptPrinterFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        // A script for each case keeps the messages of the earlier cases out of the count below.
        MessageBoxScript local;
        {
            Tfrm_NyomBeall w;
            EXPECT_EQ(w.Tbl->RecordCount(), 0);
            // Closing is the step that saves the list. After a failed load it must not write the
            // empty table over the file.
            w.aBezar->trigger();
        }
        ASSERT_EQ(local.shown.size(), 1);
        EXPECT_TRUE(local.shown[0].text.startsWith("A nyomtatók listája nem olvasható")) << local.shown[0].text.toStdString();
        EXPECT_TRUE(local.shown[0].text.contains(QString::fromUtf8(c.reason))) << local.shown[0].text.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.content) << "the file is kept as it was";
    }
}

TEST_F(PrinterList, TheCutterIsWrittenAsTrueOrFalseAndOnesAndZerosStillRead)
{
    writeList({1});
    QFile f(ReceiptPrinterFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    f.close();
    EXPECT_TRUE(written.contains(",\"True\",")) << written.toStdString();
    // An older file: 1 and 0.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Only four columns are given, so the load also has to manage without the others. The rows mix
    // both spellings of the cutter value.
    f.write("\"nyomtato\",\"nyomtato_nev\",\"nyomtipus\",\"cutter\"\r\n\"1\",\"A\",\"2\",\"1\"\r\n"
            "\"2\",\"B\",\"2\",\"0\"\r\n\"3\",\"C\",\"2\",\"False\"\r\n\"4\",\"D\",\"2\",\"True\"\r\n");
    f.close();
    const bool expected[] = {true, false, false, true};
    for (int n = 1; n <= 4; ++n) {
        TNyomtato p;
        ASSERT_TRUE(LoadReceiptPrinter(n, p)) << n;
        EXPECT_EQ(p.cutter, expected[n - 1]) << n;
    }
    Tfrm_NyomBeall w;
    EXPECT_EQ(w.Model->headerData(w.Model->ColumnOf("cutter"), Qt::Horizontal).toString(), "Vágóegység");
}

TEST_F(PrinterList, PreviewPrintsOnTheChosenPrinter)
{
    const QStringList lines = {"Első sor", "Ő"};
    OnModal([](QDialog *d) {
        auto *k = qobject_cast<Tfrm_NyomtatKep *>(d);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->windowTitle(), "Blokknyomtatás");
        EXPECT_TRUE(k->bNyomtat->isHidden()) << "no printer row 1";
        k->bBezar->click();
    });
    EXPECT_FALSE(PrintReceipt(1, lines, false));

    TMemTable t;
    DefineReceiptPrinterFields(t);
    t.AppendRecord({1, "COM9", 2, 0, "", 0, 40, 0, 2, false, "", "", ""}); // not a port of the list
    t.AppendRecord({2, "FILE", 2, 1, "", 0, 32, 1, 0, true, "", "", ""});
    ASSERT_TRUE(SaveReceiptPrinterList(t));
    OnModal([](QDialog *d) {
        auto *k = qobject_cast<Tfrm_NyomtatKep *>(d);
        ASSERT_NE(k, nullptr);
        EXPECT_FALSE(k->bNyomtat->isHidden());
        EXPECT_EQ(k->SelectedPrinter(), 1);
        EXPECT_EQ(k->Memo1->RightEdge, 40);
        // The button ids are the printer numbers here: 1 is preselected because PrintReceipt was
        // called with 1, and 2 is the printer that writes to FILE.
        k->RadioGroup1->button(2)->click();
        k->bNyomtat->click();
    });
    EXPECT_TRUE(PrintReceipt(1, lines, false));
    TNyomtato two;
    ASSERT_TRUE(LoadReceiptPrinter(2, two));
    QFile f(DataDir + "/FILE");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expected bytes are built from row 2 as loaded. Together with the empty message list
    // below this shows that the click on 2 took the place of the 1 passed in.
    EXPECT_EQ(f.readAll(), ReceiptPortBytes(two, lines));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(PrinterList, DirectPrintWithoutRowGoesToTheDefaultPrinter)
{
    // With a printer installed the call would send a page to it, and the expected error would not
    // appear.
    if (!InstalledPrinterNames().isEmpty())
        GTEST_SKIP() << "a real printer is installed here";
    EXPECT_FALSE(PrintReceipt(1, {"x"}, true));
    ASSERT_EQ(boxes.shown.size(), 1) << "the graphic output found no printer";
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Hiba nyomtatás közben:\r\n"));
}
