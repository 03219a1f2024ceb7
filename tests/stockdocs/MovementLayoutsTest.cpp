/*
 * Prints demo documents in their various layouts and reads the result back as text by element
 * name. The fixture replaces the two output hooks, so paper jobs collect in jobs, while PDF files
 * go to a temporary folder and previews are caught by PreviewedDocument. Settings in Beall choose
 * the layout, the number of copies and the printer. Besides the texts, the tests follow pld, the
 * copy counter stored with the document, which some forms raise and others must leave alone.
 */
#include "Dialogs.h"
#include "ReportText.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "stockdocs/MovementLayouts.h"
#include "stockdocs/rptBevszall.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Demo documents: the booked delivery note of customer 1, its unbooked one, a quotation, the purchase
// from a private person, the booked warranty note and the concrete delivery.
constexpr int Booked = 1, Unbooked = 3, Quote = 8, Purchase = 651, Warranty = 650, Concrete = 652;

// One captured paper job. The document is held by value, so its items can still be read after the
// print function has returned.
struct Job {
    TReportDocument doc;
    QString printer;
    int copies;
};

class MovementLayouts : public WithWriterSuite<MovementLayouts> {
protected:
    void SetUp() override
    {
        WithWriterSuite<MovementLayouts>::SetUp();
        Beall.ProgramSettings.nyomtatokerdezszall = false;
        Beall.ProgramSettings.szallpld = 1;
        Beall.WorkstationSettings.PdfPrinterName = "PDF";
        Beall.WorkstationSettings.PdfFolder = pdfDir.path();
        // The two printer names differ so that a job shows which setting it was sent by.
        Beall.WorkstationSettings.DeliveryNotePrinter = "SzallLev";
        Beall.WorkstationSettings.OtherPrinter = "Egyeb";
        // Every counter starts from zero, so a test can expect exact values whatever was printed
        // before it.
        ExecSql("UPDATE mozgas SET pld = 0;");
        // This hook has no copies argument, so its jobs are recorded with 1. Returning true
        // reports the print as done.
        MovementPaperOutput = [this](const TReportDocument &doc, const QString &printer) {
            jobs.append({doc, printer, 1});
            return true;
        };
        MovementJobOutput = [this](const TReportDocument &doc, const QString &printer, int copies) {
            jobs.append({doc, printer, copies});
            return true;
        };
    }
    void TearDown() override
    {
        // Both hooks capture this, so they must be cleared before the fixture is destroyed.
        MovementPaperOutput = nullptr;
        MovementJobOutput = nullptr;
    }
    static int pld(int id) { return SelectInt(QString("SELECT pld FROM mozgas WHERE mozgas=%1;").arg(id)); }
    // An element that was not printed gives an empty list, which is how the tests check that a
    // field is absent.
    static QStringList texts(const TReportDocument &doc, const QString &element)
    {
        QStringList out;
        for (const TRenderItem *it : doc.TextItems(element))
            out << it->Text;
        return out;
    }
    // With both flags false the document goes neither to paper nor to PDF but to the preview,
    // where it is caught.
    TReportDocument previewed(int id)
    {
        return PreviewedDocument([&] { PrintMovementDocument(id, false, false); });
    }
    QTemporaryDir pdfDir;
    QList<Job> jobs;
};
} // namespace

