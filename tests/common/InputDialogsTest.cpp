/*
 * Drives the small modal input dialogs for text, numbers, prices and memos the way a user would. A
 * test first hands OnModal a handler, then calls the blocking input function; the handler types,
 * clicks and closes the dialog, after which the test checks the returned flag and the output
 * arguments. Message boxes are collected in boxes, where refusals are read back. Key clicks matter
 * here, because text set directly would pass by the key filters. Price and memo forms are also
 * built directly where no modal run is needed.
 */
#include "Dialogs.h"
#include "common/GetMemo.h"
#include "common/Inp.h"
#include "common/InpBrutNet.h"
#include "common/InpStr.h"
#include "common/InpSzamSzoveg.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include "platform/AppError.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Gives each test fresh settings, its own temporary ini file and an empty list of message boxes,
// so nothing carries over from one test to the next.
class InputDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        Beall = TBeall();
        // The expected texts below depend on these two formats: the first gives whole numbers such
        // as "1 500", the second two decimals such as "5,00".
        Beall.ProgramSettings.formatft = "### ### ##0";
        Beall.ProgramSettings.formatdb = "### ### ##0.00";
        // With this switch off the free stock is the upper limit in the quantity dialogs.
        // FreeStockLabelAndAll turns it on to test the other branch.
        Beall.ProgramSettings.lehetnegativ = false;
        IniPath = dir.filePath("Tarnix.ini");
    }
    QTemporaryDir dir;
    MessageBoxScript boxes;
};

// Types text into a field as the user would (through its key filter).
void type(QWidget *field, const QString &text)
{
    // Only line edits are emptied first; in another widget the keys are added to what it already
    // holds.
    if (auto *e = qobject_cast<QLineEdit *>(field))
        e->clear();
    QTest::keyClicks(field, text);
}
} // namespace

TEST_F(InputDialogs, StringMinimumLengthAndUpperCase)
{
    // The handler has to be registered before InputString is called, since that call does not
    // return until the dialog is closed.
    OnModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpStr *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Cím");
        EXPECT_EQ(f->lPrompt->text(), "Kód:");
        EXPECT_EQ(f->eSzoveg->text(), "X1") << "the given text in upper case";
        EXPECT_FALSE(f->cbLatszik->isVisibleTo(f));
        type(f->eSzoveg, "ab");
        EXPECT_EQ(f->eSzoveg->text(), "AB");
        // Two characters are below the minimum of 3, so OK leaves the dialog open with a message.
        // The longer text that follows is cut at the maximum of 5 while it is typed.
        f->bOK->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(boxes.texts(), QStringList{"Túl rövid. Legalább 3 karakter kell."});
        type(f->eSzoveg, "abcdefgh");
        EXPECT_EQ(f->eSzoveg->text(), "ABCDE") << "maximum length";
        f->bOK->click();
    });
    QString text = "x1";
    ASSERT_TRUE(InputString("Cím", "Kód:", text, 3, 5, false));
    EXPECT_EQ(text, "ABCDE");

    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpStr *>(d);
        type(f->eSzoveg, "Vegyes");
        f->bMegsem->click();
    });
    QString kept = "eredeti";
    EXPECT_FALSE(InputString("Cím", "Név:", kept, 0, -1, true));
    EXPECT_EQ(kept, "eredeti") << "cancel changes nothing";
}

TEST_F(InputDialogs, PasswordCharactersCanBeShown)
{
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpStr *>(d);
        EXPECT_EQ(f->eSzoveg->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(f->cbLatszik->isVisibleTo(f));
        f->cbLatszik->setChecked(true);
        EXPECT_EQ(f->eSzoveg->echoMode(), QLineEdit::Normal);
        f->cbLatszik->setChecked(false);
        EXPECT_EQ(f->eSzoveg->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f->height(), 297);
        f->resize(700, 500);
        EXPECT_EQ(f->height(), 297) << "widened, never heightened";
        // The field follows the width of the form, 700 - 73 = 627, and the button keeps its
        // distance of 110 from the right edge.
        EXPECT_EQ(f->eSzoveg->width(), 700 - 73);
        EXPECT_EQ(f->bOK->x(), 700 - 110);
        type(f->eSzoveg, "Titok");
        f->bOK->click();
    });
    QString pw;
    ASSERT_TRUE(InputStringEx("Jelszó", "Új jelszó:", true, 0, -1, pw));
    EXPECT_EQ(pw, "Titok") << "keeps the typed letter case";
}

