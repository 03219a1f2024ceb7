#pragma once
#include <QByteArray>
#include <QString>

// Sends bytes unchanged to a named printer as one raw job of the system's print spooler (CUPS here).
// False, with the message for the user ("Nincs elérhető nyomtató.", "A nyomtatás nem sikerült: ..."),
// when there is no printer at all, or the printer cannot be opened or written.
bool SendRawPrintJob(const QString &printerName, const QString &documentName, const QByteArray &data,
                     QString *error = nullptr);
