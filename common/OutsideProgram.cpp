#include "common/OutsideProgram.h"
#include "platform/ProcessStart.h"
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

std::function<void(const QString &, const QStringList &)> OutsideProgramHook;

namespace {
// "scheme:" of two or more letters is a link; one letter is a drive.
const QRegularExpression &schemePattern()
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    return scheme;
}
} // namespace

bool IsWebOrMailLink(const QString &link)
{
    const QRegularExpressionMatch m = schemePattern().match(link.trimmed());
    if (!m.hasMatch())
        return false;
    const QString s = m.captured(1).toLower();
    return s == "http" || s == "https" || s == "mailto";
}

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

    if (schemePattern().match(cmd).hasMatch()) {
        // Addresses come from data and settings: nothing but web pages and mail.
        if (IsWebOrMailLink(cmd))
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
