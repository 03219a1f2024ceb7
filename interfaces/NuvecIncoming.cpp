/*
 * Loads invoices from the online service in two stages: a digest request lists one page of a
 * period, then a data request fetches each listed invoice that is not yet stored.
 * NavQueryInvoiceDigest hands its answer to NavImportDigests, which calls NavQueryInvoiceData for
 * the new ones; that decodes the document and passes it to SzlaGenFromXML. A failed digest, or a
 * data request that yields no answer text, raises and stops the load. An invoice whose document
 * cannot be decoded only joins the shared NavImportFailures list, and the walk goes on.
 */
#include "interfaces/NuvecIncoming.h"
#include "interfaces/Nuvec.h"
#include "interfaces/SzlaGenFromXML.h"
#include "interfaces/XMLFunc.h"

#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "platform/AppError.h"

#include <QProgressBar>
#include <QStringDecoder>

#include <zlib.h>

qint64 NavInvoiceDataMaxBytes = 16 * 1024 * 1024;

namespace {
QString NoPrefixes(const QString &text) { return XmlStripAllPrefixes(text); }

QString Plain(const QString &text) { return XmlTextUnescape(text).trimmed(); }

// The message of an error answer, for the one who reads why the load stopped.
QString AnswerError(const QString &answer, const QString &engineMessage)
{
    // The engine's text wins; an error answer that leaves it empty is explained by its own message
    // element, or failing that by its errorCode.
    if (!engineMessage.isEmpty())
        return engineMessage;
    const QString text = NoPrefixes(answer);
    QString m = Plain(XmlTagText("message", text, QString()));
    if (m.isEmpty())
        m = Plain(XmlTagText("errorCode", text, QString()));
    return QString::fromUtf8("Hiba: a NAV Online szerver hibát jelzett") + (m.isEmpty() ? QString() : ": " + m);
}

// The document of an invoice data answer as text; empty when it cannot be decoded.
QString DecodeInvoiceData(const QString &content, bool compressed)
{
    const QByteArray b64 = content.trimmed().toLatin1();
    // Base64 turns 3 bytes into 4 characters, so 16777216 bytes may take 22369621 characters, plus
    // 4 for padding; longer content is refused before memory is spent on decoding.
    if (b64.size() > NavInvoiceDataMaxBytes * 4 / 3 + 4)
        return QString();
    // Only the ends were trimmed: a foreign character inside the content, even a line break, makes
    // the decoding fail.
    const auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    const QByteArray bytes = compressed ? GunzipLimited(*decoded, NavInvoiceDataMaxBytes) : *decoded;
    if (bytes.isEmpty() || bytes.size() > NavInvoiceDataMaxBytes)
        return QString();
    // A decoder object is used because it reports invalid bytes; a plain conversion would silently
    // put replacement characters into the invoice.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError() || !text.contains(QLatin1String("InvoiceData")))
        return QString();
    return text;
}
} // namespace

QStringList &NavImportFailures()
{
    static QStringList failures;
    return failures;
}

