/*
 * Checks how proformas, worksheets and invoices are laid out, printed, stored as PDF and mailed,
 * using the demo data in the suite's database. Paper output is caught by two hooks that append
 * each document and its printer to lists, while PDFs are real files in a temporary folder. Mail
 * goes to a script that logs its arguments, so a test can follow a letter from the picker through
 * the letter window to the client and the sending record. The fixture sets the global settings,
 * hooks and PATH before each test and takes hooks and PATH back afterwards.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "invoicing/Level.h"
#include "invoicing/rptSzla.h"
#include "masterdata/TorzsAlap.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/rptMLap.h"
#include "stockdocs/rptProforma.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Has to stay inline: another test source defines the same function, and linking both into one
// program would otherwise clash.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// The payable amount is rounded to whole units, and an exact half goes to the even neighbour:
// 12345.5 becomes 12346 but 12344.5 becomes 12344. The words spell the rounded amount, so figure
// and words agree. A document without VAT shows the VAT columns only when the second argument is
// true.
TEST(ProformaRules, PayableAmountWordsAndVatColumns)
{
    const struct {
        double gross;
        const char *currency, *payable;
        double words;
    } cases[] = {
        {12345.5, "HUF", "12 346.-", 12346}, {12344.5, "HUF", "12 344.-", 12344},
        {12344.4, "EUR", "12 344.-", 12344}, {0, "HUF", "0.-", 0},
        {1234567.6, "HUF", "1 234 568.-", 1234568},
    };
    for (const auto &c : cases) {
        const TProformaPayable p = ProformaPayable(c.gross, c.currency);
        EXPECT_EQ(p.Payable, QString::fromUtf8(c.payable)) << c.gross;
        EXPECT_EQ(p.Words, "azaz " + AmountToWords(c.words) + " " + c.currency) << c.gross;
    }
    EXPECT_TRUE(ProformaShowsVat("I", false));
    EXPECT_FALSE(ProformaShowsVat("N", false));
    EXPECT_TRUE(ProformaShowsVat("N", true));
}

namespace {
// The demo's quotation to mail as a proforma (customer 1 with an e-mail address), its unbooked
// worksheet job, an issued and an incoming invoice.
constexpr int Quote = 60, Job = 61, Invoice = 1, Incoming = 6;

class DocumentMail : public WithWriterSuite<DocumentMail> {
protected:
    void SetUp() override
    {
        WithWriterSuite<DocumentMail>::SetUp();
        // DataDir is a global, so the old value is kept and put back in TearDown.
        savedDataDir = DataDir;
        DataDir = dir.path();
        Beall.ProgramSettings.nyomtatokerdezszall = Beall.ProgramSettings.nyomtatokerdezszla = false;
        Beall.ProgramSettings.vansokcim = false;
        Beall.ProgramSettings.szallvannet = true;
        Beall.ProgramSettings.szallpld = 1;
        Beall.ProgramSettings.pdfszla = true;
        Beall.WorkstationSettings.PdfPrinterName = "PDF";
        Beall.WorkstationSettings.PdfFolder = pdfDir.path();
        Beall.WorkstationSettings.InvoiceDesign = 0;
        Beall.CurrentUser = "teszt";
        // Some tests raise the copy counter or switch VAT off on these two documents, so both are
        // put back to a known state first.
        ExecSql("UPDATE mozgas SET pld = 0, afas = 'I' WHERE mozgas IN (60, 61);");
        // Stands in for the printer: returning true reports the page as printed. The lambda holds
        // this, which is why TearDown must clear the hook before the fixture object goes away.
        MovementPaperOutput = [this](const TReportDocument &doc, const QString &printer) {
            printed.append(doc);
            printers.append(printer);
            return true;
        };
        InvoicePrintJob = [this](const TReportDocument &doc, const QString &printer, int) {
            printed.append(doc);
            printers.append(printer);
            return true;
        };
        // the desktop's mail client: records its arguments, answers XDG_TEST_RC
        QFile script(bin.filePath("xdg-email"));
        script.open(QIODevice::WriteOnly);
        script.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\nexit "
                             "${XDG_TEST_RC:-0}\n")
                         .arg(bin.filePath("args.txt"))
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath = qgetenv("PATH");
        // The folder is put in front of the old PATH, so the script wins over a real xdg-email
        // while the other programs are still found.
        qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath);
        qunsetenv("XDG_TEST_RC");
        MovementPaperOutput = nullptr;
        InvoicePrintJob = nullptr;
        DataDir = savedDataDir;
    }
    // An element that was not printed gives an empty list. The tests use that to prove that a
    // column or label is missing.
    static QStringList texts(const TReportDocument &doc, const char *element)
    {
        QStringList out;
        for (const TRenderItem *it : doc.TextItems(element))
            out << it->Text;
        return out;
    }
    // Lays a report out without printing it. The four calls have to keep this order, with Prepare
    // inside the open run, and the document is returned by value because the report object ends
    // with the function.
    template <class R, class... A> static TReportDocument laidOut(A... args)
    {
        R r(args...);
        r.PrepareDocument();
        r.OpenRun();
        r.Prepare();
        r.CloseRun();
        return r.Document();
    }
    QStringList pdfFiles() const { return QDir(pdfDir.path()).entryList(QDir::Files); }
    // A missing log means the client has not been called, which gives an empty list. Several calls
    // within one test append to the same log.
    QStringList mailArgs() const
    {
        QFile f(bin.filePath("args.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    static int count(const QString &sql) { return SelectInt(sql); }
    // Chooses the letter text key in the picker.
    static void chooseLetter(int key)
    {
        OnModal([key](QDialog *d) {
            auto *l = qobject_cast<TTorzsLista *>(d);
            ASSERT_TRUE(l);
            // Picks the row by its key, so the order of the list does not matter.
            ASSERT_TRUE(l->Qry->Locate("levelszoveg", key));
            l->ElfogadClick();
        });
    }
    QString savedDataDir;
    QByteArray oldPath;
    QTemporaryDir pdfDir, bin;
    // Filled by the two hooks together with printers, so the same index in both lists means the
    // same print. Output to PDF does not show up here.
    QList<TReportDocument> printed;
    QStringList printers;
};
} // namespace

TEST_F(DocumentMail, ProformaLayout)
{
    const TReportDocument doc = laidOut<TqrProforma>(Quote);
    EXPECT_EQ(doc.Title, "P000012");
    EXPECT_TRUE(doc.Contains("Díjbekérő"));
    EXPECT_EQ(texts(doc, "qrSzlastr"), QStringList{"P00012"});
    EXPECT_EQ(texts(doc, "qrFizetendo"), QStringList{"12 344.-"});
    EXPECT_EQ(texts(doc, "qrBetukkel"), QStringList{"azaz " + AmountToWords(12344) + " HUF"});
    EXPECT_TRUE(doc.Contains("összesen: 1 oldal"));
    EXPECT_EQ(texts(doc, "qrSormegj"), QStringList{"Két év garanciával"});
    EXPECT_TRUE(texts(doc, "lblVallig").isEmpty());
    Beall.ProgramSettings.egyeni = true;
    EXPECT_EQ(texts(laidOut<TqrProforma>(Quote), "lblVallig"), QStringList{"Váll.ig.sz"});

    // Without VAT the rate, VAT and gross columns go, and with them the payable amount and its
    // words; only the net total is left.
    ExecSql("UPDATE mozgas SET afas = 'N' WHERE mozgas = 60;");
    const TReportDocument free = laidOut<TqrProforma>(Quote);
    for (const char *e : {"qrAfaSor", "qrBruttoSor", "qrAfaossz", "qrBrutossz", "lblFizetendo", "qrFizetendo",
                          "qrBetukkel", "lblAfa", "lblBrutto", "lblAfakulcs"})
        EXPECT_TRUE(texts(free, e).isEmpty()) << e;
    EXPECT_FALSE(texts(free, "qrNetossz").isEmpty());
    // The document is still without VAT, yet the am setting brings the columns back, with the text
    // AM as the rate on both lines.
    Beall.ProgramSettings.am = true;
    const TReportDocument am = laidOut<TqrProforma>(Quote);
    EXPECT_EQ(texts(am, "qrAfakulcs"), QStringList({"AM", "AM"}));
    for (const char *e : {"qrAfaSor", "qrBrutossz", "qrFizetendo", "qrBetukkel"})
        EXPECT_FALSE(texts(am, e).isEmpty()) << e;
}

TEST_F(DocumentMail, ProformaOutputsCountNoCopy)
{
    // Without a PDF printer name the call does nothing: no file, and no fallback to paper.
    Beall.WorkstationSettings.PdfPrinterName.clear();
    PrintProforma(Quote, true, true);
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_TRUE(printed.isEmpty());
    Beall.WorkstationSettings.PdfPrinterName = "PDF";
    PrintProforma(Quote, true, true);
    EXPECT_EQ(pdfFiles(), QStringList{"P000012.pdf"});
    Beall.WorkstationSettings.ProformaPrinter = "Proforma";
    PrintProforma(Quote, true, false);
    EXPECT_EQ(printers, QStringList{"Proforma"});
    // Neither the PDF nor the paper print raised the copy counter, unlike the worksheet, where
    // each copy counts.
    EXPECT_EQ(count("SELECT pld FROM mozgas WHERE mozgas = 60;"), 0);
}

TEST_F(DocumentMail, WorksheetOfAnUnbookedJob)
{
    // The two flags are off here and on further down, where the title loses its "not finished"
    // remark and the cancellation label appears.
    const TReportDocument doc = laidOut<TqrMLap>(Job, false, false);
    EXPECT_EQ(texts(doc, "lblCim"), QStringList{"Munkalap (nem befejezett)"});
    EXPECT_EQ(texts(doc, "qrSzam"), QStringList{"S-00012"});
    EXPECT_EQ(texts(doc, "qrCikkszamNev"), QStringList({"Munkavédelmi kesztyű", "Csavarhúzó készlet"}));
    EXPECT_TRUE(doc.Contains("Fúrógép 750 W (gyári szám: FG-2231)"));
    EXPECT_TRUE(texts(doc, "lblSztorno").isEmpty());
    EXPECT_EQ(texts(laidOut<TqrMLap>(Job, true, true), "lblCim"), QStringList{"Munkalap"});
    EXPECT_FALSE(texts(laidOut<TqrMLap>(Job, true, true), "lblSztorno").isEmpty());

    // With net display off, the net column and the VAT total go and the unit price is printed
    // gross, 1270. The settings changed in this test add up, so the next step hides the remaining
    // prices on top of this.
    Beall.ProgramSettings.szallvannet = false;
    const TReportDocument gross = laidOut<TqrMLap>(Job, false, false);
    EXPECT_TRUE(texts(gross, "qrNettoSor").isEmpty());
    EXPECT_TRUE(texts(gross, "qrAfaOssz").isEmpty());
    EXPECT_EQ(texts(gross, "qrAr").first(), FormatFloat(Beall.ProgramSettings.formatft, 1270));
    Beall.ProgramSettings.szallnincsar = true;
    for (const char *e : {"qrAr", "qrBruttoSor", "qrBruttoOssz", "lblBrutto", "lblEar"})
        EXPECT_TRUE(texts(laidOut<TqrMLap>(Job, false, false), e).isEmpty()) << e;

    // Two copies are two separate documents, each with its own copy label, and the counter ends at
    // 2. With 0 copies nothing more is printed, so the list keeps its two entries.
    Beall.ProgramSettings.szallpld = 2;
    Beall.WorkstationSettings.DeliveryNotePrinter = "SzallLev";
    PrintWorkSheet(Job, true, false, false);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(texts(printed[0], "qrPeldany"), QStringList{"1. példány"});
    EXPECT_EQ(texts(printed[1], "qrPeldany"), QStringList{"2. példány"});
    EXPECT_EQ(printers, QStringList({"SzallLev", "SzallLev"}));
    EXPECT_EQ(count("SELECT pld FROM mozgas WHERE mozgas = 61;"), 2);
    Beall.ProgramSettings.szallpld = 0;
    PrintWorkSheet(Job, true, false, false);
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(DocumentMail, PdfsInTheDatabase)
{
    // With the setting off both functions return false before a file is made.
    Beall.ProgramSettings.pdfszla = false;
    EXPECT_FALSE(StoreMovementPdf(Quote, true));
    EXPECT_FALSE(StoreInvoicePdf(Invoice));
    EXPECT_TRUE(pdfFiles().isEmpty());
    Beall.ProgramSettings.pdfszla = true;

    // Storing the same movement twice still leaves one row, and its content equals the file in the
    // PDF folder byte for byte.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(StoreMovementPdf(Quote, true));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas_pdf WHERE mozgas = 60;"), 1);
    QFile f(pdfDir.filePath("P000012.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(SelectValue("SELECT pdf FROM mozgas_pdf WHERE mozgas = 60;").toByteArray(), f.readAll());

    const QString invoicePdf = GetInvoiceNumberText(Invoice) + ".pdf";
    EXPECT_TRUE(StoreInvoicePdf(Invoice));
    // Deleting the file shows where the second success comes from: the stored row is enough, and
    // no new file appears.
    EXPECT_TRUE(QFile::remove(pdfDir.filePath(invoicePdf)));
    EXPECT_TRUE(StoreInvoicePdf(Invoice)) << "already stored";
    EXPECT_FALSE(QFile::exists(pdfDir.filePath(invoicePdf))) << "nothing printed again";
    EXPECT_EQ(count("SELECT COUNT(*) FROM szla_pdf WHERE szla = 1;"), 1);
    EXPECT_TRUE(SelectValue("SELECT pdf FROM szla_pdf WHERE szla = 1;").toByteArray().startsWith("%PDF"));

    // an incoming invoice has no PDF layout: nothing printed, nothing stored
    EXPECT_FALSE(StoreInvoicePdf(Incoming));
    EXPECT_EQ(count("SELECT COUNT(*) FROM szla_pdf WHERE szla = 6;"), 0);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join("|").toStdString();

    // a stale file of the same number is never taken for the new one
    Beall.WorkstationSettings.PdfFolder = pdfDir.filePath("nincs");
    // The folder does not exist, so no PDF can be written. The quotation has both a stored row and
    // a file from before and still gives false; each of the two failures shows one message.
    EXPECT_FALSE(StoreMovementPdf(Quote, true));
    EXPECT_FALSE(StoreMovementPdf(Job, false));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas_pdf WHERE mozgas = 61;"), 0);
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST_F(DocumentMail, LinesOfALetter)
{
    // The placeholder is found in either case and at each place it occurs. It becomes one row per
    // document line, with article, name, quantity and unit separated by two spaces and no line
    // break after the last row.
    QString text = "Tételek:\n<sorok>\n--\n<SOROK>";
    DocumentLinesText(Quote, text);
    EXPECT_EQ(text, "Tételek:\nA003  Hosszabbító 5 m  2 DB\nA010  O'Brien csavar 4x40  200 DB\n--\n"
                    "A003  Hosszabbító 5 m  2 DB\nA010  O'Brien csavar 4x40  200 DB");
    text = "nincs benne";
    DocumentLinesText(Quote, text);
    EXPECT_EQ(text, "nincs benne");
}

TEST_F(DocumentMail, ProformaLetterIsHandedOverThenRecorded)
{
    // The open query carries the customer's name, and the letter checked below has to greet with
    // that name.
    TQuery row;
    row.SetSql("SELECT m.mozgas, u.ugyfel_nev FROM mozgas m JOIN ugyfel u ON u.ugyfel = m.ugyfel WHERE m.mozgas = 60;");
    row.Open();
    // Two dialogs follow each other in one call, first the picker and then the letter window, so
    // their handlers are registered in that order.
    chooseLetter(4);
    OnModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Level *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "E-mail küldés");
        EXPECT_EQ(f->eCimzett->text(), "kovacs@tarsa.example");
        EXPECT_EQ(f->eTargy->text(), "Díjbekérő");
        EXPECT_TRUE(f->mSzoveg->toPlainText().startsWith("Tisztelt Kovács és Társa Bt.!"));
        EXPECT_TRUE(f->mSzoveg->toPlainText().contains("A010  O'Brien csavar 4x40  200 DB"));
        EXPECT_EQ(f->eCsatolt->text(), pdfDir.filePath("P000012.pdf"));
        EXPECT_TRUE(f->aKuldHozzaad->isVisible());
        // a failed hand-over is told and not recorded
        qputenv("XDG_TEST_RC", "3");
        EXPECT_FALSE(f->Send());
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas_kuldes WHERE mozgas = 60;"), 0);
        qunsetenv("XDG_TEST_RC");
        // The same window can send again after a failure. Only this second try writes the sending
        // record, with the recipient and the current user.
        EXPECT_TRUE(f->Send());
    });
    EmailMovement(&row, Quote, true);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas_kuldes WHERE mozgas = 60 AND cimzett = 'kovacs@tarsa.example' "
                    "AND felhasznalo = 'teszt';"),
              1);
    // The log holds the arguments of both tries, the failed one included, so the checks ask only
    // for the attachment and for the last argument.
    const QStringList args = mailArgs();
    EXPECT_TRUE(args.contains(pdfDir.filePath("P000012.pdf")));
    EXPECT_EQ(args.last(), "kovacs@tarsa.example");
}

TEST_F(DocumentMail, LettersWithoutPdfPrinterEmailOrExistingAttachment)
{
    // No PDF printer and no e-mail address still open the letter window, with the attachment and
    // the recipient left empty.
    Beall.WorkstationSettings.PdfPrinterName.clear();
    ExecSql("UPDATE ugyfel SET emil = '' WHERE ugyfel = 2;");
    ExecSql("UPDATE levelszoveg SET szoveg = 'Csak <SOROK>' WHERE levelszoveg = 4;");
    chooseLetter(4);
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Level *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->eCimzett->text(), "");
        EXPECT_EQ(f->mSzoveg->toPlainText(), "Csak <SOROK>");
        EXPECT_EQ(f->eCsatolt->text(), "");
        // A path typed by hand to a file that does not exist does not stop the sending: the letter
        // goes out without an attachment.
        f->eCsatolt->setText("/nincs/ilyen.pdf");
        EXPECT_TRUE(f->Send());
    });
    EmailMovement(nullptr, Job, false);
    EXPECT_FALSE(mailArgs().contains("--attach"));
    EXPECT_TRUE(pdfFiles().isEmpty());

    // an invoice letter: no "Küldést hozzáad", recorded with the key -1
    Beall.WorkstationSettings.PdfPrinterName = "PDF";
    chooseLetter(1);
    OnModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Level *>(d);
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->aKuldHozzaad->isVisible());
        EXPECT_EQ(f->eCsatolt->text(), pdfDir.filePath(GetInvoiceNumberText(Invoice) + ".pdf"));
        EXPECT_TRUE(f->Send());
    });
    EmailInvoice(nullptr, Invoice);
    // Only the invoice letter counts here, as -1 is not the key of the worksheet mailed before it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas_kuldes WHERE mozgas = -1;"), 1);
    EXPECT_TRUE(printed.isEmpty());
}
