/*
 * Checks how workstation settings travel between the ini file, the global Beall and the caller's
 * list of sort columns. The tests put ini text into a temporary data folder, load it, look at
 * Beall.WorkstationSettings, then save with a window rectangle and examine the file again. The
 * fixture renews Beall before each test, so nothing carries over. The last two tests add a
 * database: one cancels the connection chooser, the other lets the main window do the loading and
 * saving.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "mainwindow/WorkstationSettings.h"
#include "platform/IniFile.h"
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class Workstation : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseTempDataFolder(dir);
        // QFile creates a missing file but not a missing folder, so writeIni depends on this.
        QDir().mkpath(DataDir);
        Beall = TBeall();
    }
    void writeIni(const QByteArray &text) const
    {
        QFile f(IniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A file that can't be opened gives an empty string. Bytes are read without newline
    // translation, so comparisons cover the line endings too.
    QString iniText() const
    {
        QFile f(IniPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(Workstation, FreshWorkstationGetsEveryDefaultAndItsFolders)
{
    QStringList sort;
    ASSERT_TRUE(LoadWorkstationSettings(sort));
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    EXPECT_EQ(sort, (QStringList{"cikkszam", "ugyfel_nev", "ugyfel_nev"}));
    EXPECT_FALSE(w.KellNuvecFigyelo);
    EXPECT_EQ(w.Oszlopok, "1110000");
    EXPECT_EQ(w.MaxDb, 10000000);
    EXPECT_EQ(w.Label1, "Gépjármű típus");
    EXPECT_EQ(w.Label3, "Km.óra");
    EXPECT_EQ(w.MarginLeft, 2);
    EXPECT_EQ(w.PictureFolder, DataDir + "/Kepek");
    EXPECT_TRUE(QDir(DataDir + "/Kepek").exists());
    EXPECT_TRUE(QDir(DataDir + "/Tmp").exists());
    EXPECT_EQ(w.HtmlPath, DataDir + "/Html");
    EXPECT_FALSE(QDir(DataDir + "/Html").exists()) << "the HTML folder is not created";
    EXPECT_TRUE(w.FullScreen);
    EXPECT_EQ(w.Height, 500);
    EXPECT_EQ(w.Width, 780);
    EXPECT_EQ(w.CVWidth, 647);
    EXPECT_EQ(w.FormFontSize, 9);
    EXPECT_EQ(w.VK_Height, 22.0);
    EXPECT_EQ(w.VK_Column, 4);
    EXPECT_EQ(w.VK_Font, "Arial");
    EXPECT_EQ(w.VK_BarTyp, 5);
    EXPECT_TRUE(w.VK_CheckSum);
    EXPECT_EQ(w.l4Top, 97);
    EXPECT_EQ(w.l8Top, 125);
    EXPECT_TRUE(w.SHImpQty);
    EXPECT_TRUE(w.PdfFolder.isEmpty());

    SaveWorkstationSettings(QRect(5, 6, 700, 400), sort);
    TIniFile ini(IniPath);
    // Looks for the key and not for a value, since a default may be empty, as PdfFolder is above.
    for (const auto &[section, key] : std::initializer_list<std::pair<const char *, const char *>>{
             {"Nuvec", "KellNuvecFigyelo"}, {"CikkAr", "Oszlopok"}, {"Max", "MaxAr"}, {"Szla", "Design"},
             {"ML", "Label2"}, {"Sort", "s2"}, {"Print80", "MarginLeft"}, {"Lang", "Lang2"}, {"Printers", "Egyeb"},
             {"Printers", "PdfPath"}, {"Defaults", "SzlaBlokkNyom"}, {"BarCode", "VK_Height"},
             {"Barcode", "VK_Underline"}, {"Label", "l8Left"}, {"CF", "CF_separator"}, {"Defaults", "HtmlPath"}})
        EXPECT_TRUE(ini.ValueExists(section, key)) << section << "/" << key;
    EXPECT_EQ(ini.ReadInteger("Defaults", "Left", 0), 5);
    EXPECT_EQ(ini.ReadInteger("Defaults", "Height", 0), 400);
    // The load found no connection entries, and saving must not add a section for them.
    EXPECT_FALSE(ini.SectionExists("Adatbazis"));
}

TEST_F(Workstation, RoundTripKeepsValuesAndOtherProgramsKeys)
{
    QTemporaryDir pdf;
    // The text mixes the hard cases: a comment and sections that must survive, a foreign key
    // inside [Defaults], a font size that is no number, a lower-case section name, and a decimal
    // comma, where 12,5 must load as 12.5.
    writeIni(QString("; Sorbel is here too\r\n[Adatbazis]\r\nValami=marad\r\n\r\n[Sorbel]\r\nPenztar=3\r\n\r\n"
                     "[Defaults]\r\nFontSize=abc\r\nSorbelKulcs=igen\r\nFullScreen=0\r\n\r\n[barcode]\r\nVK_Left=12,5\r\n"
                     "[Printers]\r\nPdfPath=" + pdf.path() + "\r\n[Sort]\r\ns1=cikk_nev\r\n")
                 .toUtf8());
    QStringList sort;
    ASSERT_TRUE(LoadWorkstationSettings(sort));
    TWorkstationSettings &w = Beall.WorkstationSettings;
    EXPECT_EQ(w.FormFontSize, 9) << "not a number: the default";
    EXPECT_FALSE(w.FullScreen);
    EXPECT_EQ(w.VK_Left, 12.5);
    EXPECT_EQ(w.PdfFolder, pdf.path());
    EXPECT_EQ(sort.value(1), "cikk_nev");

    w.CurlDownload = true;
    w.Oszlopok = "1010101";
    w.InvoiceDesign = 2;
    w.LastUser = "kata";
    w.ProgramLanguage = 1;
    w.PrintLanguage = 2;
    w.InvoicePrinter = "Számla nyomtató";
    w.VK_Top = 7.25;
    w.VK_Bold = true;
    w.l3Left = 40;
    w.SHUjUtvonal = "/tmp/kész";
    w.CF_http = "https://x.example/a?b=c";
    w.KEmil = "a@b.example";
    w.SzlaBlokkNyom = true;
    sort[1] = "ugyfelkod";
    SaveWorkstationSettings(QRect(11, 12, 813, 614), sort);
    const QString first = iniText();
    EXPECT_TRUE(first.startsWith("; Sorbel is here too\r\n[Adatbazis]\r\nValami=marad\r\n\r\n[Sorbel]\r\nPenztar=3\r\n"));
    EXPECT_TRUE(first.contains("SorbelKulcs=igen\r\n"));
    // Case matters in this search: the file came with [barcode], and a second [Barcode] section
    // would leave the same settings in two places.
    EXPECT_FALSE(first.contains("[Barcode]", Qt::CaseSensitive)) << "the existing section is written into";

    // Without a fresh Beall the checks below would pass on values still in memory.
    Beall = TBeall();
    QStringList sort2;
    ASSERT_TRUE(LoadWorkstationSettings(sort2));
    const TWorkstationSettings &r = Beall.WorkstationSettings;
    EXPECT_TRUE(r.CurlDownload);
    EXPECT_EQ(r.Oszlopok, "1010101");
    EXPECT_EQ(r.InvoiceDesign, 2);
    EXPECT_EQ(r.LastUser, "kata");
    EXPECT_EQ(r.ProgramLanguage, 1);
    EXPECT_EQ(r.PrintLanguage, 2);
    EXPECT_EQ(r.InvoicePrinter, "Számla nyomtató");
    EXPECT_EQ(r.VK_Top, 7.25);
    EXPECT_TRUE(r.VK_Bold);
    EXPECT_EQ(r.l3Left, 40);
    EXPECT_EQ(r.SHUjUtvonal, "/tmp/kész");
    EXPECT_EQ(r.CF_http, "https://x.example/a?b=c");
    EXPECT_EQ(r.KEmil, "a@b.example");
    EXPECT_TRUE(r.SzlaBlokkNyom);
    EXPECT_EQ(r.FormFontSize, 9);
    EXPECT_EQ(r.Left, 11);
    EXPECT_EQ(r.Top, 12);
    EXPECT_EQ(r.Width, 813);
    EXPECT_EQ(r.Height, 614);
    EXPECT_EQ(sort2.value(1), "ugyfelkod");
    // Same rectangle and same sort list, so repeated keys, extra blank lines or a changed number
    // format would show as a difference.
    SaveWorkstationSettings(QRect(11, 12, 813, 614), sort2);
    EXPECT_EQ(iniText(), first) << "a second round changes nothing";
}

TEST_F(Workstation, MissingPdfFolderIsClearedAndWrittenBackEmpty)
{
    // dir.filePath only builds the path; the folder torolt is not created, so the load finds it
    // missing.
    writeIni(QString("[Printers]\r\nPdf=PDF\r\nPdfPath=" + dir.filePath("torolt") + "\r\n").toUtf8());
    QStringList sort;
    ASSERT_TRUE(LoadWorkstationSettings(sort));
    EXPECT_TRUE(Beall.WorkstationSettings.PdfFolder.isEmpty());
    EXPECT_EQ(Beall.WorkstationSettings.PdfPrinterName, "PDF");
    SaveWorkstationSettings(QRect(0, 0, 100, 100), sort);
    // The default x tells a missing key from an empty one: only a key that is present can give an
    // empty string.
    EXPECT_EQ(TIniFile(IniPath).ReadString("Printers", "PdfPath", "x"), "");
}

TEST_F(Workstation, CancelledChooserReadsNothing)
{
    TestDatabase db(false);
    // Two connection entries make the load ask which one to use; the handler for that dialog has
    // to be set before the load starts.
    writeIni(("[Adatbazis]\r\nConStr1=" + EncodeConnectionEntry(db.entry("A")) + "\r\nConStr2=" +
              EncodeConnectionEntry(db.entry("B")) + "\r\n[Defaults]\r\nFontSize=14\r\n")
                 .toUtf8());
    // 77 is neither the 14 in the file nor the default 9, so it reveals whether a cancelled load
    // touched the settings.
    Beall.WorkstationSettings.FormFontSize = 77;
    OnModal([](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Tarnix program adatbázis választás");
        d->reject();
    });
    QStringList sort;
    EXPECT_FALSE(LoadWorkstationSettings(sort));
    EXPECT_EQ(Beall.WorkstationSettings.FormFontSize, 77);
    EXPECT_TRUE(sort.isEmpty());
}

TEST_F(Workstation, MainWindowStartsWithItsOwnSortColumnsTranslatesAndSavesAtClose)
{
    TestDatabase db(true);
    db.exec("INSERT INTO nyelv (nyelv, nyelv1) VALUES ('Vevők', 'Customers');");
    // A single entry needs no chooser. Lang1=1 makes the tab Vevők appear with its nyelv1 text,
    // Customers.
    writeIni(("[Adatbazis]\r\nConStr1=" + EncodeConnectionEntry(db.entry("A")) +
              "\r\n[Sort]\r\ns0=cikkszam_nev\r\ns1=ugyfelkod\r\n[Lang]\r\nLang1=1\r\n")
                 .toUtf8());
    MessageBoxScript boxes;
    Tfrm_Main w;
    ASSERT_FALSE(w.StartFailed) << boxes.texts().join(" | ").toStdString();
    // The file names cikkszam_nev and ugyfelkod, yet the window starts with its own columns.
    EXPECT_EQ(w.TabSortColumn.value(0), "cikkszam");
    EXPECT_EQ(w.TabSortColumn.value(1), "ugyfel_nev");
    EXPECT_EQ(w.TabSortColumn.value(3), "mozgas");
    EXPECT_EQ(w.TabBar->tabText(1), "Customers");
    w.TabSortColumn[1] = "ugyfel_varos";
    w.close();
    TIniFile ini(IniPath);
    EXPECT_EQ(ini.ReadString("Sort", "s0", ""), "cikkszam");
    EXPECT_EQ(ini.ReadString("Sort", "s1", ""), "ugyfel_varos");
    EXPECT_EQ(ini.ReadInteger("Lang", "Lang1", 0), 1);
}
