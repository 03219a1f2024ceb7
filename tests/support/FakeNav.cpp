/*
 * Runs an HTTPS server on localhost that answers invoice service requests the way tests need,
 * including broken and refused answers. The server lives in its own thread: onData collects a
 * request, respond validates it against the schema, check verifies user and signature, one method
 * per operation builds the XML, and send writes it in the current mode. Tests steer it and read
 * its records from their own thread through the public methods, which share Impl's state with
 * respond under one mutex. An upload needs a token from an earlier tokenExchange, and its result
 * is then polled by transaction id.
 */
#include "FakeNav.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <stdexcept>

namespace {
// Digest of data as upper-case hex. The case matters because check compares the result with the
// request's text exactly.
QByteArray Hex(const EVP_MD *md, const QByteArray &data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(data.constData(), size_t(data.size()), out, &n, md, nullptr);
    return QByteArray(reinterpret_cast<const char *>(out), int(n)).toHex().toUpper();
}

// Text of the first element with this name, whatever its prefix or attributes, or empty when there
// is none. It matches only elements without children, and entities stay encoded. Where a name
// occurs twice, as taxNumber does in a taxpayer query, this gives the first.
QString Field(const QString &xml, const QString &name)
{
    const QRegularExpression re("<(?:\\w+:)?" + name + "(?:\\s[^>]*)?>([^<]*)</(?:\\w+:)?" + name + ">");
    const auto m = re.match(xml);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Like Field, but returns each match in document order and accepts no attributes. The name may be
// an alternation, which must use a non-capturing group: a capturing one would become group 1 and
// push the content out of captured(1).
QStringList Fields(const QString &xml, const QString &name, const QString &contentPattern)
{
    QStringList out;
    const QRegularExpression re("<(?:\\w+:)?" + name + ">(" + contentPattern + ")</(?:\\w+:)?" + name + ">");
    for (auto it = re.globalMatch(xml); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Returns null when the schema cannot be read or parsed; ValidateAgainst turns that into an error
// text. The schema is not freed, as the callers keep it in a static.
xmlSchemaPtr ParseSchema(const char *file)
{
    xmlInitParser();
    const QByteArray path = QFile::encodeName(TFakeNav::SchemaDir() + '/' + file);
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(path.constData());
    xmlSchemaPtr schema = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    return schema;
}

// Each schema is parsed once per run (statics are initialised thread-safely).
xmlSchemaPtr LoadSchema()
{
    static xmlSchemaPtr schema = ParseSchema("invoiceApi.xsd");
    return schema;
}

xmlSchemaPtr LoadDataSchema()
{
    static xmlSchemaPtr schema = ParseSchema("invoiceData.xsd");
    return schema;
}

// Printf-style callback for libxml2. ctx is the QString that ValidateAgainst registered; messages
// are appended to it, each cut at 1023 bytes by the buffer.
void CollectError(void *ctx, const char *msg, ...)
{
    va_list ap;
    va_start(ap, msg);
    char buf[1024];
    vsnprintf(buf, sizeof buf, msg, ap);
    va_end(ap);
    *static_cast<QString *>(ctx) += QString::fromUtf8(buf);
}

// The common namespace is the default one, so header and result are written without a prefix,
// while ns2 marks the elements of the api and ns3 those of the base schema.
const char *ResponseNs = "xmlns=\"http://schemas.nav.gov.hu/NTCA/1.0/common\" "
                         "xmlns:ns2=\"http://schemas.nav.gov.hu/OSA/3.0/api\" "
                         "xmlns:ns3=\"http://schemas.nav.gov.hu/OSA/3.0/base\" "
                         "xmlns:ns4=\"http://schemas.nav.gov.hu/OSA/3.0/data\"";

// gzip as the service packs invoice data (compressedContentIndicator).
QByteArray Gzip(const QByteArray &data)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own header.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the single deflate call with Z_FINISH below can
    // complete without a loop. It has to follow deflateInit2 to take the chosen settings into
    // account.
    QByteArray out(int(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer to what was written; total_out must be read before deflateEnd.
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

QString Now() { return QDateTime::currentDateTimeUtc().toString("yyyy-MM-ddTHH:mm:ss.zzzZ"); }
// Empty when xml is valid against schema, else the validator's messages.
QString ValidateAgainst(xmlSchemaPtr schema, const QByteArray &xml, const char *name)
{
    // A missing schema counts as an error, so validation cannot pass just because the file was not
    // found.
    if (!schema)
        return "no schema";
    QString errors;
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), name, nullptr, XML_PARSE_NONET);
    if (!doc)
        return "not well-formed";
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidErrors(vc, CollectError, CollectError, &errors);
    const int rc = xmlSchemaValidateDoc(vc, doc);
    xmlSchemaFreeValidCtxt(vc);
    xmlFreeDoc(doc);
    // A nonzero result without any collected message still has to give a text, because an empty
    // string means valid.
    return rc == 0 ? QString() : (errors.isEmpty() ? QString("invalid") : errors);
}
} // namespace

// A QObject so that it can be moved to the server thread and serve as the target of queued calls.
// Sockets, buffers and the server are used only in that thread.
struct TFakeNav::Impl : QObject {
    TFakeNavAccount account;
    QString certDir;
    QThread thread;
    QSslServer *server = nullptr;
    quint16 port = 0;

    // Guards the settings and records below that both threads use. It is not recursive, and
    // respond holds it for a whole request, so code called from there must not use the public
    // methods that lock it.
    mutable QMutex mutex;
    Mode mode = Answer;
    int trickleMs = 2000;
    QString statusInvoice = "DONE", statusResult, statusError;
    QStringList problems;
    int requests = 0;
    QSet<QString> requestIds;
    // Tokens handed out and not yet used by an upload.
    QSet<QString> tokens;
    QString lastToken;
    QHash<QString, QByteArray> lastRequests;
    QHash<QString, QByteArray> lastAnswers;
    QHash<QString, TFakeTaxpayer> taxpayers = TFakeNav::DemoTaxpayers();
    // Bytes received so far on each open connection, until a request is complete.
    QHash<QTcpSocket *, QByteArray> buffers;
    QList<TFakeInvoice> invoices;
    int pageSize = 100;
    QHash<QString, int> operationCounts;

    static QByteArray esc(const QString &t) { return t.toHtmlEscaped().toUtf8(); }

    // Lists the invoices of one direction issued within the asked dates, one page at a time.
    QByteArray digestAnswer(const QString &xml, const QString &requestId) const
    {
        const QString from = Field(xml, "dateFrom"), to = Field(xml, "dateTo");
        const QString direction = Field(xml, "invoiceDirection");
        // A missing or unreadable page number becomes 0 and is raised to 1.
        const int page = qMax(1, Field(xml, "page").toInt());
        // The pointers lead into invoices, which cannot change while respond holds the mutex.
        QList<const TFakeInvoice *> hits;
        for (const TFakeInvoice &i : invoices)
            if (i.direction == direction && i.issueDate >= from && i.issueDate <= to)
                hits << &i;
        // Rounds up: 201 hits with a page size of 100 give (201 + 99) / 100 = 3 pages, and no hits
        // give 0.
        const int pages = int((hits.size() + pageSize - 1) / pageSize);
        QByteArray rest = "<ns2:invoiceDigestResult><ns2:currentPage>" + QByteArray::number(page) +
                          "</ns2:currentPage><ns2:availablePage>" + QByteArray::number(pages) + "</ns2:availablePage>";
        // Page 3 of those 201 hits starts at index 200 and holds one invoice. A page past the end
        // yields a result without digests, not an error.
        for (qsizetype n = qsizetype(page - 1) * pageSize; n < hits.size() && n < qsizetype(page) * pageSize; ++n) {
            const TFakeInvoice &i = *hits[n];
            rest += "<ns2:invoiceDigest><ns2:invoiceNumber>" + esc(i.number) +
                    "</ns2:invoiceNumber><ns2:invoiceOperation>CREATE</ns2:invoiceOperation>"
                    "<ns2:invoiceCategory>NORMAL</ns2:invoiceCategory><ns2:invoiceIssueDate>" +
                    i.issueDate.toUtf8() + "</ns2:invoiceIssueDate><ns2:supplierTaxNumber>" +
                    i.supplierTaxNumber.toUtf8() + "</ns2:supplierTaxNumber><ns2:supplierName>" +
                    esc(i.supplierName) + "</ns2:supplierName><ns2:insDate>" + Now().toUtf8() +
                    "</ns2:insDate></ns2:invoiceDigest>";
        }
        return ok("QueryInvoiceDigestResponse", requestId, rest + "</ns2:invoiceDigestResult>");
    }

    QByteArray dataAnswer(const QString &xml, const QString &requestId) const
    {
        // Field returns raw XML text, so "A&amp;B" must become "A&B" before it can equal a stored
        // number.
        const QString number = Field(xml, "invoiceNumber").replace("&amp;", "&");
        const QString direction = Field(xml, "invoiceDirection");
        const QString supplier = Field(xml, "supplierTaxNumber");
        for (const TFakeInvoice &i : invoices) {
            // The supplier narrows the search only when the request names one.
            if (i.number != number || i.direction != direction || (!supplier.isEmpty() && i.supplierTaxNumber != supplier))
                continue;
            // Preset content is sent exactly as it stands, which lets a test serve data that is
            // not valid base64 or not an invoice. Otherwise the document is packed here.
            QByteArray content = i.content;
            if (content.isEmpty())
                content = (i.compressed ? Gzip(i.document) : i.document).toBase64();
            return ok("QueryInvoiceDataResponse", requestId,
                      "<ns2:invoiceDataResult><ns2:invoiceData>" + content +
                          "</ns2:invoiceData><ns2:auditData><ns2:insdate>" + Now().toUtf8() +
                          "</ns2:insdate><ns2:insCusUser>fakenavuser1</ns2:insCusUser><ns2:source>XML</ns2:source>"
                          "<ns2:originalRequestVersion>3.0</ns2:originalRequestVersion></ns2:auditData>"
                          "<ns2:compressedContentIndicator>" +
                          QByteArray(i.compressed ? "true" : "false") +
                          "</ns2:compressedContentIndicator></ns2:invoiceDataResult>");
        }
        // An unknown invoice is answered with OK and no invoiceDataResult, not with an error.
        return ok("QueryInvoiceDataResponse", requestId, QByteArray());
    }

    // Uploads: transaction id -> what the status query answers.
    struct TTransaction {
        bool schemaOk = true;
        // Status queries received so far for this transaction.
        int polls = 0;
    };
    QHash<QString, TTransaction> transactions;
    // With 1 the first status query already gets the final result.
    int pollsUntilDone = 1;
    // Counts uploads that reached manageInvoice; those turned away for a bad token or by
    // refuseUploads are not included.
    int uploads = 0;
    bool refuseUploads = false;
    QByteArray lastInvoiceData;
    QString lastInvoiceDataErrors;

    // manageInvoice: the invoice data checked against its schema, a new transaction.
    QByteArray manageInvoice(const QString &xml, const QString &requestId)
    {
        // Invalid invoice data is still accepted with a transaction id. The failure shows up
        // later, when transactionStatus answers ABORTED.
        ++uploads;
        lastInvoiceData = QByteArray::fromBase64(Field(xml, "invoiceData").toLatin1());
        lastInvoiceDataErrors = TFakeNav::ValidateInvoiceData(lastInvoiceData);
        // A random number below 10^11 written in base 36, so at most 8 characters.
        const QString trid =
            QString::number(QRandomGenerator::global()->generate64() % 100000000000ULL, 36).toUpper();
        transactions.insert(trid, TTransaction{lastInvoiceDataErrors.isEmpty(), 0});
        return ok("ManageInvoiceResponse", requestId, "<ns2:transactionId>" + trid.toUtf8() + "</ns2:transactionId>");
    }

    // queryTransactionStatus of a known transaction: PROCESSING until asked enough, then the result.
    QByteArray transactionStatus(const QString &xml, const QString &requestId)
    {
        const QString trid = Field(xml, "transactionId");
        QString invoiceStatus = statusInvoice, result = statusResult, error = statusError;
        // An id that is not known skips the polling and gets the configured status at once.
        if (transactions.contains(trid)) {
            TTransaction &t = transactions[trid];
            // With pollsUntilDone at 3, queries 1 and 2 answer PROCESSING and the third gives the
            // result.
            if (++t.polls < pollsUntilDone) {
                invoiceStatus = "PROCESSING";
                result.clear();
                error.clear();
            } else if (!t.schemaOk) {
                // A schema failure overrides whatever setStatus asked for, and the configured
                // validation messages are dropped with it.
                invoiceStatus = "ABORTED";
                result.clear();
                error.clear();
            }
        }
        QByteArray messages;
        // The error code is written inside this block, so it is sent only together with a result
        // code.
        if (!result.isEmpty())
            messages = "<ns2:businessValidationMessages><ns2:validationResultCode>" + result.toUtf8() +
                       "</ns2:validationResultCode>" +
                       (error.isEmpty() ? QByteArray()
                                        : "<ns2:validationErrorCode>" + error.toUtf8() + "</ns2:validationErrorCode>") +
                       "</ns2:businessValidationMessages>";
        return ok("QueryTransactionStatusResponse", requestId,
                  "<ns2:processingResults><ns2:processingResult><ns2:index>1</ns2:index><ns2:invoiceStatus>" +
                      invoiceStatus.toUtf8() + "</ns2:invoiceStatus>" + messages +
                      "<ns2:compressedContentIndicator>false</ns2:compressedContentIndicator>"
                      "</ns2:processingResult><ns2:originalRequestVersion>3.0</ns2:originalRequestVersion>"
                      "</ns2:processingResults>");
    }

    // Must run in the server thread, because the server belongs to the thread that creates it. A
    // wanted port of 0 lets the system choose; when listening fails, port stays 0 and the
    // constructor reports it.
    void listen(quint16 wanted)
    {
        server = new QSslServer;
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        QFile c(certDir + "/ca.pem"), k(certDir + "/key.pem");
        c.open(QIODevice::ReadOnly);
        k.open(QIODevice::ReadOnly);
        conf.setLocalCertificate(QSslCertificate(c.readAll()));
        conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Ec));
        // Clients are not asked for a certificate of their own.
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(conf);
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *s = server->nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onData(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    // Drops the partial request too, or the entry would outlive its socket.
                    buffers.remove(s);
                    s->deleteLater();
                });
            }
        });
        server->listen(QHostAddress::LocalHost, wanted);
        port = server->serverPort();
    }

    // A request may arrive in several pieces, so the bytes are gathered until the head and the
    // whole body are there.
    void onData(QTcpSocket *s)
    {
        QByteArray &buf = buffers[s];
        buf += s->readAll();
        const qsizetype headEnd = buf.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = buf.left(headEnd);
        qsizetype length = 0;
        for (const QByteArray &line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 stands for the blank line after the head. With a head of 200 bytes and a length of
        // 1000, nothing happens before 1204 bytes are in.
        if (buf.size() < headEnd + 4 + length)
            return;
        const QByteArray body = buf.mid(headEnd + 4, length);
        const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
        // Has to come before respond: an abort in there fires disconnected, which removes this
        // entry, and buf would then refer to a deleted value.
        buf.clear();
        respond(s, requestLine.value(0), QString::fromUtf8(requestLine.value(1)), body);
    }

    // Writes one answer and ends the connection. Content-Length always states the full size of
    // body, even when the mode delivers less.
    void send(QTcpSocket *s, int code, const QByteArray &type, const QByteArray &body, Mode how, int trickle)
    {
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(code) + (code == 200 ? " OK" : " Error") +
                                "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        if (how == Truncated) {
            s->write(head + body.left(body.size() / 2));
            s->flush();
            // Half the body was announced but never comes. The short delay gives the written bytes
            // time to leave before the abort cuts the connection.
            QTimer::singleShot(100, s, [s] { s->abort(); });
            return;
        }
        if (how != Trickle) {
            s->write(head + body);
            // Closes only after the pending bytes have been written.
            s->disconnectFromHost();
            return;
        }
        s->write(head);
        const int parts = 10;
        for (int i = 0; i < parts; ++i) {
            // Cutting at size * i / parts loses no byte to rounding: 25 bytes in 10 parts are cut
            // at 0, 2, 5, 7, 10 and so on up to 25.
            const QByteArray piece = body.mid(body.size() * i / parts, body.size() * (i + 1) / parts - body.size() * i / parts);
            // With a trickle of 2000 ms a piece goes out every 200 ms. The socket is the timer's
            // context, so pieces still waiting are dropped when it is deleted.
            QTimer::singleShot(trickle * (i + 1) / parts, s, [s, piece, last = i == parts - 1] {
                s->write(piece);
                if (last)
                    s->disconnectFromHost();
            });
        }
    }

    QByteArray software() const
    {
        return "<ns2:software><ns2:softwareId>HU00000000FAKENAV1</ns2:softwareId><ns2:softwareName>FakeNav</ns2:softwareName>"
               "<ns2:softwareOperation>ONLINE_SERVICE</ns2:softwareOperation><ns2:softwareMainVersion>3.0</ns2:softwareMainVersion>"
               "<ns2:softwareDevName>Teszt</ns2:softwareDevName><ns2:softwareDevContact>teszt@localhost</ns2:softwareDevContact>"
               "</ns2:software>";
    }

    QByteArray header(const QString &requestId) const
    {
        // The id is empty when a request was refused before check could read it, and the element
        // still needs a value.
        return ("<header><requestId>" + (requestId.isEmpty() ? QString("FAKE") : requestId) + "</requestId><timestamp>" +
                Now() + "</timestamp><requestVersion>3.0</requestVersion><headerVersion>1.0</headerVersion></header>")
            .toUtf8();
    }

    QByteArray error(const QString &requestId, const QString &code, const QString &message) const
    {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<ns2:GeneralErrorResponse ") +
               ResponseNs + ">" + header(requestId) + "<result><funcCode>ERROR</funcCode><errorCode>" + code.toUtf8() +
               "</errorCode><message>" + message.toUtf8() + "</message></result>" + software() +
               "</ns2:GeneralErrorResponse>\n";
    }

    // Wraps rest in a successful answer. The caller must have escaped any text in rest, as it is
    // inserted unchanged.
    QByteArray ok(const QString &root, const QString &requestId, const QByteArray &rest) const
    {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<ns2:") + root.toUtf8() + ' ' +
               ResponseNs + ">\n  " + header(requestId) + "\n  <result><funcCode>OK</funcCode></result>\n  " + software() +
               "\n  " + rest + "\n</ns2:" + root.toUtf8() + ">\n";
    }

    QByteArray taxpayerAnswer(const QString &requestId, const QString &xml) const
    {
        // The second taxNumber is the one asked about; the first is the user's.
        const QStringList asked = Fields(xml, "taxNumber", "[^<]*");
        // Empty when the request holds only one taxNumber; the lookup then normally finds nobody.
        const QString id = asked.value(1);
        const auto it = taxpayers.constFind(id);
        QByteArray rest = "<ns2:infoDate>" + Now().toUtf8() + "</ns2:infoDate>";
        // An unknown number and a taxpayer marked invalid get the same answer.
        if (it == taxpayers.cend() || !it->valid)
            return ok("QueryTaxpayerResponse", requestId, rest + "<ns2:taxpayerValidity>false</ns2:taxpayerValidity>");
        auto esc = [](const QString &t) { return t.toHtmlEscaped().toUtf8(); };
        // Leaves out an element whose value is empty instead of sending it empty.
        auto opt = [&](const char *name, const QString &t) {
            return t.isEmpty() ? QByteArray() : "<ns3:" + QByteArray(name) + '>' + esc(t) + "</ns3:" + name + '>';
        };
        rest += "<ns2:taxpayerValidity>true</ns2:taxpayerValidity><ns2:taxpayerData><ns2:taxpayerName>" +
                esc(it->name) + "</ns2:taxpayerName><ns2:taxNumberDetail><ns3:taxpayerId>" + id.toUtf8() +
                "</ns3:taxpayerId>" + opt("vatCode", it->vatCode) + opt("countyCode", it->countyCode) +
                "</ns2:taxNumberDetail><ns2:incorporation>ORGANIZATION</ns2:incorporation>";
        if (!it->addresses.isEmpty()) {
            rest += "<ns2:taxpayerAddressList>";
            for (const TFakeTaxpayerAddress &a : it->addresses)
                rest += "<ns2:taxpayerAddressItem><ns2:taxpayerAddressType>" + a.type.toUtf8() +
                        "</ns2:taxpayerAddressType><ns2:taxpayerAddress>" + opt("countryCode", a.countryCode) +
                        opt("postalCode", a.postalCode) + opt("city", a.city) + opt("streetName", a.streetName) +
                        opt("publicPlaceCategory", a.publicPlaceCategory) + opt("number", a.number) +
                        opt("building", a.building) + opt("staircase", a.staircase) + opt("floor", a.floor) +
                        opt("door", a.door) + "</ns2:taxpayerAddress></ns2:taxpayerAddressItem>";
            rest += "</ns2:taxpayerAddressList>";
        }
        return ok("QueryTaxpayerResponse", requestId, rest + "</ns2:taxpayerData>");
    }

    // The refusal, or empty when the request is well formed and signed by the known user.
    QString check(const QString &operation, const QString &xml, QString &requestId)
    {
        // Set before any check can fail, so that a refusal can carry the id of its request.
        requestId = Field(xml, "requestId");
        const QString ts = Field(xml, "timestamp");
        const QDateTime when = QDateTime::fromString(ts, "yyyy-MM-ddTHH:mm:ss.zzzZ");
        QDateTime utc = when;
        // Keeps the clock reading and marks it as UTC; taken as local time it would be off by the
        // zone's offset.
        utc.setTimeSpec(Qt::UTC);
        // The client's clock may differ by up to 300 seconds in either direction.
        if (!when.isValid() || qAbs(utc.secsTo(QDateTime::currentDateTimeUtc())) > 300)
            return "INVALID_REQUEST: timestamp";
        if (Field(xml, "login") != account.login)
            return "INVALID_SECURITY_USER: login";
        if (Field(xml, "passwordHash") != Hex(EVP_sha512(), account.password.toUtf8()))
            return "INVALID_SECURITY_USER: passwordHash";
        // The first taxNumber in a request is the user's own.
        if (Field(xml, "taxNumber") != account.taxNumber)
            return "INVALID_SECURITY_USER: taxNumber";
        // The signed text is the request id, the time without separators and milliseconds, and the
        // signing key: 2026-03-05T10:20:30.123Z contributes 20260305102030.
        QByteArray signed_ = (requestId + utc.toString("yyyyMMddHHmmss") + account.signKey).toUtf8();
        if (operation == "manageInvoice" || operation == "manageAnnulment") {
            const QStringList ops = Fields(xml, "(?:invoiceOperation|annulmentOperation)", "[A-Z_]+");
            const QStringList data = Fields(xml, "(?:invoiceData|invoiceAnnulment)", "[^<]*");
            // For uploads the hash of each operation joined with its data, such as CREATE followed
            // by the base64 text, is added in document order. The data is hashed as sent, before
            // decoding.
            for (qsizetype i = 0; i < ops.size() && i < data.size(); ++i)
                signed_ += Hex(EVP_sha3_512(), (ops[i] + data[i]).toUtf8());
        }
        if (Field(xml, "requestSignature") != Hex(EVP_sha3_512(), signed_))
            return "INVALID_REQUEST_SIGNATURE: requestSignature";
        // Tested after the signature, so a request refused by the checks above does not use up its
        // id. One refused later, for a bad token for example, does, and a retry needs a new id.
        if (requestIds.contains(requestId))
            return "REQUEST_ID_NOT_UNIQUE: requestId";
        requestIds.insert(requestId);
        return QString();
    }

    // Handles one complete request. The checks run in order and each is skipped once refusal is
    // set, so the first failure decides the answer.
    void respond(QTcpSocket *s, const QByteArray &method, const QString &path, const QByteArray &body)
    {
        QMutexLocker lock(&mutex);
        ++requests;
        const Mode how = mode;
        // The connection just drops. The request counts in requests() but is not kept for
        // lastRequest, and the same holds for the HTML page below.
        if (how == NoAnswer) {
            s->abort();
            return;
        }
        if (how == HtmlPage) {
            send(s, 200, "text/html", "<html><body><h1>Karbantartas</h1></body></html>\n", Answer, 0);
            return;
        }
        const QString prefix = "/invoiceService/v3/";
        const QString operation = path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
        const QString xml = QString::fromUtf8(body);
        // Recorded before the checks, so a test can also look at a request that was refused.
        lastRequests.insert(operation, body);
        ++operationCounts[operation];
        QString requestId;
        QString refusal;
        if (method != "POST" || operation.isEmpty())
            refusal = "INVALID_REQUEST: " + QString::fromUtf8(method) + ' ' + path;
        if (refusal.isEmpty()) {
            const QString invalid = TFakeNav::Validate(body);
            // Shortened because validator messages can run long.
            if (!invalid.isEmpty())
                refusal = "INVALID_REQUEST: schema: " + invalid.left(300);
        }
        // Compared without regard to case, since the path says queryTaxpayer and the root element
        // QueryTaxpayerRequest.
        if (refusal.isEmpty() && !xml.contains(QRegularExpression("<(\\w+:)?" + operation + "Request[ >]",
                                                                  QRegularExpression::CaseInsensitiveOption)))
            refusal = "INVALID_REQUEST: operation " + operation;
        if (refusal.isEmpty())
            refusal = check(operation, xml, requestId);
        // Comes after the checks, so a faulty request keeps its own error code even in this mode.
        if (refusal.isEmpty() && how == HttpError)
            refusal = "OPERATION_FAILED: scenario";
        QByteArray answer;
        if (refusal.isEmpty() && operation == "manageInvoice") {
            const QString token = Field(xml, "exchangeToken");
            // Removing the token makes it valid for one upload only. It is spent even if
            // refuseUploads turns the upload away afterwards.
            if (!tokens.remove(token))
                refusal = "INVALID_EXCHANGE_TOKEN: exchangeToken";
        }
        if (refusal.isEmpty()) {
            if (operation == "tokenExchange") {
                const QString token = QString::number(QRandomGenerator::global()->generate64(), 16) + "-fake-" +
                                      QString::number(QRandomGenerator::global()->generate64(), 36).toUpper();
                tokens.insert(token);
                lastToken = token;
                const QDateTime now = QDateTime::currentDateTimeUtc();
                answer = ok("TokenExchangeResponse", requestId,
                            "<ns2:encodedExchangeToken>" +
                                TFakeNav::Encrypt(token.toUtf8(), account.exchangeKey.toUtf8()).toBase64() +
                                "</ns2:encodedExchangeToken><ns2:tokenValidityFrom>" +
                                now.toString("yyyy-MM-ddTHH:mm:ss.zzzZ").toUtf8() +
                                "</ns2:tokenValidityFrom><ns2:tokenValidityTo>" +
                                now.addSecs(300).toString("yyyy-MM-ddTHH:mm:ss.zzzZ").toUtf8() +
                                "</ns2:tokenValidityTo>");
            } else if (operation == "manageInvoice" && refuseUploads) {
                // Returns directly so that this requested refusal is not listed in problems.
                send(s, 400, "application/xml", error(requestId, "INVALID_INVOICE_OPERATION", "scenario"), Answer, 0);
                return;
            } else if (operation == "manageInvoice") {
                answer = manageInvoice(xml, requestId);
            } else if (operation == "queryTransactionStatus") {
                answer = transactionStatus(xml, requestId);
            } else if (operation == "queryTaxpayer") {
                answer = taxpayerAnswer(requestId, xml);
            } else if (operation == "queryInvoiceDigest") {
                answer = digestAnswer(xml, requestId);
            } else if (operation == "queryInvoiceData") {
                answer = dataAnswer(xml, requestId);
            } else {
                refusal = "INVALID_OPERATION: " + operation;
            }
        }
        if (!refusal.isEmpty()) {
            // In HttpError mode failures are part of the scenario and are not held against the
            // client.
            if (how != HttpError)
                problems << operation + ": " + refusal;
            // A refusal reads "CODE: message". "INVALID_REQUEST: schema: x" gives the code
            // INVALID_REQUEST and the message "schema: x", as the second section runs to the end.
            const QString code = refusal.section(':', 0, 0);
            send(s, how == HttpError ? 500 : 400, "application/xml", error(requestId, code, refusal.section(':', 1).trimmed()),
                 Answer, 0);
            return;
        }
        // The client sees OK but no transaction id, although the transaction exists.
        // Content-Length fits the cut text, so the transfer itself looks complete.
        if (how == CutUpload && operation == "manageInvoice")
            answer = answer.left(answer.indexOf("</funcCode>") + int(qstrlen("</funcCode>")));
        // Refusals do not get here, so lastAnswer keeps the latest successful answer, in full even
        // when send delivers only part of it.
        lastAnswers.insert(operation, answer);
        send(s, 200, "application/xml", answer, how, trickleMs);
    }
};

