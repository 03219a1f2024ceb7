/*
 * Turns a PIN into a salted, self-describing text and checks a PIN against such a text. Checking
 * repeats the derivation with the stored salt and round count, so values made with another count
 * still match. Failures travel as empty strings, which callers have to test for.
 */
#include "countersale/PinCode.h"
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Sorbel {

namespace {
const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int KeyBytes = 32, SaltBytes = 16;

// Gives 32 key bytes, or an empty array when OpenSSL reports failure.
QByteArray derive(const QString &pin, const QByteArray &salt, int rounds)
{
    const QByteArray pass = pin.toUtf8();
    QByteArray key(KeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(pass.constData(), int(pass.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), rounds, EVP_sha256(), KeyBytes,
                          reinterpret_cast<unsigned char *>(key.data())) != 1)
        return QByteArray();
    return key;
}

bool isHex(const QString &s)
{
    if (s.isEmpty() || s.size() % 2 != 0)
        return false;
    for (QChar c : s)
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return false;
    return true;
}
} // namespace

QString PinHashWithSalt(const QString &pin, const QString &saltHex, int rounds)
{
    if (!isHex(saltHex) || rounds < 1)
        return QString();
    // The hash runs over the decoded salt bytes, not the hex text: 32 hex digits give 16 bytes.
    const QByteArray key = derive(pin, QByteArray::fromHex(saltHex.toLatin1()), rounds);
    if (key.isEmpty())
        return QString();
    return QStringLiteral("%1$%2$%3$%4").arg(Scheme).arg(rounds).arg(saltHex.toLower(), QString::fromLatin1(key.toHex()));
}

QString MakePinHash(const QString &pin, int rounds)
{
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), SaltBytes) != 1)
        return QString();
    return PinHashWithSalt(pin, QString::fromLatin1(salt.toHex()), rounds);
}

bool PinMatches(const QString &pin, const QString &stored)
{
    const QStringList parts = stored.trimmed().split(u'$');
    bool ok = false;
    const int rounds = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    // A bound on the work one stored value may ask for.
    if (parts.size() != 4 || parts[0] != Scheme || !ok || rounds < 1 || rounds > 10000000 || !isHex(parts[3]))
        return false;
    // The salt's hex check happens inside this call; a bad salt comes back as an empty result.
    const QString mine = PinHashWithSalt(pin, parts[2], rounds);
    if (mine.isEmpty())
        return false;
    // Section 3 is the key, the fourth part. CRYPTO_memcmp takes the same time wherever the bytes
    // differ, and it needs equal lengths, so the sizes are compared first.
    const QByteArray a = mine.section(u'$', 3).toLatin1(), b = parts[3].toLower().toLatin1();
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace Sorbel
