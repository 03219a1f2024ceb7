#pragma once
#include "masterdata/UgyfelValaszt.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;

// The taxpayer query's answer: name and registered address of a Hungarian taxpayer.
struct TAdoszam {
    QString nev;
    QString orszag;
    QString irsz;
    QString varos;
    QString cim;        // name of the public place
    QString kozterulet; // its category (utca, tér ...)
    QString hazszam;
    QString epulet;
    QString lepcsohaz;
    QString szint;
    QString ajto;
};

// The taxpayer query at the tax authority: true with the data filled, false with the reason in
// message. Installed by the online-invoice interface; while none is installed the query counts as
// an unanswered server.
using TNavQueryTaxpayer = std::function<bool(const QString &taxNumber, TAdoszam &data, QString &message)>;
extern TNavQueryTaxpayer NavQueryTaxpayerHook;
bool NavQueryTaxpayer(const QString &taxNumber, TAdoszam &data, QString &message);
// The start of the texts of a server that did not answer, or gave no usable answer, which
// InitNewCustomer takes as a warning only.
inline const char *const NavNoAnswerText = "NAV Online szerver nem";

// The next value of a server-side counter (table kodszamlalo, procedure sp_ujkod): 'ugyfelkod',
// 'autocikkszam' or 'cikkszam<length>'. Two workstations never get the same value.
qint64 NextServerCode(const QString &counter);

// Fills the customer card's memory table (insert state) for a new customer of the kind
// (-1 not asked, 0 domestic taxpayer, 1 foreign buyer, 2 private person). False when the card must
// not open (the tax authority rejected the number).
bool InitNewCustomer(TDataSet &tbl, int kind, const QString &taxNumber, const QString &country);
// The same for a supplier (kind -1, vevo 'N').
void InitNewSupplier(TDataSet &tbl);
// A program with routines of its own for these (the till) installs them here; unset ones keep the
// behaviour above.
struct TSaleDocHooks {
    std::function<bool(TDataSet &, int, const QString &, const QString &)> InitNewCustomer;
    std::function<void(TDataSet &)> InitNewSupplier;
    std::function<bool(int)> CustomerWantsDocStore;
    std::function<QString()> ChoosePrinter;
};
extern TSaleDocHooks SaleDocHooks;
// The stored form of a tax number: digits only when the tax-number mask says so.
QString NormalizeTaxNumber(const QString &taxNumber);
// Defaults of a new article on the dataset's row being inserted.
void SetNewArticleDefaults(TDataSet &ds);

// Empty fields of the dataset's current row whose table column takes no NULL get the column's
// default, so that a generated INSERT names no NULL for them.
void ApplyColumnDefaults(TDataSet &ds, const QString &table);

QString GetArticleName(const QString &code);
QString GetCustomerName(int key);
QString GetPaymentTypeName(int key);
QString GetPackageTypeName(int key);

class QProgressBar;
class QWidget;

// ---- document workflow services ----

// The main window's document and invoice lists and its tab switch. stockdocs never includes the main
// window (the counter-sale program links it): the main window installs these; without them nothing
// is refreshed or shown.
struct TMainDocHooks {
    std::function<TDataSet *()> TblMozgas; // the document list when it is open, else nullptr
    std::function<TDataSet *()> TblSzla;   // the invoice list when it is open, else nullptr
    std::function<void(int tab)> ShowTab;
    std::function<TDataSet *()> TblGyartas; // the production list when it is open, else nullptr
    std::function<TDataSet *()> TblCikkszam; // the article list (its current row: the selected article)
    std::function<int()> CurrentTab;         // the index of the tab shown
    std::function<void()> BookCurrentMovement; // books the document selected in the document list
    // The document list of the tab shown read afresh (after any read still on its way), positioned
    // on the key when it is above 0.
    std::function<void(int key)> LocateDocument;
};
extern TMainDocHooks MainDocHooks;


// Payment type.
struct TFizTip {
    QString fiztip_nev;
    QString fizetve;
    int fizhat = 0;
    QString vanpenztarbiz;
};

// Print parameters of one invoice.
struct TSzla {
    int szla = 0;
    QString szlatip;
    QString orszag;
    QString vat;
    bool fa = false;
    int nyelv = 0;
    bool storno = false;
    bool afas = false;
};

// True for a stock-document kind letter (A B E F G J L O R S T V X Y Z). Every letter is checked
// here before it reaches SQL text.
bool IsDocumentTypeCode(const QString &kind);

// A new numbered head on the server; returns its key and the number in number. An unknown kind
// raises.
int CreateMovementHead(const QString &kind, int customer, const QString &reference, int quote, int &number);
void AddMovementLineWithRemark(int movement, const QString &article, const QString &remark, const QString &size,
                               double quantity, double price);
// Head totals again from the lines; -1: the document selected in the main window's list.
void RepriceMovement(int movement);
// The next number of the kind from the server's counter. Call it inside the transaction that writes
// the head (RunInTransaction): a rolled-back head gives its number back. An unknown kind raises.
int NextDocumentNumber(const QString &kind);
// Posts a stock-document head (in edit or insert state) inside the running unit of work; a head
// without a number takes the next one of kind first. Should that number meet one stored meanwhile
// (the unique key of kind and number refuses it), a fresh number is taken and the post sent again a
// few times: a duplicate is never stored.
void PostNumberedHead(TDataSet *head, const QString &kind);
// Tells why a head was not saved: a lock conflict that outlasted the retries by its advice alone,
// any other error after "Érvénytelen, vagy hiányos adat megadás".
void ShowHeadSaveError(const std::exception &e, QWidget *owner);
// The next number of an invoice series (kind and series letter), the same way.
int NextInvoiceNumber(const QString &invoiceKind, const QString &series);

