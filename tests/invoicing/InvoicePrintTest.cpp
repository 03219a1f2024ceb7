/*
 * Tests invoice printing in three steps: the bare rules for amounts, copies and file names, then
 * the laid-out pages, then whole print runs. Layout tests build a TqrSzla from seeded invoices and
 * look up page items by element name. Print tests call PrintInvoice while a replaced
 * InvoicePrintJob notes each job in a list, so nothing reaches a printer. The invoices are seeded
 * once for the suite, whereas settings, job list and output folder are fresh for each test; print
 * counters are therefore mostly compared with a value read beforehand.
 */
#include "ReportText.h"
#include "Dialogs.h"
#include "common/ReportFrame.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "invoicing/rptSzla.h"
#include "platform/report/ReportPreview.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Keep this identical to the function in InvoiceModificationTest.cpp: if both files are linked
// into one program, an inline function may be defined in each only when the definitions match.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

TEST(InvoicePrintRules, PayableRoundingAndWords)
{
    const QString w12345 = "azaz " + AmountToWords(12345) + " Ft";
    // Rounding goes to a multiple of five and shows the difference: 12347 becomes 12345 with -2,
    // and -12347 becomes -12345 with +2. An amount that needs no change still shows "0.-". Euro
    // amounts are not rounded even with rounding switched on, and have no words. In language 2 the
    // figures stay and the words are left out.
    const struct {
        double gross;
        const char *currency;
        bool rounding;
        int language;
        const char *payable, *roundingText;
        QString words;
    } cases[] = {
        {12347, "HUF", true, 0, "12 345.-", "-2.-", w12345},
        {-12347, "HUF", true, 0, "-12 345.-", "2.-", "azaz " + AmountToWords(-12345) + " Ft"},
        {12347, "HUF", false, 0, "12 347.-", "", "azaz " + AmountToWords(12347) + " Ft"},
        {12345, "HUF", true, 0, "12 345.-", "0.-", w12345},
        {1234.5, "EUR", false, 0, "1 234,50.- EUR", "", ""},
        {1234.5, "EUR", true, 0, "1 234,50.- EUR", "", ""},
        {12347, "HUF", true, 2, "12 345.-", "-2.-", ""},
    };
    for (const auto &c : cases) {
        const TInvoicePayable p = InvoicePayable(c.gross, c.currency, c.rounding, c.language);
        SCOPED_TRACE(c.payable);
        EXPECT_EQ(p.Payable, c.payable);
        // The flag is set whenever a rounding text exists, so also for a difference of zero. The
        // QString makes this a comparison of text and not of pointers.
        EXPECT_EQ(p.Rounded, QString(c.roundingText) != "");
        EXPECT_EQ(p.Rounding, c.roundingText);
        EXPECT_EQ(p.Words, c.words);
    }
}

