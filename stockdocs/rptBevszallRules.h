#pragma once
#include <QString>

struct TProgramSettings;

// Rules of the stock-document printouts, free of windows and of the database.

// The layouts the print dispatcher chooses from.
enum class TMovementLayout { Nothing, Quotation, Concrete, Detailed, PurchaseTicket, Receipt80, ShipTo, Base };

// What the dispatcher decides on.
struct TLayoutChoiceInput {
    QString Kind;                // prntip
    bool Print = false;          // false: preview
    bool ToPdf = false;          // meaningful only with Print
    bool PdfPrinterSet = false;  // PdfPrinterName not empty
    bool Concrete = false;       // betonkevero on and the head marked ezbeton
    bool Detailed = false;       // szalltermreszlet
    bool PurchaseTicket = false; // IsPurchaseTicket
    int InvoiceDesign = 0;
    bool ShipTo = false; // vansokcim
};
// First match wins; a PDF asked for while no PDF printer is set prints nothing, whatever the layout.
TMovementLayout ChooseMovementLayout(const TLayoutChoiceInput &in);

// Separate print runs on paper: szallpld for a delivery note (none at 0 or less), one otherwise;
// a PDF is always one file.
int MovementPrintRuns(const QString &kind, int szallpld, bool toPdf);

// The printout's title (prntip_nev_nk): empty for an unbooked document other than a quotation or an
// order; otherwise the kind name in the document language (Hungarian when that name is empty).
struct TTitleInput {
    QString Kind, Booked; // konyvelve
    int Language = 0;
    QString Name, Name1, Name2; // prntip_nev, prntip_nev1, prntip_nev2
    bool PurchaseTicket = false;
};
QString MovementTitle(const TTitleInput &in);

// Which parts of the delivery-note layout print, from the settings, the kind, the customer's
// discount, the document language and the head's afas.
struct TBevSzallLook {
    bool Customs = false, Shipping = false, Weight = false, Category = false, Origin = false, ProductNo = false;
    bool GrossUnitPrice = false; // the "Brut.eár" column
    bool NetColumns = true;      // net value, VAT rate, "Nettó", "Áfa%" and the net total
    bool NetGroup = true;        // unit price, net value, net total
    bool GrossGroup = true;      // VAT rate, line gross, gross unit price, gross total
    bool Discount = false;
    bool Signatures = false;
    bool SiteAsAddress = false; // "Telephely" reads "Cím" with the address; no "Központ"
    QString UnitPriceField = QStringLiteral("sorar");
    QString CodeField = QStringLiteral("cikkszam");
    QString JobCaption = QStringLiteral("Munkaszám");
    QString JobField = QStringLiteral("munkaszam");
};
TBevSzallLook BevSzallLook(const TProgramSettings &s, const QString &kind, double discount, int language,
                           const QString &afas);

// A number text as a file name: characters that a path could read differently become "-".
QString FileSafeName(const QString &text);
