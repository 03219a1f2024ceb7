/*
 * Gives the program raw printing, blocking downloads, JPEG resizing, tolerant text file reading
 * and the format functions of the report engine. These jobs share no state, but they report
 * failure differently: PrintRaw shows a box, the downloads return false, ResizeJpegFile throws,
 * and the file readers give an empty or zero result. Downloads and resized pictures are written
 * through QSaveFile, so the target is replaced only by a complete file.
 */
#include "common/Seged.h"
#include "common/DisplayFormat.h"
#include "platform/AppError.h"
#include "platform/RawPrinter.h"
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cmath>

bool PrintRaw(const QString &printerName, const QByteArray &data)
{
    QString error;
    if (SendRawPrintJob(printerName, QStringLiteral("Ardeno"), data, &error))
        return true;
    ShowErrorBox(error);
    return false;
}

namespace {

// Why a download failed, in Hungarian: the toolkit's own texts are English and an error page may
// come without a reason.
QString downloadFailure(const QNetworkReply *reply, const QUrl &url)
{
    // QUrl::port gives -1 when the address names no port, and the host is then shown alone.
    const QString server = url.port() > 0 ? url.host() + u':' + QString::number(url.port()) : url.host();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The HTTP status is checked first because Qt also reports an error code for such answers, and
    // the status says more. When no answer came, the attribute is empty, status is 0 and the
    // switch below decides.
    if (status >= 400) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        return QStringLiteral("A szerver hibával válaszolt (%1): HTTP %2%3.")
            .arg(server)
            .arg(status)
            .arg(reason.isEmpty() ? QString() : u' ' + reason);
    }
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("A szerver elutasította a kapcsolatot (%1).").arg(server);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("A szerver neve nem ismert: %1.").arg(server);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("A szerver bontotta a kapcsolatot (%1).").arg(server);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("A titkosított kapcsolat nem jött létre (%1).").arg(server);
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QStringLiteral("A hálózat nem érhető el (%1).").arg(server);
    default:
        return QStringLiteral("A letöltés nem sikerült (%1), hibakód: %2.").arg(server).arg(int(reply->error()));
    }
}

// One blocking GET; the answer is written to fileName only when it arrived whole.
bool download(const QString &url, const QString &fileName, int timeoutMs, QString &error)
{
    const QUrl u(url);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != "http" && scheme != "https")) {
        error = QStringLiteral("Nem letölthető cím: %1").arg(url);
        return false;
    }
    QNetworkAccessManager nam;
    QNetworkRequest req(u);
    // Redirects are followed from http to https, but not from https down to http.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = nam.get(req);
    QEventLoop loop;
    // The transfer time-out set above restarts whenever data moves, so a server that sends slowly
    // could hold the call for long. This timer limits the whole download.
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        // Aborting makes the reply emit finished, and that signal ends the event loop; no separate
        // quit is needed.
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // If the reply has already finished, its signal is past and the loop would have nothing left
    // to end it. Leaving out user input keeps the user from starting another action in the middle
    // of this call, while timers and network events still run.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    // The error code, the body and the message are all taken before the reply is given up for
    // deletion. The manager is local, so the reply cannot outlive this call in any case.
    const QNetworkReply::NetworkError code = reply->error();
    const QByteArray body = code == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    const QString message = code == QNetworkReply::NoError ? QString() : downloadFailure(reply, u);
    reply->deleteLater();
    // A time-out can show up as the timer's own flag or as either of two error codes, and all
    // three get the same message. This test must come before the general one, which would report
    // it as a failed download with a code.
    if (timedOut || code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError) {
        error = QStringLiteral("A letöltés túllépte a várakozási időt: %1").arg(url);
        return false;
    }
    if (code != QNetworkReply::NoError) {
        error = message;
        return false;
    }
    QSaveFile f(fileName);
    // A short write or a failed commit leaves an earlier file of this name as it was, since
    // QSaveFile moves its temporary file into place only on commit.
    if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size() || !f.commit()) {
        error = QStringLiteral("A fájl nem írható: %1").arg(fileName);
        return false;
    }
    return true;
}

} // namespace

bool DownloadUrlToFile(const QString &url, const QString &fileName, int timeoutMs)
{
    QString error;
    return download(url, fileName, timeoutMs, error);
}

bool DownloadUrlWait(const QString &url, const QString &fileName, bool deleteFile, QString &errorText,
                     int timeoutMs)
{
    errorText.clear();
    download(url, fileName, timeoutMs, errorText);
    // The result of download is not needed: it sets the error text on each path that returns
    // false, so an empty text means success.
    if (!errorText.isEmpty())
        return false;
    bool found = false;
    // Each of the up to 101 rounds sleeps before it looks, so the wait is at most about 10.1
    // seconds, and a file already there still costs 200 ms with the last pause. The calling thread
    // is blocked meanwhile. If the file never appears, the result is false with errorText empty.
    for (int i = 0; i < 101 && !found; ++i) {
        QThread::msleep(100);
        if (QFileInfo::exists(fileName)) {
            found = true;
            if (deleteFile)
                QFile::remove(fileName);
        }
    }
    QThread::msleep(100);
    return found;
}

