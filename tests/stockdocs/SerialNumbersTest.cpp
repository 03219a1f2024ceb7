#include "Dialogs.h"
#include "ReportText.h"
#include "SuiteDatabase.h"
#include "common/GetMemo.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Gari.h"
#include "stockdocs/GariKeres.h"
#include "stockdocs/rptBevszall.h"
#include "stockdocs/rptGari.h"
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// The demo's booked warranty delivery note: line 1 three drills, line 2 one cable with "HB-0001".
constexpr int Warranty = 650;

class SerialNumbers : public WithWriterSuite<SerialNumbers> {
protected:
    void SetUp() override
    {
        WithWriterSuite<SerialNumbers>::SetUp();
        // Only the cable's number survives, so the numbers that one test adds do not count as
        // repeats in the next.
        ExecSql("DELETE FROM mozgas_sorok_gyszam WHERE NOT (mozgas = 650 AND sor = 2);");
        // Stands in for the paper output: it keeps the document and its printer under the same
        // index and reports success.
        MovementPaperOutput = [this](const TReportDocument &doc, const QString &printer) {
            printed.append(doc);
            printers.append(printer);
            return true;
        };
    }
    // The function holds a pointer to this fixture object, so it must not outlive the test.
    void TearDown() override { MovementPaperOutput = nullptr; }
    // Reads the table, not the form, and sorts, so the expected lists do not depend on the order
    // of entry.
    static QStringList numbers(int sor)
    {
        TQuery q;
        q.SetSql(QString("SELECT gyszam FROM mozgas_sorok_gyszam WHERE mozgas = 650 AND sor = %1 ORDER BY gyszam;").arg(sor));
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName("gyszam")->AsString();
        return out;
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        // The file is closed when this object goes out of scope, so the bytes are on disk before
        // the caller opens the path.
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QList<TReportDocument> printed;
    QStringList printers;
};
} // namespace

TEST_F(SerialNumbers, ServerRefusesEmptyAndRepeatedNumbers)
{
    // The rows run in order against the same line: the second "SN-1" is a repeat only because the
    // first one was stored. Blank text is refused like empty text.
    const struct {
        const char *number;
        bool ok;
    } cases[] = {{"SN-1", true}, {"  ", false}, {"", false}, {"SN-1", false}, {" SN-1 ", false}, {"SN-2", true}};
    for (const auto &c : cases) {
        bool ok = true;
        try {
            ExecSql(QString("CALL sp_gyszam_add(650,1,%1);").arg(VarToSqlStr(QString::fromUtf8(c.number))));
        } catch (const EAppError &) {
            // Only an application error counts as a refusal. Another kind of exception fails the
            // test.
            ok = false;
        }
        EXPECT_EQ(ok, c.ok) << c.number;
    }
    EXPECT_EQ(numbers(1), QStringList({"SN-1", "SN-2"}));
    ExecSql("CALL sp_gyszam_del(650,1,'SN-1');");
    EXPECT_EQ(numbers(1), QStringList{"SN-2"});
}

TEST_F(SerialNumbers, LineIsLightRedUntilEveryPieceHasItsNumber)
{
    Tfrm_Gari f(Warranty);
    ASSERT_EQ(f.QrySor->RecordCount(), 2);
    // LineBackground() counts rows from 0, while SetRecNo() further down counts from 1. An invalid
    // colour means that the line has no marking.
    EXPECT_EQ(f.LineBackground(0), QColor(255, 221, 221));
    EXPECT_FALSE(f.LineBackground(1).isValid()); // one cable, one number
    EXPECT_EQ(f.StatusBar1->text(), "2: 1");
    // The numbers go to the current line, here the first. Two of three pieces leave it red, and
    // the third clears it.
    f.AddSerialNumbers({"F-1", "F-2"});
    EXPECT_EQ(f.LineBackground(0), QColor(255, 221, 221));
    EXPECT_EQ(f.QryGyszam->RecordCount(), 2);
    f.AddSerialNumbers({"F-3"});
    EXPECT_FALSE(f.LineBackground(0).isValid());
    // the grid keeps its four columns after the refresh
    ASSERT_EQ(f.DsSor->columnCount(), 4);
    EXPECT_EQ(f.DsSor->headerData(1, Qt::Horizontal).toString(), "Tétel");
    // moving to the second line shows its numbers
    f.QrySor->SetRecNo(2);
    EXPECT_EQ(f.QryGyszam->FieldByName("gyszam")->AsString(), "HB-0001");
    EXPECT_EQ(f.StatusBar1->text(), "2: 2");
}

