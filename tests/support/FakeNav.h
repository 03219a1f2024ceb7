#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// A local stand-in for the tax authority's online-invoice service: HTTPS on 127.0.0.1 with a
// self-signed certificate, POST /invoiceService/v3/<operation>. Every request is checked against
// invoiceApi.xsd, the user's credentials, the signature rules and the uniqueness of its request id;
// refused requests get the ERROR answer the service gives and are listed in problems().
// The server runs on a thread of its own, so a caller may block while curl talks to it.
struct TFakeNavAccount {
    QString login, password, signKey, exchangeKey, taxNumber;
};

// One registered taxpayer as queryTaxpayer reports it; texts are plain (the answer escapes them),
// empty optional texts are left out of the answer.
struct TFakeTaxpayerAddress {
    QString type = "HQ", countryCode = "HU", postalCode, city, streetName, publicPlaceCategory, number, building,
            staircase, floor, door;
};
struct TFakeTaxpayer {
    bool valid = true;
    QString name, vatCode = "2", countyCode = "41";
    QList<TFakeTaxpayerAddress> addresses;
};

// One invoice the service holds for queryInvoiceDigest and queryInvoiceData: document is the invoice
// data as its supplier reported it; compressed serves it gzip-packed. content, when set, is served
// as the Base64 text instead (a document that cannot be decoded).
struct TFakeInvoice {
    QString number, supplierTaxNumber, supplierName, direction = "INBOUND";
    QString issueDate; // yyyy-mm-dd
    QByteArray document;
    bool compressed = false;
    QByteArray content;
};

class TFakeNav {
public:
    // CutUpload: manageInvoice's answer arrives whole but ends after its function code "OK" (no
    // transaction id); the other operations are answered as usual.
    enum Mode { Answer, NoAnswer, Trickle, HttpError, HtmlPage, Truncated, CutUpload };

    // certDir: where the certificate is made (kept when it exists). port 0: any free port.
    TFakeNav(const QString &certDir, const TFakeNavAccount &account, quint16 port = 0);
    ~TFakeNav();

    quint16 port() const;
    QString caFile() const;
    // The curl command line (beallit.curlindit) that reaches this server and trusts its certificate.
    QString curlCommand(const QString &caPath = QString()) const;

    void setMode(Mode mode);
    // Trickle: how long the answer takes to arrive.
    void setTrickleMs(int ms);
    // The processing result that queryTransactionStatus reports.
    void setStatus(const QString &invoiceStatus, const QString &resultCode = QString(),
                   const QString &errorCode = QString());

    // queryTaxpayer's register by the first eight digits; numbers it does not hold are reported
    // invalid. The demo's taxpayers are known from the start (DemoTaxpayers).
    void setTaxpayer(const QString &taxpayerId, const TFakeTaxpayer &taxpayer);
    static QHash<QString, TFakeTaxpayer> DemoTaxpayers();
    // Last answer body of an operation, as sent.
    QByteArray lastAnswer(const QString &operation) const;
    // Invoice uploads: each manageInvoice's invoice data is decoded and checked against
    // invoiceData.xsd; queryTransactionStatus then answers PROCESSING until the transaction has been
    // asked polls times, then the status set (ABORTED for data the schema refused).
    void setPollsUntilDone(int polls);
    // The decoded invoice data of the last upload and the schema's messages on it (empty: valid).
    QByteArray lastInvoiceData() const;
    QString lastInvoiceDataErrors() const;
    int uploads() const;
    // Refuse manageInvoice with an ERROR answer (the service's rejection of an upload).
    void setRefuseUploads(bool refuse);
    // Empty when xml is valid against invoiceData.xsd, else the validator's messages.
    static QString ValidateInvoiceData(const QByteArray &xml);

    // Invoices for the digest and data queries; a digest page lists up to pageSize of them.
    void addInvoice(const TFakeInvoice &invoice);
    void setDigestPageSize(int pageSize);
    // How many times an operation was asked (queryInvoiceData, queryInvoiceDigest, ...).
    int requestsOf(const QString &operation) const;
    // The five invoices of the hand-run fake, issued the days before today.
    static QList<TFakeInvoice> DemoInvoices();
    // An invoice data document of a supplier: lines of (description, quantity, unit price, VAT rate
    // in percent), valid against invoiceData.xsd.
    struct TLine {
        QString description;
        double quantity, unitPrice, vatPercent;
    };
    static QByteArray InvoiceDocument(const QString &number, const QString &supplierTaxNumber,
                                      const QString &supplierName, const QString &issueDate,
                                      const QList<TLine> &lines);

    // gzip as the service packs invoice data.
    static QByteArray Gzip(const QByteArray &data);

    QStringList problems() const;
    int requests() const;
    // Last request body of an operation, as received.
    QByteArray lastRequest(const QString &operation) const;
    // The last exchange token handed out, in clear.
    QString lastToken() const;

    // Empty when xml is valid against invoiceApi.xsd, else the validator's messages.
    static QString Validate(const QByteArray &xml);
    // AES-128-ECB, PKCS#7, with the key folded to 16 bytes as MariaDB's AES_ENCRYPT folds it.
    static QByteArray Encrypt(const QByteArray &plain, const QByteArray &key);
    static QString SchemaDir();
    // The program's request templates in the source tree.
    static QString TemplateDir();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
