#include "platform/FtpUpload.h"
#include <QFile>
#include <curl/curl.h>
#include <memory>

namespace {
size_t readChunk(char *buffer, size_t size, size_t count, void *stream)
{
    auto *f = static_cast<QFile *>(stream);
    const qint64 n = f->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

QString escaped(CURL *curl, const QString &part)
{
    const QByteArray utf8 = part.toUtf8();
    char *e = curl_easy_escape(curl, utf8.constData(), int(utf8.size()));
    const QString s = QString::fromLatin1(e);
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
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
    std::unique_ptr<CURL, void (*)(CURL *)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        error = QStringLiteral("Az FTP kapcsolat nem hozható létre.");
        return false;
    }
    // The path is built from escaped parts, so a name cannot step into another folder.
    QString url = QStringLiteral("ftp://") + target.host + u'/';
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
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(c, CURLOPT_READDATA, &file);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK)
        return true;
    QString detail = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc));
    if (!target.password.isEmpty())
        detail.replace(target.password, QStringLiteral("***"));
    error = QStringLiteral("Az FTP feltöltés nem sikerült (%1): %2").arg(target.host, detail);
    return false;
}
