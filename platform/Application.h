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
