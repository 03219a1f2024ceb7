#pragma once
#include <QByteArray>
#include <QString>

// Secrets of one user on one workstation (AES-256-GCM). A protected text is a marker followed by
// Base64 characters only, never ";".
// SecretMarker: the key comes from the user's own random key file (owner-only) and the machine id,
// so the world-readable machine id alone opens nothing.
// LegacySecretMarker: the older form, keyed by the machine id alone; still read, no longer written.
inline constexpr const char *SecretMarker = "{P2}";
inline constexpr const char *LegacySecretMarker = "{P1}";

// Key of the older form.
QByteArray LegacyMachineSecretKey();
// Name of the current user's key file; one per user, so users sharing a data folder never share a key.
QString UserKeyFileName();
// Key of the current form from the key file and the machine id. With create set, a missing key file
// (or one that other users could read or that another user owns) is made anew, readable by its owner
// only. Empty, with the reason in error, when there is no usable key file.
QByteArray UserSecretKey(const QString &keyFile, bool create, QString *error = nullptr);

// marker + Base64(nonce, tag, cipher text), with a fresh nonce each time.
QString SealSecret(const char *marker, const QString &plain, const QByteArray &key);
// The current form.
QString ProtectSecret(const QString &plain, const QByteArray &key);
// Opens the current form with key and the older form with the machine key. False when the text is
// not ours, was protected on another machine or by another user, or was altered.
bool UnprotectSecret(const QString &stored, QString *plain, const QByteArray &key);
bool IsProtectedSecret(const QString &text);
