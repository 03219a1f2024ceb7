/*
 * Moves the till's settings between two ini files and the globals the rest of the till reads. The
 * till's own switches go between SaleIniPath() and SaleSettings; the workstation keys shared with
 * the main program go between IniPath and Beall.WorkstationSettings, with the window placement in
 * SaleWindowRect. Both readers set DeliveryNotePrinter, so ReadSaleWorkstationKeys has to run
 * before ReadSaleIni if the receipt printer is to win. The writers store whatever the globals hold
 * at that moment, so a key spelled differently in a reader and its writer would come back as its
 * default.
 */
#include "countersale/SaleSettings.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"
#include "platform/report/Report.h"
#include <QDir>

namespace Sorbel {

TSaleSettings SaleSettings;
// Holds until ReadSaleWorkstationKeys runs; the same four numbers are the fallbacks there, so
// change them together.
QRect SaleWindowRect(10, 10, 1024, 700);

namespace {
const QString S = QStringLiteral("Sorbel");
}

// Built on each call instead of once at start, so it follows DataDir, which has to be set before
// the first read.
QString SaleIniPath() { return DataDir + "/Sorbel.ini"; }

// Fills a fresh local record and assigns it whole, so a key missing from the file goes back to the
// default given here, not to the value held before. Changes in SaleSettings that were not written
// out are lost by a new read.
void ReadSaleIni()
{
    const TIniFile ini(SaleIniPath());
    TSaleSettings s;
    s.InkabbTelephelyAdat = ini.ReadBool(S, "InkabbTelephelyAdat", false);
    s.NyomEgyebAdat = ini.ReadBool(S, "NyomEgyebAdat", false);
    s.VanSorMegj = ini.ReadBool(S, "VanSorMegj", false);
    s.VanBizMegj = ini.ReadBool(S, "VanBizMegj", false);
    s.VanMerleg = ini.ReadBool(S, "VanMerleg", false);
    s.VanValutasFiz = ini.ReadBool(S, "VanValutasFiz", false);
    s.Fiztip1 = ini.ReadInteger(S, "Fiztip1", -1);
    s.Fiztip2 = ini.ReadInteger(S, "Fiztip2", -1);
    s.AutoNyomtat = ini.ReadBool(S, "AutoNyomtat", false);
    s.Blokknyomtato = ini.ReadBool(S, "Blokknyomtato", true);
    s.CsiliviliBlokk = ini.ReadBool(S, "CsiliviliBlokk", false);
    // The struct leaves this name empty; the fallback comes from DefaultPrinterName() at read
    // time. WriteSaleIni then stores that name like a chosen one.
    s.CsiliviliPrinter = ini.ReadString(S, "CsiliviliPrinter", DefaultPrinterName());
    s.NemkerdezUgyfel = ini.ReadBool(S, "NemkerdezUgyfel", true);
    s.Armegad = ini.ReadBool(S, "Armegad", false);
    s.WebJelszo = ini.ReadString(S, "WebJelszo", QString());
    s.WebCim = ini.ReadString(S, "WebCim", QString());
    SaleSettings = s;
    // Works one way only: with the switch off, the printer already in the workstation settings
    // stays as it is.
    if (s.CsiliviliBlokk)
        Beall.WorkstationSettings.DeliveryNotePrinter = s.CsiliviliPrinter;
}

void WriteSaleIni()
{
    TIniFile ini(SaleIniPath());
    const TSaleSettings &s = SaleSettings;
    ini.WriteBool(S, "InkabbTelephelyAdat", s.InkabbTelephelyAdat);
    ini.WriteBool(S, "NyomEgyebAdat", s.NyomEgyebAdat);
    ini.WriteBool(S, "VanSorMegj", s.VanSorMegj);
    ini.WriteBool(S, "VanBizMegj", s.VanBizMegj);
    ini.WriteBool(S, "VanMerleg", s.VanMerleg);
    ini.WriteBool(S, "VanValutasFiz", s.VanValutasFiz);
    ini.WriteInteger(S, "Fiztip1", s.Fiztip1);
    ini.WriteInteger(S, "Fiztip2", s.Fiztip2);
    ini.WriteBool(S, "AutoNyomtat", s.AutoNyomtat);
    ini.WriteBool(S, "Blokknyomtato", s.Blokknyomtato);
    ini.WriteBool(S, "CsiliviliBlokk", s.CsiliviliBlokk);
    ini.WriteString(S, "CsiliviliPrinter", s.CsiliviliPrinter);
    ini.WriteBool(S, "NemkerdezUgyfel", s.NemkerdezUgyfel);
    ini.WriteBool(S, "Armegad", s.Armegad);
    ini.WriteString(S, "WebJelszo", s.WebJelszo);
    ini.WriteString(S, "WebCim", s.WebCim);
    ini.UpdateFile();
}

void ReadSaleWorkstationKeys()
{
    const TIniFile ini(IniPath);
    TWorkstationSettings &w = Beall.WorkstationSettings;
    // The keys with V are the till's own placement. The plain Left, Top, Height and Width read
    // below are a separate set that WriteSaleWorkstationKeys does not write.
    SaleWindowRect = QRect(ini.ReadInteger("Defaults", "VLeft", 10), ini.ReadInteger("Defaults", "VTop", 10),
                           ini.ReadInteger("Defaults", "VWidth", 1024), ini.ReadInteger("Defaults", "VHeight", 700));
    w.InvoiceDesign = ini.ReadInteger("Szla", "Design", 0);
    w.DeliveryNotePrinter = ini.ReadString("Printers", "SzallLev", "");
    w.PdfPrinterName = ini.ReadString("Printers", "Pdf", "");
    w.PdfFolder = ini.ReadString("Printers", "PdfPath", "");
    // A stored folder that no longer exists counts as not set. The empty text is tested first
    // because QDir takes an empty path for the current directory, which would pass the exists()
    // test.
    if (w.PdfFolder.isEmpty() || !QDir(w.PdfFolder).exists())
        w.PdfFolder.clear();
    w.InvoicePrinter = ini.ReadString("Printers", "Szla", "");
    w.ProformaPrinter = ini.ReadString("Printers", "Proforma", "");
    w.OtherPrinter = ini.ReadString("Printers", "Egyeb", "");
    w.KatSzur = ini.ReadBool("Defaults", "KatSzur", false);
    w.Left = ini.ReadInteger("Defaults", "Left", 10);
    w.Top = ini.ReadInteger("Defaults", "Top", 10);
    w.Height = ini.ReadInteger("Defaults", "Height", 550);
    w.Width = ini.ReadInteger("Defaults", "Width", 790);
    w.FormFontSize = ini.ReadInteger("Defaults", "FontSize", 8);
    w.CF_locfile = ini.ReadString("CF", "CF_locfile", "");
    w.CF_http = ini.ReadString("CF", "CF_http", "");
    w.CF_local = ini.ReadString("CF", "CF_local", "");
    w.CF_separator = ini.ReadInteger("CF", "CF_separator", 0);
    w.SHImpQty = ini.ReadBool("Defaults", "SHImpQty", true);
    w.SHImpPrice = ini.ReadBool("Defaults", "SHImpPrice", false);
    w.SHImpRend = ini.ReadInteger("Defaults", "SHImpRend", 0);
    w.SHUjUtvonal = ini.ReadString("Defaults", "SHUjUtvonal", "");
    w.SHAtnevez = ini.ReadBool("Defaults", "SHAtnevez", false);
    w.KEmil = ini.ReadString("Defaults", "KEmil", "");
    // The till has no curl download setting: relay answers always come in-program.
    w.CurlDownload = false;
}

// Takes the placement from the argument and leaves SaleWindowRect as it was read. Width and height
// are stored, not the right and bottom edges, to match the reader: QRect(10, 10, 1024, 700) is
// written as 10, 10, 1024, 700, while its right() would be 1033.
void WriteSaleWorkstationKeys(const QRect &window)
{
    TIniFile ini(IniPath);
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    ini.WriteInteger("Defaults", "VLeft", window.left());
    ini.WriteInteger("Defaults", "VTop", window.top());
    ini.WriteInteger("Defaults", "VWidth", window.width());
    ini.WriteInteger("Defaults", "VHeight", window.height());
    ini.WriteString("Printers", "SzallLev", w.DeliveryNotePrinter);
    ini.WriteString("Printers", "Szla", w.InvoicePrinter);
    ini.WriteString("Printers", "Proforma", w.ProformaPrinter);
    ini.WriteString("Printers", "Egyeb", w.OtherPrinter);
    ini.WriteString("Printers", "Pdf", w.PdfPrinterName);
    ini.WriteString("Printers", "PdfPath", w.PdfFolder);
    ini.WriteBool("Defaults", "KatSzur", w.KatSzur);
    ini.WriteInteger("Defaults", "FontSize", w.FormFontSize);
    ini.WriteString("CF", "CF_locfile", w.CF_locfile);
    ini.WriteString("CF", "CF_http", w.CF_http);
    ini.WriteString("CF", "CF_local", w.CF_local);
    ini.WriteInteger("CF", "CF_separator", w.CF_separator);
    ini.WriteBool("Defaults", "SHImpQty", w.SHImpQty);
    ini.WriteBool("Defaults", "SHImpPrice", w.SHImpPrice);
    ini.WriteInteger("Defaults", "SHImpRend", w.SHImpRend);
    ini.WriteString("Defaults", "SHUjUtvonal", w.SHUjUtvonal);
    ini.WriteBool("Defaults", "SHAtnevez", w.SHAtnevez);
    ini.WriteString("Defaults", "KEmil", w.KEmil);
    ini.UpdateFile();
}

} // namespace Sorbel
