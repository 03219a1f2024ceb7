#pragma once
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

// Runs the mariadb client with the arguments and reads all it prints; the wall time in seconds.
// ok is false when the client failed or printed nothing (its error text in error); bytesOut, when
// given, takes the size of what it printed.
inline double TimeMariadbClient(const QStringList &args, bool *ok, QByteArray *error, qint64 *bytesOut = nullptr)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start("mariadb", args);
    p.waitForStarted();
    qint64 bytes = 0;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable()) {
        p.waitForReadyRead(100);
        bytes += p.readAllStandardOutput().size();
    }
    const double s = t.nsecsElapsed() / 1e9;
    if (bytesOut)
        *bytesOut = bytes;
    *ok = p.exitCode() == 0 && bytes > 0;
    if (!*ok)
        *error = p.readAllStandardError();
    return s;
}
