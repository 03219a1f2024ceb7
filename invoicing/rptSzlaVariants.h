#pragma once
// The further invoice layouts and their print entries; PrintInvoice picks among them.
#include "invoicing/rptSzla.h"

class TQuery;

// Second A4 design: article code with the name, lower-case captions, the stamp from "ph.bmp".
class TqrSzla3 : public TqrSzla {
public:
    explicit TqrSzla3(int invoice);

protected:
    TqrSzla3(const QString &name, int invoice);
    void applyInvoiceRules() override;
};

// The A4 invoice with the shipping address of its delivery notes.
class TqrSzla2 : public TqrSzla {
public:
    TqrSzla2(int invoice, int shippingAddress);
    ~TqrSzla2() override;

protected:
    void applyInvoiceRules() override;

private:
    TQuery *QryCim;
    std::unique_ptr<TDataSetSource> m_cimSource;
};

// GLN numbers of the owner and the buyer.
class TqrSzlaGLN : public TqrSzla {
public:
    explicit TqrSzlaGLN(int invoice);
    ~TqrSzlaGLN() override;

protected:
    void applyInvoiceRules() override;

private:
    TQuery *QryVevo, *Tulajdonos;
    std::unique_ptr<TDataSetSource> m_vevoSource, m_tulSource;
};

// The invoice with a postal cheque in its page footer.
class TqrSzlaCsekk : public TqrSzla {
public:
    explicit TqrSzlaCsekk(int invoice);
    ~TqrSzlaCsekk() override;

protected:
    void applyInvoiceRules() override;
    double layoutSummaryTail(TReportBand &band, double y) override;

private:
    TQuery *QryFizeto;
    std::unique_ptr<TDataSetSource> m_fizetoSource;
};

// Incoming invoice: the base layout without the issuer's own details.
class TqrSzlaB : public TqrSzla {
public:
    explicit TqrSzlaB(int invoice);

protected:
    void applyInvoiceRules() override;
};

// The receipt on the till's 80 mm roll: the head once, the footer items after the summary.
class TqrSzla80 : public TInvoiceReport {
public:
    explicit TqrSzla80(int invoice);
    void OpenData();
    void EnsureVatRows(int rows) override;

private:
    void layoutSummary(TReportBand &band);
    TSzla m_szla;
    int m_vatRows = 0;
};

// The modifying document: a block for each corrected datum.
class TqrSzlaModosit : public TReport {
public:
    explicit TqrSzlaModosit(int invoice);
    ~TqrSzlaModosit();
    void OpenData();
    TQuery *Qry;

private:
    int m_invoice;
    std::unique_ptr<TDataSetSource> m_source;
};

// Translates the report title and every caption but the page footer's through table nyelv;
// language 0 leaves the texts, a text missing from the table is added to it.
void TranslateModifyingDocument(TReport &report, int language);

void PrintInvoiceSecondA4(int invoice, bool print, bool toPdf);
void PrintInvoiceShipTo(int invoice, bool print, bool toPdf);
void PrintInvoice80(int invoice, bool print, bool toPdf);
void PrintInvoiceGln(int invoice, bool print, bool toPdf);
void PrintModifyingDocument(int invoice, bool print, bool toPdf);
// Prints at once on the cheque printer, one copy, not counted.
void PrintInvoiceCheque(int invoice);
// Preview or print; there is no PDF of an incoming invoice.
void PrintIncomingInvoice(int invoice, bool print);
