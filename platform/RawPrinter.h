#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Sends bytes unchanged to a named printer as one raw job of the system's print spooler (CUPS here).
// False, with the message for the user ("Nincs elérhető nyomtató.", "A nyomtatás nem sikerült: ..."),
// when there is no printer at all, or the printer cannot be opened or written.
bool SendRawPrintJob(const QString &printerName, const QString &documentName, const QByteArray &data,
                     QString *error = nullptr);
// Tests: when set, receives every raw job instead of the spooler and gives its answer.
extern std::function<bool(const QString &printerName, const QByteArray &data, QString *error)> RawPrintJobHook;

// Writes bytes to a printer port's device (or a file). A device that takes nothing (printer off,
// line held by flow control, nobody at the other end) makes it give up after timeoutMs: false, with
// the message for the user, and whatever was not written is dropped. A file is created or emptied
// first when truncate is set.
bool WriteToPrinterPort(const QString &path, const QByteArray &data, bool truncate, int timeoutMs,
                        QString *error = nullptr);