TFakeNav::TFakeNav(const QString &certDir, const TFakeNavAccount &account, quint16 port) : d(new Impl)
{
    d->account = account;
    d->certDir = certDir;
    QDir().mkpath(certDir);
    // An existing pair is reused; if either file is missing, both are made again because they must
    // match.
    if (!QFile::exists(certDir + "/ca.pem") || !QFile::exists(certDir + "/key.pem")) {
        QProcess p;
        p.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                            "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-days",
                            "3650", "-keyout", certDir + "/key.pem", "-out", certDir + "/ca.pem"});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            throw std::runtime_error("openssl could not make the certificate");
        QFile::setPermissions(certDir + "/key.pem", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Parses the request schema now, so that the first request does not have to wait for it.
    LoadSchema();
    d->moveToThread(&d->thread);
    d->thread.start();
    // Blocks until listen has finished, so the port is known and clients can connect once the
    // constructor returns.
    QMetaObject::invokeMethod(d.get(), [this, port] { d->listen(port); }, Qt::BlockingQueuedConnection);
    if (d->port == 0)
        throw std::runtime_error("the fake tax authority could not listen");
}

TFakeNav::~TFakeNav()
{
    // The server and its sockets must be deleted in the thread they live in, while its event loop
    // still runs.
    QMetaObject::invokeMethod(
        d.get(),
        [this] {
            delete d->server;
            d->server = nullptr;
            // An object can only be pushed to another thread from its own. Impl goes back to the
            // application's thread because it is destroyed after the server thread has ended, so
            // the application object must still exist here.
            d->moveToThread(QCoreApplication::instance()->thread());
        },
        Qt::BlockingQueuedConnection);
    d->thread.quit();
    // A QThread must have finished before it is destroyed along with Impl.
    d->thread.wait();
}