TEST_F(SerialNumbers, PastedLinesWithAGapAddFiveAndReadOnlyIsRefused)
{
    Tfrm_Gari f(Warranty);
    // Set up before the trigger, because the action waits for the memo dialog. The empty line in
    // the middle and the line end at the close must not become numbers.
    OnModal([](QDialog *d) {
        auto *m = qobject_cast<Tfrm_Memo *>(d);
        ASSERT_NE(m, nullptr);
        m->SetText("P-1\nP-2\n\nP-3\nP-4\nP-5\n");
        m->Rendben();
    });
    f.aHozzaad->trigger();
    EXPECT_EQ(numbers(1), QStringList({"P-1", "P-2", "P-3", "P-4", "P-5"}));

    // Both actions must stop at the message. The memo is not scripted again, and the five numbers
    // have to remain.
    Beall.UserRights.ReadOnly = true;
    f.aHozzaad->trigger();
    f.aTorol->trigger();
    EXPECT_EQ(boxes.texts(), QStringList({"Nincs jogosultság a művelethez.", "Nincs jogosultság a művelethez."}));
    EXPECT_EQ(numbers(1).size(), 5);
    Beall.UserRights.ReadOnly = false;
    f.aTorol->trigger(); // the first number of the line, without a question
    EXPECT_EQ(numbers(1), QStringList({"P-2", "P-3", "P-4", "P-5"}));
}

TEST_F(SerialNumbers, LabelTemplateByExtensionWithValuesThatCannotCommandThePrinter)
{
    TMemTable row;
    row.AddField("gyszam", TFieldType::String, 40);
    row.AddField("cikkszam_nev", TFieldType::String, 40);
    row.CreateTable();
    // The value carries a line break and an escape character. Left in, the break would put "P9" on
    // a line of its own, where a label printer reads a command; with the control characters
    // dropped it prints as SNP9.
    row.AppendRecord({QString("SN\r\nP9\x1b"), QString("Fúrógép")});
    const QByteArray templ = "A1,\"<gyszam>\"\r\nA2,\"[cikkszam_nev]\"\r\n";
    // The same template gives different bytes by extension: .epl keeps the accents in windows-1250
    // and gets a closing P1 line, .gpl has the accents taken off and nothing added.
    EXPECT_EQ(SerialLabelBytes(writeFile("c.epl", templ), row),
              TextToCodePage("A1,\"SNP9\"\r\nA2,\"Fúrógép\"\r\nP1\r\n", "windows-1250"));
    EXPECT_EQ(SerialLabelBytes(writeFile("c.gpl", templ), row), QByteArray("A1,\"SNP9\"\r\nA2,\"Furogep\"\r\n"));
    EXPECT_EQ(SerialLabelBytes(writeFile("c.xpml", "{gyszam}"), row), QByteArray("SNP9"));
    // Unknown extensions give no bytes at all, and so does .EPL, because the match is
    // case-sensitive.
    for (const char *other : {"c.zpl", "c.lwl", "c.EPL"})
        EXPECT_TRUE(SerialLabelBytes(writeFile(other, templ), row).isEmpty()) << other;
}

TEST_F(SerialNumbers, LabelNeedsPrinterAndFileFromTheSettingsPanel)
{
    Tfrm_Gari f(Warranty);
    // isVisible() is true only while the parents are visible too, so the panel could not be
    // checked on a form that was not shown.
    f.show();
    f.cNyomtato->setCurrentText("");
    f.aVonalkod->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Válassz nyomtatót!"});
    EXPECT_TRUE(f.PanelBeallit->isVisible());
    // Hidden again so that the second message has to bring the panel back by itself.
    f.PanelBeallit->hide();
    f.cNyomtato->setCurrentText("Cimke");
    f.eFile->setText(dir.filePath("nincs.epl"));
    f.aVonalkod->trigger();
    // value(1) gives an empty string if there was no second message, where at(1) would stop the
    // program.
    EXPECT_EQ(boxes.texts().value(1), "Válassz címke file-t!");
    EXPECT_TRUE(f.PanelBeallit->isVisible());
    // Closing by reject still stores the chosen printer.
    f.reject();
    EXPECT_EQ(IniReadString("Gari", "Printer", ""), "Cimke");
}