TEST(InvoicePrintRules, CopiesNeverBelowOne)
{
    // The configured number counts only for a print on paper without a cheque: 2 stays 2, but a
    // PDF or a cheque invoice gives 1, and so does anything that is not printed. Zero and -4 are
    // raised to 1.
    const struct {
        bool print, toPdf, cheque;
        int szlapld, copies;
    } cases[] = {{false, false, false, 3, 1}, {true, false, false, 2, 2}, {true, true, false, 2, 1},
                 {true, false, true, 2, 1},   {true, false, false, 0, 1}, {true, false, false, -4, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(InvoiceCopies(c.print, c.toPdf, c.cheque, c.szlapld), c.copies) << c.szlapld;
}

TEST(InvoicePrintRules, PdfNameStaysInItsFolder)
{
    for (const char *title : {"SA000007", "../../etc/x", "S/A:1", "a\\b\nc"}) {
        // A separator surviving in the name would show up as a different folder here. QFileInfo
        // works on the path text, so the file need not exist.
        const QFileInfo fi(InvoicePdfPath("/tmp/pdf", title));
        EXPECT_EQ(fi.absolutePath(), "/tmp/pdf") << title;
        EXPECT_TRUE(fi.fileName().endsWith(".pdf"));
    }
    EXPECT_EQ(InvoicePdfPath("/tmp/pdf", "SA000007"), "/tmp/pdf/SA000007.pdf");
}

namespace {
// One call of the print hook. The hook fills it by position, so the order of the fields matters.
struct TJob {
    QString printer;
    int copies;
    int pages;
};

// Invoices are seeded per suite, settings are renewed per test. Tests that only need the page use
// laidOut(); those that call PrintInvoice read jobs, boxes and the stored counter.
class InvoicePrint : public WithSuiteDatabase<InvoicePrint> {
protected:
    static void SetUpTestSuite()
    {
        WithSuiteDatabase<InvoicePrint>::SetUpTestSuite();
        // 101.. the summary cases; customers 30 abroad, 31 reading language 2
        db->exec(R"(
INSERT INTO ugyfel (ugyfel, ugyfel_nev, orszag, nyelv, vat) VALUES
  (30, 'Foreign Ltd', 'AT', 0, 'EUR'), (31, 'Sprache GmbH', 'HU', 2, 'HUF');
INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, dat_kiadva, fiztip, vat, vatszorzo, afas, orszag, fa, kesz,
                  storno, am) VALUES
  (101, 'S', 'T', 1, 4, CURDATE(), 1, 'HUF', 1, 'I', 'HU', 'N', 'I', 'N', 'N'),
  (102, 'S', 'T', 2, 4, CURDATE(), 1, 'HUF', 1, 'I', 'HU', 'N', 'I', 'N', 'N'),
  (103, 'S', 'T', 3, 4, CURDATE(), 2, 'HUF', 1, 'I', 'HU', 'N', 'I', 'N', 'N'),
  (104, 'S', 'T', 4, 1, CURDATE(), 2, 'EUR', 400, 'I', 'HU', 'N', 'I', 'N', 'N'),
  (105, 'S', 'T', 5, 30, CURDATE(), 2, 'EUR', 400, 'N', 'AT', 'N', 'I', 'N', 'N'),
  (106, 'S', 'T', 6, 31, CURDATE(), 1, 'HUF', 1, 'I', 'HU', 'N', 'I', 'N', 'N'),
  (107, 'S', 'T', 7, 4, CURDATE(), 2, 'HUF', 1, 'I', 'HU', 'N', 'N', 'I', 'N'),
  (108, 'S', 'T', 8, 4, CURDATE(), 2, 'HUF', 1, 'I', 'HU', 'N', 'I', 'N', 'I'),
  (109, 'S', 'T', 9, 4, CURDATE(), 2, 'HUF', 1, 'I', 'HU', 'N', 'I', 'N', 'N'),
  (110, 'X', 'T', 10, 4, CURDATE(), 2, 'HUF', 1, 'I', 'HU', 'N', 'I', 'N', 'N'),
  (111, 'S', 'T', 11, 4, CURDATE(), 9, 'HUF', 1, 'I', 'HU', 'N', 'I', 'N', 'N'),
  (112, 'S', 'T', 12, 1, '2026-03-02', 2, 'HUF', 1, 'I', 'HU', 'N', 'I', 'N', 'N');
INSERT INTO fiztip (fiztip, fiztip_nev, csekkes) VALUES (9, 'Csekk', 'I');
INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, szamla, ugyfel_cim) VALUES (950, 'S', 950, 4, 103, 1);
UPDATE szla SET dat_szallhat = '2026-03-02', dat_fizhat = '2026-03-10', megjegyzes = 'Rendelés: 12/B',
                termdijas = 'I' WHERE szla = 112;
UPDATE beallit SET termdijszoveg1 = 'A termékdíjat az ár tartalmazza.';
INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod, vtsz, megjegyzes) VALUES
  (101, 1, 'A001', 'Csavarhúzó készlet', 1, 'DB', 12347, 0, 4, '', ''),
  (102, 1, 'A001', 'Csavarhúzó készlet', -1, 'DB', 12347, 0, 4, '', ''),
  (103, 1, 'A001', 'Csavarhúzó készlet', 1, 'DB', 12347, 0, 4, '', ''),
  (104, 1, 'A002', 'Fúrógép 750 W', 1, 'DB', 972.05, 27, 1, '', ''),
  (105, 1, 'A003', 'Hosszabbító 5 m', 1, 'DB', 100, 0, 4, '', ''),
  (106, 1, 'A001', 'Csavarhúzó készlet', 1, 'DB', 12347, 0, 4, '', ''),
  (107, 1, 'A001', 'Csavarhúzó készlet', 1, 'DB', 1000, 27, 1, '', ''),
  (108, 1, 'A001', 'Csavarhúzó készlet', 1, 'DB', 1000, 0, 4, '', ''),
  (109, 1, 'A002', 'Ipari fúrógép nagyon hosszú megnevezéssel, negyven felett', 1, 'DB', 6000000, 0, 4, '', ''),
  (109, 2, 'A001', 'Csavarhúzó készlet', 1, 'DB', 100, 0, 4, '', ''),
  (109, 3, 'A001', 'Csavarhúzó készlet', 1, 'DB', 100, 0, 4, '8205', 'sorszámmal'),
  (109, 4, 'A001', 'Csavarhúzó készlet', 1, 'DB', 100, 0, 4, '', ''),
  (111, 1, 'A001', 'Csavarhúzó készlet', 1, 'DB', 1000, 27, 1, '', ''),
  (112, 1, 'A002', 'Fúrógép 750 W', 2, 'DB', 24990, 27, 1, '8467', 'garancia 2 év'),
  (112, 2, 'A009', 'Gyümölcstea 50%', 3, 'DB', 790, 18, 2, '', ''),
  (112, 3, 'A004', 'Őrölt kávé 250 g', 1, 'DB', 1690, 5, 3, '', '');
)");
    }
    void SetUp() override
    {
        // Order matters: defaults first, then the stored settings, then the values the tests need,
        // which loading would otherwise overwrite.
        Beall = TBeall();
        LoadSettings();
        Beall.ProgramSettings.nyomtatokerdezszla = false;
        Beall.ProgramSettings.vansokcim = false;
        Beall.WorkstationSettings.PdfPrinterName = "PDF";
        Beall.WorkstationSettings.PdfFolder = dir.path();
        jobs.clear();
        // Stands in for the real print job. It holds a pointer to the current test object, so it
        // is set anew for each test, and it reads jobResult at the time of the call, which lets a
        // test switch to failure halfway.
        InvoicePrintJob = [this](const TReportDocument &doc, const QString &printer, int copies) {
            jobs.append({printer, copies, doc.PageCount()});
            return jobResult;
        };
        // Language files are looked for here, so a test can supply its own.
        DataDir = dir.path();
    }
    void TearDown() override
    {
        // The previews are collected first and deleted after the walk, so the loop never meets a
        // window that went away with another one.
        QList<TReportPreview *> previews;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TReportPreview *>(w))
                previews << p;
        qDeleteAll(previews);
    }

    // Data must be open before Prepare lays out the pages. The caller has to keep the report as
    // long as it uses the document or pointers to its items.
    static std::unique_ptr<TqrSzla> laidOut(int invoice)
    {
        auto r = std::make_unique<TqrSzla>(invoice);
        r->OpenData();
        r->Prepare();
        return r;
    }
    static QString textOf(const TReportDocument &doc, const QString &element)
    {
        const TRenderItem *it = doc.Find(element);
        return it ? it->Text : QStringLiteral("<none>");
    }
    static int printed(int invoice) { return SelectInt(QString("SELECT nyomtatva FROM szla WHERE szla=%1;").arg(invoice)); }

    QTemporaryDir dir;
    QList<TJob> jobs;
    // What the replaced print job reports back; false stands for a job that did not print.
    bool jobResult = true;
    MessageBoxScript boxes;
};
} // namespace