quint16 TFakeNav::port() const { return d->port; }
QString TFakeNav::caFile() const { return d->certDir + "/ca.pem"; }

// Command line template: the names between percent signs stay in place for the caller to fill in.
// Passing another caPath lets a test try a CA file that does not match the server.
QString TFakeNav::curlCommand(const QString &caPath) const
{
    return "%CURLEXE% -X POST --tlsv1.2 --cacert \"" + (caPath.isEmpty() ? caFile() : caPath) +
           "\" -d @In/%INPUTXML% -H \"Accept:application/xml\" -H \"Content-Type:application/xml\" "
           "-o \"Out/%OUTPUTXML%\" \"https://127.0.0.1:" +
           QString::number(d->port) + "/invoiceService/v3/%SERVICE%\"";
}

void TFakeNav::setMode(Mode mode)
{
    QMutexLocker l(&d->mutex);
    d->mode = mode;
}

void TFakeNav::setTrickleMs(int ms)
{
    QMutexLocker l(&d->mutex);
    d->trickleMs = ms;
}

// Applies to transactions that have finished polling with valid data, and to unknown ids.
void TFakeNav::setStatus(const QString &invoiceStatus, const QString &resultCode, const QString &errorCode)
{
    QMutexLocker l(&d->mutex);
    d->statusInvoice = invoiceStatus;
    d->statusResult = resultCode;
    d->statusError = errorCode;
}

