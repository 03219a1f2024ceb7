#pragma once
#include <QString>
#include <QStringList>

// Command scripts that the program writes and waits for (the curl command files): the operating
// system's side. A Windows build supplies its own ScriptRun.cpp (cmd.exe, "^" quoting, job objects).

// One command line as a script line: every word quoted so that nothing in it is run or expanded.
QString PlatformScriptLine(const QStringList &words);
// The file name extension of command scripts, without the dot.
QString PlatformScriptSuffix();
// Runs the script hidden in workingDir and waits until it ends, at most timeoutMs. At the limit the
// script and everything it started are stopped. The script's exit code; -1 when it did not end by
// itself in time.
int PlatformRunScript(const QString &script, const QString &workingDir, int timeoutMs);
