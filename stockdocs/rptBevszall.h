#pragma once
#include "common/ReportFrame.h"
#include "stockdocs/rptBevszallRules.h"
#include <functional>
#include <memory>

class TStoredProc;

// Prints (print on) to paper or to PDF, or previews, one stock document through the layout its kind
// and the settings choose. The document changes only in its copy counter mozgas.pld.
void PrintMovementDocument(int MovementId, bool print, bool toPdf);

// The layout the dispatcher picks for a document, read from the database and the settings.
TMovementLayout ChooseMovementLayoutFor(int MovementId, bool print, bool toPdf);

// Paper output of the stock-document printouts: one run of a laid-out report on a printer (empty:
// the default). Tests and other front ends may install their own; false means not printed.
using TMovementPaperOutput = std::function<bool(const TReportDocument &doc, const QString &printerName)>;
extern TMovementPaperOutput MovementPaperOutput;
// One copy on paper through MovementPaperOutput (else the printer, telling the user when it fails).
bool PrintMovementOnPaper(const TReportDocument &doc, const QString &printerName);
// The PDF of a stock-document printout, written whole before it takes the file's name; the written
// file is noted (NoteDocumentPdfWritten). False when it could not be written.
bool WriteMovementPdf(const TReportDocument &doc, const QString &path);

// What the A4 stock-document layouts share: the lines and head of sp_rpt_bevszall as "Qry", the
// owner's row of vw_tulajdonos as "Tbl", the document's kind and language, and the rules each run
// applies once the data are read. The print protocol below drives it.
class TMovementReport : public TReportFrame {
public:
    // name: the layout's own name ("QrBevSzall"); a random number is added to the component name.
    TMovementReport(const QString &name, int movementId);
    virtual ~TMovementReport();

    int MovementId;
    QString Kind;      // prntip
    int Language = 0;  // the customer's document language, 0 none
    std::unique_ptr<TStoredProc> Qry;

    // Reads the kind and language, applies the language file and opens the owner's row.
    void PrepareDocument();
    // Opens the document's rows and applies the rules that depend on them.
    void OpenRun();
    void CloseRun();
    // Captions of the layout from "<DataDir>/lngs0<n>.ini", section "lang", keyed by element name.
    void ApplyDocumentLanguage(int n);

protected:
    // The layout's rules once the rows are open (title, receiver, hidden columns).
    virtual void ApplyRunRules() {}
    // The page header of a layout with its own issuer block: the frame's owner lines hidden, the title at
    // the top and the rule under it (left out on the company's own printed paper).
    TReportBand *StartOwnHeader(double height, const QString &title, double ruleTop);
    // "Kiállító adatai" with the owner's name, tax number, bank account, site, address (and phone) and the logo.
    void AddIssuerBlock(TReportBand *h, bool withPhone);

private:
    std::unique_ptr<TDataSetSource> m_qrySource, m_tblSource;
};

// The print protocol of the A4 stock-document layouts: the preview; or the printer (the question
// when nyomtatokerdezszall is on, else DeliveryNotePrinterName), the copies of the kind each
// counted in mozgas.pld before its data are read; or one PDF "<PdfFolder>/<number text>.pdf",
// complete when this returns. A PDF folder that is missing or not writable is told to the user.
void RunMovementPrint(TMovementReport &report, bool print, bool toPdf);

// The delivery-note layout.
class TqrBevSzall : public TMovementReport {
public:
    explicit TqrBevSzall(int movementId);
    TBevSzallLook Look;

protected:
    void ApplyRunRules() override;

private:
    void buildHeader();
    void buildLines();
    void buildSummary();
    void buildFooter();
    void show(const char *name, bool on);
};