void TFakeNav::setTaxpayer(const QString &taxpayerId, const TFakeTaxpayer &taxpayer)
{
    QMutexLocker l(&d->mutex);
    d->taxpayers.insert(taxpayerId, taxpayer);
}

// Starting content of the taxpayer table: one company with two addresses and an ampersand in its
// name, one entry with a vatCode, and one marked invalid.
QHash<QString, TFakeTaxpayer> TFakeNav::DemoTaxpayers()
{
    QHash<QString, TFakeTaxpayer> t;
    TFakeTaxpayer company;
    company.name = QString::fromUtf8("DEMO ÉPÍTŐ & SZERELŐ KORLÁTOLT FELELŐSSÉGŰ TÁRSASÁG");
    company.addresses = {{"HQ", "HU", "1117", "BUDAPEST", QString::fromUtf8("HUNYADI JÁNOS"), QString::fromUtf8("ÚT"),
                          "12", "B", "II", "3", "14"},
                         {"SITE", "HU", "6720", "SZEGED", QString::fromUtf8("KÁRÁSZ"), "UTCA", "5", "", "", "", ""}};
    t.insert("24681357", company);
    TFakeTaxpayer group;
    group.name = QString::fromUtf8("DÉLIBÁB ÁFACSOPORT");
    group.vatCode = "5";
    group.addresses = {{"HQ", "HU", "9021", QString::fromUtf8("GYŐR"), "BARTÓK BÉLA", "ÚT", "1", "", "", "", ""}};
    t.insert("17781234", group);
    TFakeTaxpayer invalid;
    invalid.valid = false;
    t.insert("11223344", invalid);
    return t;
}

