/*
 * Keeps exceptions from escaping through Qt's event delivery: notify runs each event inside
 * GuardedCall, which passes the error text to one installed handler. The handler and the title are
 * function-local statics, created on first use and shared by the whole program.
 */
#include "Application.h"
#include <exception>

namespace {
std::function<void(const QString &)> &handler()
{
    static std::function<void(const QString &)> h;
    return h;
}

QString &title()
{
    static QString t;
    return t;
}
} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void TApplication::SetExceptionHandler(std::function<void(const QString &)> h) { handler() = std::move(h); }

void GuardedCall(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        // A bare throw keeps the exception's original type for the outer caller.
        if (!handler())
            throw;
        handler()(QString::fromStdString(e.what()));
    } catch (...) {
        if (!handler())
            throw;
        handler()(QStringLiteral("Ismeretlen hiba"));
    }
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // Stays false when the receiver throws, so Qt sees the event as not handled.
    bool result = false;
    GuardedCall([&] { result = QApplication::notify(receiver, event); });
    return result;
}

QString ApplicationTitle()
{
    // Only a null title falls back to the application name; one set to "" is kept.
    return title().isNull() ? QCoreApplication::applicationName() : title();
}

void SetApplicationTitle(const QString &t) { title() = t; }
