#pragma once
#include "stockdocs/rptBevszall.h"

// The amount to pay of a proforma and its words: the gross total rounded to a whole number (a half to
// the even one), "12 346.-" and "azaz <words> <currency>".
struct TProformaPayable {
    QString Payable;
    QString Words;
};
TProformaPayable ProformaPayable(double gross, const QString &currency);
// VAT, gross, payable amount and words print unless the document is VAT-free and am is off.
inline bool ProformaShowsVat(const QString &afas, bool am) { return afas != QLatin1String("N") || am; }

// The payment request ("Díjbekérő") made from a quotation; its title is the proforma number text.
class TqrProforma : public TMovementReport {
public:
    explicit TqrProforma(int movementId);

protected:
    void ApplyRunRules() override;

private:
    void buildHeader();
    void buildLines();
    void buildSummary();
    void buildFooter();
    void show(const char *name, bool on);
};

// Preview (print off), one copy on ProformaPrinterName, or with toPdf "<PdfFolder>/<proforma number>.pdf"
// (nothing without a PDF printer). No copy is counted.
void PrintProforma(int MovementId, bool print, bool toPdf);