QByteArray TFakeNav::lastAnswer(const QString &operation) const
{
    QMutexLocker l(&d->mutex);
    return d->lastAnswers.value(operation);
}

void TFakeNav::setRefuseUploads(bool refuse)
{
    QMutexLocker l(&d->mutex);
    d->refuseUploads = refuse;
}

void TFakeNav::setPollsUntilDone(int polls)
{
    QMutexLocker l(&d->mutex);
    d->pollsUntilDone = polls;
}

QByteArray TFakeNav::lastInvoiceData() const
{
    QMutexLocker l(&d->mutex);
    return d->lastInvoiceData;
}

QString TFakeNav::lastInvoiceDataErrors() const
{
    QMutexLocker l(&d->mutex);
    return d->lastInvoiceDataErrors;
}

int TFakeNav::uploads() const
{
    QMutexLocker l(&d->mutex);
    return d->uploads;
}

// Empty when valid, else the messages. The data schema is parsed on first use.
QString TFakeNav::ValidateInvoiceData(const QByteArray &xml)
{
    return ValidateAgainst(LoadDataSchema(), xml, "invoiceData.xml");
}

QStringList TFakeNav::problems() const
{
    QMutexLocker l(&d->mutex);
    return d->problems;
}

int TFakeNav::requests() const
{
    QMutexLocker l(&d->mutex);
    return d->requests;
}

