/*
 * Tests how the program settings are loaded from the beallit table into Beall.ProgramSettings.
 * TARNIX_BEALLIT_COLUMNS is expanded here both to build the UPDATE and to check the fields, so a
 * column added to that list is covered without touching the tests. A test writes the row by SQL,
 * calls LoadSettings and compares; defaults, replaced values and failures are tried the same way.
 * Tests that delete rows or drop a column put them back at their end, for the tests that follow.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
struct TColumn {
    QString name;
    char kind; // S switch, T text, I integer, N number
};

// Every column the loader reads, in its order.
const std::vector<TColumn> &settingsColumns()
{
    static const std::vector<TColumn> cols = {
#define COL_SW(n) {#n, 'S'},
#define COL_TX(n) {#n, 'T'},
#define COL_IN(n) {#n, 'I'},
#define COL_NU(n) {#n, 'N'},
        TARNIX_BEALLIT_COLUMNS(COL_SW, COL_TX, COL_IN, COL_NU)
#undef COL_SW
#undef COL_TX
#undef COL_IN
#undef COL_NU
    };
    return cols;
}

class Settings : public WithSuiteDatabase<Settings> {
protected:
    void SetUp() override { Beall = TBeall(); }
    // Returns the first field of the first row, or an empty string for a statement without rows. A
    // failing statement is recorded, but the test goes on.
    static QString sql(const QString &s)
    {
        QSqlQuery q(MainConnection()->Db());
        EXPECT_TRUE(q.exec(s)) << s.toStdString();
        return q.next() ? q.value(0).toString() : QString();
    }
};
} // namespace

TEST_F(Settings, EveryColumnIsReadByItsKind)
{
    QTemporaryDir tmp;
    const QString ekaerDir = tmp.filePath("ekaer/munka");
    QStringList sets;
    QHash<QString, QString> texts;
    QHash<QString, int> ints;
    QHash<QString, double> numbers;
    // Counts on over all kinds, so the numbers differ: a seventh column gets 1007 as an integer or
    // 7.25 as a number. A value loaded into the wrong field then shows up.
    int i = 0;
    for (const TColumn &c : settingsColumns()) {
        ++i;
        switch (c.kind) {
        case 'S':
            sets << c.name + "='I'";
            break;
        case 'T': {
            // A text column gets its own name as value, cut to the width the server reports so
            // that it fits.
            const int len = sql("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE "
                                "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='beallit' AND COLUMN_NAME='" +
                                c.name + "'")
                                .toInt();
            QString v = c.name.left(len);
            // The loader creates this folder, so it needs a real path under the temporary
            // directory.
            if (c.name == "ekaerutvonal")
                v = ekaerDir;
            texts[c.name] = v;
            sets << c.name + "='" + v + "'";
            break;
        }
        case 'I':
            ints[c.name] = 1000 + i;
            sets << c.name + "=" + QString::number(1000 + i);
            break;
        case 'N':
            numbers[c.name] = i + 0.25;
            sets << c.name + "=" + QString::number(i + 0.25);
            break;
        }
    }
    // The codes must name an existing VAT rate and payment type, which the generated numbers
    // don't. The last assignment to a column wins in an UPDATE, so these override the loop's
    // values.
    sets << "letolteslink='https://x.example/{EV}/{ev}/setup.exe'" << "alapafakod=3" << "alapfiztip=2";
    ints["alapafakod"] = 3;
    ints["alapfiztip"] = 2;
    texts["letolteslink"] = "https://x.example/2024/2024/setup.exe";
    sql("UPDATE beallit SET " + sets.join(",") + ";");

    MessageBoxScript boxes;
    LoadSettings();
    EXPECT_TRUE(boxes.shown.isEmpty());
    const TProgramSettings &s = Beall.ProgramSettings;
#define CHECK_SW(n) EXPECT_TRUE(s.n) << #n;
#define CHECK_TX(n) EXPECT_EQ(s.n, texts.value(#n)) << #n;
#define CHECK_IN(n) EXPECT_EQ(s.n, ints.value(#n)) << #n;
#define CHECK_NU(n) EXPECT_DOUBLE_EQ(s.n, numbers.value(#n)) << #n;
    TARNIX_BEALLIT_COLUMNS(CHECK_SW, CHECK_TX, CHECK_IN, CHECK_NU)
    EXPECT_DOUBLE_EQ(s.DefaultVatRate, 5.0);
    EXPECT_TRUE(QDir(ekaerDir).exists()) << "the road-transport work folder is created with its parents";
}

TEST_F(Settings, NullOrNoRowGivesEveryDefault)
{
    QStringList sets;
    for (const TColumn &c : settingsColumns())
        sets << c.name + "=NULL";
    for (const QString &prepare : {"UPDATE beallit SET " + sets.join(",") + ";", QString("DELETE FROM beallit;")}) {
        sql(prepare);
        // A leftover value has to be overwritten in both rounds, with NULLs and with no row.
        Beall.ProgramSettings.pdfszla = true;
        MessageBoxScript boxes;
        LoadSettings();
        const TProgramSettings &s = Beall.ProgramSettings;
#define NULL_SW(n) EXPECT_FALSE(s.n) << #n;
#define NULL_TX(n) EXPECT_TRUE(s.n.isEmpty()) << #n;
// Two integers have a default other than 0, so they are left out here and checked after the list.
#define NULL_IN(n)                                                                                                  \
    if (QLatin1String(#n) != QLatin1String("szallpld") && QLatin1String(#n) != QLatin1String("alapfiztip")) {       \
        EXPECT_EQ(s.n, 0) << #n;                                                                                    \
    }
#define NULL_NU(n) EXPECT_EQ(s.n, 0.0) << #n;
        TARNIX_BEALLIT_COLUMNS(NULL_SW, NULL_TX, NULL_IN, NULL_NU)
        EXPECT_EQ(s.szallpld, 1) << "no delivery-note copies means one";
        EXPECT_EQ(s.alapfiztip, 1) << "payment type 0 does not exist: the smallest one";
        EXPECT_EQ(s.DefaultVatRate, 0.0);
        ASSERT_EQ(boxes.shown.size(), 1);
    }
    // The second round deleted the row, and without one the UPDATEs of later tests would change
    // nothing.
    sql("INSERT INTO beallit (beallit) VALUES (1);");
}

TEST_F(Settings, SwitchesCopiesVatRateAndDownloadLink)
{
    struct Case {
        QString set;
        bool pdfszla;
        int szallpld, szlapld;
        double vatRate;
        QString link;
    };
    // Only a capital 'I' switches on. For szallpld both 0 and NULL become 1, while szlapld keeps
    // its 0. VAT code 1 gives 27 and 3 gives 5; the unknown 99 gives 0. The year's placeholder
    // works in mixed case: "{Ev}{eV}" becomes "20242024".
    const Case cases[] = {
        {"pdfszla='I', szallpld=0, szlapld=0, alapafakod=1, letolteslink='a/{ev}'", true, 1, 0, 27, "a/2024"},
        {"pdfszla='i', szallpld=3, szlapld=2, alapafakod=99, letolteslink='{Ev}{eV}'", false, 3, 2, 0, "20242024"},
        {"pdfszla='Y', szallpld=1, szlapld=1, alapafakod=3, letolteslink=''", false, 1, 1, 5, ""},
        {"pdfszla='N', szallpld=2, szlapld=1, alapafakod=4, letolteslink=NULL", false, 2, 1, 0, ""},
        {"pdfszla='', szallpld=NULL, szlapld=NULL, alapafakod=NULL, letolteslink='x'", false, 1, 0, 0, "x"},
    };
    for (const Case &c : cases) {
        // An existing payment type keeps the message box away, as nothing here would answer it.
        sql("UPDATE beallit SET alapfiztip=1, " + c.set + ";");
        LoadSettings();
        const TProgramSettings &s = Beall.ProgramSettings;
        EXPECT_EQ(s.pdfszla, c.pdfszla) << c.set.toStdString();
        EXPECT_EQ(s.szallpld, c.szallpld) << c.set.toStdString();
        EXPECT_EQ(s.szlapld, c.szlapld) << c.set.toStdString();
        EXPECT_DOUBLE_EQ(s.DefaultVatRate, c.vatRate) << c.set.toStdString();
        EXPECT_EQ(s.letolteslink, c.link) << c.set.toStdString();
    }
}

TEST_F(Settings, MissingDefaultPaymentTypeIsReportedAndReplacedNotStored)
{
    sql("DELETE FROM fiztip;");
    // Inserted from largest to smallest, so that the replacement 3 is seen to be the smallest
    // number and not the first row stored.
    sql("INSERT INTO fiztip (fiztip, fiztip_nev) VALUES (9,'K'),(5,'B'),(3,'A');");
    struct Case {
        int stored, loaded;
        bool box;
    };
    for (const Case &c : {Case{0, 3, true}, Case{5, 5, false}, Case{4, 3, true}}) {
        sql("UPDATE beallit SET alapfiztip=" + QString::number(c.stored) + ";");
        MessageBoxScript boxes;
        LoadSettings();
        EXPECT_EQ(Beall.ProgramSettings.alapfiztip, c.loaded) << c.stored;
        ASSERT_EQ(boxes.shown.size(), c.box ? 1 : 0) << c.stored;
        if (c.box) {
            EXPECT_EQ(boxes.shown[0].caption, "Hiba");
            EXPECT_EQ(boxes.shown[0].text, "Állítsa be az alapértelmezett fizetési módot!\r\nRendszer menü/Beállítások");
        }
        EXPECT_EQ(sql("SELECT alapfiztip FROM beallit;").toInt(), c.stored) << "nothing is stored back";
    }
    sql("DELETE FROM fiztip;");
    // With an empty table there is nothing to fall back on: the result is 0 and the user is still
    // told.
    MessageBoxScript boxes;
    EXPECT_EQ(CheckDefaultPaymentType(1), 0) << "no payment type at all";
    EXPECT_EQ(boxes.shown.size(), 1);
    sql("INSERT INTO fiztip (fiztip, fiztip_nev) VALUES (1,'Készpénz'),(2,'Átutalás'),(3,'Bankkártya');");
}

TEST_F(Settings, MissingColumnOrUncreatableFolderReachTheCaller)
{
    QTemporaryDir tmp;
    QFile file(tmp.filePath("fajl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // "fajl" is an ordinary file, so no folder can be created below it.
    sql("UPDATE beallit SET alapfiztip=1, ekaerutvonal='" + tmp.filePath("fajl/alatta") + "';");
    EXPECT_THROW(LoadSettings(), EAppError);

    // Clears the path, so that the next exception comes from the missing column and not from the
    // folder.
    sql("UPDATE beallit SET ekaerutvonal='';");
    sql("ALTER TABLE beallit DROP COLUMN autochat;");
    Beall.ProgramSettings.vanformini = true;
    EXPECT_THROW(LoadSettings(), EAppError);
    EXPECT_TRUE(Beall.ProgramSettings.vanformini) << "a failed load leaves the settings as they were";
    sql("ALTER TABLE beallit ADD COLUMN autochat CHAR(1) DEFAULT 'N';");
    EXPECT_NO_THROW(LoadSettings());
}
