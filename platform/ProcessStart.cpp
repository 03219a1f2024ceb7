#include "platform/ProcessStart.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
bool startDetached(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    if (!workingDir.isEmpty() && QFileInfo(workingDir).isDir())
        p.setWorkingDirectory(workingDir);
    return p.startDetached();
}
} // namespace

// Here a desktop program shows its own window; hidden starts are the command scripts, which have none.
bool PlatformShellOpen(const QString &path, const QStringList &arguments, const QString &workingDir, bool)
{
    const QFileInfo fi(path);
    const QString suffix = fi.suffix().toLower();
    // Command scripts (the curl command files among them) are plain shell scripts here.
    if (fi.isFile() && (suffix == "cmd" || suffix == "bat" || suffix == "sh"))
        return startDetached("/bin/sh", QStringList{fi.absoluteFilePath()} + arguments, workingDir);
    if (fi.isFile() && fi.isExecutable())
        return startDetached(fi.absoluteFilePath(), arguments, workingDir);
    if (fi.exists())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
    // A bare program name is looked up on the PATH.
    if (!path.contains('/'))
        return startDetached(path, arguments, workingDir);
    return false;
}

bool PlatformOpenLink(const QUrl &url) { return QDesktopServices::openUrl(url); }