QByteArray TFakeNav::lastRequest(const QString &operation) const
{
    QMutexLocker l(&d->mutex);
    return d->lastRequests.value(operation);
}

QString TFakeNav::lastToken() const
{
    QMutexLocker l(&d->mutex);
    return d->lastToken;
}

// The path is fixed at build time, so the source tree must be present when the tests run.
QString TFakeNav::SchemaDir() { return QString(TARNIX_SOURCE_DIR "/tests/support/navschemas"); }

QString TFakeNav::TemplateDir() { return QString(TARNIX_SOURCE_DIR "/XML"); }

QString TFakeNav::Validate(const QByteArray &xml) { return ValidateAgainst(LoadSchema(), xml, "request.xml"); }

// Encrypts with AES-128 in ECB mode, which takes no initialisation vector.
QByteArray TFakeNav::Encrypt(const QByteArray &plain, const QByteArray &key)
{
    unsigned char folded[16] = {};
    // Folds a key of any length into 16 bytes by XOR: byte 16 goes onto byte 0, byte 17 onto byte
    // 1. A key of exactly 16 bytes is used unchanged.
    for (qsizetype i = 0; i < key.size(); ++i)
        folded[i % 16] ^= static_cast<unsigned char>(key[i]);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // Padding adds 1 to 16 bytes, so 20 bytes of input become 32, and 16 bytes become 32 as well.
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, folded, nullptr);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &n1,
                      reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
    // Writes the padded last block right behind the n1 bytes already there.
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(n1 + n2);
    return out;
}

