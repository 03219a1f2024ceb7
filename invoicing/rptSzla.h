#pragma once
#include "platform/report/Report.h"
#include "stockdocs/Kozos.h"
#include <QString>
#include <functional>
#include <memory>

class TStoredProc;
class TQuery;
class TDataSetSource;

// ---- rules of the invoice printouts ----

// Copies of one output: a preview, a PDF and a cheque-paid invoice get one, paper the setting's
// number; the printer never prints fewer than one, so neither is fewer counted.
int InvoiceCopies(bool print, bool toPdf, bool cheque, int szlapld);

// The payable amount, the cash rounding and the amount in words of an invoice whose gross total is
// gross.
struct TInvoicePayable {
    QString Payable;  // "12 345.-", "1 234.50.- EUR"
    bool Rounded = false;
    QString Rounding; // "-2.-", when Rounded
    QString Words;    // "azaz tizenkétezer-háromszáznegyvenöt Ft", or empty
};
TInvoicePayable InvoicePayable(double gross, const QString &currency, bool cashRounding, int language);

// The PDF file of an invoice: the number text made safe for a file name, in the folder.
QString InvoicePdfPath(const QString &folder, const QString &title);

// ---- the shared steps of every invoice layout ----

// The data every invoice layout prints from and the summary elements the shared steps fill.
class TInvoiceReport : public TReport {
public:
    TInvoiceReport(const QString &name, int invoice);
    virtual ~TInvoiceReport();
    TInvoiceReport(const TInvoiceReport &) = delete;
    TInvoiceReport &operator=(const TInvoiceReport &) = delete;

    int InvoiceId() const { return m_invoice; }
    TStoredProc *Qry;    // sp_rpt_szla: a row per line, the head on every row
    TStoredProc *SpOssz; // sp_szlaossz: a row per VAT code
    TQuery *QryCsom;     // vw_cikkcsomszla: packaging fees of one line

    // The summary prints a row per VAT code: the elements lblAfa<i>, n<i>, a<i>, b<i> of every row
    // up to rows exist afterwards.
    virtual void EnsureVatRows(int rows) = 0;
    // The lines' VAT-rate column shows the column am instead of the rate.
    bool VatColumnAm = false;

protected:
    std::unique_ptr<TDataSetSource> m_qrySource, m_csomSource;

private:
    int m_invoice;
};

// "UPDATE szla SET nyomtatva=COALESCE(nyomtatva,0)+<n> ..." for n copies on paper.
void CountInvoicePrint(int invoice, int n);
// Captions of the layout (all but the page footer's) from "<DataDir>/lng0<n>.ini", section "lang".
void ApplyPrintLanguage(TReport &report, int n);
// Loads the print parameters into szla and fills the summary; Qry is open.
void FillInvoiceSummary(TInvoiceReport &report, int invoice, TSzla &szla);

// ---- the base A4 layout ----

class TqrSzla : public TInvoiceReport {
public:
    explicit TqrSzla(int invoice);
    // Opens the data and applies the per-invoice rules (steps after the counting).
    void OpenData();
    void EnsureVatRows(int rows) override;
    const TSzla &PrintParams() const { return m_szla; }

protected:
    // The base design under another name, not yet translated: the variants change it first.
    TqrSzla(const QString &name, int invoice, bool translate);
    virtual void applyInvoiceRules();
    // Places the variant's own summary items from y down; gives the y below them.
    virtual double layoutSummaryTail(TReportBand &, double y) { return y; }
    void setCaptions(std::initializer_list<std::pair<const char *, const char *>> captions);
    void setShown(std::initializer_list<const char *> names, bool shown);
    // Moves every element of the band from top on down by dy and makes the band taller.
    static void shiftDown(TReportBand &band, double top, double dy);

private:
    void buildHeader();
    void buildLines();
    void buildSummary();
    void buildFooter();
    void layoutSummary(TReportBand &band);
    TSzla m_szla;
    int m_vatRows = 0;
};

// Preview (print false), paper or PDF (print and toPdf) of an invoice in the layout its type,
// payment and the settings ask for.
void PrintInvoice(int invoice, bool print, bool toPdf);

// Where the paper jobs of invoices go: the laid-out invoice, the printer name and the copies; false
// when nothing was printed (the user has been told). Tests put a recorder here.
using TInvoicePrintJob = std::function<bool(const TReportDocument &doc, const QString &printer, int copies)>;
extern TInvoicePrintJob InvoicePrintJob;

// The output of one laid-out invoice copy: the preview without print, the PDF in pdfFolder with
// toPdf, else a job of copies on printer. A paper job that fails takes counted copies back off the
// invoice's counter. False when nothing was printed.
bool DeliverInvoice(TReport &report, int invoice, bool print, bool toPdf, const QString &pdfFolder,
                    const QString &printer, int copies, int counted);
// The folder invoice PDFs go to; empty (the user told) when it cannot be written.
QString InvoicePdfFolder();
// The printer of an invoice on paper: asked when nyomtatokerdezszla is on, else InvoicePrinter.
QString InvoicePaperPrinter();