TEST_F(InputDialogs, NumberDialogChecksAndReadings)
{
    // One row is one run of a number dialog. When refusedFirst is set, the first entry must raise
    // message and keep the dialog open, and then is typed as the second try.
    struct Case {
        const char *name;
        // The double reference lets integer and floating functions share the table; the integer
        // rows convert on the way in and out.
        std::function<bool(double &)> run;
        QString typed;
        bool refusedFirst;
        QString message;
        QString then;
        double expected;
    };
    // In the InputFloat row the key filter drops the dot, so "12.5" becomes 125. In the first
    // quantity row 3 is above the stock of 2.5 and is refused, while 2,5 equals the limit and
    // passes. A typed -3 comes back from InputInt as 0.
    const Case cases[] = {
        {"InputInt minus", [](double &v) { int i = int(v); bool ok = InputInt("c", "p", i); v = i; return ok; }, "-3",
         false, "", "", 0},
        {"InputNumber whole 2,5",
         [](double &v) { return InputNumber("c", "p", v, true); }, "2,5", true,
         "Ehhez a mértékegységhez csak egész szám adható.", "2", 2},
        {"InputNumber real", [](double &v) { return InputNumber("c", "p", v, false); }, "1 234,5", false, "", "",
         1234.5},
        {"InputFloat dot cannot be typed", [](double &v) { return InputFloat("c", "p", v); }, "12.5", false, "", "",
         125},
        {"InputQuantity above stock",
         [](double &v) { return InputQuantity("c", "p", v, 2.5); }, "3", true, "Túl nagy szám, legfeljebb 2,50 lehet.",
         "2,5", 2.5},
        {"InputQuantityInt above stock",
         [](double &v) { int i = int(v); bool ok = InputQuantityInt("c", "p", i, 5); v = i; return ok; }, "7", true,
         "Túl nagy szám, legfeljebb 5,00 lehet.", "4", 4},
    };
    for (const Case &c : cases) {
        // The fixture's list lives through the whole loop, and the handler compares the complete
        // list, so messages of earlier rows must go.
        boxes.shown.clear();
        // Capturing c by reference is sound because the run below blocks until this handler has
        // finished.
        OnModal([&c, this](QDialog *d) {
            auto *f = qobject_cast<Tfrm_Inp *>(d);
            ASSERT_TRUE(f);
            type(f->eErtek, c.typed);
            f->bOK->click();
            EXPECT_EQ(f->isVisible(), c.refusedFirst) << c.name;
            if (c.refusedFirst) {
                EXPECT_EQ(boxes.texts(), QStringList{c.message}) << c.name;
                type(f->eErtek, c.then);
                f->bOK->click();
            }
        });
        // The starting value 1 is not expected in any row, so a dialog that leaves the variable
        // alone is noticed.
        double v = 1;
        ASSERT_TRUE(c.run(v)) << c.name;
        EXPECT_DOUBLE_EQ(v, c.expected) << c.name;
    }
}

TEST_F(InputDialogs, FreeStockLabelAndAll)
{
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        EXPECT_EQ(f->lSzabad->text(), "Szabad: 5,00");
        EXPECT_TRUE(f->lSzabad->isVisibleTo(f));
        EXPECT_TRUE(f->bMindet->isVisibleTo(f));
        EXPECT_EQ(f->eErtek->Alignment(), TAlignment::taRightJustify);
        EXPECT_EQ(f->eErtek->text(), "1");
        f->bMindet->click();
        // The button writes the free stock in the two-decimal format even for the whole-number
        // dialog, so the reader has to accept "5,00" as an integer.
        EXPECT_EQ(f->eErtek->text(), "5,00");
        f->bOK->click();
    });
    int q = 1;
    ASSERT_TRUE(InputQuantityInt("Kiadás", "Mennyiség:", q, 5));
    EXPECT_EQ(q, 5) << "the free stock written as 5,00 reads as 5";

    // Negative stock allowed: no limit below 9 999 999, no "Mindet"; the real form shows no label.
    Beall.ProgramSettings.lehetnegativ = true;
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        EXPECT_FALSE(f->lSzabad->isVisibleTo(f));
        EXPECT_FALSE(f->bMindet->isVisibleTo(f));
        // The general ceiling takes the place of the stock of 3, which is why 12,25 is accepted
        // below.
        EXPECT_EQ(f->Limit, 9999999);
        type(f->eErtek, "12,25");
        f->bOK->click();
    });
    double r = 0;
    ASSERT_TRUE(InputQuantity("Kiadás", "Mennyiség:", r, 3));
    EXPECT_DOUBLE_EQ(r, 12.25);
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        EXPECT_TRUE(f->lSzabad->isVisibleTo(f)) << "the whole-number form keeps its label";
        EXPECT_FALSE(f->bMindet->isVisibleTo(f));
        d->reject();
    });
    EXPECT_FALSE(InputQuantityInt("Kiadás", "Mennyiség:", q, 3));
    // The rejected call leaves q at the 5 from the first run.
    EXPECT_EQ(q, 5);
}