void TFakeNav::addInvoice(const TFakeInvoice &invoice)
{
    QMutexLocker l(&d->mutex);
    d->invoices << invoice;
}

void TFakeNav::setDigestPageSize(int pageSize)
{
    QMutexLocker l(&d->mutex);
    // At least 1, because digestAnswer divides by it.
    d->pageSize = qMax(1, pageSize);
}

// Includes refused requests, but not those answered with a dropped connection or the HTML page. An
// operation never asked for gives 0.
int TFakeNav::requestsOf(const QString &operation) const
{
    QMutexLocker l(&d->mutex);
    return d->operationCounts.value(operation);
}

// Builds invoice data for a fixed customer. Number, names and descriptions are escaped here; the
// tax number and the date go in as given.
QByteArray TFakeNav::InvoiceDocument(const QString &number, const QString &supplierTaxNumber,
                                     const QString &supplierName, const QString &issueDate, const QList<TLine> &lines)
{
    auto esc = [](const QString &t) { return t.toHtmlEscaped().toUtf8(); };
    // Whole numbers without an exponent, which QByteArray::number could otherwise use for large
    // amounts.
    auto money = [](double v) { return QByteArray::number(v, 'f', 0); };
    QByteArray body;
    double net = 0, vat = 0;
    int n = 0;
    for (const TLine &l : lines) {
        // Net and VAT are rounded line by line: 2 * 8990 is 17980 net, and 27 percent of it,
        // 4854.6, becomes 4855. The totals add up these rounded values, so they agree with the
        // lines.
        const double lineNet = qRound64(l.quantity * l.unitPrice), lineVat = qRound64(lineNet * l.vatPercent / 100);
        net += lineNet;
        vat += lineVat;
        body += "<line><lineNumber>" + QByteArray::number(++n) +
                "</lineNumber><lineExpressionIndicator>true</lineExpressionIndicator><lineDescription>" +
                esc(l.description) + "</lineDescription><quantity>" + QByteArray::number(l.quantity) +
                "</quantity><unitOfMeasure>PIECE</unitOfMeasure><unitPrice>" + QByteArray::number(l.unitPrice) +
                "</unitPrice><lineAmountsNormal><lineNetAmountData><lineNetAmount>" + money(lineNet) +
                "</lineNetAmount><lineNetAmountHUF>" + money(lineNet) +
                "</lineNetAmountHUF></lineNetAmountData><lineVatRate><vatPercentage>" +
                QByteArray::number(l.vatPercent / 100) + "</vatPercentage></lineVatRate><lineVatData><lineVatAmount>" +
                money(lineVat) + "</lineVatAmount><lineVatAmountHUF>" + money(lineVat) +
                "</lineVatAmountHUF></lineVatData><lineGrossAmountData><lineGrossAmountNormal>" +
                money(lineNet + lineVat) + "</lineGrossAmountNormal><lineGrossAmountNormalHUF>" +
                money(lineNet + lineVat) + "</lineGrossAmountNormalHUF></lineGrossAmountData></lineAmountsNormal></line>";
    }
    // The summary has a single VAT block with the rate 0.27, so the lines passed in should all
    // carry 27 percent, as those of DemoInvoices do.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<InvoiceData xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/data\" "
           "xmlns:base=\"http://schemas.nav.gov.hu/OSA/3.0/base\"><invoiceNumber>" +
           esc(number) + "</invoiceNumber><invoiceIssueDate>" + issueDate.toUtf8() +
           "</invoiceIssueDate><completenessIndicator>false</completenessIndicator><invoiceMain><invoice>"
           "<invoiceHead><supplierInfo><supplierTaxNumber><base:taxpayerId>" +
           supplierTaxNumber.toUtf8() +
           "</base:taxpayerId><base:vatCode>2</base:vatCode><base:countyCode>41</base:countyCode></supplierTaxNumber>"
           "<supplierName>" +
           esc(supplierName) +
           "</supplierName><supplierAddress><base:simpleAddress><base:countryCode>HU</base:countryCode>"
           "<base:postalCode>1117</base:postalCode><base:city>BUDAPEST</base:city><base:additionalAddressDetail>"
           "Fehérvári út 10.</base:additionalAddressDetail></base:simpleAddress></supplierAddress></supplierInfo>"
           "<customerInfo><customerVatStatus>DOMESTIC</customerVatStatus><customerVatData><customerTaxNumber>"
           "<base:taxpayerId>12345678</base:taxpayerId><base:vatCode>2</base:vatCode><base:countyCode>41</base:countyCode>"
           "</customerTaxNumber></customerVatData><customerName>Minta Kft.</customerName></customerInfo>"
           "<invoiceDetail><invoiceCategory>NORMAL</invoiceCategory><invoiceDeliveryDate>" +
           issueDate.toUtf8() +
           "</invoiceDeliveryDate><currencyCode>HUF</currencyCode><exchangeRate>1</exchangeRate>"
           "<paymentMethod>TRANSFER</paymentMethod><paymentDate>" +
           issueDate.toUtf8() +
           "</paymentDate><invoiceAppearance>ELECTRONIC</invoiceAppearance></invoiceDetail></invoiceHead>"
           "<invoiceLines><mergedItemIndicator>false</mergedItemIndicator>" +
           body + "</invoiceLines><invoiceSummary><summaryNormal><summaryByVatRate><vatRate><vatPercentage>0.27"
           "</vatPercentage></vatRate><vatRateNetData><vatRateNetAmount>" + money(net) +
           "</vatRateNetAmount><vatRateNetAmountHUF>" + money(net) +
           "</vatRateNetAmountHUF></vatRateNetData><vatRateVatData><vatRateVatAmount>" + money(vat) +
           "</vatRateVatAmount><vatRateVatAmountHUF>" + money(vat) +
           "</vatRateVatAmountHUF></vatRateVatData></summaryByVatRate><invoiceNetAmount>" + money(net) +
           "</invoiceNetAmount><invoiceNetAmountHUF>" + money(net) + "</invoiceNetAmountHUF><invoiceVatAmount>" +
           money(vat) + "</invoiceVatAmount><invoiceVatAmountHUF>" + money(vat) +
           "</invoiceVatAmountHUF></summaryNormal><summaryGrossData><invoiceGrossAmount>" + money(net + vat) +
           "</invoiceGrossAmount><invoiceGrossAmountHUF>" + money(net + vat) +
           "</invoiceGrossAmountHUF></summaryGrossData></invoiceSummary></invoice></invoiceMain></InvoiceData>\n";
}

