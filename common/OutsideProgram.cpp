#include "common/OutsideProgram.h"
#include "platform/ProcessStart.h"
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

std::function<void(const QString &, const QStringList &)> OutsideProgramHook;

void RunOutsideProgram(const QString &command, bool visible, const QString &parameters)
{
    RunOutsideProgram(command, visible, QProcess::splitCommand(parameters));
}

void RunOutsideProgram(const QString &command, bool visible, const QStringList &arguments)
{
    const QString cmd = command.trimmed();
    if (cmd.isEmpty())
        return;
    if (OutsideProgramHook) {
        OutsideProgramHook(cmd, arguments);
        return;
    }
    QThread::msleep(100);

    // "scheme:" of two or more letters is a link; one letter is a drive.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = scheme.match(cmd);
    if (m.hasMatch()) {
        const QString s = m.captured(1).toLower();
        // Addresses come from data and settings: nothing but web pages and mail.
        if (s == "http" || s == "https" || s == "mailto")
            PlatformOpenLink(QUrl(cmd, QUrl::TolerantMode));
        return;
    }
    // The Windows shell opens "www." addresses in the browser; so do we.
    if (cmd.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) && !QFileInfo::exists(cmd)) {
        PlatformOpenLink(QUrl("http://" + cmd, QUrl::TolerantMode));
        return;
    }
    const qsizetype cut = std::max({cmd.lastIndexOf('/'), cmd.lastIndexOf('\\'), cmd.lastIndexOf(':')});
    const QString workingDir = cut >= 0 ? cmd.left(cut + 1) : QString();
    PlatformShellOpen(cmd, arguments, workingDir, visible);
}
