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
    EXPECT_EQ(ini.ReadFloat("Barcode", "VK_TOP", 0), 12.5);
    EXPECT_EQ(ini.ReadInteger("barcode", "VK_Column", 4), 4) << "not a number reads as the default";
    EXPECT_EQ(ini.ReadInteger("DEFAULTS", "fontsize", 9), 11);
    EXPECT_EQ(ini.ReadString("Nope", "x", "def"), "def");
    EXPECT_EQ(TIniFile(dir.filePath("missing.ini")).ReadString("a", "b", "c"), "c");
}

TEST(IniFile, WriteKeepsOtherLinesAndCreatesSectionAndFile)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "; comment\r\n[Adatbazis]\r\nConStr1=x\r\n\r\n[Other]\r\nk=v\r\n");
    {
        TIniFile ini(path);
        ini.WriteString("adatbazis", "ConStr2", "y");
        ini.WriteString("ADATBAZIS", "constr1", "z");
        ini.WriteInteger("New", "Left", 10);
        ini.UpdateFile();
    }
    const QString text = QString::fromUtf8(readFile(path));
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
    const QString path = writeFile(dir, "[ML]\r\nLabel1=G\xE9pj\xE1rm\xFB t\xEDpus\r\n");
    EXPECT_EQ(TIniFile(path).ReadString("ML", "Label1", ""), "Gépjármű típus");

    TIniFile bad(dir.filePath("no/such/folder/x.ini"));
    bad.WriteString("a", "b", "c");
    EXPECT_THROW(bad.UpdateFile(), EAppError);
}

TEST(SecretProtect, RoundTripHoldsNoSeparatorAndFailsUnderAnotherKey)
{
    const QString secret = "jel;szó\\'\"";
    const QString stored = ProtectSecret(secret);
    EXPECT_TRUE(stored.startsWith(SecretMarker));
    EXPECT_FALSE(stored.contains(';'));
    EXPECT_NE(stored, ProtectSecret(secret)) << "a fresh nonce each time";
    QString back;
    ASSERT_TRUE(UnprotectSecret(stored, &back));
    EXPECT_EQ(back, secret);

    const QString foreign = ProtectSecret(secret, QByteArray(32, 'k'));
    EXPECT_FALSE(UnprotectSecret(foreign, &back));
    QString tampered = stored;
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(UnprotectSecret(tampered, &back));
}