QList<TFakeInvoice> TFakeNav::DemoInvoices()
{
    struct Demo {
        const char *number, *tax, *name;
        // Counted back from today, so the demo invoices stay recent whenever the tests run.
        int daysBack;
        QList<TLine> lines;
        bool compressed;
    };
    // One entry is compressed, so both ways of packing in dataAnswer are used, and some names hold
    // ampersands and accented letters that need escaping or UTF-8.
    const QList<Demo> demo = {
        {"DE-2026/0001", "31415926", "DEMO ÉPÍTŐ & SZERELŐ KFT.", 8, {{"Csavar M8", 100, 45, 27}, {"Alátét", 200, 5, 27}}, false},
        {"SZ-8201", "27182818", "DÉLIBÁB ÁFACSOPORT", 6, {{"Szállítás", 1, 12000, 27}}, false},
        {"KF/2026/118", "16180339", "KŐFARAGÓ ÉS TÁRSA BT.", 5, {{"Járólap", 12.5, 4200, 27}, {"Ragasztó", 4, 3100, 27}}, true},
        {"ABC-77", "14142135", "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP ZRT.", 3, {{"Fúrószár készlet", 2, 8990, 27}}, false},
        {"2026-000815", "17320508", "PAPÍR & IRODA KFT.", 1, {{"Másolópapír A4", 10, 1890, 27}, {"Toll", 20, 250, 27}}, false},
    };
    QList<TFakeInvoice> out;
    for (const Demo &d : demo) {
        TFakeInvoice i;
        i.number = QString::fromUtf8(d.number);
        i.supplierTaxNumber = QString::fromLatin1(d.tax);
        i.supplierName = QString::fromUtf8(d.name);
        i.issueDate = QDate::currentDate().addDays(-d.daysBack).toString("yyyy-MM-dd");
        i.document = InvoiceDocument(i.number, i.supplierTaxNumber, i.supplierName, i.issueDate, d.lines);
        i.compressed = d.compressed;
        out << i;
    }
    return out;
}

// The leading :: picks the function at the top of the file; without it the method would call
// itself.
QByteArray TFakeNav::Gzip(const QByteArray &data) { return ::Gzip(data); }
