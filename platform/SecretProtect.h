#pragma once
#include <QByteArray>
#include <QString>

// Secrets bound to this machine (AES-256-GCM, key derived from the machine id). The protected
// text starts with SecretMarker and holds only Base64 characters after it, never ";".
inline constexpr const char *SecretMarker = "{P1}";

QByteArray MachineSecretKey();
QString ProtectSecret(const QString &plain, const QByteArray &key = MachineSecretKey());
// False when the text is not ours or was protected on another machine (or altered).
bool UnprotectSecret(const QString &stored, QString *plain, const QByteArray &key = MachineSecretKey());
bool IsProtectedSecret(const QString &text);
