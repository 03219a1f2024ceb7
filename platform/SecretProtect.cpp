/*
 * Turns text into marked, encrypted strings and back with AES-256-GCM, and derives the keys for
 * it. The current key mixes a random per-user key file with the machine's id; strings with the
 * legacy marker use a key made from the machine id alone. Sealing and opening share one layout:
 * the marker, then Base64 of IV, tag and ciphertext in that order. The marker decides which key
 * opens a string.
 */
#include "SecretProtect.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <cstring>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// These lengths fix where IV, tag and ciphertext are cut apart, so changing them makes strings
// already stored unreadable.
constexpr int IvLen = 12;
constexpr int TagLen = 16;
constexpr int KeyFileLen = 32;

QByteArray machineId()
{
    // Both keys depend on this value. When the host name stands in for a missing id, renaming the
    // machine changes the keys and older strings no longer open.
    QByteArray id = QSysInfo::machineUniqueId();
    if (id.isEmpty())
        id = QSysInfo::machineHostName().toUtf8();
    return id;
}

// Only the owner may read the file, and the owner is the current user.
bool isPrivateFile(const QFileInfo &fi)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One shared bit is enough to refuse: mode 0600 passes, 0640 fails on ReadGroup.
    if (fi.permissions() & others)
        return false;
#ifdef Q_OS_UNIX
    if (fi.ownerId() != uint(getuid()))
        return false;
#endif
    return true;
}

// The key file's bytes when it exists and is safe; empty otherwise.
QByteArray readKeyFile(const QString &path, QString *error)
{
    // Checks run from existence through rights and opening to length, and the first that fails
    // sets the message. The error pointer must not be null here.
    const QFileInfo fi(path);
    if (!fi.exists()) {
        *error = QString("A(z) %1 kulcsfájl nem létezik.").arg(path);
        return {};
    }
    if (!isPrivateFile(fi)) {
        *error = QString("A(z) %1 kulcsfájlt más felhasználó is olvashatja, vagy nem a felhasználóé.").arg(path);
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QString("A(z) %1 kulcsfájl nem olvasható: %2").arg(path, f.errorString());
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (bytes.size() != KeyFileLen) {
        *error = QString("A(z) %1 kulcsfájl hibás.").arg(path);
        return {};
    }
    return bytes;
}

// Makes the key file, owner-only from its first byte on. A concurrent program that made it first wins.
bool createKeyFile(const QString &path, QString *error)
{
    const QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath())) {
        *error = QString("A(z) %1 mappa nem hozható létre.").arg(fi.absolutePath());
        return false;
    }
    QByteArray bytes(KeyFileLen, 0);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), KeyFileLen) != 1) {
        *error = QStringLiteral("Nem sikerült véletlen kulcsot készíteni.");
        return false;
    }
    // Made in the target folder so that the rename stays within one file system and the key
    // appears under its final name only when fully written.
    QTemporaryFile tmp(fi.absolutePath() + "/.keyXXXXXX");
    if (!tmp.open()) {
        *error = QString("A(z) %1 kulcsfájl nem írható: %2").arg(path, tmp.errorString());
        return false;
    }
    // Rights are narrowed before the key bytes go in.
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (tmp.write(bytes) != KeyFileLen || !tmp.flush()) {
        *error = QString("A(z) %1 kulcsfájl nem írható: %2").arg(path, tmp.errorString());
        return false;
    }
    // A file that others can read, or that belongs to another user, is replaced by a new key;
    // strings sealed with the old one can then no longer be opened.
    if (QFileInfo::exists(path) && !isPrivateFile(QFileInfo(path)) && !QFile::remove(path)) {
        *error = QString("A(z) %1 kulcsfájlt más felhasználó is olvashatja, és nem törölhető.").arg(path);
        return false;
    }
    // rename never replaces an existing file: a key made meanwhile by another program stays
    tmp.close();
    // From here the temporary file is no longer removed automatically; the failed-rename branch
    // does it by name.
    tmp.setAutoRemove(false);
    const QString tmpName = tmp.fileName();
    if (!QFile::rename(tmpName, path)) {
        QFile::remove(tmpName);
        // When the target exists after a failed rename, this still counts as success: the caller
        // reads that file. A private file of the wrong length also ends up here, and that second
        // read reports it.
        if (!QFileInfo::exists(path)) {
            *error = QString("A(z) %1 kulcsfájl nem írható.").arg(path);
            return false;
        }
    }
    return true;
}
} // namespace

QByteArray LegacyMachineSecretKey()
{
    // This text is part of the key: any change to it makes strings with the legacy marker
    // unreadable.
    const QByteArray material = "tarnix-connection-secret/" + machineId();
    QByteArray key(SHA256_DIGEST_LENGTH, 0);
    SHA256(reinterpret_cast<const unsigned char *>(material.constData()), material.size(),
           reinterpret_cast<unsigned char *>(key.data()));
    return key;
}

