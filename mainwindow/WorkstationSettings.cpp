/*
 * Carries the workstation's settings between the INI file and the shared
 * Beall.WorkstationSettings. Loading fills a local struct key by key, with a default for each
 * missing entry, and hands it over whole at the end; saving writes the shared struct back. Loading
 * therefore has to come first, or the save would store values that were never read. A setting
 * survives a restart only if both functions use the same section, key and type for it. The window
 * placement and sort columns are saved from arguments, not from the struct.
 */
#include "mainwindow/WorkstationSettings.h"
#include "common/AdatbazisNyit.h"
#include "common/ReportFrame.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"
#include <QDir>

namespace {
// A folder the program writes into later; the writers report their own errors.
void makeFolder(const QString &path)
{
    // An empty path is skipped, since QDir would take it for the current directory; mkpath also
    // creates missing parent folders.
    if (!path.isEmpty() && !QDir(path).exists())
        QDir().mkpath(path);
}

// One index ties together the key, its default below and the entry of the tab list: entry 1 is
// stored under "s1" and falls back to "ugyfel_nev". A new tab needs both arrays and the loops over
// 3 extended together.
const char *const SortKeys[3] = {"s0", "s1", "s2"};
const char *const SortDefaults[3] = {"cikkszam", "ugyfel_nev", "ugyfel_nev"};
} // namespace

