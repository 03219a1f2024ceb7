/*
 * Builds a one-customer data sheet as a report and sends it to the printer or the preview. The
 * constructor lays out the page headings, a group block placed from a table of fields, and a
 * detail line for each remark, without opening any data. Masks and module switches are read from
 * Beall while this layout is built. OpenCustomer then fills the query behind the bands, and
 * PrintCustomerDetails runs the order that the report needs: construct, open, choose the printer,
 * output.
 */
#include "masterdata/rptUgyfel_reszl.h"
#include "common/LangLoadMy.h"
#include "common/NyomValaszt.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"

namespace {
// One row of the layout table. Where a caption is given, left and width span the caption and the
// value together. The name must then begin with "qr", because the label's name is derived from it.
struct TSheetField {
    const char *caption; // label before the value, or nullptr
    const char *name;
    const char *field;
    double left, top, width;
};

// The customer's block: captions at the left of their values, four lines of two or three columns.
const TSheetField SheetFields[] = {
    {nullptr, "qrUgyfelNev", "ugyfel_nev", 0, 2, 170},
    {nullptr, "qrBankszamla", "bankszamla", 175, 2, 130},
    {nullptr, "qrTelefon2", "telefon", 310, 2, 95},
    {nullptr, "qrCimIrsz", "cim_irsz", 410, 2, 30},
    {nullptr, "qrCimVaros", "cim_varos", 442, 2, 96},
    {nullptr, "qrCimCim", "cim_cim", 410, 15, 128},
    {"Kapcsolattartó", "qrKapcsolat", "kapcsolat", 0, 15, 170},
    {"Fax", "qrFax", "fax", 175, 15, 130},
    {"Mobil", "qrMobil", "mobil", 310, 15, 95},
    {"Adószám", "qrAdoszam", "adoszam", 0, 28, 170},
    {"E-mail", "qrEmil", "emil", 175, 28, 230},
    {"Ország", "qrOrszag", "orszag", 410, 28, 128},
    {"árkat.", "qrArkat", "arkat", 0, 41, 80},
    {"Kedv.%", "qrKedvezmeny", "kedvezmeny", 85, 41, 85},
    {"Honlap", "qrHonlap", "honlap", 175, 41, 230},
    {nullptr, "qrSzlaIrsz", "szla_irsz", 410, 41, 30},
    {nullptr, "qrSzlaVaros", "szla_varos", 442, 41, 96},
    {nullptr, "qrSzlaCim", "szla_cim", 410, 54, 128},
    {"Köz.adószám", "qrKozadoszam", "kozadoszam", 0, 54, 170},
    {"Vat", "qrVat", "vat", 175, 54, 130},
};
// Must stay below the width of the narrowest captioned row: qrArkat has 80, which leaves 18 for
// its value.
constexpr double CaptionWidth = 62;
} // namespace