TEST_F(MovementLayouts, PurchaseTicketCountsItsCopiesInOneJobAlsoToPdf)
{
    Beall.ProgramSettings.vanvetelijegy = true;
    Beall.ProgramSettings.szallpld = 2;
    Beall.ProgramSettings.nyomtatokerdezszall = true; // no question for the purchase ticket
    // The PDF run writes a single file but still counts both copies, so pld goes from 0 to 2. The
    // paper run below adds 2 more and sends one job with copies set to 2, not two jobs.
    PrintMovementDocument(Purchase, true, true);
    EXPECT_EQ(pld(Purchase), 2);
    EXPECT_EQ(QDir(pdfDir.path()).entryList(QDir::Files), QStringList{"B000651.pdf"});
    EXPECT_TRUE(jobs.isEmpty());
    PrintMovementDocument(Purchase, true, false);
    EXPECT_EQ(pld(Purchase), 4);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].copies, 2);
    EXPECT_EQ(jobs[0].printer, "SzallLev");
    const TReportDocument &doc = jobs[0].doc;
    EXPECT_EQ(texts(doc, "lblCim"), QStringList{"Vételi jegy"});
    EXPECT_EQ(texts(doc, "qrUgyfelNev"), QStringList{"Nagy Éva"});
    EXPECT_EQ(texts(doc, "qrSzigszam"), QStringList{"123456AB"});
    // The figures belong together: 27 % of 6 000 is 1 620, and the two make 7 620.
    EXPECT_EQ(texts(doc, "qrAfaOssz"), QStringList{"1 620"});
    EXPECT_EQ(texts(doc, "qrBruttoOssz"), QStringList{"7 620"});
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(MovementLayouts, ReceiptsOf80MillimetresPayableAndQuickSaleCustomer)
{
    // The payable text has no sign and is rounded to whole units, with halves going to the even
    // number: 1234.5 gives "1 234" but 1235.5 gives "1 236".
    const struct {
        double gross;
        const char *text;
    } cases[] = {{-1234.6, "1 235"}, {1234.5, "1 234"}, {1235.5, "1 236"}, {0, "0"}, {1234567.4, "1 234 567"}};
    for (const auto &c : cases)
        EXPECT_EQ(ReceiptPayableText(c.gross), c.text) << c.gross;

    // Design 2 makes PrintMovementDocument choose the receipt roll for this document.
    Beall.WorkstationSettings.InvoiceDesign = 2;
    Beall.ProgramSettings.szallpld = 2;
    // The gross is changed only for this one print and restored before the first assertion, so a
    // failure cannot leave the demo document altered.
    ExecSql("UPDATE mozgas SET brutto = -1234.6 WHERE mozgas = 650;");
    PrintMovementDocument(Warranty, true, false);
    ExecSql("UPDATE mozgas SET brutto = 40640 WHERE mozgas = 650;");
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].copies, 2);
    EXPECT_EQ(jobs[0].doc.Paper, TPaperKind::Roll73);
    EXPECT_EQ(texts(jobs[0].doc, "qrFizetendo"), QStringList{"1 235"});
    // The lines add up to the document's real gross: 3 x 12 700 + 2 540 = 40 640. The changed head
    // alone produced the 1 235 above.
    EXPECT_EQ(texts(jobs[0].doc, "qrDbszorar"), QStringList({"3,00 DB X 12 700", "1,00 DB X 2 540"}));
    EXPECT_EQ(texts(jobs[0].doc, "qrIrszvaroscimUgyfel"), QStringList{"2000 Szentendre, Duna utca"});
    // Two copies went out, yet the receipt leaves the counter at 0.
    EXPECT_EQ(pld(Warranty), 0);

    // the quick-sale customer's receipt has no address line
    Beall.ProgramSettings.gyorsugyfel = 1;
    PrintMovementDocument80(Warranty, true, 0);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(texts(jobs[1].doc, "qrIrszvaroscimUgyfel").isEmpty());
    EXPECT_EQ(texts(jobs[1].doc, "qrUgyfelNev"), QStringList{"Kovács és Társa Bt."});

    // with net and gross
    Beall.ProgramSettings.szallevkent80 = true;
    PrintMovementDocument80(Warranty, true);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[2].doc.Title, "S000650");
    // The net values match the gross prices at 27 %: 38 100 / 1.27 = 30 000 and 2 540 / 1.27 = 2
    // 000.
    EXPECT_EQ(texts(jobs[2].doc, "qrNetto"), QStringList({"30 000", "2 000"}));
}

