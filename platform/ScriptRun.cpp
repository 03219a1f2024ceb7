/*
 * Builds quoted shell lines and runs a finished script through /bin/sh under a time limit, with
 * its input and output on the null device.
 */
#include "platform/ScriptRun.h"

#include <QProcess>

#include <csignal>
#include <unistd.h>

QString PlatformScriptLine(const QStringList &words)
{
    QStringList quoted;
    for (const QString &w : words) {
        QString q = w;
        // Single quotes have no escape inside them, so each one closes the string, adds a quoted
        // mark and reopens it: it's becomes 'it'\''s'.
        q.replace('\'', QLatin1String("'\\''"));
        quoted << '\'' + q + '\'';
    }
    return quoted.join(' ');
}

QString PlatformScriptSuffix() { return QStringLiteral("cmd"); }

int PlatformRunScript(const QString &script, const QString &workingDir, int timeoutMs)
{
    QProcess p;
    p.setProgram("/bin/sh");
    p.setArguments({script});
    p.setWorkingDirectory(workingDir);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, so that stopping it at the limit stops curl too.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start();
    if (!p.waitForStarted())
        return -1;
    const qint64 pid = p.processId();
    if (p.waitForFinished(timeoutMs))
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    ::kill(-static_cast<pid_t>(pid), SIGKILL);
    // Collects the killed shell, waiting 2 seconds at most.
    p.waitForFinished(2000);
    return -1;
}