QString UserKeyFileName()
{
#ifdef Q_OS_UNIX
    // User id 1000 gives Tarnix-1000.key, so users sharing a folder keep separate files.
    return QString("Tarnix-%1.key").arg(uint(getuid()));
#else
    return QString("Tarnix-%1.key").arg(qEnvironmentVariable("USERNAME"));
#endif
}

QByteArray UserSecretKey(const QString &keyFile, bool create, QString *error)
{
    QString err;
    // Reads first and creates only when that gave nothing. The key is then read back from disk
    // rather than taken from memory, so two programs starting together end up with the same one.
    QByteArray fileKey = readKeyFile(keyFile, &err);
    if (fileKey.isEmpty() && create && createKeyFile(keyFile, &err))
        fileKey = readKeyFile(keyFile, &err);
    if (fileKey.isEmpty()) {
        if (error)
            *error = err;
        // An empty key means failure; UnprotectSecret turns it away by its length.
        return {};
    }
    const QByteArray material = "tarnix-connection-secret/2/" + machineId();
    QByteArray key(SHA256_DIGEST_LENGTH, 0);
    unsigned int len = 0;
    // The file's bytes are the HMAC key and the machine id is in the message, so a key file copied
    // to a machine with another id gives a different key.
    HMAC(EVP_sha256(), fileKey.constData(), fileKey.size(), reinterpret_cast<const unsigned char *>(material.constData()),
         size_t(material.size()), reinterpret_cast<unsigned char *>(key.data()), &len);
    return key;
}

bool IsProtectedSecret(const QString &text)
{
    // Looks at the marker only; a marked string may still fail to open.
    return text.startsWith(SecretMarker) || text.startsWith(LegacySecretMarker);
}

QString SealSecret(const char *marker, const QString &plain, const QByteArray &key)
{
    // The key must hold 32 bytes, because AES-256 reads that many from the pointer.
    const QByteArray in = plain.toUtf8();
    QByteArray iv(IvLen, 0);
    RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), IvLen);
    // GCM adds no padding, so the ciphertext is as long as the UTF-8 text; the 16 spare bytes are
    // cut off again by truncate.
    QByteArray out(in.size() + 16, 0), tag(TagLen, 0);
    int len = 0, total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // Set up in two steps, because the IV length has to be known to the context before key and IV
    // are loaded.
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, IvLen, nullptr);
    EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                      reinterpret_cast<const unsigned char *>(in.constData()), in.size());
    total = len;
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len);
    total += len;
    // The tag exists only after the final step.
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, TagLen, tag.data());
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(total);
    // A 5-byte text gives 12 + 16 + 5 = 33 bytes, which is 44 Base64 characters after the marker.
    return QString::fromLatin1(marker) + QString::fromLatin1((iv + tag + out).toBase64());
}

QString ProtectSecret(const QString &plain, const QByteArray &key)
{
    return SealSecret(SecretMarker, plain, key);
}

bool UnprotectSecret(const QString &stored, QString *plain, const QByteArray &key)
{
    // Unmarked text returns false, and on every failure the plain output stays untouched.
    const char *marker = nullptr;
    QByteArray useKey;
    if (stored.startsWith(SecretMarker)) {
        marker = SecretMarker;
        useKey = key;
    } else if (stored.startsWith(LegacySecretMarker)) {
        marker = LegacySecretMarker;
        // The caller's key is ignored for these strings, so they open even when it is empty.
        useKey = LegacyMachineSecretKey();
    } else {
        return false;
    }
    if (useKey.size() != SHA256_DIGEST_LENGTH)
        return false;
    // fromBase64 skips invalid characters, so damaged text shows up only at the length or tag
    // check.
    const QByteArray blob = QByteArray::fromBase64(stored.mid(int(strlen(marker))).toLatin1());
    // Exactly 28 bytes is valid: it is a sealed empty string.
    if (blob.size() < IvLen + TagLen)
        return false;
    const QByteArray iv = blob.left(IvLen), tag = blob.mid(IvLen, TagLen), ct = blob.mid(IvLen + TagLen);
    QByteArray out(ct.size() + 16, 0);
    int len = 0, total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, IvLen, nullptr);
    EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(useKey.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                      reinterpret_cast<const unsigned char *>(ct.constData()), ct.size());
    total = len;
    // The tag must be set before the final step, which compares it. A wrong key or altered data
    // fails there, and the bytes decrypted so far are dropped.
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, TagLen, const_cast<char *>(tag.constData()));
    const bool ok = EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len) > 0;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return false;
    total += len;
    out.truncate(total);
    // With a null plain the call only tests whether the string opens.
    if (plain)
        *plain = QString::fromUtf8(out);
    return true;
}