void ResampleBitmap(const QImage &source, QImage &target)
{
    // Three bytes per pixel in both pictures are what the col * 3 + c indexing below relies on.
    const QImage src = source.convertToFormat(QImage::Format_RGB888);
    if (target.format() != QImage::Format_RGB888)
        target = target.convertToFormat(QImage::Format_RGB888);
    const int sw = src.width(), sh = src.height(), tw = target.width(), th = target.height();
    if (sw == tw && sh == th) {
        target = src.copy();
        return;
    }
    // Must come before the steps are computed, as they divide by the target's width and height.
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0)
        return;
    // 16.16 fixed point
    const qint64 xstep = qint64(sw - 1) * 65536 / tw;
    // With 3 source rows and 4 target rows the step is 2 * 65536 / 4 = 32768, half a row, so the
    // rows read are 0, 0.5, 1 and 1.5. The 64-bit product is needed because widths or heights
    // above 32768 would overflow an int.
    const qint64 ystep = qint64(sh - 1) * 65536 / th;
    qint64 ypos = 0;
    for (int y = 0; y < th; ++y, ypos += ystep) {
        const int row = int(ypos >> 16);
        const qint64 fy = ypos & 0xFFFF;
        // Needed for a source of a single row: the step is then 0 and there is no row below to
        // blend with. The same holds for next with a single column.
        const int lower = row + 1 < sh ? row + 1 : row;
        const uchar *r0 = src.constScanLine(row);
        const uchar *r1 = src.constScanLine(lower);
        uchar *out = target.scanLine(y);
        qint64 xpos = 0;
        for (int x = 0; x < tw; ++x, xpos += xstep) {
            const int col = int(xpos >> 16);
            const qint64 fx = xpos & 0xFFFF;
            const int next = col + 1 < sw ? col + 1 : col;
            for (int c = 0; c < 3; ++c) {
                // Blends left and right in the upper row, then in the lower row, and last the two
                // results by height. The weights add up to 65536, so the shift brings each value
                // back to 0 to 255. With fx 16384, a quarter, 100 and 200 give 125.
                const qint64 top = (r0[col * 3 + c] * (65536 - fx) + r0[next * 3 + c] * fx) >> 16;
                const qint64 bottom = (r1[col * 3 + c] * (65536 - fx) + r1[next * 3 + c] * fx) >> 16;
                out[x * 3 + c] = uchar((top * (65536 - fy) + bottom * fy) >> 16);
            }
        }
    }
}

void ResizeJpegFile(const QString &source, const QString &target, int w, int h)
{
    QImageReader reader(source, "jpeg");
    QImage img;
    // The picture is completely in memory before the target is opened, which is what lets source
    // and target be the same file.
    if (!reader.read(&img) || img.isNull())
        throw EAppError(QStringLiteral("A kép nem olvasható JPEG fájl: %1").arg(source));
    if (w <= 0 || h <= 0)
        throw EAppError(QStringLiteral("Hibás képméret: %1 x %2").arg(w).arg(h));
    // The smaller ratio makes both sides fit: 4000 x 3000 into 800 x 800 gives min(0.2, 0.267) =
    // 0.2 and so 800 x 600.
    const double factor = std::min(double(w) / img.width(), double(h) / img.height());
    // A very flat or narrow picture could round to 0 pixels: 5000 x 10 into 100 x 100 gives a
    // height of 0.2, which is raised to 1.
    const int nw = std::max(1, int(std::lround(img.width() * factor)));
    const int nh = std::max(1, int(std::lround(img.height() * factor)));
    // The new image has undefined content; ResampleBitmap takes its size as the wanted one and
    // fills every pixel.
    QImage out(nw, nh, QImage::Format_RGB888);
    ResampleBitmap(img, out);
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly) || !out.save(&f, "JPG", 99) || !f.commit())
        throw EAppError(QStringLiteral("A kép nem írható: %1").arg(target));
}

qint64 FileSizeOf(const QString &fileName)
{
    const QFileInfo fi(fileName);
    // A folder also gives 0, and so does an empty file, so 0 does not prove that the file is
    // missing.
    return fi.exists() && fi.isFile() ? fi.size() : 0;
}

QString LoadTextFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // UTF-8 has to be tried first because its rules expose foreign bytes, whereas almost any bytes
    // pass as Windows-1250. Accented letters of a Windows-1250 text are rarely valid UTF-8, so
    // they lead to the second decoder.
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    // Whether Qt knows Windows-1250 depends on the platform and its build. Latin-1 accepts every
    // byte, so text still comes back, but some letters differ: byte F5 reads as "õ" instead of
    // "ő".
    return cp1250.isValid() ? QString(cp1250.decode(bytes)) : QString::fromLatin1(bytes);
}


TReportFormatters ProgramReportFormatters()
{
    // The lambdas capture nothing, so the returned set can be kept and called after this function
    // has ended.
    TReportFormatters f;
    f.FormatFloat = [](const QString &format, double value) { return FormatFloat(format, value); };
    f.FormatDateTime = [](const QString &format, const QDateTime &value) {
        return FormatDateTimeDelphi(format, value);
    };
    f.FormatMask = [](const QString &mask, const QString &text) { return ApplyEditMask(mask, text); };
    return f;
}
