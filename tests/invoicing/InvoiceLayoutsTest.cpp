/*
 * Lays out and prints invoices from fixed rows and checks the layout chosen, the number of jobs,
 * the printer, the print counter and the texts. Printing tests call the Print functions and read
 * jobs, filled by a hook that replaces the printer; content tests build one report through laidOut
 * and look up elements by name. The layout and the copies follow from Beall's settings, so these
 * are set before each print. The counter nyomtatva lives in the database and decides between first
 * print and reprint, so it must be reset where a first print is wanted.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "invoicing/rptSzlaVariants.h"
#include "platform/report/ReportPreview.h"
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// What is kept of one print call. The element texts are copied out, so they can be read after the
// document is gone.
struct TJob {
    QString printer, title, layout, payable;
    int copies;
    bool roll;
};

QString textOf(const TReportDocument &doc, const QString &element)
{
    const TRenderItem *it = doc.Find(element);
    return it ? it->Text : QStringLiteral("<none>");
}

class InvoiceLayouts : public WithSuiteDatabase<InvoiceLayouts> {
protected:
    static void SetUpTestSuite()
    {
        // The base set-up comes first because it provides the database that the rows below go
        // into.
        WithSuiteDatabase<InvoiceLayouts>::SetUpTestSuite();
        // 201 plain, 202 language 2, 203 modifying document (language 1), 204 incoming, 205 cheque-paid,
        // 206 going to shipping address 41, 207 to an address row that is gone
        db->exec(R"(
INSERT INTO ugyfel (ugyfel, ugyfel_nev, nyelv, gln, cim_irsz, cim_varos, cim_cim) VALUES
  (31, 'Sprache GmbH', 2, '', '', '', ''), (33, 'Language Kft.', 1, '5990000000203', '6720', 'Szeged', 'Fő tér 1.');
INSERT INTO fiztip (fiztip, fiztip_nev, csekkes) VALUES (9, 'Csekk', 'I');
INSERT INTO ugyfel_cim (ugyfel_cim, ugyfel, nev, irsz, varos, cim, hazszam, hrsz) VALUES
  (41, 4, 'Telephely', '1138', 'Budapest', 'Váci út', '12.', '');
UPDATE tulajdonos SET gln = '5990000000005';
INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, dat_kiadva, fiztip, vat, eredeti, szlamodadat,
                  szlamodadat_nev, helyesertek) VALUES
  (201, 'S', 'L', 1, 33, CURDATE(), 2, 'HUF', NULL, 0, '', ''),
  (202, 'S', 'L', 2, 31, CURDATE(), 2, 'HUF', NULL, 0, '', ''),
  (203, 'X', 'L', 3, 33, CURDATE(), 2, 'HUF', 201, 2, 'Vevő címe', '6720 Szeged, Fő tér 2.'),
  (204, 'B', 'L', 4, 4, CURDATE(), 2, 'HUF', NULL, 0, '', ''),
  (205, 'S', 'L', 5, 4, CURDATE(), 9, 'HUF', NULL, 0, '', ''),
  (206, 'S', 'L', 6, 4, CURDATE(), 2, 'HUF', NULL, 0, '', ''),
  (207, 'S', 'L', 7, 4, CURDATE(), 2, 'HUF', NULL, 0, '', '');
INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod, vtsz, megjegyzes)
  SELECT szla, 1, 'A002', 'Fúrógép 750 W', 1, 'DB', 1000, 27, 1, '8467', 'garancia' FROM szla
  WHERE szla BETWEEN 201 AND 207;
INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, szamla, ugyfel_cim) VALUES
  (970, 'S', 970, 4, 206, 41), (971, 'S', 971, 4, 207, 999);
)");
    }
    void SetUp() override
    {
        // A fresh TBeall clears what the previous test changed. The assignments below must come
        // after LoadSettings, which would otherwise overwrite them.
        Beall = TBeall();
        LoadSettings();
        Beall.ProgramSettings.nyomtatokerdezszla = false;
        Beall.ProgramSettings.vansokcim = false;
        Beall.WorkstationSettings.PdfPrinterName = "PDF";
        Beall.WorkstationSettings.PdfFolder = dir.path();
        Beall.WorkstationSettings.InvoicePrinter = "SzlaNyomtato";
        Beall.WorkstationSettings.InvoiceSlipPrinter = "CsekkNyomtato";
        DataDir = dir.path();
        InvoicePrintJob = [this](const TReportDocument &doc, const QString &printer, int copies) {
            jobs.append({printer, doc.Title, textOf(doc, "lblRiportNev"), textOf(doc, "QRLabel36"), copies,
                         doc.Paper == TPaperKind::Roll73});
            return true;
        };
        // The tests print the same invoices, so without this a first print would be taken for a
        // reprint.
        db->exec("UPDATE szla SET nyomtatva = 0 WHERE szla > 200;");
    }
    void TearDown() override
    {
        // The previews are gathered first and deleted afterwards, because deleting one window
        // while walking the list could leave dead pointers further on.
        QList<TReportPreview *> previews;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TReportPreview *>(w))
                previews << p;
        qDeleteAll(previews);
    }
    static int printed(int invoice) { return SelectInt(QString("SELECT nyomtatva FROM szla WHERE szla=%1;").arg(invoice)); }
    // Builds one report in the order it needs: data first, then the layout made from it. The
    // document belongs to the report, so callers keep the pointer while they read it.
    template <class R, class... A>
    static std::unique_ptr<R> laidOut(A... args)
    {
        auto r = std::make_unique<R>(args...);
        r->OpenData();
        r->Prepare();
        return r;
    }

    QTemporaryDir dir;
    QList<TJob> jobs;
    MessageBoxScript boxes;
};
} // namespace

TEST_F(InvoiceLayouts, CopiesAndCounterPerLayout)
{
    // szlapld is the number of copies on the first print, at least one even when it is 0. A
    // reprint usually gives one copy, but the GLN and modifying layouts print the full set again.
    // With 3 copies the second A4 layout counts 3, then 3 + 1 = 4. The incoming invoice gives one
    // job and is not counted.
    const struct {
        const char *what;
        int design, invoice, szlapld;
        bool shipping;
        const char *printer;
        int firstJobs, reprintJobs, firstCount, reprintCount;
    } cases[] = {
        {"second A4", 1, 201, 3, false, "SzlaNyomtato", 3, 1, 3, 1},
        {"second A4, no copy set", 1, 201, 0, false, "SzlaNyomtato", 1, 1, 1, 1},
        {"ship-to", 0, 206, 2, true, "SzlaNyomtato", 2, 1, 2, 1},
        {"GLN", 3, 201, 2, false, "SzlaNyomtato", 2, 2, 2, 2},
        {"80 mm", 2, 201, 1, false, "", 1, 1, 1, 1},
        {"modifying document", 0, 203, 2, false, "SzlaNyomtato", 2, 2, 2, 2},
        {"incoming", 0, 204, 3, false, "SzlaNyomtato", 1, 1, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db->exec("UPDATE szla SET nyomtatva = 0 WHERE szla > 200;");
        Beall.WorkstationSettings.InvoiceDesign = c.design;
        Beall.ProgramSettings.vansokcim = c.shipping;
        Beall.ProgramSettings.szlapld = c.szlapld;
        jobs.clear();
        PrintInvoice(c.invoice, true, false);
        EXPECT_EQ(jobs.size(), c.firstJobs);
        EXPECT_EQ(printed(c.invoice), c.firstCount);
        jobs.clear();
        // The counter is not reset before this call, which is what makes it a reprint.
        PrintInvoice(c.invoice, true, c.invoice == 204); // an incoming invoice has no PDF: paper
        EXPECT_EQ(jobs.size(), c.reprintJobs);
        EXPECT_EQ(printed(c.invoice), c.firstCount + c.reprintCount);
        // Several copies arrive as separate jobs of one copy each, not as one job with a higher
        // count.
        for (const TJob &j : jobs) {
            EXPECT_EQ(j.copies, 1);
            EXPECT_EQ(j.printer, c.printer);
        }
    }
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(InvoiceLayouts, LayoutChoice)
{
    Beall.ProgramSettings.vansokcim = true;
    Beall.ProgramSettings.szlapld = 1;
    // A shipping address turns designs 0 and 1 into qrSzla2, while designs 2 and 3 keep their own
    // layout. Invoice 201 has no such address, so design 1 stays qrSzla3.
    const struct {
        int design, invoice;
        QStringList layouts;
    } cases[] = {
        {1, 206, {"qrSzla2"}},
        {1, 201, {"qrSzla3"}},
        {0, 206, {"qrSzla2"}},
        {2, 206, {"<none>"}},
        {3, 206, {"qrSzlaGLN"}},
        {2, 205, {"<none>", "<none>"}}, // the cheque form, then the receipt
    };
    for (const auto &c : cases) {
        // Invoice and design in one number: 2061 is invoice 206 with design 1.
        SCOPED_TRACE(c.invoice * 10 + c.design);
        Beall.WorkstationSettings.InvoiceDesign = c.design;
        jobs.clear();
        PrintInvoice(c.invoice, true, false);
        QStringList layouts;
        for (const TJob &j : jobs)
            layouts << j.layout;
        EXPECT_EQ(layouts, c.layouts);
    }
    // jobs still holds the last case, the cheque-paid invoice. The test stops here if there are
    // not two, since both are indexed below.
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].title, "SL000005_csekk");
    // The cheque form goes to the slip printer on ordinary paper, the receipt to an empty printer
    // name on the roll.
    EXPECT_EQ(jobs[0].printer, "CsekkNyomtato");
    EXPECT_FALSE(jobs[0].roll);
    EXPECT_EQ(jobs[1].printer, "");
    EXPECT_TRUE(jobs[1].roll);
    EXPECT_EQ(printed(205), 1); // the cheque form is not counted
}

TEST_F(InvoiceLayouts, EveryCopyReadsTheLanguageFile)
{
    // The file number matches language 2 of the customer on invoice 202. It is closed before
    // printing so that the text is on disk when the layouts read it.
    QFile f(dir.filePath("lng02.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[lang]\nQRLabel36=Total\n");
    f.close();
    Beall.ProgramSettings.szlapld = 2;
    // The counter is not reset between designs, so 2 and 3 run as reprints and still give two
    // jobs. Design 1 gives just one copy on a reprint, so it has to come first.
    for (int design : {1, 2, 3}) {
        Beall.WorkstationSettings.InvoiceDesign = design;
        jobs.clear();
        PrintInvoice(202, true, false);
        ASSERT_EQ(jobs.size(), 2);
        EXPECT_EQ(jobs[0].payable, "Total");
        EXPECT_EQ(jobs[1].payable, "Total");
    }
}

TEST_F(InvoiceLayouts, ModifyingDocumentTranslatedThroughTable)
{
    // One text gets a translation and the other loses its row, to show both outcomes.
    db->exec("DELETE FROM nyelv WHERE nyelv IN ('Vevő neve', 'Helyes adat');"
             "INSERT INTO nyelv (nyelv, nyelv1) VALUES ('Vevő neve', 'Buyer name');");
    auto r = laidOut<TqrSzlaModosit>(203);
    const TReportDocument &doc = r->Document();
    EXPECT_EQ(textOf(doc, "QRLabel7"), "Buyer name");
    EXPECT_EQ(textOf(doc, "QRLabel11"), "Helyes adat");
    EXPECT_EQ(textOf(doc, "helyesertek"), "6720 Szeged, Fő tér 2.");
    EXPECT_EQ(textOf(doc, "szlamodadat_nev"), "Vevő címe");
    // The number is made of szlatip, betujel and six digits of szlaszam. This one belongs to
    // invoice 201, which the document modifies.
    EXPECT_EQ(textOf(doc, "eredetistr"), "SL000001");
    EXPECT_EQ(r->ReportTitle, "XL000003");
    // The text without a translation is printed as it stands and entered in the table with an
    // empty translation.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM nyelv WHERE nyelv = 'Helyes adat' AND nyelv1 IS NULL;"), 1);
}

TEST_F(InvoiceLayouts, EachLayoutsOwnContent)
{
    // ProgramDir is global, so it is kept here and put back once the two layouts that depend on
    // the stamp have been checked.
    const QString programDir = ProgramDir;
    ProgramDir = dir.path();
    QImage stamp(8, 8, QImage::Format_RGB32);
    stamp.fill(Qt::blue);
    // The picture has to exist before the reports are laid out. The A4 layout then shows it, while
    // the GLN layout does not although the file is there.
    ASSERT_TRUE(stamp.save(dir.filePath("ph.bmp")));
    auto a4 = laidOut<TqrSzla3>(201);
    EXPECT_EQ(textOf(a4->Document(), "QRLabel8"), "Cikkszám / megnevezés");
    EXPECT_EQ(textOf(a4->Document(), "cikkszam"), "A002");
    EXPECT_NE(a4->Document().Find("QRImagePh"), nullptr);

    auto gln = laidOut<TqrSzlaGLN>(201);
    // tgln comes from the owner's row and gln from the customer's, so the two different numbers
    // prove they are not swapped.
    EXPECT_EQ(textOf(gln->Document(), "tgln"), "5990000000005");
    EXPECT_EQ(textOf(gln->Document(), "gln"), "5990000000203");
    EXPECT_EQ(textOf(gln->Document(), "vevocim"), "6720 Szeged, Fő tér 1.");
    EXPECT_EQ(textOf(gln->Document(), "ttulajdonos"), SelectStr("SELECT tulajdonos FROM tulajdonos LIMIT 1;"));
    EXPECT_EQ(gln->Document().Find("QRImagePh"), nullptr);
    ProgramDir = programDir;

    auto roll = laidOut<TqrSzla80>(201);
    for (const char *absent : {"mozgaz", "QRImage1", "ugyfelkod", "swiftiban", "csomanyag_nev"})
        EXPECT_EQ(roll->Document().Find(absent), nullptr) << absent;
    EXPECT_EQ(roll->Document().Pages.size(), 1);
    EXPECT_EQ(textOf(roll->Document(), "lblNgm"), "Megfelel a 23/2014. (VI. 30.) NGM rendeletben előírtaknak");

    auto cheque = laidOut<TqrSzlaCsekk>(205);
    EXPECT_EQ(textOf(cheque->Document(), "csNev1"), SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel=4;"));
    EXPECT_EQ(textOf(cheque->Document(), "csSzlastr2"), "SL000005");
    EXPECT_EQ(cheque->Document().Find("lblOsszOldal"), nullptr);

    auto incoming = laidOut<TqrSzlaB>(204);
    for (const char *absent : {"tbank", "Storno", "QRLabel31", "lblNgm"})
        EXPECT_EQ(incoming->Document().Find(absent), nullptr) << absent;
}

TEST_F(InvoiceLayouts, ShippingBlock)
{
    auto shipped = laidOut<TqrSzla2>(206, 41);
    EXPECT_EQ(textOf(shipped->Document(), "szallnev"), "Telephely");
    // The space at the end belongs to the expected text; hrsz, the last part in the row, is empty.
    EXPECT_EQ(textOf(shipped->Document(), "szallcim"), "1138 Budapest, Váci út 12. ");
    auto gone = laidOut<TqrSzla2>(207, 999);
    EXPECT_EQ(gone->PageCount(), 1);
    EXPECT_TRUE(QString(textOf(gone->Document(), "szallnev")).remove("<none>").isEmpty());
}

TEST_F(InvoiceLayouts, PdfWithoutPdfPrinterRefused)
{
    // Without a PDF printer both calls must stop at the message: one box each, no print job and no
    // file in the folder.
    Beall.WorkstationSettings.PdfPrinterName.clear();
    PrintInvoice80(201, true, true);
    PrintModifyingDocument(203, true, true);
    ASSERT_EQ(boxes.shown.size(), 2);
    for (const auto &b : boxes.shown)
        EXPECT_EQ(b.text, "Nincs megadva PDF nyomtató");
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf"}).isEmpty());
}
