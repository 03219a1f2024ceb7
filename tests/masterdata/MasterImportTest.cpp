/*
 * Tests the import of customers and articles from delimited text into ugyfel and cikkszam.
 * ReadImportHeader turns the first line into columns, and RunMasterImport matches each later line
 * to a row by its code, then updates, adds, skips or refuses it as the method says and reports
 * this in TImportResult. The last test takes the path through the form Tfrm_TorzsImport, which
 * loads a file and imports it. Codes starting with 71 keep the test rows apart.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "masterdata/MasterImport.h"
#include "masterdata/TorzsImport.h"
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QDate>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class MasterImport : public WithWriterSuite<MasterImport> {
protected:
    static void SetUpTestSuite()
    {
        WithWriterSuite::SetUpTestSuite();
        // Customer 7150 and article 71A are the existing rows for the update cases. The city,
        // price and stock given here are later checked to have survived empty or ignored cells.
        ExecSql("INSERT INTO ugyfel (ugyfelkod, ugyfel_nev, vevo, fiztip, bizomanyos, kedvezmeny, cim_varos) VALUES "
                "(7150, 'Régi Kft.', 'I', 1, 'N', 3, 'Győr');");
        ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, kisker_ar, db) VALUES ('71A', 'Régi cikk', 100, 4);");
    }
};

// The header is read from the same text that is imported, so column positions and data lines
// belong together.
TImportResult customers(const QString &text, TImportMethod m = TImportMethod::LoadAndUpdate)
{
    return RunMasterImport(text, ReadImportHeader(text), {"ugyfel", "ugyfelkod", m, true});
}

TImportResult articles(const QString &text, TImportMethod m = TImportMethod::LoadAndUpdate)
{
    return RunMasterImport(text, ReadImportHeader(text), {"cikkszam", "cikkszam", m, false});
}

TEST_F(MasterImport, HeaderBindsEachNameToItsOwnColumn)
{
    // '|', tab and ';' all end a cell, even mixed in one line. The '|' and the tab enclose an
    // empty cell, so ugyfel_nev is at position 2, counted from 0. Names are trimmed and put in
    // small letters, and an unknown name is listed as well.
    const QList<TImportColumn> cols = ReadImportHeader(" UgyfelKod |\tugyfel_nev;nincsilyen\nx");
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols[0].Name, "ugyfelkod");
    EXPECT_EQ(cols[1].Position, 2) << "the empty second cell lists nothing";
    EXPECT_EQ(cols[2].Name, "nincsilyen");
    QStringList many;
    for (int i = 0; i < 60; ++i)
        many << QString("m%1").arg(i);
    // Of 60 names the first 50 are the limit of what is returned.
    EXPECT_EQ(ReadImportHeader(many.join(';')).size(), 50);
    for (const char *d : {"2026.03.04", "2026-03-04", "2026.03.04."})
        EXPECT_EQ(ImportDate(d), QDate(2026, 3, 4)) << d;
    EXPECT_FALSE(ImportDate("03/04/2026").isValid());
    // Well formed, but February has no 30th day, so the date is checked and not just its pattern.
    EXPECT_FALSE(ImportDate("2026.02.30").isValid());
}

TEST_F(MasterImport, CustomersUpdateByCodeAndAddWithTheDefaults)
{
    const int key = SelectInt("SELECT ugyfel FROM ugyfel WHERE ugyfelkod = 7150");
    // The second header cell is empty, so the "x" in each line belongs to no column. The discount
    // is written once as 2,5 and once as 2.5, and both must be stored as 2.5. The third line has a
    // code without digits and so cannot match an existing customer.
    const QString text = "ugyfelkod;;ugyfel_nev|nincsilyen\tugyfel;kedvezmeny;cim_varos\n"
                         "7150;x;Új Név Kft.;zz;99999;2,5;\n"
                         "7151;x;Friss Bt.;zz;99998;2.5;Pécs\n"
                         "nincs;x;Kód nélküli Kft.;;;;\n";
    const TImportResult r = customers(text);
    EXPECT_TRUE(r.StopMessage.isEmpty()) << r.StopMessage.toStdString();
    EXPECT_EQ(r.Updated, 1);
    // 7151 and the line without a usable code are added; 7150 is the one update.
    EXPECT_EQ(r.Added, 2);
    EXPECT_EQ(SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfelkod = 7150"), "Új Név Kft.");
    EXPECT_EQ(SelectInt("SELECT ugyfel FROM ugyfel WHERE ugyfelkod = 7150"), key) << "the row key is never written";
    EXPECT_EQ(SelectStr("SELECT cim_varos FROM ugyfel WHERE ugyfelkod = 7150"), "Győr") << "empty cell keeps";
    EXPECT_EQ(SelectFloat("SELECT kedvezmeny FROM ugyfel WHERE ugyfelkod = 7150"), 2.5);
    EXPECT_EQ(SelectFloat("SELECT kedvezmeny FROM ugyfel WHERE ugyfelkod = 7151"), 2.5);
    EXPECT_EQ(SelectStr("SELECT vevo FROM ugyfel WHERE ugyfelkod = 7151"), "I") << "new-customer defaults";
    // These values stood in the ugyfel column of the text. Finding neither shows that new rows do
    // not take their key from the file.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel WHERE ugyfel IN (99998, 99999)"), 0);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel WHERE adoszamellenorizve IS NOT NULL AND ugyfelkod = 7151"), 0);
    EXPECT_GT(SelectInt("SELECT ugyfelkod FROM ugyfel WHERE ugyfel_nev = 'Kód nélküli Kft.'"), 0)
        << "a code without digits keeps the code of the defaults";

    // Again: the coded lines update, only the line without a code adds once more.
    const int before = SelectInt("SELECT COUNT(*) FROM ugyfel");
    const TImportResult again = customers(text);
    // 7151 exists by now, so both coded lines are updates.
    EXPECT_EQ(again.Updated, 2);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel"), before + 1);

    // Only new rows: an existing code changes nothing and is not counted.
    const TImportResult onlyNew = customers("ugyfelkod;ugyfel_nev\n7150;Más Név\n7180;Harmadik\n", TImportMethod::OnlyNew);
    EXPECT_EQ(onlyNew.Updated, 0);
    EXPECT_EQ(onlyNew.Added, 1);
    EXPECT_EQ(SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfelkod = 7150"), "Új Név Kft.");
}

TEST_F(MasterImport, CustomerLineWithABadDateStopsThereNamingIt)
{
    const TImportResult r = customers("ugyfelkod;ugyfel_nev;figydat\n7160;Első;2026.01.31\n7161;Második;31/01/2026\n"
                                      "7162;Harmadik;\n");
    EXPECT_EQ(r.StopMessage.left(6), "3. sor");
    EXPECT_TRUE(r.StopMessage.contains("31/01/2026"));
    EXPECT_EQ(SelectStr("SELECT figydat FROM ugyfel WHERE ugyfelkod = 7160"), "2026-01-31");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel WHERE ugyfelkod IN (7161, 7162)"), 0);
}

TEST_F(MasterImport, MissingKeyColumnChangesNothing)
{
    const int before = SelectInt("SELECT COUNT(*) FROM ugyfel");
    EXPECT_EQ(customers("ugyfel_nev\nValaki\n").StopMessage, "Nem található ügyfélkód az állományban. [ugyfelkod]");
    EXPECT_EQ(articles("cikkszam_nev\nValami\n").StopMessage, "Nem található cikkszám az állományban. [cikkszam]");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel"), before);
}

TEST_F(MasterImport, ArticlesByMethodWithRefusedRowsListed)
{
    // One character too long for the code column, so the database refuses the row.
    const QString longCode = QString(31, 'X');
    const TImportResult r = articles("cikkszam;cikkszam_nev;kisker_ar;db;sorszam\n"
                                     "71a;Frissített;;9;5\n"
                                     ";Kulcs nélkül;1;1;1\n"
                                     "71bő;Új cikk;12,5;7;-3\n" +
                                     longCode + ";Túl hosszú;1;;\n"
                                     "71C;Pontos;12.5;;\n");
    EXPECT_EQ(r.Updated, 1);
    EXPECT_EQ(r.Added, 2);
    EXPECT_EQ(r.NewRows, QStringList({"71BO;Új cikk", "71C;Pontos"}));
    ASSERT_EQ(r.BadLines.size(), 1);
    EXPECT_TRUE(r.BadLines[0].startsWith("5. sor: ")) << r.BadLines[0].toStdString();
    EXPECT_EQ(SelectStr("SELECT cikkszam_nev FROM cikkszam WHERE cikkszam = '71A'"), "Frissített");
    EXPECT_EQ(SelectFloat("SELECT kisker_ar FROM cikkszam WHERE cikkszam = '71A'"), 100.0) << "empty price keeps";
    EXPECT_EQ(SelectFloat("SELECT db FROM cikkszam WHERE cikkszam = '71A'"), 4.0) << "stock never imported";
    EXPECT_EQ(SelectFloat("SELECT db FROM cikkszam WHERE cikkszam = '71BO'"), 0.0);
    EXPECT_EQ(SelectInt("SELECT sorszam FROM cikkszam WHERE cikkszam = '71BO'"), 0) << "negative integer";
    EXPECT_EQ(SelectFloat("SELECT kisker_ar FROM cikkszam WHERE cikkszam = '71BO'"), 12.5);
    EXPECT_EQ(SelectFloat("SELECT kisker_ar FROM cikkszam WHERE cikkszam = '71C'"), 12.5);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cikkszam WHERE cikkszam_nev = 'Kulcs nélkül'"), 0);

    const TImportResult onlyNew = articles("cikkszam;cikkszam_nev\n71A;Nem ez\n71D;Negyedik\n", TImportMethod::OnlyNew);
    EXPECT_EQ(onlyNew.Updated, 0);
    EXPECT_EQ(onlyNew.NewRows, QStringList({"71D;Negyedik"}));
    // With OnlyNew an article that already exists is passed over and is not an error.
    EXPECT_TRUE(onlyNew.BadLines.isEmpty());
    const TImportResult onlyOld =
        articles("cikkszam;cikkszam_nev\n71A;Megint\n71E;Nem kell\n", TImportMethod::OnlyExisting);
    EXPECT_EQ(onlyOld.Updated, 1);
    EXPECT_EQ(onlyOld.Added, 0);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cikkszam WHERE cikkszam = '71E'"), 0);
    // Built from the first import, not from the two later ones. The comparison starts at index 1,
    // so the first line of the report is not checked.
    const QStringList report = ArticleImportReport(r);
    EXPECT_EQ(report.mid(1, 7), QStringList({"", "Frissített cikkek száma: 1", "Új cikkek száma: 2", "", "Új cikkek:",
                                             "", "71BO;Új cikk"}));
}
TEST_F(MasterImport, CustomerFileLoadsRepairedAndAMissingOneSaysSo)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath("u.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name is written as UTF-8 bytes while cbUtf8 is off, so reading it correctly below shows
    // that loading does not depend on that switch being set.
    f.write("ugyfelkod;ugyfel_nev\n7170;\xc3\x81rv\xc3\xadzt\xc5\xb1r\xc5\x91 Kft.\n");
    // Closing writes the buffered text to disk before the form opens the file.
    f.close();
    Tfrm_TorzsImport d(true);
    ASSERT_FALSE(d.cbUtf8->isChecked());
    d.eLocFile->setText(path);
    d.LoadFile();
    EXPECT_TRUE(d.Memo->toPlainText().contains("Árvíztűrő Kft.")) << d.Memo->toPlainText().toStdString();
    // Loading also fills the list of columns from the header, one entry for each of the two names.
    ASSERT_EQ(d.lbMezok->count(), 2);
    EXPECT_EQ(d.lbMezok->item(1)->text(), "[ugyfel_nev]");
    d.RunImport(false);
    EXPECT_EQ(SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfelkod = 7170"), "Árvíztűrő Kft.");

    // Created this late, it holds just the messages of the failed load and the download.
    MessageBoxScript boxes;
    d.eLocFile->setText(tmp.filePath("nincs.csv"));
    d.LoadFile();
    EXPECT_TRUE(boxes.anyContains("nincs.csv"));
    EXPECT_TRUE(d.Memo->toPlainText().contains("Árvíztűrő Kft.")) << "the text stays";
    d.eHttp->setText("ftp://127.0.0.1/u.csv");
    d.eLocal->setText(tmp.filePath("le.csv"));
    d.Download();
    // The address does not use HTTP, and the download must not report success for it.
    EXPECT_FALSE(boxes.anyContains("File letöltés kész."));
}
} // namespace
