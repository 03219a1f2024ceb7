/*
 * Delivers ready-made printer bytes by two separate routes: as a raw job through the CUPS spooler,
 * or straight into a device or file. The spooler route must go in order: create the job, start the
 * document, write the data, finish the document. The port route opens without blocking, then
 * alternates poll and write under one deadline until the last byte is taken.
 */
#include "platform/RawPrinter.h"
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cups/cups.h>
#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

std::function<bool(const QString &, const QByteArray &, QString *)> RawPrintJobHook;

bool SendRawPrintJob(const QString &printerName, const QString &documentName, const QByteArray &data,
                     QString *error)
{
    // Asked before any CUPS call, so a test needs no print server. The document name is not handed
    // on.
    if (RawPrintJobHook)
        return RawPrintJobHook(printerName, data, error);
    auto fail = [&]() {
        if (error)
            *error = QStringLiteral("A nyomtatás nem sikerült: a(z) \"%1\" nyomtató: %2")
                         .arg(printerName, QString::fromUtf8(cupsLastErrorString()));
        return false;
    };
    // The list is fetched for its count alone and freed at once.
    cups_dest_t *dests = nullptr;
    const int destCount = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cupsFreeDests(destCount, dests);
    if (destCount == 0) {
        if (error)
            *error = QStringLiteral("Nincs elérhető nyomtató.");
        return false;
    }
    if (printerName.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("A nyomtatás nem sikerült: nincs megadva nyomtató.");
        return false;
    }
    const QByteArray name = printerName.toUtf8();
    const QByteArray title = documentName.toUtf8();
    cups_option_t *options = nullptr;
    // The raw option makes the spooler skip its filters, so printer control codes arrive
    // unchanged.
    int numOptions = cupsAddOption("raw", "true", 0, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), numOptions, options);
    cupsFreeOptions(numOptions, options);
    if (job <= 0)
        return fail();
    // The final 1 marks this as the job's last document, so the job is complete once it is
    // finished.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        // The job already exists in the queue here; cancelling keeps an empty one from staying
        // behind.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return fail();
    }
    // Empty data skips the write but still finishes the document.
    if (!data.isEmpty() && cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) !=
                               HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return fail();
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
        return fail();
    return true;
}

#ifndef _WIN32
namespace {
QString portErrorText(int err)
{
    switch (err) {
    case ENOENT: return QStringLiteral("nincs ilyen eszköz");
    case EACCES: case EPERM: return QStringLiteral("nincs hozzá jogosultság");
    case EBUSY: return QStringLiteral("az eszköz foglalt");
    case ENXIO: case ENODEV: return QStringLiteral("az eszköz nem elérhető");
    case EIO: return QStringLiteral("az eszköz nem válaszol (I/O hiba)");
    case ENOSPC: return QStringLiteral("nincs hely a lemezen");
    case EISDIR: return QStringLiteral("ez egy mappa, nem eszköz");
    default: return QStringLiteral("rendszerhiba %1").arg(err);
    }
}
} // namespace

bool WriteToPrinterPort(const QString &path, const QByteArray &data, bool truncate, int timeoutMs, QString *error)
{
    // One clock covers opening and writing: with a limit of 5000 ms, 3000 ms spent on opening
    // leave 2000 ms for the data.
    QElapsedTimer clock;
    clock.start();
    const auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    };
    const auto timedOut = [&] {
        // Rounds up to whole seconds, at least 1: 1500 ms gives (1500 + 999) / 1000 = 2.
        return fail(QStringLiteral("a nyomtató %1 másodperc alatt sem válaszolt, a nyomtatás megszakadt.")
                        .arg(qMax(1, (timeoutMs + 999) / 1000)));
    };
    // Never blocks: neither a port that waits for its printer nor a pipe without a reader holds the till.
    int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Without truncate nothing is created, so a mistyped device name gives ENOENT instead of a new
    // ordinary file.
    if (truncate)
        flags |= O_CREAT | O_TRUNC;
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    for (;;) {
        fd = ::open(name.constData(), flags, 0644);
        if (fd >= 0)
            break;
        const int err = errno;
        // These errors can pass by themselves (ENXIO is also what a pipe without a reader gives),
        // so they are retried every 50 ms; others end the attempt at once.
        if (err != ENXIO && err != EBUSY && err != EAGAIN && err != EINTR)
            return fail(portErrorText(err));
        if (clock.elapsed() >= timeoutMs)
            return timedOut();
        QThread::msleep(50);
    }
    qsizetype done = 0;
    // A write may take only part: of 10000 bytes, 4096 accepted leave 5904 for the next round.
    while (done < data.size()) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) {
            ::close(fd);
            return timedOut();
        }
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // Back to the top, where the remaining time is worked out again and ends the loop once it
        // is used up.
        if (ready == 0)
            continue;
        if (ready < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            // poll sets errno only when it fails itself; a device error flag is therefore reported
            // as EIO. The number is saved before close can overwrite it.
            const int err = ready < 0 ? errno : EIO;
            ::close(fd);
            return fail(portErrorText(err));
        }
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            const int err = errno;
            if (err == EAGAIN || err == EINTR)
                continue;
            ::close(fd);
            return fail(portErrorText(err));
        }
        done += n;
    }
    // close can still report an earlier write that failed late.
    if (::close(fd) != 0 && errno != EINTR)
        return fail(portErrorText(errno));
    return true;
}
#else
bool WriteToPrinterPort(const QString &path, const QByteArray &data, bool truncate, int timeoutMs, QString *error)
{
    // Windows: the port's own write time-outs (set by the driver) bound the wait.
    Q_UNUSED(timeoutMs);
    QFile f(path);
    // A short write counts as a failure too, and flush pushes out QFile's buffer so that its
    // errors show here.
    if (!f.open(truncate ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly) ||
        f.write(data) != data.size() || !f.flush()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}
#endif
