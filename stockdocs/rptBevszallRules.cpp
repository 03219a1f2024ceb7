/*
 * Decides how a stock document prints: which layout, how many runs, which title, which columns and
 * under what file name. The functions work on their arguments alone and keep no state, so equal
 * input gives equal output. The dispatcher first has the layout chosen from values it has
 * collected, and the print protocol then asks for the number of runs and the file name. Inside the
 * layout choice and the column rules the order of the tests matters, because an earlier match or a
 * later assignment wins.
 */
#include "stockdocs/rptBevszallRules.h"
#include "common/TBeall.h"

TMovementLayout ChooseMovementLayout(const TLayoutChoiceInput &in)
{
    const bool pdf = in.Print && in.ToPdf;
    if (pdf && !in.PdfPrinterSet)
        return TMovementLayout::Nothing;
    // Tested before the settings below, so a quotation keeps its own layout even with Concrete or
    // Detailed on.
    if (in.Kind == QLatin1String("A"))
        return TMovementLayout::Quotation;
    if (in.Concrete)
        return TMovementLayout::Concrete;
    if (in.Detailed)
        return TMovementLayout::Detailed;
    if (in.PurchaseTicket)
        return TMovementLayout::PurchaseTicket;
    // A PDF with InvoiceDesign 2 passes on to ShipTo or Base.
    if (in.InvoiceDesign == 2 && !pdf)
        return TMovementLayout::Receipt80;
    if (in.ShipTo)
        return TMovementLayout::ShipTo;
    return TMovementLayout::Base;
}

int MovementPrintRuns(const QString &kind, int szallpld, bool toPdf)
{
    if (toPdf)
        return 1;
    if (kind == QLatin1String("S"))
        return qMax(0, szallpld);
    return 1;
}

QString MovementTitle(const TTitleInput &in)
{
    if (in.PurchaseTicket)
        return QStringLiteral("Vételi jegy");
    // A booked document has "I" here; kinds "A" and "R" get a title either way.
    if (in.Booked != QLatin1String("I") && in.Kind != QLatin1String("A") && in.Kind != QLatin1String("R"))
        return QString();
    QString name;
    if (in.Language == 1)
        name = in.Name1;
    else if (in.Language == 2)
        name = in.Name2;
    return name.isEmpty() ? in.Name : name;
}

TBevSzallLook BevSzallLook(const TProgramSettings &s, const QString &kind, double discount, int language,
                           const QString &afas)
{
    TBevSzallLook l;
    l.Customs = s.vanszallevvtsz;
    l.Shipping = s.vanszallmod;
    l.Weight = s.vansuly;
    l.Category = s.szallvankat;
    l.Origin = s.szallvanszarm;
    l.ProductNo = s.szallvantermszam;
    l.GrossUnitPrice = s.szallvanbrutear;
    l.Signatures = kind == QLatin1String("S") || kind == QLatin1String("V") || kind == QLatin1String("X");
    if (kind == QLatin1String("R"))
        l.CodeField = QStringLiteral("termekszam");
    if (kind == QLatin1String("X")) {
        l.JobCaption = QStringLiteral("Elsz.hat.");
        l.JobField = QStringLiteral("dat_elszamol");
        l.GrossUnitPrice = true;
    } else if (kind == QLatin1String("A") || kind == QLatin1String("S")) {
        l.JobCaption = QStringLiteral("Száll.hat");
        l.JobField = QStringLiteral("szallhat");
    }
    // The one remaining price column then shows bear instead of sorar.
    if (!s.szallvannet) {
        l.UnitPriceField = QStringLiteral("bear");
        l.NetColumns = false;
    }
    l.SiteAsAddress = !s.szallvantelep && language == 0;
    l.Discount = discount > 0;
    // Kind "A" keeps its prices under szallnincsar, while "R" loses them through either setting.
    const bool noPrices = (!s.rendelarmutat && kind == QLatin1String("R")) ||
                          (s.szallnincsar && kind != QLatin1String("A"));
    // Has to follow the kind rules: "X" has switched GrossUnitPrice on above, and this takes it
    // back.
    if (noPrices) {
        l.NetGroup = l.GrossGroup = l.NetColumns = l.GrossUnitPrice = false;
    }
    if (afas == QLatin1String("N"))
        l.GrossGroup = l.GrossUnitPrice = false;
    return l;
}

QString FileSafeName(const QString &text)
{
    QString out;
    // For example "..\a" becomes "..-a" here and "-.-a" after the loop below.
    for (const QChar c : text)
        out += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u' ' || c == u'.') ? c : QChar(u'-');
    // no hidden file and no way up the folder tree
    while (out.startsWith(u'.'))
        out[0] = u'-';
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("-") : out;
}