TqrUgyfel_reszl::TqrUgyfel_reszl() : TReportFrame(QStringLiteral("QrUgyfel_reszl"), QStringLiteral("Ügyfél adatlap")),
    Qry(new TQuery())
{
    PreviewZoom = 0.8;
    FontSize = 8;
    Qry->setObjectName("Qry");
    SetMaster(Qry);

    TReportBand *head = PageHeader();
    // All heading positions hang on this offset: the rule lies 14 below it and the band ends 16
    // below it, so two units stay free under the rule.
    const double top = HeaderTop + 2;
    head->Height = top + 16;
    const struct {
        const char *name, *caption;
        double left;
    } headings[] = {{"lblUgyfel", "ügyfél", 0}, {"lblBankszamla", "Bankszámla", 175}, {"lblTelefon", "Telefon", 310},
                    {"lblTelephely", "Telephely / központ", 410}};
    for (const auto &h : headings)
        head->AddLabel(h.name, QString::fromUtf8(h.caption), h.left, top)->Bold = true;
    head->AddLine("qrFejVonal", 0, top + 14, UsableWidth());

    // The joined rows of a customer share one ugyfel value, so the block is printed once above all
    // of its remarks.
    TReportGroup *group = AddGroup(QStringLiteral("qrUgyfel"), QStringLiteral("Qry.ugyfel"));
    TReportBand *gh = group->Header;
    gh->Height = 72;
    for (const TSheetField &f : SheetFields) {
        double left = f.left, width = f.width;
        if (f.caption) {
            // "qrArkat" gives "lblArkat"; the lookups after the loop find the labels by these
            // derived names.
            TReportElement *c = gh->AddLabel(QString::fromLatin1(f.name).replace("qr", "lbl"), QString::fromUtf8(f.caption),
                                             left, f.top, CaptionWidth);
            c->Italic = true;
            // For qrFax (left 175, width 130) the caption stands at 175, and the value starts at
            // 237 with a width of 68.
            left += CaptionWidth;
            width -= CaptionWidth;
        }
        TReportElement *e = gh->AddField(f.name, f.field, left, f.top, width);
        if (QByteArray(f.name) == "qrUgyfelNev")
            e->Bold = true;
    }
    // printed in their masked form
    FindElement("qrAdoszam")->EditMask = Beall.ProgramSettings.adoszammaszk;
    // These lookups by name have to follow the loop that creates the elements.
    FindElement("qrBankszamla")->EditMask = Beall.ProgramSettings.bankmaszk;
    // The caption and its value are switched together, so no label is left without its field.
    for (const char *n : {"lblArkat", "qrArkat"})
        FindElement(n)->Enabled = Beall.Modules.PriceCategories;
    for (const char *n : {"lblKedvezmeny", "qrKedvezmeny"})
        FindElement(n)->Enabled = Beall.Modules.CustomerDiscounts;
    gh->AddLine("qrCsopVonal", 0, 69, UsableWidth());

    TReportBand *detail = Detail();
    detail->Height = 15;
    detail->AddLabel("lblMegjegyzes", QStringLiteral("Megjegyzés"), 0, 1, 60)->Italic = true;
    detail->AddField("qrMegjDatum", "datum", 62, 1, 55)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    TReportElement *text = detail->AddMemo("qrMegjegyzes", QString(), 120, 1, 300);
    // The memo is created with an empty text and bound to its column here; with Stretch it can
    // grow for a long remark.
    text->DataField = QStringLiteral("megjegyzes");
    text->WordWrap = true;
    text->Stretch = true;
    // Takes what remains of the line after the memo, which ends at 420.
    detail->AddField("qrRovid", "rovid", 425, 1, UsableWidth() - 425);
    // a customer without remarks prints its group alone
    detail->BeforePrint = [this](TReportBand &, bool &print) {
        // The outer join gives such a customer one row with these three columns null. One filled
        // column is enough to print the line, so a remark with only a date still appears.
        print = !(Qry->FieldByName("datum")->IsNull() && Qry->FieldByName("megjegyzes")->IsNull() &&
                  Qry->FieldByName("rovid")->IsNull());
    };
    // Comes last, when all captions are in place.
    TranslateReport(*this);
}

// The report owns the query it created; callers may use Qry but must not delete it.
TqrUgyfel_reszl::~TqrUgyfel_reszl() { delete Qry; }

void TqrUgyfel_reszl::OpenCustomer(int customer)
{
    // Closed first, so that the same report object can be opened again for another customer.
    Qry->Close();
    // The left join keeps a customer without remarks in the result. The order keeps the group's
    // rows together and puts the remarks in date order.
    Qry->SQL = QStringList{
        "SELECT ugyfel.*, ugyfel_megjegyzes.megjegyzes, ugyfel_megjegyzes.datum, ugyfel_megjegyzes.rovid",
        "FROM ugyfel LEFT OUTER JOIN ugyfel_megjegyzes ON (ugyfel.ugyfel = ugyfel_megjegyzes.ugyfel)",
        QStringLiteral("WHERE (torolve='N') AND (ugyfel.ugyfel = %1)").arg(customer),
        "ORDER BY ugyfel.ugyfel, ugyfel_megjegyzes.datum;"};
    Qry->Open();
    OpenOwner();
}

void PrintCustomerDetails(int customer, int mode)
{
    TqrUgyfel_reszl report;
    report.OpenCustomer(customer);
    report.PrinterName = PrinterForReport(Beall.WorkstationSettings.OtherPrinter);
    if (mode == 1)
        report.Print();
    else
        report.Preview();
}
