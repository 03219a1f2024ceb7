/*
 * Tests the INI file class and the sealing of secrets against real files. Every test works in its
 * own QTemporaryDir, so no test depends on another or on the order they run in. The two helpers
 * move raw bytes, which lets the tests pin line endings and code pages exactly as they are on
 * disk. The secret tests follow one path: get a key from a key file, seal a text with it, then
 * open it with the right and with the wrong key.
 */
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/SecretProtect.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath("Tarnix.ini");
    QFile f(path);
    // Opened without the Text flag, so the \r\n pairs reach the disk unchanged. The file is closed
    // when f goes out of scope, before the caller reads the path.
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

TEST(IniFile, SectionsAndKeysIgnoreCaseAndMissingGivesDefault)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[BarCode]\r\nVK_Top=12.5\r\nvk_column=abc\r\n[Defaults]\r\nFontSize=11\r\n");
    TIniFile ini(path);
    // 12.5 has an exact binary form, so the plain comparison is enough here.
    EXPECT_EQ(ini.ReadFloat("Barcode", "VK_TOP", 0), 12.5);
    EXPECT_EQ(ini.ReadInteger("barcode", "VK_Column", 4), 4) << "not a number reads as the default";
    EXPECT_EQ(ini.ReadInteger("DEFAULTS", "fontsize", 9), 11);
    EXPECT_EQ(ini.ReadString("Nope", "x", "def"), "def");
    // Building the object on a missing file is no error; it reads like an empty one.
    EXPECT_EQ(TIniFile(dir.filePath("missing.ini")).ReadString("a", "b", "c"), "c");
}

TEST(IniFile, WriteKeepsOtherLinesAndCreatesSectionAndFile)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "; comment\r\n[Adatbazis]\r\nConStr1=x\r\n\r\n[Other]\r\nk=v\r\n");
    {
        TIniFile ini(path);
        ini.WriteString("adatbazis", "ConStr2", "y");
        // The key differs from the file only in case, so the existing line gets the new value and
        // keeps its own spelling: ConStr1=z, not constr1=z.
        ini.WriteString("ADATBAZIS", "constr1", "z");
        ini.WriteInteger("New", "Left", 10);
        ini.UpdateFile();
    }
    const QString text = QString::fromUtf8(readFile(path));
    // The new ConStr2 goes right after the last key of its section, before the blank line, so the
    // gap in front of [Other] stays.
    EXPECT_TRUE(text.startsWith("; comment\r\n[Adatbazis]\r\nConStr1=z\r\nConStr2=y\r\n\r\n[Other]\r\nk=v\r\n"));
    EXPECT_TRUE(text.contains("[New]\r\nLeft=10"));

    const QString fresh = dir.filePath("new.ini");
    TIniFile created(fresh);
    created.WriteString("S", "K", "árvíztűrő");
    created.UpdateFile();
    EXPECT_EQ(TIniFile(fresh).ReadString("s", "k", ""), "árvíztűrő");
}

TEST(IniFile, ReadsWindowsCodePageFilesAndRaisesWhenItCannotWrite)
{
    QTemporaryDir dir;
    // These bytes are not valid UTF-8, and 0xFB is ű in Windows-1250 but û in Latin-1, so the
    // expected text holds only with the Central European page. Each hex escape is followed by a
    // letter that is no hex digit or by a space, which ends it.
    const QString path = writeFile(dir, "[ML]\r\nLabel1=G\xE9pj\xE1rm\xFB t\xEDpus\r\n");
    EXPECT_EQ(TIniFile(path).ReadString("ML", "Label1", ""), "Gépjármű típus");

    TIniFile bad(dir.filePath("no/such/folder/x.ini"));
    // Writing a value to a path that cannot exist raises nothing yet; the error comes when
    // UpdateFile goes to the disk.
    bad.WriteString("a", "b", "c");
    EXPECT_THROW(bad.UpdateFile(), EAppError);
}