TEST_F(SerialNumbers, CertificateOfADocumentAnAssemblyAndAnInvoice)
{
    // Entered out of order on purpose: the card must list them sorted and joined in one text for
    // the line.
    ExecSql("INSERT INTO mozgas_sorok_gyszam (mozgas, sor, gyszam) VALUES (650, 1, 'F-2'), (650, 1, 'F-1');");
    // The first argument picks a document and the second an invoice, with -1 for the one not used.
    // False sends the card to the preview.
    const TReportDocument doc = PreviewedDocument([] { PrintWarrantyCard(Warranty, -1, false); });
    EXPECT_EQ(doc.Title, "Bizonylat nyomtatás");
    EXPECT_TRUE(doc.Contains("Garanciajegy"));
    EXPECT_TRUE(doc.Contains("Kovács és Társa Bt."));
    EXPECT_TRUE(doc.Contains("Szállítólevél"));
    EXPECT_TRUE(doc.Contains("S000650"));
    EXPECT_TRUE(doc.Contains("2 év"));
    QStringList lines;
    for (const TRenderItem *it : doc.TextItems("qrGyszamok"))
        lines << it->Text;
    EXPECT_EQ(lines, QStringList({"F-1, F-2", "HB-0001"}));

    // an assembly: no customer block, and "Összeállítás"
    ExecSql("INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve) "
            "VALUES (690, 'O', 690, 1, CURDATE(), 'I');");
    ExecSql("INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db) "
            "VALUES (690, 1, 'A002', 'Fúrógép 750 W', 1);");
    const TReportDocument assembly = PreviewedDocument([] { PrintWarrantyCard(690, -1, false); });
    EXPECT_FALSE(assembly.Contains("Kovács és Társa Bt."));
    EXPECT_FALSE(assembly.Contains("Ügyfél adatai"));
    EXPECT_FALSE(assembly.Contains("Szállítólevél"));
    EXPECT_TRUE(assembly.Contains("Összeállítás"));

    // every document of the invoice, on the report printer
    ExecSql("UPDATE mozgas SET szamla = 1 WHERE mozgas = 650;");
    Beall.WorkstationSettings.OtherPrinter = "Egyeb";
    PrintWarrantyCard(-1, 1, true);
    // The link is removed before the ASSERT below, which could end the test and leave the note on
    // the invoice.
    ExecSql("UPDATE mozgas SET szamla = NULL WHERE mozgas = 650;");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printers, QStringList{"Egyeb"});
    QStringList docs;
    for (const TRenderItem *it : printed[0].TextItems("qrSorMozgazstr"))
        docs << it->Text;
    // One text for each line, not for each document: S000650 has two lines and so comes twice.
    EXPECT_EQ(docs, QStringList({"S000001", "S000650", "S000650"}));
    EXPECT_TRUE(printed[0].Contains("SA000001"));
}

TEST_F(SerialNumbers, SearchJumpsToTheDocument)
{
    ExecSql("INSERT INTO mozgas_sorok_gyszam (mozgas, sor, gyszam) VALUES (650, 1, 'XY-77');");
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_GariKeres *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Gyártási szám keresés");
        // Lower-case text has to find the upper-case number, and the filter must have run by the
        // time the current value is read.
        f->Edit1->setText("xy");
        EXPECT_EQ(f->CurrentValue("gyszam").toString(), "XY-77");
        f->aElfogad->trigger();
    });
    EXPECT_EQ(SearchSerialNumber(), Warranty);
    // Giving up the search returns 0, which is no document's number.
    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_EQ(SearchSerialNumber(), 0);
}
