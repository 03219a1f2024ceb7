#pragma once
#include <QString>
#include <QStringList>

class QUrl;

// Starting things without waiting for them: the operating system's side of the outside-program
// routine. A Windows build supplies its own ProcessStart.cpp (the shell's "open" verb, shown or hidden).

// Starts a program or a command script, or opens a document or folder in its associated program.
// Arguments go as a list, never through a shell string. False when nothing could be started.
// visible false: the program runs without a console (here: standard input, output and error on the
// null device; on Windows: no console window). A program that opens windows of its own still shows
// them: no portable way exists to hide another program's windows.
bool PlatformShellOpen(const QString &path, const QStringList &arguments, const QString &workingDir, bool visible);
// Opens a file as a document in the desktop's program for its type; never runs it, even when the
// file is marked executable. False when the file is missing or nothing could open it.
bool PlatformOpenDocument(const QString &path);
// Opens a web address or a mail link in the desktop's browser or mail client.
bool PlatformOpenLink(const QUrl &url);