TEST(IniFile, WrittenFileIsReadableByItsOwnerOnly)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QTemporaryDir dir;
    const QString fresh = dir.filePath("uj.ini");
    TIniFile created(fresh);
    created.WriteString("Adatbazis", "ConStr1", "x");
    created.UpdateFile();
    // The mask keeps the owner, group and other bits and drops the 0x0700 ones, which Qt reports
    // for the current user. Read and write for the owner alone leave 0x6000.
    EXPECT_EQ(QFile::permissions(fresh) & 0x7077, ownerOnly);

    // A file that others could read becomes owner-only at the next write.
    const QString old = writeFile(dir, "[Defaults]\r\nFontSize=9\r\n");
    QFile::setPermissions(old, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    TIniFile ini(old);
    ini.WriteString("Defaults", "FontSize", "10");
    ini.UpdateFile();
    EXPECT_EQ(QFile::permissions(old) & 0x7077, ownerOnly);
    EXPECT_EQ(TIniFile(old).ReadInteger("Defaults", "FontSize", 0), 10);
}

TEST(SecretProtect, RoundTripHoldsNoSeparatorAndFailsUnderAnotherKey)
{
    QTemporaryDir dir;
    const QByteArray key = UserSecretKey(dir.filePath("sajat.key"), true);
    ASSERT_EQ(key.size(), 32);
    // The text has a semicolon, a backslash, both kinds of quote and a non-ASCII letter, so the
    // sealed form must encode them all.
    const QString secret = "jel;szó\\'\"";
    const QString stored = ProtectSecret(secret, key);
    EXPECT_TRUE(stored.startsWith(SecretMarker));
    EXPECT_FALSE(stored.contains(';'));
    EXPECT_NE(stored, ProtectSecret(secret, key)) << "a fresh nonce each time";
    QString back;
    ASSERT_TRUE(UnprotectSecret(stored, &back, key));
    EXPECT_EQ(back, secret);

    const QString foreign = ProtectSecret(secret, QByteArray(32, 'k'));
    EXPECT_FALSE(UnprotectSecret(foreign, &back, key));
    QString tampered = stored;
    // Swaps one character for a different one whatever it was: A becomes B, anything else becomes
    // A. Opening must then fail rather than return altered text.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(UnprotectSecret(tampered, &back, key));
}

TEST(SecretProtect, KeyComesFromThePrivateKeyFileNotFromTheMachineIdAlone)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so making the key has to create it too.
    const QString keyFile = dir.filePath("sub/Tarnix.key");
    QString error;
    EXPECT_TRUE(UserSecretKey(keyFile, false, &error).isEmpty()) << "reading never makes the file";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(keyFile));

    const QByteArray key = UserSecretKey(keyFile, true);
    ASSERT_EQ(key.size(), 32);
    EXPECT_EQ(QFile::permissions(keyFile) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(UserSecretKey(keyFile, false), key) << "the same key at every read";
    EXPECT_EQ(UserSecretKey(keyFile, true), key) << "an existing key file is kept";
    EXPECT_NE(key, LegacyMachineSecretKey());
    EXPECT_NE(UserSecretKey(dir.filePath("masik.key"), true), key) << "another user's file, another key";

    const QString stored = ProtectSecret("titok", key);
    QString back;
    EXPECT_FALSE(UnprotectSecret(stored, &back, LegacyMachineSecretKey())) << "the machine id alone opens nothing";
    EXPECT_FALSE(UnprotectSecret(stored, &back, QByteArray())) << "no key file: nothing opens";

    // A key file that others can read is no secret: not used, and made anew when a key is needed.
    QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_TRUE(UserSecretKey(keyFile, false).isEmpty());
    // The new key is not the old one, so a text sealed under the old key can no longer be opened
    // with what this file now holds.
    const QByteArray renewed = UserSecretKey(keyFile, true);
    ASSERT_EQ(renewed.size(), 32);
    EXPECT_NE(renewed, key);
    EXPECT_EQ(QFile::permissions(keyFile) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(SecretProtect, OlderMachineKeyedFormIsStillRead)
{
    const QString older = SealSecret(LegacySecretMarker, "régi jelszó", LegacyMachineSecretKey());
    EXPECT_TRUE(IsProtectedSecret(older));
    QString back;
    // The key passed in did not seal this text. It opens all the same, because the legacy marker
    // selects the machine key.
    ASSERT_TRUE(UnprotectSecret(older, &back, QByteArray(32, 'u')));
    EXPECT_EQ(back, "régi jelszó");
    EXPECT_FALSE(UnprotectSecret(SealSecret(LegacySecretMarker, "x", QByteArray(32, 'm')), &back, QByteArray(32, 'u')))
        << "older form from another machine";
}