TEST_F(InputDialogs, NetGrossWithDiscount)
{
    // net and netPage are the values passed in, expected and expectedNetPage those handed back.
    // act works in the open dialog, and the loop then clicks the OK button of whichever page is
    // current.
    struct Case {
        const char *name;
        double net, vat;
        bool netPage;
        std::function<void(Tfrm_InpBrutNet *)> act;
        double expected;
        bool expectedNetPage;
    };
    const Case cases[] = {
        {"percent on the net page", 1000, 27, true,
         [](Tfrm_InpBrutNet *f) {
             type(f->eSzazalekNetto, "10");
             EXPECT_EQ(f->eSzazalekBrutto->text(), "10") << "the percent fields mirror each other";
             // 10 percent off 1000 gives 900 net, and 900 * 1.27 = 1143 gross. The gross discount
             // is the old gross less the new one, 1270 - 1143 = 127.
             f->bSzazalekNetto->click();
             EXPECT_EQ(f->eNetto->text(), "900");
             // The net field that was set shows the display format, while the gross worked out
             // from it is written with five decimals.
             EXPECT_EQ(f->eBrutto->text(), "1143,00000");
             EXPECT_EQ(f->lKedvezmenyNetto->text(), "kedvezmény: 100");
             EXPECT_EQ(f->lKedvezmenyBrutto->text(), "kedvezmény: 127");
             EXPECT_EQ(f->lNettoAron->text(), "Nettó áron: 900");
             EXPECT_EQ(f->lBruttoAron->text(), "Bruttó áron: 1 143");
             EXPECT_EQ(LastAction, "frm_InpBrutNet.aSzazalek");
         },
         900, true},
        {"gross typed on the gross page", 800, 27, false,
         [](Tfrm_InpBrutNet *f) {
             EXPECT_EQ(f->pcAr->currentWidget(), f->tsBrutto);
             // 1270 / 1.27 gives 1000 net. The original gross was 800 * 1.27 = 1016, so the
             // discount is 1016 - 1270 = -254, meaning a price rise.
             type(f->eBrutto, "1270");
             EXPECT_EQ(f->eNetto->text(), "1000,00000");
             EXPECT_EQ(f->lKedvezmenyBrutto->text(), "kedvezmény: -254");
         },
         1000, false},
        {"keypad slash on the gross page takes the net less the percent", 2000, 5, false,
         [](Tfrm_InpBrutNet *f) {
             type(f->eSzazalekBrutto, "25");
             // The slash acts as a command here: 2000 less 25 percent is 1500 net, and 1500 * 1.05
             // = 1575 gross.
             QTest::keyClick(f->eSzazalekBrutto, Qt::Key_Slash, Qt::KeypadModifier);
             EXPECT_EQ(f->eNetto->text(), "1 500");
             EXPECT_EQ(f->eBrutto->text(), "1575,00000");
             EXPECT_EQ(f->eSzazalekBrutto->text(), "25") << "no slash typed";
         },
         1500, false},
        {"letters cannot be typed; switching page sets the switch", 100, 27, false,
         [](Tfrm_InpBrutNet *f) {
             // The dialog opened on the gross page; changing the tab is what turns the returned
             // switch to true.
             f->pcAr->setCurrentWidget(f->tsNetto);
             type(f->eNetto, "12a,5x");
             EXPECT_EQ(f->eNetto->text(), "12,5");
         },
         12.5, true},
    };
    for (const Case &c : cases) {
        OnModal([&c](QDialog *d) {
            auto *f = qobject_cast<Tfrm_InpBrutNet *>(d);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->lPromptNetto->text(), "Ár(nettó)");
            EXPECT_EQ(f->lPromptBrutto->text(), "Ár(bruttó)");
            c.act(f);
            (f->NetPage() ? f->bOKNetto : f->bOKBrutto)->click();
        });
        // The function writes to both arguments, so the constant table row is copied first.
        double net = c.net;
        bool page = c.netPage;
        ASSERT_TRUE(InputPriceNetGross("Eladási ár", "Ár", net, page, c.vat)) << c.name;
        // The net may come from dividing the gross by the tax factor, so it is compared with a
        // small tolerance.
        EXPECT_NEAR(net, c.expected, 1e-9) << c.name;
        EXPECT_EQ(page, c.expectedNetPage) << c.name;
    }
}

