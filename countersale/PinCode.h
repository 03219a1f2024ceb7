#pragma once
#include <QString>

namespace Sorbel {

// Cashier PINs are stored as "pbkdf2-sha256$<rounds>$<salt, hex>$<key, hex>": PBKDF2-HMAC-SHA256 with a
// salt of the user's own, slow enough that trying all four-digit PINs costs real time for every user.
inline constexpr int PinRounds = 200000;
// The stored form of a PIN, with a fresh random salt.
QString MakePinHash(const QString &pin, int rounds = PinRounds);
// The stored form for a given salt (hex); empty when the salt is no hex.
QString PinHashWithSalt(const QString &pin, const QString &saltHex, int rounds);
// True when pin gives the stored value; false for any other value (an unsalted digest included).
bool PinMatches(const QString &pin, const QString &stored);

} // namespace Sorbel
