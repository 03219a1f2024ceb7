/*
 * Checks the dialog that asks how and where to print. Tfrm_NyomValaszt is first driven directly,
 * to see how mode, printer box and printer name depend on each other. Then the Choose routines
 * open it themselves and hand mode and printer back, while a function given to OnModal beforehand
 * works the dialog.
 */
#include "Dialogs.h"
#include "common/NyomValaszt.h"
#include "platform/report/Report.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

TEST(NyomValaszt, PrinterPresetAndModes)
{
    const QStringList printers = {"Irodai", "Raktar", "Cimke"};
    {
        Tfrm_NyomValaszt f(printers, false, false);
        EXPECT_EQ(f.windowTitle(), "Nyomtatás típusa");
        // An empty name falls back to the first printer. A known one is matched without regard to
        // case and comes back in the list's spelling, while an unknown one is kept as given.
        f.SetPrinterName("");
        EXPECT_EQ(f.PrinterName(), "Irodai");
        f.SetPrinterName("raktar");
        EXPECT_EQ(f.PrinterName(), "Raktar");
        f.SetPrinterName("Máshol levő");
        EXPECT_EQ(f.PrinterName(), "Máshol levő");
        EXPECT_EQ(f.Mode(), pmPreview);
        EXPECT_EQ(f.ModeButton(pmHtml), nullptr);
        // The printer can be chosen only while the mode is printing, so it has to follow the mode
        // in both directions.
        EXPECT_FALSE(f.PrinterEnabled());
        f.ModeButton(pmPrint)->click();
        EXPECT_TRUE(f.PrinterEnabled());
        EXPECT_EQ(f.findChild<QLabel *>("imgMod")->property("mode").toInt(), pmPrint);
        f.ModeButton(pmCsv)->click();
        EXPECT_FALSE(f.PrinterEnabled());
        f.ModeButton(pmPrint)->click();
        EXPECT_TRUE(f.PrinterEnabled());
    }
    {
        Tfrm_NyomValaszt f(printers, true, true);
        ASSERT_NE(f.ModeButton(pmHtml), nullptr);
        EXPECT_EQ(f.ModeButton(pmHtml)->text(), "Html export");
        EXPECT_FALSE(f.PrinterBox()->isEditable());
        f.SetPrinterIndex(-1);
        EXPECT_EQ(f.PrinterIndex(), 0);
        f.SetPrinterIndex(2);
        EXPECT_EQ(f.PrinterIndex(), 2);
    }
}

TEST(NyomValaszt, EntryRoutinesReturnModeAndPrinter)
{
    // the test machine has no printer: an empty list, the mode still comes back
    QString printer;
    // Set up before the call below, because that returns only when the dialog is closed.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_NyomValaszt *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->PrinterBox()->count(), InstalledPrinterNames().size());
        f->ModeButton(pmPrint)->click();
        f->findChild<QPushButton *>("btnOK")->click();
    });
    EXPECT_EQ(ChoosePrintMode(printer, false), pmPrint);
    EXPECT_EQ(printer, InstalledPrinterNames().value(0)) << "the first printer, or none";

    printer = "Egyeb";
    OnModal([](QDialog *d) { d->findChild<QPushButton *>("btnMegsem")->click(); });
    EXPECT_EQ(ChoosePrintMode(printer, true), pmCancel);
    EXPECT_EQ(printer, "Egyeb");

    // On OK the name is the one the dialog shows, here typed over the given one.
    printer = "Egyeb";
    QString shownAtStart;
    OnModal([&shownAtStart](QDialog *d) {
        auto *f = qobject_cast<Tfrm_NyomValaszt *>(d);
        shownAtStart = f->PrinterName();
        f->ModeButton(pmHtml)->click();
        f->PrinterBox()->setEditText("Raktári nyomtató 2");
        d->accept();
    });
    EXPECT_EQ(ChoosePrintMode(printer, true), pmHtml);
    // Compared without case, as an installed printer of this name would be shown in its own
    // spelling.
    EXPECT_EQ(shownAtStart.compare("Egyeb", Qt::CaseInsensitive), 0) << shownAtStart.toStdString();
    EXPECT_EQ(printer, "Raktári nyomtató 2");
    // an unknown name leaves the report on the default printer
    EXPECT_EQ(PrinterForReport("Egyeb"), InstalledPrinterNames().contains("Egyeb") ? "Egyeb" : "");

    int idx = -1;
    OnModal([](QDialog *d) { d->accept(); });
    // OK without a click gives the preselected preview and index 0, or still -1 where no printer
    // is installed.
    EXPECT_EQ(ChoosePrintModeIdx(idx, false), pmPreview);
    EXPECT_EQ(idx, InstalledPrinterNames().isEmpty() ? -1 : 0);
}