// Number texts: kind letters and the number padded to at least six digits ("S000012"); with
// asFile "<PdfFolder>/<text>.pdf". An unknown key gives an empty text.
QString GetMovementNumberText(int movement, bool asFile = false);
QString GetProformaNumberText(int movement, bool asFile = false);
QString GetInvoiceNumberText(int invoice, bool asFile = false);
// The PDF file of a number text.
QString DocumentPdfPath(const QString &numberText);

QString GetInvoiceTypeName(const QString &code);
QString GetAgentName(int key);
QString GetDocumentTypeName(const QString &code);
QString GetShippingAddressName(int key);
QString GetVehiclePlate(int key);

QString LoadCustomer(int customer, TUgyfel &u);
void LoadCustomerPricing(int customer, int &priceCategory, double &discount, QString &currency, QString &name);
QString LoadPaymentType(int key, TFizTip &f);
void LoadInvoicePrintParams(int invoice, TSzla &s);

// HUF value of one unit of the currency on the day; a missing rate is asked once and stored;
// 0 when the prompt is cancelled.
double GetExchangeRate(const QString &currency, const QDate &date);
double GetTodayExchangeRate(const QString &currency);
// The one way a day's rate is stored, by the till and the main program alike: a row of rate 0 (an
// older program could leave one) is replaced, a real rate never. Empty day: the server's today.
void StoreDayRate(const QString &currency, const QDate &day, double rate);
// The rate prompt: the number dialog stays open until a rate above 0 is typed; false on cancel.
bool InputDayRate(const QString &caption, const QString &prompt, double &rate);

bool MayChangePrice(const QString &kind);
bool IsPurchaseTicket(int movement);
bool IsPrivatePerson(int customer);
bool CustomerPricesNet(int customer);
void SetCustomerPricesNet(int customer, bool net);
bool CustomerWantsDocStore(int customer);
// The printer chosen from the installed ones; empty on cancel.
QString ChoosePrinter();
// The document-type picker; empty on cancel.
QString ChooseDocumentType();
void UpdateProgressBar(TDataSet &ds, QProgressBar *bar);

// ---- document PDFs and mails ----

// The PDF file a document printout has just written: the printouts note it, the PDF routines take
// it (and so never pick up an older file of the same number). Taking empties it.
void NoteDocumentPdfWritten(const QString &path);
QString TakeWrittenDocumentPdf();

// The invoice's PDF into szla_pdf (KeepPdfsInDatabase): true when it is there afterwards. Prints
// nothing when the invoice already has one.
bool StoreInvoicePdf(int InvoiceId);
// The PDF of a stock document (or of its proforma) into mozgas_pdf, replacing the old one.
bool StoreMovementPdf(int MovementId, bool proforma, TDataSet *dataset = nullptr);
// Replaces every "<sorok>" of text, in any letter case, by the document's lines.
void DocumentLinesText(int MovementId, QString &text);
// The letter of a stock document or of its proforma, of an invoice, and their CSV twins; each opens
// the e-mail dialog. The datasets' current rows fill the letter's placeholders.
void EmailMovement(TDataSet *dataset, int MovementId, bool proforma);
void EmailInvoice(TDataSet *dataset, int InvoiceId);
void EmailMovementCsv(TDataSet *dataset);
void EmailInvoiceCsv();


// ---- booking, reversal and copying ----

// Goods receipts re-price their articles before booking; negative stock is never allowed.
bool PriceUpdateMode();
// Books the document on the server, or with reverse takes the booking back. Server errors raise.
void BookMovement(const QString &DocumentTypeCode, int MovementId, bool reverse);
bool MovementHasNoLines(int MovementId);
// Books a production after its checks; shows its own messages.
void BookProduction(int production, QWidget *owner = nullptr);
// Reverses a stock document after a confirmation, in one server transaction.
void StornoMovement(int MovementId, QWidget *owner = nullptr);
// Reverses an invoice by a W invoice, optionally with its delivery notes; returns the W invoice's
// key (0 when the user declined).
int StornoInvoice(int InvoiceId, QWidget *owner = nullptr);
int CopyQuote(int MovementId, const QString &newKind, const QString &ptelj);
int CopyOrder(int MovementId, const QString &ptelj);
int CopyMovement(int MovementId, const QString &newKind);
// The stock check before booking an issue: shows each article lacking stock; false when any did.
bool CheckMovementStock(int MovementId, const QString &kind, QWidget *owner = nullptr);
// The same check without boxes: the codes of the articles lacking stock, none when it passes.
QStringList MovementShortArticles(int MovementId, const QString &kind);
// The stock check of a production (0: the one selected in the production list).
bool CheckProductionStock(int production = 0, QWidget *owner = nullptr);

// ---- invoice from a delivery note ----

// Makes the invoice of a booked delivery note, return or consignment sale on the server after its
// checks (a real customer, the VAT content) and opens it in the invoice editor on the invoices tab.
// Server errors raise.
void InvoiceFromDeliveryNote(int MovementId);
