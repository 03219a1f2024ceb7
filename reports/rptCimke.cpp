/*
 * Lays out an A4 sheet of article labels: each detail band carries a barcode and up to ten texts.
 * Places, font and page geometry are read from the workstation settings when the report is
 * constructed, and pixel places are converted to report units on the way. The two second-unit
 * texts take their places from variables in this file, which SecondUnitPlace also opens to other
 * code.
 */
#include "reports/rptCimke.h"
#include "common/LangLoadMy.h"
#include "common/TBeall.h"
#include "platform/dataset/MemTable.h"
#include "platform/report/ReportDataSet.h"

double LabelPixelsToUnits(int pixels) { return pixels / LabelPixelsPerMm * ReportUnitsPerMm; }

namespace {
// The member pointers let one static table name the settings while their values are read anew for
// each report. A null Left or Top marks a text placed by SecondUnitPlace.
struct TTextPlace {
    const char *Name, *Field, *Switch; // no switch: always printed
    int TWorkstationSettings::*Left;
    int TWorkstationSettings::*Top;
};
// The second-unit texts keep their places in memory only.
int mert2Left = 0, mert2Top = 0, mert2arLeft = 0, mert2arTop = 0;
} // namespace

// Returns a reference, so a caller can set a place as well as read it. The index is not checked
// and must be 0 to 3.
int &SecondUnitPlace(int i) // 0, 1: mert2 left, top; 2, 3: mert2ar left, top
{
    int *p[] = {&mert2Left, &mert2Top, &mert2arLeft, &mert2arTop};
    return *p[i];
}

TqrCimke::TqrCimke(TMemTable &rows, const TLabelSwitches &sw) : TReport("qrCimke")
{
    const TWorkstationSettings &s = Beall.WorkstationSettings;
    Page.Paper = TPaperKind::A4;
    Page.LeftMargin = Page.RightMargin = s.VK_Left;
    Page.TopMargin = s.VK_Top;
    Page.BottomMargin = 1;
    // At least one column, as the band width below is divided by this number.
    Page.Columns = std::max(1, s.VK_Column);
    Page.ColumnGap = 0;
    FontFamily = s.VK_Font;
    FontSize = s.VK_Size;
    m_source = std::make_unique<TDataSetSource>(&rows);
    SetDataSource("Qry", m_source.get());
    TReportBand *d = Detail();
    d->Height = s.VK_Height * ReportUnitsPerMm;
    // The width of one label: with a margin of 5 and 4 columns, (210 - 10) / 4 = 50 mm. The
    // barcode gets what remains right of its left edge less 10 units, and never a negative width.
    const double bandWidth = (210 - 2 * s.VK_Left) / Page.Columns * ReportUnitsPerMm;
    const double left = LabelPixelsToUnits(s.i1Left);
    TReportElement *bc = d->AddBarcode("QRDBBarcode1", TBarcodeType::Code128, "Qry.cikkszam", left,
                                       LabelPixelsToUnits(s.i1Top), std::max(0.0, bandWidth - left - 10),
                                       30 * ReportUnitsPerMm / LabelPixelsPerMm);
    // Replaces the Code128 given above with the symbology and check digit setting chosen for this
    // workstation.
    ZintSymbologyOf(PrintedBarcodeChoice(s.VK_BarTyp), s.VK_CheckSum, bc->ZintSymbology, bc->ZintOption2);
    bc->ShowBarcodeText = false;
    static const TTextPlace places[] = {
        {"QRDBText1", "cikkszam", "cikkszam", &TWorkstationSettings::l1Left, &TWorkstationSettings::l1Top},
        {"QRDBText2", "cikkszam_nev", "cikkszam_nev", &TWorkstationSettings::l2Left, &TWorkstationSettings::l2Top},
        {"QRDBText3", "szarmazas", "szarmazas", &TWorkstationSettings::l3Left, &TWorkstationSettings::l3Top},
        {"QRDBText4", "ar", nullptr, &TWorkstationSettings::l4Left, &TWorkstationSettings::l4Top},
        {"QRDBText5", "tulajdonos", "tulajdonos", &TWorkstationSettings::l5Left, &TWorkstationSettings::l5Top},
        {"QRDBText6", "termekszam", "termekszam", &TWorkstationSettings::l6Left, &TWorkstationSettings::l6Top},
        {"QRDBText7", "mert", "mert", &TWorkstationSettings::l7Left, &TWorkstationSettings::l7Top},
        {"QRDBText8", "kisker_ar", nullptr, &TWorkstationSettings::l8Left, &TWorkstationSettings::l8Top},
        {"QRDBText9", "mert2", "mert2", nullptr, nullptr},
        {"QRDBText10", "mert2ar", "mert2ar", nullptr, nullptr}};
    int i = 0;
    for (const TTextPlace &p : places) {
        // Rows 8 and 9 of the table have no settings: mert2 takes places 0 and 1, mert2ar takes 2
        // and 3. Moving rows in the table would break this pairing.
        const int l = p.Left ? s.*(p.Left) : SecondUnitPlace(i == 8 ? 0 : 2);
        const int t = p.Top ? s.*(p.Top) : SecondUnitPlace(i == 8 ? 1 : 3);
        TReportElement *e = d->AddField(QString::fromUtf8(p.Name), "Qry." + QString::fromUtf8(p.Field),
                                        LabelPixelsToUnits(l), LabelPixelsToUnits(t), 0, s.VK_Size * 1.4);
        e->AutoSize = true;
        e->FontFamily = s.VK_Font;
        e->FontSize = s.VK_Size;
        e->Bold = s.VK_Bold;
        e->Italic = s.VK_Italic;
        e->Underline = s.VK_Underline;
        // A text with a switch prints only when that switch is on; one missing from the map counts
        // as off.
        e->Enabled = !p.Switch || sw.value(QString::fromUtf8(p.Switch), false);
        ++i;
    }
    TranslateReport(*this);
}

// Defined here because the header only declares TDataSetSource, and the unique_ptr needs the
// complete type to delete it.
TqrCimke::~TqrCimke() = default;
