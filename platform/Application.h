#pragma once
#include <QApplication>
#include <functional>

// QApplication that hands exceptions escaping an event handler to the program's error handler
// instead of letting them end the program.
class TApplication : public QApplication {
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    static void SetExceptionHandler(std::function<void(const QString &)> handler);
};

// Runs fn; an exception is passed to the installed handler (or rethrown when there is none).
void GuardedCall(const std::function<void()> &fn);

// The program's title (the task bar text of the main window, the program line of printouts); the
// application name until set. Kept apart from Qt's display name, which Qt would add to the caption
// of every window.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);