TEST_F(MovementLayouts, ShortFormsAndAcknowledgementGoToTheReportPrinterUncounted)
{
    PrintDocumentSlip(Unbooked, true);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].printer, "Egyeb");
    EXPECT_EQ(jobs[0].doc.Paper, TPaperKind::A5);
    EXPECT_EQ(texts(jobs[0].doc, "qrCikkszam").size(), 1); // the unbooked line of mozgas_sorok1
    EXPECT_EQ(texts(jobs[0].doc, "qrSzam"), QStringList{"S-00003"});
    PrintDocumentSlip2(Unbooked, true);
    // The first slip found the unbooked line, but this one reads only booked lines. It therefore
    // prints no article here and two for the booked document below.
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(texts(jobs[1].doc, "qrCikkszam").isEmpty()); // always the booked lines
    PrintDocumentSlip2(Warranty, true);
    EXPECT_EQ(texts(jobs[2].doc, "qrCikkszamNev"), QStringList({"Fúrógép 750 W", "Hosszabbító 5 m"}));

    // The last argument adds the cancellation label; the same call with false below prints without
    // it.
    PrintReceiptAcknowledgement(Warranty, "S", true, true);
    ASSERT_EQ(jobs.size(), 4);
    EXPECT_EQ(texts(jobs[3].doc, "lblCim"), QStringList{"Átvételi elismervény"});
    EXPECT_EQ(texts(jobs[3].doc, "qrSzam"), QStringList{"S-00650"});
    EXPECT_EQ(texts(jobs[3].doc, "lblSztorno"), QStringList{"Sztornó bizonylat"});
    EXPECT_TRUE(texts(jobs[3].doc, "qrSorbrutto").isEmpty());
    PrintReceiptAcknowledgement(Warranty, "S", true, false);
    EXPECT_TRUE(texts(jobs[4].doc, "lblSztorno").isEmpty());

    PrintAssemblyDocument(Warranty, true);
    ASSERT_EQ(jobs.size(), 6);
    EXPECT_EQ(texts(jobs[5].doc, "qrBruttoOssz"), QStringList{"40 640"});
    // Covers all six jobs at once: slips, acknowledgements and the assembly document use the other
    // printer, count no copies and write no PDF.
    for (const Job &j : jobs)
        EXPECT_EQ(j.printer, "Egyeb");
    EXPECT_EQ(pld(Warranty), 0);
    EXPECT_EQ(pld(Unbooked), 0);
    EXPECT_TRUE(QDir(pdfDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(MovementLayouts, ConcreteNoteHasEachLinesRecipeUnderIt)
{
    Beall.ProgramSettings.betonkevero = true;
    Beall.ProgramSettings.vansuly = true;
    const TReportDocument doc = previewed(Concrete);
    EXPECT_EQ(texts(doc, "lblCim"), QStringList{"Szállítólevél"});
    EXPECT_EQ(texts(doc, "qrRendszamFej"), QStringList{"BET-001"});
    EXPECT_EQ(texts(doc, "qrReceptNev"), QStringList({"Cement CEM II 42,5", "Homok 0/4"}));
    EXPECT_EQ(texts(doc, "qrReceptDb"), QStringList({"2 400,00", "14,40"}));
    // the recipe stands between its line and the next line, which has none
    const auto lines = doc.TextItems("qrCikkszamNev");
    const auto recipe = doc.TextItems("qrReceptNev");
    // The sizes are asserted before indexing. Positions are compared by the top edge, which grows
    // down the page.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_LT(lines[0]->Rect.top(), recipe[0]->Rect.top());
    EXPECT_GT(lines[1]->Rect.top(), recipe[1]->Rect.top());
}

TEST_F(MovementLayouts, ProductDetailWithoutRowsPrintsLikeTheDeliveryNote)
{
    // The switch is on, but this document has no detail rows, so its articles must match those
    // printed with the switch off.
    Beall.ProgramSettings.szalltermreszlet = true;
    const TReportDocument plain = previewed(Booked);
    EXPECT_TRUE(texts(plain, "qrReszletNev").isEmpty());
    Beall.ProgramSettings.szalltermreszlet = false;
    const TReportDocument base = previewed(Booked);
    EXPECT_EQ(texts(plain, "qrCikkszamNev"), texts(base, "qrCikkszamNev"));
    EXPECT_EQ(texts(plain, "qrBruttoOssz"), QStringList{"12 700,0"});
    EXPECT_EQ(texts(plain, "lblEredeti"), QStringList{"Kiállítás"});

    // The concrete delivery does have detail rows, so the same switch now prints its two
    // materials.
    Beall.ProgramSettings.szalltermreszlet = true;
    EXPECT_EQ(texts(previewed(Concrete), "qrReszletNev"), QStringList({"Cement CEM II 42,5", "Homok 0/4"}));
}

TEST_F(MovementLayouts, ShipToNoteAndQuotation)
{
    Beall.ProgramSettings.vansokcim = true;
    // A preview carries no copy number. The paper print below shows "1. példány" and raises the
    // counter to 1.
    const TReportDocument doc = previewed(Warranty);
    EXPECT_EQ(texts(doc, "qrCnev"), QStringList{"Kovács és Társa Bt."});
    EXPECT_EQ(texts(doc, "qrCvaros"), QStringList{"Szentendre"});
    EXPECT_EQ(texts(doc, "qrMegrendeles"), QStringList{"GAR-650"});
    EXPECT_TRUE(texts(doc, "qrPeldany").isEmpty());
    EXPECT_EQ(texts(doc, "qrBruttoOssz"), QStringList{"40 640"});
    PrintMovementDocument(Warranty, true, false);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(texts(jobs[0].doc, "qrPeldany"), QStringList{"1. példány"});
    EXPECT_EQ(pld(Warranty), 1);
    // This hides the unit prices on the delivery note. It stays on for the quotation below, which
    // must print them all the same.
    Beall.ProgramSettings.szallnincsar = true;
    EXPECT_TRUE(texts(previewed(Warranty), "qrSorar").isEmpty());

    const TReportDocument quote = previewed(Quote);
    EXPECT_EQ(texts(quote, "lblCim"), QStringList{"Árajánlat"});
    EXPECT_EQ(texts(quote, "lblErvenyes"), QStringList{"Árajánlat érvényesség"});
    EXPECT_EQ(texts(quote, "lblMegnevezes").size(), 1);
    EXPECT_FALSE(texts(quote, "qrSorar").isEmpty()); // a quotation keeps its prices
    EXPECT_TRUE(texts(quote, "lblAtado").isEmpty());
}