QByteArray GunzipLimited(const QByteArray &data, qint64 limit)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib accept gzip framing only, so raw deflate or zlib
    // data ends as an empty result.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return QByteArray();
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    QByteArray out;
    char buf[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(buf, qsizetype(sizeof buf - z.avail_out));
        // Checked after every 64 KiB piece, so a small input that unpacks hugely overshoots the
        // limit by one buffer at most.
        if (out.size() > limit) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Input used up with room left in the buffer means a truncated stream: rc stays Z_OK and
        // the result is empty. A full buffer may hide pending output, so the loop then runs once
        // more.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            break;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

bool NavQueryInvoiceDigest(bool interactive, int &page, QProgressBar *progress, const QDate &dateFrom,
                           const QDate &dateTo, QString &message, QWidget *owner)
{
    const TNavRequestNames names = NavRequestNames(5);
    NavSaveRequest(names.requestFile,
                   NavFillTemplate(NavLoadTemplate(QStringLiteral("invoiceDigest.xml")), 5, NavSignerNow(),
                                   {{"TOL", dateFrom.toString("yyyy-MM-dd")},
                                    {"IG", dateTo.toString("yyyy-MM-dd")},
                                    {"PAGE", QString::number(qMax(page, 1))},
                                    {"BOUND", QStringLiteral("INBOUND")}}));
    QString answer;
    const bool ok = NavRunRequest(5, -1, names.requestFile, message, QStringLiteral("queryInvoiceDigest"),
                                  names.answerFile, &answer);
    // Without a usable list the period is not done: the caller must not move past it.
    if (!ok)
        throw EAppError(AnswerError(answer, message));
    // page is input and output: the page count overwrites the requested number, so a caller
    // stepping through pages needs its own counter.
    page = XmlTagInt(QStringLiteral("availablePage"), NoPrefixes(answer));
    NavImportDigests(progress, answer, interactive, owner);
    return true;
}

void NavImportDigests(QProgressBar *progress, const QString &answer, bool interactive, QWidget *owner)
{
    QString text = NoPrefixes(XmlNormalize(answer));
    if (progress) {
        progress->setMinimum(0);
        progress->setMaximum(int(text.count(QLatin1String("<invoiceDigest>"))));
        progress->setValue(0);
        progress->setVisible(true);
    }
    for (;;) {
        const QString digest = XmlTagText(QStringLiteral("invoiceDigest"), text, QString());
        if (digest.trimmed().isEmpty())
            break;
        if (progress)
            progress->setValue(progress->value() + 1);
        const QString number = Plain(XmlTagText(QStringLiteral("invoiceNumber"), digest, QString()));
        const QString supplier = Plain(XmlTagText(QStringLiteral("supplierTaxNumber"), digest, QString()));
        // The lookup runs just before each fetch, so it also sees what earlier turns of this loop
        // imported.
        if (!number.isEmpty() && !supplier.isEmpty() && FindImportedInvoice(number, supplier, true) == 0) {
            QString message;
            NavQueryInvoiceData(number, supplier, true, interactive, message, owner);
        }
        // Must run for skipped digests too: the loop always reads from the start of text and would
        // otherwise meet the same one forever.
        XmlDeleteTag(QStringLiteral("invoiceDigest"), text);
    }
    ExecSql("UPDATE szla SET dat_fizhat = NULL WHERE dat_fizhat < '1900-01-01';");
    if (progress) {
        progress->setVisible(false);
        progress->setValue(0);
    }
}

bool NavQueryInvoiceData(const QString &invoiceNumber, const QString &taxNumber, bool inbound, bool interactive,
                         QString &message, QWidget *owner)
{
    Q_UNUSED(owner);
    QStringList templ = NavLoadTemplate(QStringLiteral("invoiceData.xml")).split('\n');
    if (!inbound)
        for (qsizetype i = 0; i < templ.size(); ++i)
            if (templ[i].contains(QLatin1String("supplierTaxNumber"))) {
                // The whole template line goes, so the element must stand alone on its line.
                templ.removeAt(i);
                break;
            }
    const TNavRequestNames names = NavRequestNames(4);
    // The tax number is cut to its first eight digits: 12345678-1-42 is sent as 12345678.
    NavSaveRequest(names.requestFile,
                   NavFillTemplate(templ.join('\n'), 4, NavSignerNow(),
                                   {{"INVOICENUMBER", invoiceNumber},
                                    {"CLIENTTAXNUMBER", DigitsOnly(taxNumber).left(8)},
                                    {"BOUND", inbound ? QStringLiteral("INBOUND") : QStringLiteral("OUTBOUND")}}));
    QString answer;
    const bool ok = NavRunRequest(4, -1, names.requestFile, message, QStringLiteral("queryInvoiceData"),
                                  names.answerFile, &answer);
    if (answer.isEmpty())
        throw EAppError(message);
    const QString text = NoPrefixes(answer);
    const QString content = XmlTagText(QStringLiteral("invoiceData"), text, QString());
    message = content;
    const QString document =
        ok ? DecodeInvoiceData(content, XmlTagBool(QStringLiteral("compressedContentIndicator"), text)) : QString();
    // Still returns true, so callers learn of the failure from the list; message then holds the
    // undecoded content.
    if (document.isEmpty()) {
        NavImportFailures() << invoiceNumber;
        return true;
    }
    message = document;
    SzlaGenFromXML(document, inbound, interactive);
    return true;
}