bool LoadWorkstationSettings(QStringList &tabSortColumn)
{
    // On false the function leaves before it touches the shared settings or tabSortColumn, so both
    // keep what they held.
    if (!ChooseStartConnection("Tarnix program adatbázis választás", 100))
        return false;
    const TIniFile ini(IniPath);
    // Filled locally, so a failure halfway cannot leave the shared settings half new and half old.
    TWorkstationSettings w;
    w.KellNuvecFigyelo = ini.ReadBool("Nuvec", "KellNuvecFigyelo", false);
    w.CurlDownload = ini.ReadBool("Nuvec", "CurlDownload", false);
    w.Oszlopok = ini.ReadString("CikkAr", "Oszlopok", "1110000");
    w.MaxDb = ini.ReadInteger("Max", "MaxDb", 10000000);
    w.MaxAr = ini.ReadInteger("Max", "MaxAr", 10000000);
    w.InvoiceDesign = ini.ReadInteger("Szla", "Design", 0);
    w.LastUser = ini.ReadString("Defaults", "LastUser", "");
    w.KatSzur = ini.ReadBool("Defaults", "KatSzur", false);
    w.Label1 = ini.ReadString("ML", "Label1", "Gépjármű típus");
    w.Label2 = ini.ReadString("ML", "Label2", "Rendszám");
    w.Label3 = ini.ReadString("ML", "Label3", "Km.óra");
    // The loop below writes by index, so a shorter list is first grown to three entries: an empty
    // one gets three, one with two gets one more. Entries beyond the third are left alone.
    while (tabSortColumn.size() < 3)
        tabSortColumn.append(QString());
    for (int i = 0; i < 3; ++i)
        tabSortColumn[i] = ini.ReadString("Sort", SortKeys[i], SortDefaults[i]);
    w.MarginLeft = ini.ReadInteger("Print80", "MarginLeft", 2);
    // The keys differ only in their digit: Lang1 is the program's language and Lang2 the printing
    // language. The save must keep the same pairing, or the two would change places at the next
    // start.
    w.ProgramLanguage = ini.ReadInteger("Lang", "Lang1", 0);
    w.PrintLanguage = ini.ReadInteger("Lang", "Lang2", 0);
    w.PictureFolder = ini.ReadString("Defaults", "Kepek", DataDir + "/Kepek");
    // Created at once, so later code finds the folder even on a first start with the default path.
    makeFolder(w.PictureFolder);
    // This folder is fixed under the data folder and has no INI entry.
    makeFolder(DataDir + "/Tmp");
    w.DeliveryNotePrinter = ini.ReadString("Printers", "SzallLev", "");
    w.PdfPrinterName = ini.ReadString("Printers", "Pdf", "");
    w.PdfFolder = ini.ReadString("Printers", "PdfPath", "");
    // Unlike the picture folder, a missing PDF folder is not created but treated as not set. The
    // save writes the field as it stands, so the cleared path also replaces the old one in the
    // file.
    if (w.PdfFolder.isEmpty() || !QDir(w.PdfFolder).exists())
        w.PdfFolder.clear();
    w.InvoicePrinter = ini.ReadString("Printers", "Szla", "");
    w.InvoiceSlipPrinter = ini.ReadString("Printers", "SzlaCsekk", "");
    w.ProformaPrinter = ini.ReadString("Printers", "Proforma", "");
    w.OtherPrinter = ini.ReadString("Printers", "Egyeb", "");
    // Goes into a variable of its own, not into the struct, and SaveWorkstationSettings does not
    // write this entry.
    ReportWebAddress = ini.ReadString("Printers", "Web", "");
    w.FullScreen = ini.ReadBool("Defaults", "FullScreen", true);
    w.SzlaBlokkNyom = ini.ReadBool("Defaults", "SzlaBlokkNyom", false);
    // These four are start values only: the save takes the main window's placement from its
    // argument, so a change made to these fields during the run is not stored.
    w.Left = ini.ReadInteger("Defaults", "Left", 10);
    w.Top = ini.ReadInteger("Defaults", "Top", 10);
    w.Height = ini.ReadInteger("Defaults", "Height", 500);
    w.Width = ini.ReadInteger("Defaults", "Width", 780);
    // These four, in contrast, are written back from the struct, so whoever moves that window has
    // to update the fields.
    w.CVLeft = ini.ReadInteger("Defaults", "CVLeft", 10);
    w.CVTop = ini.ReadInteger("Defaults", "CVTop", 10);
    w.CVWidth = ini.ReadInteger("Defaults", "CVWidth", 647);
    w.CVHeight = ini.ReadInteger("Defaults", "CVHeight", 400);
    w.FormFontSize = ini.ReadInteger("Defaults", "FontSize", 9);
    // The section is spelled "Barcode" for some keys and "BarCode" for others. The save repeats
    // the same spelling key by key, so a change to one has to be made in both functions.
    w.VK_Left = ini.ReadFloat("Barcode", "VK_Left", 10.0);
    w.VK_Top = ini.ReadFloat("BarCode", "VK_Top", 10.0);
    w.VK_Column = ini.ReadInteger("BarCode", "VK_Column", 4);
    w.VK_Height = ini.ReadFloat("BarCode", "VK_Height", 22.0);
    w.VK_Hanyadik = ini.ReadInteger("Barcode", "VK_Hanyadik", 1);
    w.VK_Font = ini.ReadString("Barcode", "VK_Font", "Arial");
    w.VK_Size = ini.ReadInteger("Barcode", "VK_Size", 10);
    w.VK_Bold = ini.ReadBool("Barcode", "VK_Bold", false);
    w.VK_Italic = ini.ReadBool("Barcode", "VK_Italic", false);
    w.VK_Underline = ini.ReadBool("Barcode", "VK_Underline", false);
    w.VK_BarTyp = ini.ReadInteger("Barcode", "VK_BarTyp", 5);
    w.VK_CheckSum = ini.ReadBool("Barcode", "VK_CheckSum", true);
    // Each item has a Left and Top pair. Until they are set, l5 to l8 share the position 28, 125,
    // and i1 and l1 share 28, 17.
    w.i1Left = ini.ReadInteger("Label", "i1Left", 28);
    w.i1Top = ini.ReadInteger("Label", "i1Top", 17);
    w.l1Left = ini.ReadInteger("Label", "l1Left", 28);
    w.l1Top = ini.ReadInteger("Label", "l1Top", 17);
    w.l2Left = ini.ReadInteger("Label", "l2Left", 28);
    w.l2Top = ini.ReadInteger("Label", "l2Top", 45);
    w.l3Left = ini.ReadInteger("Label", "l3Left", 28);
    w.l3Top = ini.ReadInteger("Label", "l3Top", 73);
    w.l4Left = ini.ReadInteger("Label", "l4Left", 28);
    w.l4Top = ini.ReadInteger("Label", "l4Top", 97);
    w.l5Left = ini.ReadInteger("Label", "l5Left", 28);
    w.l5Top = ini.ReadInteger("Label", "l5Top", 125);
    w.l6Left = ini.ReadInteger("Label", "l6Left", 28);
    w.l6Top = ini.ReadInteger("Label", "l6Top", 125);
    w.l7Left = ini.ReadInteger("Label", "l7Left", 28);
    w.l7Top = ini.ReadInteger("Label", "l7Top", 125);
    w.l8Left = ini.ReadInteger("Label", "l8Left", 28);
    w.l8Top = ini.ReadInteger("Label", "l8Top", 125);
    w.SHImpQty = ini.ReadBool("Defaults", "SHImpQty", true);
    w.SHImpPrice = ini.ReadBool("Defaults", "SHImpPrice", false);
    w.SHImpRend = ini.ReadInteger("Defaults", "SHImpRend", 0);
    w.SHUjUtvonal = ini.ReadString("Defaults", "SHUjUtvonal", "");
    w.SHAtnevez = ini.ReadBool("Defaults", "SHAtnevez", false);
    w.CF_locfile = ini.ReadString("CF", "CF_locfile", "");
    w.CF_http = ini.ReadString("CF", "CF_http", "");
    w.CF_local = ini.ReadString("CF", "CF_local", "");
    w.CF_separator = ini.ReadInteger("CF", "CF_separator", 0);
    w.KEmil = ini.ReadString("Defaults", "KEmil", "");
    // Only the path is set here; unlike the picture folder, this one is not created.
    w.HtmlPath = ini.ReadString("Defaults", "HtmlPath", DataDir + "/Html");
    // From here on the rest of the program sees the new settings, all at once. Anything read after
    // this line would miss the shared copy.
    Beall.WorkstationSettings = w;
    // Missing keys do not count as failure, since each has its default; only the connection choice
    // can give false.
    return true;
}