TEST_F(InputDialogs, PriceLabelsAtOpening)
{
    Tfrm_InpBrutNet f;
    f.Setup("Ár", 1000, 27, true);
    EXPECT_EQ(f.lEredetiNetto->text(), "Eredeti nettó: 1 000");
    EXPECT_EQ(f.lEredetiBrutto->text(), "Eredeti bruttó: 1 270");
    EXPECT_EQ(f.lKedvezmenyNetto->text(), "Kedvezmény: 0");
    // At opening both prices use the display format; the five decimals seen in the dialog test
    // appear only after a change.
    EXPECT_EQ(f.eBrutto->text(), "1 270");
    EXPECT_EQ(f.eSzazalekNetto->text(), "0");
}

TEST_F(InputDialogs, NumberAndTextRefusesABadNumber)
{
    OnModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpSzamSzoveg *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->eSzam->text(), "2,5");
        type(f->eSzam, "1x,2.5");
        // The filter drops the letter but lets both separators through, so it is the check behind
        // OK that has to refuse the text.
        EXPECT_EQ(f->eSzam->text(), "1,2.5") << "two separators: no number";
        f->bOK->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(boxes.texts(), QStringList{"Nem megfelelő érték."});
        // A minus sign, a blank between thousands and a decimal comma are accepted together.
        type(f->eSzam, "-1 234,75");
        f->eSzoveg->setText("megjegyzés");
        f->bOK->click();
    });
    double n = 2.5;
    QString t;
    ASSERT_TRUE(InputNumberAndText("Cím", "Szám:", n, "Szöveg:", t));
    EXPECT_DOUBLE_EQ(n, -1234.75);
    EXPECT_EQ(t, "megjegyzés");

    // A decimal point stands for the comma.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpSzamSzoveg *>(d);
        type(f->eSzam, "1.5");
        f->bOK->click();
    });
    ASSERT_TRUE(InputNumberAndText("Cím", "Szám:", n, "Szöveg:", t));
    EXPECT_DOUBLE_EQ(n, 1.5);

    // Ctrl+Enter closes at once, without the check; what is no number reads as 0.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_InpSzamSzoveg *>(d);
        type(f->eSzam, "1,2.5");
        QTest::keyClick(f->eSzam, Qt::Key_Return, Qt::ControlModifier);
    });
    ASSERT_TRUE(InputNumberAndText("Cím", "Szám:", n, "Szöveg:", t));
    EXPECT_DOUBLE_EQ(n, 0);
}

TEST_F(InputDialogs, MemoMaximumLengthCountsLineBreaks)
{
    struct Case {
        QString text;
        bool accepted;
    };
    // A line break counts two characters (CR LF), however it was typed.
    const Case cases[] = {{"0123456789", true},  {"01234567890", false}, {"0123\n5678", true},
                          {"01234\n6789", false}, {"0123\r\n5678", true}, {"012\n45\n89", false}};
    // "0123" and "5678" with one break count 8 + 2 = 10 and just fit. One more character gives 11,
    // and so do 7 characters with two breaks, 7 + 4.
    for (const Case &c : cases) {
        // Existing CR LF pairs are folded to LF first; replacing LF directly would turn them into
        // CR CR LF.
        const QString stored = QString(c.text).replace("\r\n", "\n").replace('\n', "\r\n");
        boxes.shown.clear();
        OnModal([&c, &stored](QDialog *d) {
            auto *f = qobject_cast<Tfrm_Memo *>(d);
            ASSERT_TRUE(f);
            EXPECT_FALSE(f->pTartomany->isVisibleTo(f));
            EXPECT_FALSE(f->pHint->isVisibleTo(f));
            f->SetText(c.text);
            EXPECT_EQ(f->lHossz->text(), QString("%1 karakter").arg(stored.size()));
            f->aRendben->trigger();
            // A refused memo stays open, so the handler then rejects it; otherwise EditMemoText
            // would not return.
            EXPECT_EQ(f->isVisible(), !c.accepted) << qPrintable(c.text);
            if (!c.accepted)
                f->reject();
        });
        QString text;
        EXPECT_EQ(EditMemoText("Megjegyzés", text, QString(), false, 10), c.accepted) << qPrintable(c.text);
        // When the dialog is cancelled the caller's text stays empty, as it was passed in.
        EXPECT_EQ(text, c.accepted ? stored : QString()) << "returned with CR LF";
        EXPECT_EQ(boxes.texts(), c.accepted ? QStringList() : QStringList{"Maximumum 10 hosszú lehet a szöveg."});
    }
}

