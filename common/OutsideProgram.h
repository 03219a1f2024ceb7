#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The one way Tarnix starts programs, documents, web addresses and mail links; it never waits.
// visible: shown in its window, or hidden (command scripts). parameters: the command line after the
// program, split into arguments the way a command line is (quotes group). Nothing happens for an
// empty command; what cannot be started is not reported. Links open only for http, https and mailto.
void RunOutsideProgram(const QString &command, bool visible, const QString &parameters);
// The same with the arguments already as a list, so a value holding spaces stays one argument.
void RunOutsideProgram(const QString &command, bool visible, const QStringList &arguments);
// Whether a link that comes from data may be opened: web pages (http, https) and mail (mailto) only.
bool IsWebOrMailLink(const QString &link);
// Tests: when set, receives every start instead of the operating system.
extern std::function<void(const QString &command, const QStringList &arguments)> OutsideProgramHook;
