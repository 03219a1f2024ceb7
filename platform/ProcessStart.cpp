#include "platform/ProcessStart.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
bool startDetached(const QString &program, const QStringList &arguments, const QString &workingDir, bool visible)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    if (!workingDir.isEmpty() && QFileInfo(workingDir).isDir())
        p.setWorkingDirectory(workingDir);
    // Hidden: no console at all, so nothing reads from or writes to the terminal Tarnix may run in.
    // Visible: the program shares ours, as a console program started from a shell would.
    if (!visible) {
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
    }
    return p.startDetached();
}
} // namespace

bool PlatformShellOpen(const QString &path, const QStringList &arguments, const QString &workingDir, bool visible)
{
    const QFileInfo fi(path);
    const QString suffix = fi.suffix().toLower();
    // Command scripts (the curl command files among them) are plain shell scripts here.
    if (fi.isFile() && (suffix == "cmd" || suffix == "bat" || suffix == "sh"))
        return startDetached("/bin/sh", QStringList{fi.absoluteFilePath()} + arguments, workingDir, visible);
    if (fi.isFile() && fi.isExecutable())
        return startDetached(fi.absoluteFilePath(), arguments, workingDir, visible);
    // Documents open in the desktop's program for them, which shows its own window either way.
    if (fi.exists())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
    // A bare program name is looked up on the PATH.
    if (!path.contains('/'))
        return startDetached(path, arguments, workingDir, visible);
    return false;
}

bool PlatformOpenDocument(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

bool PlatformOpenLink(const QUrl &url) { return QDesktopServices::openUrl(url); }