void SaveWorkstationSettings(const QRect &mainWindow, const QStringList &tabSortColumn)
{
    TIniFile ini(IniPath);
    // A reference to the shared struct, so changes made to it during the run are what gets stored.
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    ini.WriteInteger("Print80", "MarginLeft", w.MarginLeft);
    ini.WriteBool("Nuvec", "CurlDownload", w.CurlDownload);
    ini.WriteBool("Nuvec", "KellNuvecFigyelo", w.KellNuvecFigyelo);
    ini.WriteString("ML", "Label1", w.Label1);
    ini.WriteString("ML", "Label2", w.Label2);
    ini.WriteString("ML", "Label3", w.Label3);
    ini.WriteInteger("Lang", "Lang1", w.ProgramLanguage);
    ini.WriteInteger("Lang", "Lang2", w.PrintLanguage);
    // The path is written even when it came from the default. After the first save it is a fixed
    // entry, and a later change of the data folder no longer moves it; the same holds for HtmlPath
    // below.
    ini.WriteString("Defaults", "Kepek", w.PictureFolder);
    ini.WriteString("CikkAr", "Oszlopok", w.Oszlopok);
    ini.WriteInteger("Max", "MaxDb", w.MaxDb);
    ini.WriteInteger("Max", "MaxAr", w.MaxAr);
    ini.WriteInteger("Szla", "Design", w.InvoiceDesign);
    ini.WriteString("Printers", "SzallLev", w.DeliveryNotePrinter);
    ini.WriteString("Printers", "Szla", w.InvoicePrinter);
    ini.WriteString("Printers", "SzlaCsekk", w.InvoiceSlipPrinter);
    ini.WriteString("Printers", "Proforma", w.ProformaPrinter);
    ini.WriteString("Printers", "Egyeb", w.OtherPrinter);
    ini.WriteString("Printers", "Pdf", w.PdfPrinterName);
    ini.WriteString("Printers", "PdfPath", w.PdfFolder);
    ini.WriteBool("Defaults", "FullScreen", w.FullScreen);
    ini.WriteString("Defaults", "LastUser", w.LastUser);
    ini.WriteBool("Defaults", "KatSzur", w.KatSzur);
    ini.WriteInteger("Defaults", "CVLeft", w.CVLeft);
    ini.WriteInteger("Defaults", "CVTop", w.CVTop);
    ini.WriteInteger("Defaults", "CVWidth", w.CVWidth);
    ini.WriteInteger("Defaults", "CVHeight", w.CVHeight);
    ini.WriteString("Defaults", "KEmil", w.KEmil);
    // The key is "FontSize" although the field is FormFontSize; the load uses the same pair.
    ini.WriteInteger("Defaults", "FontSize", w.FormFontSize);
    ini.WriteBool("Defaults", "SHImpQty", w.SHImpQty);
    ini.WriteBool("Defaults", "SHImpPrice", w.SHImpPrice);
    ini.WriteInteger("Defaults", "SHImpRend", w.SHImpRend);
    ini.WriteString("Defaults", "SHUjUtvonal", w.SHUjUtvonal);
    ini.WriteBool("Defaults", "SHAtnevez", w.SHAtnevez);
    ini.WriteString("CF", "CF_locfile", w.CF_locfile);
    ini.WriteString("CF", "CF_http", w.CF_http);
    ini.WriteString("CF", "CF_local", w.CF_local);
    ini.WriteInteger("CF", "CF_separator", w.CF_separator);
    // ReadFloat and WriteFloat go together for the left, top and height values; the column count
    // and the other numbers of this group are integers.
    ini.WriteFloat("Barcode", "VK_Left", w.VK_Left);
    ini.WriteFloat("BarCode", "VK_Top", w.VK_Top);
    ini.WriteInteger("BarCode", "VK_Column", w.VK_Column);
    ini.WriteFloat("BarCode", "VK_Height", w.VK_Height);
    ini.WriteInteger("Barcode", "VK_Hanyadik", w.VK_Hanyadik);
    ini.WriteString("Barcode", "VK_Font", w.VK_Font);
    ini.WriteInteger("Barcode", "VK_Size", w.VK_Size);
    ini.WriteBool("Barcode", "VK_Bold", w.VK_Bold);
    ini.WriteBool("Barcode", "VK_Italic", w.VK_Italic);
    ini.WriteBool("Barcode", "VK_Underline", w.VK_Underline);
    ini.WriteInteger("Barcode", "VK_BarTyp", w.VK_BarTyp);
    ini.WriteBool("Barcode", "VK_CheckSum", w.VK_CheckSum);
    // Same keys as in the load; a new label item needs its pair of lines in both places.
    ini.WriteInteger("Label", "i1Left", w.i1Left);
    ini.WriteInteger("Label", "i1Top", w.i1Top);
    ini.WriteInteger("Label", "l1Left", w.l1Left);
    ini.WriteInteger("Label", "l1Top", w.l1Top);
    ini.WriteInteger("Label", "l2Left", w.l2Left);
    ini.WriteInteger("Label", "l2Top", w.l2Top);
    ini.WriteInteger("Label", "l3Left", w.l3Left);
    ini.WriteInteger("Label", "l3Top", w.l3Top);
    ini.WriteInteger("Label", "l4Left", w.l4Left);
    ini.WriteInteger("Label", "l4Top", w.l4Top);
    ini.WriteInteger("Label", "l5Left", w.l5Left);
    ini.WriteInteger("Label", "l5Top", w.l5Top);
    ini.WriteInteger("Label", "l6Left", w.l6Left);
    ini.WriteInteger("Label", "l6Top", w.l6Top);
    ini.WriteInteger("Label", "l7Left", w.l7Left);
    ini.WriteInteger("Label", "l7Top", w.l7Top);
    ini.WriteInteger("Label", "l8Left", w.l8Left);
    ini.WriteInteger("Label", "l8Top", w.l8Top);
    // A list shorter than three is filled up with the defaults: with two entries, "s2" gets
    // "ugyfel_nev". An entry that exists but is empty is written as it is.
    for (int i = 0; i < 3; ++i)
        ini.WriteString("Sort", SortKeys[i], tabSortColumn.value(i, SortDefaults[i]));
    ini.WriteInteger("Defaults", "Left", mainWindow.x());
    ini.WriteInteger("Defaults", "Top", mainWindow.y());
    // Height comes before width here, as in the load; each value is tied to its key, so the order
    // itself does not matter.
    ini.WriteInteger("Defaults", "Height", mainWindow.height());
    ini.WriteInteger("Defaults", "Width", mainWindow.width());
    ini.WriteString("Defaults", "HtmlPath", w.HtmlPath);
    ini.WriteBool("Defaults", "SzlaBlokkNyom", w.SzlaBlokkNyom);
    // Has to stay after the last Write call, so that the finished file holds every value.
    ini.UpdateFile();
}
