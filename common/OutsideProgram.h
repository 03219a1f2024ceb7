#pragma once
#include <QString>

// The one way Tarnix starts programs, documents, web addresses and mail links; it never waits.
// visible: shown in its window, or hidden (command scripts). parameters: the command line after the
// program, split into arguments the way a command line is (quotes group). Nothing happens for an
// empty command; what cannot be started is not reported. Links open only for http, https and mailto.
void RunOutsideProgram(const QString &command, bool visible, const QString &parameters);
