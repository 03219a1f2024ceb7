/*
 * Sends one local file to an FTP server with a blocking libcurl transfer and turns a failure into
 * a Hungarian message. FtpUploadFile opens the file, builds the escaped address, sets the options
 * and performs the transfer. Meanwhile readChunk supplies the file's bytes and serverReply keeps
 * the latest refusal, which failureText joins to libcurl's result code. The callbacks reach the
 * open file and the reply text through plain pointers, whose types must match the casts inside
 * them.
 */
#include "platform/FtpUpload.h"
#include <QFile>
#include <curl/curl.h>
#include <memory>

namespace {
size_t readChunk(char *buffer, size_t size, size_t count, void *stream)
{
    auto *f = static_cast<QFile *>(stream);
    const qint64 n = f->read(buffer, qint64(size * count));
    // Zero at the end of the file ends the upload. The negative error result needs its own code,
    // since a cast to size_t would make it a huge byte count.
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// The server's replies, one per call: the last refusal ("530 Login incorrect.") holds its reason.
size_t serverReply(char *buffer, size_t size, size_t count, void *userdata)
{
    const QString line = QString::fromUtf8(buffer, qsizetype(size * count)).trimmed();
    // FTP reply codes beginning with 4 or 5 are refusals. A line such as "226 Transfer complete"
    // leaves the stored reason alone, and a later refusal replaces an earlier one.
    if (line.startsWith(u'4') || line.startsWith(u'5'))
        *static_cast<QString *>(userdata) = line;
    // The full count is returned for ignored lines too; libcurl takes any other number as a
    // failure and stops the transfer.
    return size * count;
}

// libcurl's outcome as a Hungarian sentence; where the server refused, its own reason follows.
QString failureText(CURLcode rc, const QString &host, const QString &reply)
{
    // Begins with a space so that it can follow a finished sentence, and is empty when the server
    // gave no refusal.
    const QString reason = reply.isEmpty() ? QString() : QStringLiteral(" A szerver válasza: %1").arg(reply);
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Az FTP szerver neve nem ismert: %1.").arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Az FTP szerver nem érhető el (%1): a kapcsolatot elutasította.").arg(host);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Az FTP szerver nem válaszol (%1).").arg(host);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Az FTP szerver nem fogadta el a belépést (%1).").arg(host) + reason;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_FTP_COULDNT_USE_REST:
        return QStringLiteral("Az FTP szerver elutasította a feltöltést (%1).").arg(host) + reason;
    case CURLE_READ_ERROR:
        return QStringLiteral("A feltöltendő file olvasása közben hiba történt (%1).").arg(host);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Az FTP kapcsolat megszakadt a feltöltés közben (%1).").arg(host) + reason;
    default:
        // The number keeps an outcome without a sentence of its own identifiable.
        return QStringLiteral("Az FTP feltöltés nem sikerült (%1), hibakód: %2.").arg(host).arg(int(rc)) + reason;
    }
}

// Percent-encodes one path part as UTF-8: "a b" becomes "a%20b", and a slash inside a name becomes
// "%2F". The result is plain ASCII, hence fromLatin1.
QString escaped(CURL *curl, const QString &part)
{
    const QByteArray utf8 = part.toUtf8();
    char *e = curl_easy_escape(curl, utf8.constData(), int(utf8.size()));
    const QString s = QString::fromLatin1(e);
    // The buffer was allocated by libcurl and has to go back through its own release function.
    curl_free(e);
    return s;
}
} // namespace

bool FtpUploadFile(const TFtpTarget &target, const QString &localPath, const QString &remoteName, QString &error)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("A file nem olvasható: ") + localPath;
        return false;
    }
    // The static runs the global set-up once, on the first upload, before a handle is created.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
    std::unique_ptr<CURL, void (*)(CURL *)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        error = QStringLiteral("Az FTP kapcsolat nem hozható létre.");
        return false;
    }
    // The path is built from escaped parts, so a name cannot step into another folder.
    QString url = QStringLiteral("ftp://") + target.host + u'/';
    // Empty parts are dropped, so "/web//kep/" becomes "web/kep/" and the path stays relative to
    // the login folder.
    for (const QString &part : target.folder.split(u'/', Qt::SkipEmptyParts))
        url += escaped(curl.get(), part) + u'/';
    url += escaped(curl.get(), remoteName);
    const QByteArray urlBytes = url.toUtf8();
    // The credentials go to the library apart from the address, which error texts may quote.
    const QByteArray user = target.user.toUtf8();
    const QByteArray password = target.password.toUtf8();
    char errbuf[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // curl_easy_setopt is variadic and reads numeric options as long, hence this cast and the L
    // suffixes below.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(c, CURLOPT_READDATA, &file);
    // The _LARGE option reads a curl_off_t, so the cast must stay.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    // Limits the whole operation to 300 seconds, connecting included; the 15 seconds above cover
    // only the connection phase.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    QString reply;
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, serverReply);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &reply);
    // Blocks the calling thread until the transfer ends. On success error is left as the caller
    // passed it.
    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK)
        return true;
    // A reply of the server's own: its reason is shown as it came, never a password.
    if (!target.password.isEmpty())
        reply.replace(target.password, QStringLiteral("***"));
    error = failureText(rc, target.host, reply);
    return false;
}
