#pragma once
#include <QDateTime>
#include <QMap>
#include <QString>
#include <functional>

class QTimer;
struct TAdoszam;

// What the online-invoice engine needs of the program's main window; Tarnix and Sorbel install it.
struct TNavHost {
    QTimer *refreshTimer = nullptr;           // one-shot invoice-list refresh
    QTimer *statusTimer = nullptr;            // status polling, switched on by NavCheckCurlSetup
    std::function<void()> refreshInvoiceList; // refreshes the open invoice list
    // The counter-sale program names its request, answer and command files apart from Tarnix's.
    bool counterSale = false;
};
extern TNavHost NavHost;

// Longest wait for one request's curl, about the 70 checks 333 ms apart of the old program.
extern int NavAnswerWaitMs;
// Answers above this size are refused unread.
extern qint64 NavAnswerMaxBytes;
// The service's domain when the settings name none.
inline const QString NavDefaultDomain = QStringLiteral("onlineszamla.nav.gov.hu");

// "Hiba: NAV Online szerver nem válaszol (<invoice>)": the end of an exchange that got no answer.
QString NavNoAnswerMessage(int invoice);

// Checks the curl and work-folder set-up of online invoicing at start-up.
void NavCheckCurlSetup();
// The number of invoices still waiting for their online report.
int NavCountUnsent();

// The values that sign one request.
struct TNavSigner {
    QString requestId;
    QDateTime utc;
    QString login, password, signKey, taxNumber;
};
// A fresh request id and the current UTC time, with the owner's credentials.
TNavSigner NavSignerNow();
// Request template "<ProgramDir>/XML/<name>"; raises naming it when missing.
QString NavLoadTemplate(const QString &name);
// The template with the common placeholders and the given ones (name without "%") replaced; every
// value is escaped for XML. For kind 2 the signature covers values OPERATION and INVOICE.
QString NavFillTemplate(const QString &templ, int kind, const TNavSigner &signer, const QMap<QString, QString> &values);

// Request and answer file names of a kind, with a part unique to this request.
struct TNavRequestNames {
    QString requestFile, answerFile;
};
TNavRequestNames NavRequestNames(int kind);
// Writes a filled request as "<work folder>/In/<requestFile>", readable by its owner only. False,
// leaving no file, when it cannot be written: running it then ends as a request without an answer.
bool NavSaveRequest(const QString &requestFile, const QString &text);

// The command line of one request as the command file holds it.
QString NavCommandLine(const QString &requestFile, const QString &answerFile, const QString &service);

// Runs one request saved as "In/<requestFile>"; true when its answer's function code is "OK".
// message: the answer's encoded exchange token, or the error text when no answer came.
// answerText, when given, receives the answer as logged (the answer file does not outlive the call).
bool NavRunRequest(int kind, int invoice, const QString &requestFile, QString &message, const QString &service,
                   const QString &answerFile, QString *answerText = nullptr);
bool NavTokenExchange(int invoice, QString &encodedToken);
// Downloads url into file through curl.
bool RunCurlGet(int number, const QString &url, const QString &file);

// Asks the tax authority for the processing status of a reported invoice; the answer's status goes
// to szla.nav2. force: ask also when the workstation reports through the relay. Arms the 3 s refresh.
bool NavQueryTransactionStatus(int invoice, const QString &trid, QString &message, bool force);
// Stands in for the request when installed (tests of the timers that drive it).
using TNavStatusRequest = std::function<void(int invoice, const QString &trid, QString &answer, bool inRelayMode)>;
extern TNavStatusRequest NavQueryTransactionStatusHook;

// ---- Invoice data document and upload ----
class TXml;
class TQuery;

// The data of one invoice's document: the four views read with pszla = invoice. Never shown.
class Tfrm_Nuvec {
public:
    Tfrm_Nuvec();
    ~Tfrm_Nuvec();
    Tfrm_Nuvec(const Tfrm_Nuvec &) = delete;
    Tfrm_Nuvec &operator=(const Tfrm_Nuvec &) = delete;
    void Open(int invoice);
    void Close();

    TQuery *QryHead, *QryLines, *QryOssz, *QryMindOssz;
    TXml *writer = nullptr;
    int invoice = 0;
};

// Fills the form's writer with the invoice data document; false (after the messages) when a check
// failed. The document is complete either way.
bool NavBuildInvoiceData(Tfrm_Nuvec &form);
// The supplier's bank account as the document writes it.
QString FormatBankAccount(const QString &text);
// Cleans a line's product code; an unknown category clears both.
void NormalizeProductCode(QString &category, QString &value);
// Sends one invoice (or asks the relay to); true when the service or relay took it.
bool NavSendInvoice(int invoice, QString &message);
// -1 when the invoice may be sent, else a nuvechiba number with its text in message.
int NavPreValidate(int invoice, QString &message);
bool NavInvoiceNeedsUpload(int invoice);
// The advance invoice of every settling line, chosen by the user; false when cancelled.
bool PickAdvanceInvoices(int invoice);

// Arms the one-shot refresh of the invoice list to run after the given number of seconds.
void ArmOneShotTimer(int seconds);

// Asks the tax authority whether a Hungarian tax number is valid; true with data filled from the
// answer. On false message is the engine's error text, or empty when the answer said no.
bool NavQueryTaxpayerOnline(const QString &taxNumber, TAdoszam &data, QString &message);
// Installs the query behind NavQueryTaxpayerHook.
void InstallNavTaxpayerQuery();
#include "interfaces/NuvecIncoming.h"