TEST_F(InvoicePrint, SummaryPayableRoundingAndWords)
{
    // The amounts of the rule test again, this time from stored invoices. 101 and 103 have the
    // same line and differ in payment type: type 1 is rounded to 12 345, type 2 stays at 12 347.
    const struct {
        int invoice;
        const char *payable, *rounding;
        QString words;
    } cases[] = {
        {101, "12 345.-", "-2.-", "azaz " + AmountToWords(12345) + " Ft"},
        {102, "-12 345.-", "2.-", "azaz " + AmountToWords(-12345) + " Ft"},
        {103, "12 347.-", "<none>", "azaz " + AmountToWords(12347) + " Ft"},
        {104, "1 234,50.- EUR", "<none>", "<none>"},
        {106, "12 345.-", "-2.-", "<none>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.invoice);
        auto r = laidOut(c.invoice);
        const TReportDocument &doc = r->Document();
        EXPECT_EQ(textOf(doc, "Kerek"), c.payable);
        EXPECT_EQ(textOf(doc, "Kerek2"), c.rounding);
        // The caption and the amount of the rounding appear together or not at all.
        EXPECT_EQ(doc.Find("Kerek1") != nullptr, QString(c.rounding) != "<none>");
        EXPECT_EQ(textOf(doc, "BrutFt"), c.words);
        // 106 is exempt because its buyer reads language 2, where the Hungarian caption is not
        // required.
        EXPECT_TRUE(doc.Contains("Fizetendő") || c.invoice == 106);
    }
}

TEST_F(InvoicePrint, ForeignCurrencyAndForeignBuyerCaptions)
{
    auto eur = laidOut(104);
    EXPECT_EQ(textOf(eur->Document(), "Afa1"), "Áthárított ÁFA Forintban");
    // The tax is rounded to cents before conversion: 27% of 972.05 is 262.4535, kept as 262.45,
    // and times 400 gives 104 980. Converting the unrounded figure would give 104 981.
    EXPECT_EQ(textOf(eur->Document(), "Afa2"), "104 980"); // 262.45 EUR at 400
    EXPECT_EQ(textOf(eur->Document(), "lblArfolyam"), "(400,00)");
    EXPECT_EQ(textOf(eur->Document(), "egysar"), "972,05"); // a euro line keeps its cents

    auto abroad = laidOut(105);
    EXPECT_EQ(textOf(abroad->Document(), "Afa1"),
              "Áfa területi hatályán kívül, outside the territorial scope of the VAT Act.");
    // Abroad the exemption sentence takes the place of the caption and there is no forint amount
    // beside it. A domestic forint invoice, checked next, has neither.
    EXPECT_EQ(abroad->Document().Find("Afa2"), nullptr);
    EXPECT_EQ(textOf(laidOut(101)->Document(), "Afa1"), "<none>");
}

TEST_F(InvoicePrint, LanguageFileTranslatesAllButTheFooter)
{
    // The two digits are the buyer's language: invoice 106 belongs to customer 31, whose nyelv is
    // 2. Keys in the file are element names.
    QFile f(dir.filePath("lng02.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The last two keys are there to be ignored: the checks below expect the footer and the report
    // name unchanged although the file offers texts for them.
    f.write("[lang]\nQRLabel36=Total\nQRLabel3=Buyer\nlblNgm=Footer text\nlblRiportNev=Other\n");
    // Closed before the layout so that the text is on disk when the report reads it.
    f.close();
    auto r = laidOut(106);
    const TReportDocument &doc = r->Document();
    EXPECT_EQ(textOf(doc, "QRLabel36"), "Total");
    EXPECT_EQ(textOf(doc, "QRLabel3"), "Buyer");
    EXPECT_EQ(textOf(doc, "lblNgm"), "Megfelel a 23/2014. (VI. 30.) NGM rendeletben előírtaknak");
    EXPECT_EQ(textOf(doc, "lblRiportNev"), "qrSzla");
    EXPECT_EQ(textOf(doc, "lblOsszOldal"), "összesen: 1 oldal");
    EXPECT_EQ(doc.Find("BrutFt"), nullptr);
}

TEST_F(InvoicePrint, StatusExemptionAndEveryVatCode)
{
    EXPECT_EQ(textOf(laidOut(107)->Document(), "Storno"), "Könyveletlen bizonylat");
    EXPECT_EQ(textOf(laidOut(101)->Document(), "Storno"), "<none>");

    auto am = laidOut(108);
    EXPECT_EQ(textOf(am->Document(), "lblAfa0"), "AM");
    EXPECT_EQ(textOf(am->Document(), "afakulcs"), "I");

    // the demo cash invoice with four VAT codes
    auto four = laidOut(20);
    const TReportDocument &doc = four->Document();
    QStringList rates;
    for (int i = 0; i < 5; ++i)
        rates << textOf(doc, QString("lblAfa%1").arg(i));
    EXPECT_EQ(rates, QStringList({"27%", "18%", "5%", "AAM", "<none>"}));
    EXPECT_EQ(textOf(doc, "b3"), "8 000");
    EXPECT_EQ(textOf(doc, "bo"), "46 036");
    // The lines add up to 46 036, which is paid as 46 035, hence -1.
    EXPECT_EQ(textOf(doc, "Kerek2"), "-1.-");
    EXPECT_EQ(textOf(doc, "Kerek"), "46 035.-");
    EXPECT_EQ(textOf(doc, "szlastr"), "SD000001");
    EXPECT_EQ(textOf(doc, "ttulajdonos"), "Minta Kereskedelmi Kft.");
}

TEST_F(InvoicePrint, LineFontsAndRows)
{
    auto r = laidOut(109);
    const QList<const TRenderItem *> names = r->Document().TextItems("cikkszam_nev");
    // Asserted because the checks below index up to the fourth name.
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names[0]->FontSize, 7); // long name, gross above 5 000 000
    EXPECT_EQ(r->Document().TextItems("sorbrutto")[0]->FontSize, 7);
    EXPECT_EQ(names[1]->FontSize, 8);
    // The third line of the invoice has a tariff number and a note and so takes a second row. That
    // pushes the fourth line down: the gap after the third is larger than the gap before it.
    const double oneRow = names[2]->Rect.top() - names[1]->Rect.top();
    const double twoRows = names[3]->Rect.top() - names[2]->Rect.top();
    EXPECT_LT(oneRow, twoRows);
    // Of the four lines just one has this number; the empty ones produce no item at all.
    EXPECT_EQ(r->Document().TextItems("vtsz").size(), 1);
}

TEST_F(InvoicePrint, CopiesAndCounter)
{
    Beall.ProgramSettings.szlapld = 2;
    // Read first because the counter is stored in the suite's database and another test could have
    // raised it.
    const int before = printed(101);
    PrintInvoice(101, true, false);
    PrintInvoice(101, true, false); // a reprint counts the same
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].copies, 2);
    // The counter adds copies, not jobs: two prints of two copies make four.
    EXPECT_EQ(printed(101), before + 4);

    PrintInvoice(101, false, false); // preview
    EXPECT_EQ(printed(101), before + 4);
    EXPECT_EQ(jobs.size(), 2);

    PrintInvoice(101, true, true); // PDF by the engine
    // This way the file is written without the print hook, so neither the job list nor the counter
    // moves.
    EXPECT_TRUE(QFileInfo(dir.filePath("ST000001.pdf")).size() > 0);
    EXPECT_EQ(printed(101), before + 4);
    EXPECT_EQ(jobs.size(), 2);

    // Zero is raised to one copy, and the counter follows the copies actually printed: four plus
    // one.
    Beall.ProgramSettings.szlapld = 0;
    PrintInvoice(101, true, false);
    EXPECT_EQ(jobs.last().copies, 1);
    EXPECT_EQ(printed(101), before + 5);

    jobResult = false; // a job that did not print is not counted
    PrintInvoice(101, true, false);
    EXPECT_EQ(printed(101), before + 5);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(InvoicePrint, PdfRefusalsPrintNothing)
{
    Beall.WorkstationSettings.PdfPrinterName.clear();
    PrintInvoice(103, true, true);
    EXPECT_EQ(boxes.shown.last().text, "Nincs megadva PDF nyomtató");

    Beall.WorkstationSettings.PdfPrinterName = "PDF";
    // A folder that was never created, inside the test's own folder. The printer is named again
    // first, so that this refusal comes from the folder alone.
    Beall.WorkstationSettings.PdfFolder = dir.filePath("nincs");
    PrintInvoice(103, true, true);
    EXPECT_TRUE(boxes.shown.last().text.startsWith("A PDF mappa nem létezik vagy nem írható"));
    // Neither refusal may leave a file or a job behind.
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf"}).isEmpty());
    EXPECT_TRUE(jobs.isEmpty());
}

TEST_F(InvoicePrint, ChequeInvoicePrintsOneCopy)
{
    // Three copies are configured, yet the invoice goes out once because its payment type 9 is
    // marked as a cheque.
    Beall.ProgramSettings.szlapld = 3;
    PrintInvoice(111, true, false);
    ASSERT_EQ(jobs.size(), 2); // the cheque form first, not counted
    EXPECT_EQ(jobs[1].copies, 1);
    // An absolute value is enough, since this is the one test that prints invoice 111.
    EXPECT_EQ(printed(111), 1);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(InvoicePrint, LayoutMatchesItsGoldenText)
{
    // Fixed here so that the compared page does not depend on a configured value.
    ReportWebAddress = "www.tarnix.example";
    auto r = laidOut(112);
    EXPECT_EQ(r->ReportTitle, "ST000012");
    // The whole page is turned into text and compared with the stored one, so a moved or reworded
    // element fails even if no other test looks at it. An intended change of the layout needs the
    // stored text renewed.
    EXPECT_TRUE(MatchesGolden("qrSzla", PageModelText(r->Document())));
}

TEST_F(InvoicePrint, EveryLineOfACombinedInvoiceNamesItsDeliveryNote)
{
    // Switched off on purpose: the numbers have to appear on a combined invoice regardless of this
    // setting.
    Beall.ProgramSettings.szlavanszall = false;
    ExecSql("INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, dat_kiadva, fiztip, vat, vatszorzo, afas, orszag, "
            "fa, kesz, storno, am, gyujtoszla) VALUES (113, 'S', 'T', 13, 4, CURDATE(), 2, 'HUF', 1, 'I', 'HU', 'N', 'I', "
            "'N', 'N', 'I');");
    ExecSql("INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod, vtsz, megjegyzes, "
            "mozgaz) VALUES (113, 1, 'A002', 'Fúrógép 750 W', 1, 'DB', 1000, 27, 1, '8467', '', 961), "
            "(113, 2, 'A001', 'Csavarhúzó készlet', 1, 'DB', 500, 27, 1, '', '', 962);");
    auto r = laidOut(113);
    QStringList notes;
    // Walks the items in page order, so the list also checks that each number stands with its
    // line, 961 before 962.
    for (const TRenderItem &it : r->Document().Pages[0].Items)
        if (it.Name == QLatin1String("smozgazstr"))
            notes << it.Text;
    EXPECT_EQ(notes, QStringList({"961", "962"}));
}

TEST_F(InvoicePrint, MissingPicturesAreLeftOut)
{
    // Both picture settings point to a file that does not exist; the layout must still succeed and
    // hold no image item on any page.
    Beall.ProgramSettings.kep1 = dir.filePath("nincs.png");
    Beall.ProgramSettings.ph = dir.filePath("nincs.png");
    auto r = laidOut(101);
    for (const TReportPage &p : r->Document().Pages)
        for (const TRenderItem &it : p.Items)
            EXPECT_NE(it.ItemKind, TRenderItem::ImageItem);
}

TEST_F(InvoicePrint, UnknownInvoicePrintsAnEmptyPage)
{
    auto r = laidOut(99999);
    // With no such row the report still lays out one page, without lines, and does not fail.
    EXPECT_EQ(r->PageCount(), 1);
    EXPECT_TRUE(r->Document().TextItems("cikkszam_nev").isEmpty());
}