TEST_F(InputDialogs, MemoLinesWithRangesHintAndStatus)
{
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Memo *>(d);
        EXPECT_TRUE(f->pTartomany->isVisibleTo(f));
        EXPECT_TRUE(f->pHint->isVisibleTo(f));
        EXPECT_EQ(f->pHint->text(), "Egy sor egy kód");
        EXPECT_TRUE(f->Memo1->LineNumbers());
        f->eTol->setText("9");
        f->eIg->setText("12");
        // The range 9 to 12 is added behind the existing lines. The reversed range that follows
        // adds no line and shows no message.
        f->bGeneral->click();
        f->eTol->setText("12");
        f->eIg->setText("9");
        f->bGeneral->click(); // nothing
        QTextCursor c = f->Memo1->textCursor();
        c.setPosition(5); // line 2 ("9"), after "A1\r\n" normalised to "A1\n" and "B2\n"
        f->Memo1->setTextCursor(c);
        EXPECT_EQ(f->lPozicio->text(), "2:3");
        QApplication::setActiveWindow(f);
        f->Memo1->setFocus();
        QTest::keyClick(f->Memo1, Qt::Key_Return, Qt::ControlModifier); // "Rendben"
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(LastAction, "frm_Memo.aRendben");
    });
    QStringList lines{"A1", "B2"};
    ASSERT_TRUE(EditMemoLines("Kódok", lines, "Egy sor egy kód", true, true));
    EXPECT_EQ(lines, (QStringList{"A1", "B2", "9", "10", "11", "12"}));

    Tfrm_Memo f;
    // From ...800 to ...807 there are 8 numbers. The upper end is the largest signed 64-bit value,
    // so a counter stepped beyond it would overflow before a plain comparison could stop the loop.
    f.eTol->setText("9223372036854775800");
    f.eIg->setText("9223372036854775807");
    f.Generate();
    EXPECT_EQ(f.Text().split("\r\n").size(), 8);
    EXPECT_TRUE(f.Text().endsWith("9223372036854775807")) << "the top of the 64-bit range ends the loop";
    f.SetText(QString());
    f.eTol->setText("1");
    // The size of the range is checked before any line is made, so the text stays empty and one
    // message appears.
    f.eIg->setText("99999999999");
    f.Generate();
    EXPECT_TRUE(f.Text().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{"Legfeljebb 100000 sor generálható egyszerre."});
}

TEST_F(InputDialogs, MemoFilesOpenAndSave)
{
    Tfrm_Memo f;
    const QString path = dir.filePath("szoveg.txt");
    f.SetText("Árvíztűrő\ntükörfúrógép");
    f.SaveFile(path);
    f.SetText("más");
    f.LoadFile(path);
    // Text comes back with CR LF line ends, although it was set with a plain LF.
    EXPECT_EQ(f.Text(), "Árvíztűrő\r\ntükörfúrógép");

    // A Windows-1250 file of the older programs with CR LF line ends.
    QFile old(dir.filePath("regi.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A hex escape in C++ takes in as many hex digits as follow it. The characters after these
    // escapes are not hex digits, so each one stays a single byte.
    old.write("\xC1rv\xEDzt\xFBr\xF5\r\nsor");
    old.close();
    f.LoadFile(old.fileName());
    EXPECT_EQ(f.Text(), "Árvíztűrő\r\nsor");

    // A failed load has to raise before the editor is touched, because the user's unsaved text
    // would be lost otherwise.
    EXPECT_THROW(f.LoadFile(dir.filePath("nincs.txt")), EAppError);
    EXPECT_EQ(f.Text(), "Árvíztűrő\r\nsor") << "the text stays as it was";
    EXPECT_THROW(f.SaveFile(dir.filePath("nincs/ilyen/mappa.txt")), EAppError);
}
