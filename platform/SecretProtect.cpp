#include "SecretProtect.h"
#include <QSysInfo>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace {
constexpr int IvLen = 12;
constexpr int TagLen = 16;
}

QByteArray MachineSecretKey()
{
    QByteArray id = QSysInfo::machineUniqueId();
    if (id.isEmpty())
        id = QSysInfo::machineHostName().toUtf8();
    const QByteArray material = "tarnix-connection-secret/" + id;
    QByteArray key(SHA256_DIGEST_LENGTH, 0);
    SHA256(reinterpret_cast<const unsigned char *>(material.constData()), material.size(),
           reinterpret_cast<unsigned char *>(key.data()));
    return key;
}

bool IsProtectedSecret(const QString &text) { return text.startsWith(SecretMarker); }

QString ProtectSecret(const QString &plain, const QByteArray &key)
{
    const QByteArray in = plain.toUtf8();
    QByteArray iv(IvLen, 0);
    RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), IvLen);
    QByteArray out(in.size() + 16, 0), tag(TagLen, 0);
    int len = 0, total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, IvLen, nullptr);
    EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                      reinterpret_cast<const unsigned char *>(in.constData()), in.size());
    total = len;
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len);
    total += len;
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, TagLen, tag.data());
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(total);
    return QString(SecretMarker) + QString::fromLatin1((iv + tag + out).toBase64());
}

bool UnprotectSecret(const QString &stored, QString *plain, const QByteArray &key)
{
    if (!IsProtectedSecret(stored))
        return false;
    const QByteArray blob = QByteArray::fromBase64(stored.mid(int(strlen(SecretMarker))).toLatin1());
    if (blob.size() < IvLen + TagLen)
        return false;
    const QByteArray iv = blob.left(IvLen), tag = blob.mid(IvLen, TagLen), ct = blob.mid(IvLen + TagLen);
    QByteArray out(ct.size() + 16, 0);
    int len = 0, total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, IvLen, nullptr);
    EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                      reinterpret_cast<const unsigned char *>(ct.constData()), ct.size());
    total = len;
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, TagLen, const_cast<char *>(tag.constData()));
    const bool ok = EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len) > 0;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return false;
    total += len;
    out.truncate(total);
    if (plain)
        *plain = QString::fromUtf8(out);
    return true;
}
