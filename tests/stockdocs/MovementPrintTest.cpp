/*
 * Checks how a stock document becomes printed pages, from the choice of layout to the text on the
 * finished page. The first tests pass plain values to rule functions and compare the answers. The
 * others run on the demo database: they change settings or rows, then lay a document out, preview
 * it or print it, and look up elements of the resulting page model by name. Paper output is
 * replaced by a recorder, while PDF output writes real files to a temporary folder. Settings and
 * rows are read anew by each layout, so a change counts only for documents laid out after it.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "ReportText.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPreview.h"
#include "stockdocs/MovementLayouts.h"
#include "stockdocs/rptBevszall.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// QString and not in the anonymous one below. Without it a failed comparison would list the string
// character by character.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using L = TMovementLayout;

// The rows with several switches on prove the order of precedence. The quotation wins although all
// later conditions hold, Concrete beats Detailed, PurchaseTicket beats Receipt80, and Receipt80
// beats ShipTo. A new layout needs a row that competes with its neighbours, or its place in the
// order stays untested.
TEST(MovementPrintRules, LayoutChoiceFirstMatchWins)
{
    // As the rows show, the values after the kind are print or preview, to PDF, and whether a PDF
    // printer is set. Then come the conditions for Concrete, Detailed and PurchaseTicket, the
    // design number, where 2 gives Receipt80, and the condition for ShipTo.
    const struct {
        TLayoutChoiceInput in;
        L layout;
    } cases[] = {
        {{"S", true, false, false, false, false, false, 0, false}, L::Base},
        {{"A", false, false, false, true, true, true, 2, true}, L::Quotation},
        {{"S", true, false, true, true, true, false, 0, false}, L::Concrete},
        {{"S", true, false, true, false, true, true, 0, false}, L::Detailed},
        {{"B", true, false, true, false, false, true, 2, true}, L::PurchaseTicket},
        {{"S", true, false, true, false, false, false, 2, true}, L::Receipt80},
        {{"S", false, false, true, false, false, false, 2, false}, L::Receipt80},
        {{"A", true, false, true, false, false, false, 2, false}, L::Quotation}, // a quotation stays A4
        {{"S", true, true, true, false, false, false, 2, false}, L::Base},       // to PDF goes A4
        {{"S", true, true, true, false, false, false, 0, true}, L::ShipTo},
        // to PDF without a PDF printer: nothing, also for the quotation and product-detail layouts
        {{"S", true, true, false, false, false, false, 0, false}, L::Nothing},
        {{"A", true, true, false, false, false, false, 0, false}, L::Nothing},
        {{"S", true, true, false, false, true, false, 0, false}, L::Nothing},
        // a preview is never to PDF
        {{"S", false, true, false, false, false, false, 0, false}, L::Base},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseMovementLayout(c.in), c.layout) << c.in.Kind.toStdString() << " " << int(c.layout);
}

TEST(MovementPrintRules, RunsTitlesAndFileNames)
{
    // The configured count applies to kind S alone and is cut off at 0, so -2 gives no run. Kind X
    // ignores the 3 and runs once, and the last argument forces a single run for S too.
    EXPECT_EQ(MovementPrintRuns("S", 3, false), 3);
    EXPECT_EQ(MovementPrintRuns("S", 0, false), 0);
    EXPECT_EQ(MovementPrintRuns("S", -2, false), 0);
    EXPECT_EQ(MovementPrintRuns("X", 3, false), 1);
    EXPECT_EQ(MovementPrintRuns("S", 3, true), 1);

    // An unbooked S gets no title, while unbooked A and R do. Languages 1 and 2 take the second
    // and third name. An empty translation or an unknown language such as 3 falls back to the
    // Hungarian name, and the last flag replaces the title altogether.
    const struct {
        TTitleInput in;
        const char *title;
    } titles[] = {
        {{"S", "N", 0, "Szállítólevél", "Delivery note", "Lieferschein", false}, ""},
        {{"A", "N", 0, "Árajánlat", "Quotation", "Angebot", false}, "Árajánlat"},
        {{"R", "N", 1, "Rendelés", "Order", "Bestellung", false}, "Order"},
        {{"S", "I", 2, "Szállítólevél", "Delivery note", "Lieferschein", false}, "Lieferschein"},
        {{"S", "I", 2, "Szállítólevél", "", "", false}, "Szállítólevél"},
        {{"S", "I", 3, "Szállítólevél", "Delivery note", "Lieferschein", false}, "Szállítólevél"},
        {{"B", "N", 0, "Bevét", "", "", true}, "Vételi jegy"},
    };
    for (const auto &c : titles)
        EXPECT_EQ(MovementTitle(c.in), QString::fromUtf8(c.title));

    // Characters are replaced one for one: in "../x/y:z*" the leading dot, both slashes, the colon
    // and the star become "-", while the second dot stays, so nine characters remain nine.
    // Accented letters pass unchanged.
    EXPECT_EQ(FileSafeName("S000012"), "S000012");
    EXPECT_EQ(FileSafeName("../x/y:z*"), "-.-x-y-z-");
    EXPECT_EQ(FileSafeName("Ő/Ű"), "Ő-Ű");
}

TEST(MovementPrintRules, LookOfTheDeliveryNote)
{
    TProgramSettings s;
    s.szallvannet = true;
    // Captures the settings by reference, so the switches changed further down take effect in the
    // later calls without a new lambda.
    auto look = [&](const char *kind, const char *afas = "I") { return BevSzallLook(s, kind, 0, 0, afas); };
    EXPECT_TRUE(look("S").GrossGroup);
    EXPECT_FALSE(look("S", "N").GrossGroup); // no VAT rate, gross columns or gross total
    EXPECT_TRUE(look("S", "N").NetGroup);
    EXPECT_EQ(look("X").JobCaption, "Elsz.hat.");
    EXPECT_EQ(look("X").JobField, "dat_elszamol");
    EXPECT_TRUE(look("X").GrossUnitPrice);
    EXPECT_EQ(look("S").JobField, "szallhat");
    EXPECT_EQ(look("R").CodeField, "termekszam");
    EXPECT_FALSE(look("R").NetGroup); // rendelarmutat off
    EXPECT_TRUE(look("S").Signatures);
    EXPECT_FALSE(look("A").Signatures);
    EXPECT_TRUE(look("S").SiteAsAddress);
    EXPECT_FALSE(BevSzallLook(s, "S", 0, 2, "I").SiteAsAddress);
    EXPECT_TRUE(BevSzallLook(s, "S", 5, 0, "I").Discount);
    // From here the switches add up. With szallnincsar on, S loses its prices but A keeps them.
    // Once szallvannet is off as well, A shows the unit price from "bear" and has no net columns.
    s.rendelarmutat = true;
    EXPECT_TRUE(look("R").NetGroup);
    s.szallnincsar = true;
    EXPECT_TRUE(look("A").NetGroup && look("A").GrossGroup);
    EXPECT_FALSE(look("S").NetGroup || look("S").GrossGroup || look("S").GrossUnitPrice);
    s.szallvannet = false;
    EXPECT_EQ(look("A").UnitPriceField, "bear");
    EXPECT_FALSE(look("A").NetColumns);
}

namespace {
// The demo's booked delivery note (customer 1), its unbooked one, a quotation, an order and a
// consignment issue.
constexpr int Booked = 1, Unbooked = 3, Quote = 8, Order = 10, Consignment = 7;

// Runs the printing code against the suite's database with output caught in memory. Tests that
// need the finished pages only use laidOut, those that check routing, counting or files go through
// PrintMovementDocument.
class MovementPrint : public WithWriterSuite<MovementPrint> {
protected:
    void SetUp() override
    {
        WithWriterSuite<MovementPrint>::SetUp();
        savedDataDir = DataDir;
        DataDir = dir.path();
        Beall.ProgramSettings.vansokcim = false;
        Beall.ProgramSettings.szallvannet = true;
        Beall.ProgramSettings.szallpld = 1;
        Beall.WorkstationSettings.PdfPrinterName = "PDF";
        Beall.WorkstationSettings.PdfFolder = pdfDir.path();
        // The copy counters start from 0 and every document shows VAT, whatever an earlier test
        // left behind. The tests that expect pld to be 3 or 0 rely on this.
        ExecSql("UPDATE mozgas SET pld = 0, afas = 'I';");
        ExecSql("UPDATE ugyfel SET nyelv = 0;");
        // The document is recorded before the result is returned, so an attempt that fails because
        // paperWorks is false still appears in printed. That is how a test can tell a refused copy
        // from one never tried.
        MovementPaperOutput = [this](const TReportDocument &doc, const QString &printer) {
            printed.append(doc);
            printers.append(printer);
            return paperWorks;
        };
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture, which GoogleTest destroys after the test,
        // so it must not stay installed.
        MovementPaperOutput = nullptr;
        DataDir = savedDataDir;
    }
    static int pld(int id) { return SelectInt(QString("SELECT pld FROM mozgas WHERE mozgas=%1;").arg(id)); }
    // Collects the texts of all items printed under one element name. An empty list means the
    // element did not get onto the page, which is how the tests check for hidden columns.
    static QStringList texts(const TReportDocument &doc, const QString &element)
    {
        QStringList out;
        for (const TRenderItem *it : doc.TextItems(element))
            out << it->Text;
        return out;
    }
    // The layout laid out on one document without output.
    static TReportDocument laidOut(int id)
    {
        // The four calls follow the sequence of a print run, with the run opened before the layout
        // and closed after it. The document is returned by value and so outlives the report
        // object. Each call builds a new report and therefore sees the latest rows and settings.
        TqrBevSzall r(id);
        r.PrepareDocument();
        r.OpenRun();
        r.Prepare();
        r.CloseRun();
        return r.Document();
    }
    TReportDocument previewed(int id)
    {
        return PreviewedDocument([&] { PrintMovementDocument(id, false, false); });
    }
    QString savedDataDir;
    QTemporaryDir pdfDir;
    QList<TReportDocument> printed;
    QStringList printers;
    bool paperWorks = true;
};
} // namespace

TEST_F(MovementPrint, CopiesOfADeliveryNoteOnPaperPdfAndPreview)
{
    // Three copies arrive as three separate documents rather than one job with a count, because
    // each carries its own number, "1. példány" to "3. példány". Each one accepted raises pld by
    // one.
    Beall.ProgramSettings.szallpld = 3;
    Beall.WorkstationSettings.DeliveryNotePrinter = "SzallLev";
    PrintMovementDocument(Booked, true, false);
    ASSERT_EQ(printed.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(texts(printed[i], "qrPeldany"), QStringList{QString("%1. példány").arg(i + 1)});
    EXPECT_EQ(printers, QStringList({"SzallLev", "SzallLev", "SzallLev"}));
    EXPECT_EQ(pld(Booked), 3);

    // The same settings give a single file as PDF, and neither the PDF nor the preview below
    // raises pld, which stays at the 3 paper copies.
    printed.clear();
    PrintMovementDocument(Booked, true, true);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(QDir(pdfDir.path()).entryList(QDir::Files), QStringList{"S000001.pdf"});
    EXPECT_EQ(pld(Booked), 3);

    const TReportDocument shown = previewed(Booked);
    EXPECT_EQ(pld(Booked), 3);
    EXPECT_TRUE(shown.Contains("Minta Kereskedelmi Kft."));
    EXPECT_TRUE(shown.Contains("Fúrógép 750 W"));
    EXPECT_TRUE(shown.Contains("oldal: 1"));
    EXPECT_EQ(texts(shown, "qrBruttoOssz"), QStringList{"12 700"});
    EXPECT_EQ(texts(shown, "lblAtvevo"), QStringList{"átvevő Kovács Péter"});
    EXPECT_EQ(shown.Title, "S000001");

    // szallpld 0 prints no delivery note; other kinds still print once
    Beall.ProgramSettings.szallpld = 0;
    printed.clear();
    PrintMovementDocument(Booked, true, false);
    EXPECT_TRUE(printed.isEmpty());
    PrintMovementDocument(Consignment, true, false);
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(pld(Consignment), 1);
}

TEST_F(MovementPrint, NothingWithoutAPdfPrinterOrAWritableFolder)
{
    Beall.WorkstationSettings.PdfPrinterName.clear();
    // With no PDF printer set the request ends silently: no page, no file and no message, for the
    // quotation as well as the delivery note.
    for (int id : {Booked, Quote}) {
        PrintMovementDocument(id, true, true);
        EXPECT_TRUE(printed.isEmpty());
    }
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(QDir(pdfDir.path()).entryList(QDir::Files).isEmpty());

    Beall.WorkstationSettings.PdfPrinterName = "PDF";
    // This subfolder is never created. Unlike a missing printer, an unusable folder is reported to
    // the user, and the copy is not counted.
    Beall.WorkstationSettings.PdfFolder = pdfDir.filePath("nincs");
    PrintMovementDocument(Booked, true, true);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("A PDF mappa nem létezik, vagy nem írható"));
    EXPECT_EQ(pld(Booked), 0);

    // a copy the printer refused is not counted
    paperWorks = false;
    // Two copies are asked for but only one attempt is recorded, so the run stops at the first
    // refusal instead of trying the second copy.
    Beall.ProgramSettings.szallpld = 2;
    PrintMovementDocument(Booked, true, false);
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(pld(Booked), 0);
}

TEST_F(MovementPrint, ReceiptPrinterDesign)
{
    QList<int> jobs;
    // Receipt output goes through this separate hook, which takes the number of copies as an
    // argument. The lambda refers to the local list jobs, so the hook has to be cleared before the
    // test ends.
    MovementJobOutput = [&](const TReportDocument &, const QString &, int copies) {
        jobs << copies;
        return true;
    };
    Beall.WorkstationSettings.InvoiceDesign = 2;
    EXPECT_EQ(ChooseMovementLayoutFor(Quote, true, false), L::Quotation);
    // Design 2 does not affect the PDF, which is still written as a file. Only the paper print
    // that follows goes to the job hook, once and for one copy, and it leaves pld at 0.
    PrintMovementDocument(Booked, true, true);
    EXPECT_EQ(QDir(pdfDir.path()).entryList(QDir::Files), QStringList{"S000001.pdf"});
    PrintMovementDocument(Booked, true, false);
    EXPECT_EQ(jobs, QList<int>{1});
    EXPECT_TRUE(previewed(Quote).Contains("Árajánlat"));
    MovementJobOutput = nullptr;
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(pld(Booked), 0);
}

TEST_F(MovementPrint, TitlesPricesAndColumnsByKindAndSwitches)
{
    EXPECT_TRUE(texts(laidOut(Unbooked), "lblCim").isEmpty());
    EXPECT_EQ(texts(laidOut(Quote), "lblCim"), QStringList{"Árajánlat"});
    EXPECT_EQ(texts(laidOut(Order), "lblCim"), QStringList{"Rendelés"});
    EXPECT_EQ(texts(laidOut(Booked), "lblCim"), QStringList{"Szállítólevél"});

    ExecSql("UPDATE mozgas SET afas = 'N' WHERE mozgas = 1;");
    TReportDocument noVat = laidOut(Booked);
    for (const char *e : {"qrAfakulcs", "qrSorbrutto", "qrBruttoOssz", "lblBrutto", "lblAfa"})
        EXPECT_TRUE(texts(noVat, e).isEmpty()) << e;
    // The net total must still be there, otherwise the empty lists above could come from a page
    // that was not filled at all.
    EXPECT_FALSE(texts(noVat, "qrNettoOssz").isEmpty());

    Beall.ProgramSettings.szallnincsar = true;
    EXPECT_FALSE(texts(laidOut(Quote), "qrSorar").isEmpty());
    EXPECT_FALSE(texts(laidOut(Quote), "qrBruttoOssz").isEmpty());
    for (const char *e : {"qrSorar", "qrNettoSor", "qrNettoOssz", "qrBruttoOssz", "lblEgysegar"})
        EXPECT_TRUE(texts(laidOut(Unbooked), e).isEmpty()) << e;
    // Switched back first, so that the missing prices of the order cannot be put down to
    // szallnincsar.
    Beall.ProgramSettings.szallnincsar = false;
    EXPECT_TRUE(texts(laidOut(Order), "qrSorar").isEmpty()); // rendelarmutat off
    EXPECT_TRUE(texts(laidOut(Order), "qrBruttoOssz").isEmpty());

    ExecSql("UPDATE mozgas SET dat_elszamol = '2026-03-15' WHERE mozgas = 7;");
    const TReportDocument x = laidOut(Consignment);
    EXPECT_EQ(texts(x, "lblMunkaszam"), QStringList{"Elsz.hat."});
    EXPECT_EQ(texts(x, "qrMunkaszam"), QStringList{"2026.03.15"});
}

TEST_F(MovementPrint, CustomerLanguageFile)
{
    // The number in the file name is the customer's nyelv in two digits, and the fixture has
    // pointed DataDir at this folder. The file is closed before the layout so that the buffered
    // text is on disk when it is read.
    QFile f(dir.filePath("lngs02.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[lang]\nlblMegnevezes=Bezeichnung\nlblAtvevo=Empfänger\nqrOldal=Seite:\nlblKeszitette=Erstellt:\n");
    f.close();
    ExecSql("UPDATE ugyfel SET nyelv = 2 WHERE ugyfel = 1;");
    const TReportDocument doc = laidOut(Booked);
    EXPECT_EQ(texts(doc, "lblMegnevezes"), QStringList{"Bezeichnung"});
    EXPECT_EQ(texts(doc, "lblAtvevo"), QStringList{"Empfänger"});
    // The entry replaces only the words before the page number, and the number is appended to it.
    // The title below has no entry in this file, it follows from the language number, which is why
    // language 1 gets "Delivery note" without any file.
    EXPECT_EQ(texts(doc, "qrOldal"), QStringList{"Seite:1"});
    EXPECT_EQ(texts(doc, "lblKeszitette"), QStringList{"Erstellt:"});
    EXPECT_EQ(texts(doc, "lblCim"), QStringList{"Lieferschein"});
    EXPECT_EQ(texts(doc, "lblMe"), QStringList{"M.e."}); // a missing key keeps the Hungarian caption

    // language 1 has no file here: every caption stays Hungarian
    ExecSql("UPDATE ugyfel SET nyelv = 1 WHERE ugyfel = 1;");
    const TReportDocument en = laidOut(Booked);
    EXPECT_EQ(texts(en, "lblMegnevezes"), QStringList{"Megnevezés"});
    EXPECT_EQ(texts(en, "lblCim"), QStringList{"Delivery note"});
}

TEST_F(MovementPrint, RemarkLinesPicturesAndHungarianLettersInThePdf)
{
    const TReportDocument withRemark = laidOut(Booked);
    EXPECT_EQ(texts(withRemark, "qrSormegj"), QStringList{"Két év garanciával"});
    ExecSql("UPDATE mozgas_sorok SET megjegyzes = '' WHERE mozgas = 1;");
    const TReportDocument plain = laidOut(Booked);
    EXPECT_TRUE(texts(plain, "qrSormegj").isEmpty());
    // The total moves up by 20 layout units when the remark goes, so a line without a remark
    // leaves no gap. The tolerance only absorbs floating-point rounding.
    EXPECT_NEAR(withRemark.Find("lblOsszesen")->Rect.top() - plain.Find("lblOsszesen")->Rect.top(), 20, 0.01);
    ExecSql("UPDATE mozgas_sorok SET megjegyzes = 'Két év garanciával' WHERE mozgas = 1;");
    // a name longer than 40 characters prints smaller
    EXPECT_EQ(plain.Find("qrCikkszamNev")->FontSize, 9);
    // This name has 43 characters and drops from size 9 to 7. The short one, at 13, keeps size 9.
    ExecSql("UPDATE mozgas_sorok SET cikkszam_nev = 'Fúrógép 750 W kofferrel, két akkumulátorral' WHERE mozgas = 1;");
    EXPECT_EQ(laidOut(Booked).Find("qrCikkszamNev")->FontSize, 7);

    // a logo or stamp whose file is missing is left out
    Beall.ProgramSettings.kep1 = dir.filePath("nincs.png");
    Beall.ProgramSettings.ph = dir.filePath("nincs.png");
    // Pages is a data member, so the loop's reference to it keeps the temporary document alive to
    // the end. An accessor returning a reference would not do that in older C++ standards.
    for (const TReportPage &p : laidOut(Booked).Pages)
        for (const TRenderItem &it : p.Items)
            EXPECT_NE(it.ItemKind, TRenderItem::ImageItem);

    ExecSql("UPDATE mozgas_sorok SET cikkszam_nev = 'Árvíztűrő tükörfúrógép őŐűŰ' WHERE mozgas = 1;");
    PrintMovementDocument(Booked, true, true);
    // Put back by hand, since this fixture's own SetUp resets pld, afas and nyelv but not the line
    // texts, and the golden page below contains them.
    ExecSql("UPDATE mozgas_sorok SET cikkszam_nev = 'Fúrógép 750 W' WHERE mozgas = 1;");
    QProcess p;
    // Reads the text back with the external pdftotext, where "-" means standard output. This
    // proves that the letters can be extracted from the file and are not merely drawn. If the
    // program cannot start, waitForFinished returns false and the test stops here.
    p.start("pdftotext", {pdfDir.filePath("S000001.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Árvíztűrő tükörfúrógép őŐűŰ")) << text.toStdString();
}

TEST_F(MovementPrint, ReportDataFromTheLinesThatMatchTheBooking)
{
    // a stray booked line of the unbooked note is not its line
    ExecSql("INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) "
            "VALUES (3, 9, 'A003', 'Nem ez', 1, 1, 27);");
    TStoredProc sp;
    sp.StoredProcName = "sp_rpt_bevszall";
    sp.AddParam("pmozgas", TParamDirection::In, Unbooked);
    sp.Open();
    // The rows were fetched by Open, so the stray line can go before the first check. A failing
    // assertion then leaves nothing behind in the table.
    ExecSql("DELETE FROM mozgas_sorok WHERE mozgas = 3;");
    ASSERT_EQ(sp.RecordCount(), 1);
    EXPECT_EQ(sp.FieldByName("cikkszam")->AsString(), "A001");
    EXPECT_EQ(sp.FieldByName("mozgazstr")->AsString(), "S000003");
    EXPECT_DOUBLE_EQ(sp.FieldByName("sorbrutto")->AsFloat(), 6350);
    // The layout looks fields up by name, so this list is the contract with the procedure.
    // FindField gives null for an unknown name, which lets one run report all missing columns.
    const QStringList columns = QString(
        "mozgas prntip mozgaz mozgazstr konyvelve storno datum szallhat dat_elszamol dat_fizhat felhasznalo atvevo "
        "szallmod rendszam afas bizonylat pld vat brutto arajanlat munkaszam munkaszam_nev megjegyzes hiba fiztip_nev "
        "netosszft ugyfel_nev ugyfelkod telephely kozpont kapcsolat kapcs telefon fax kedvezmeny osszpont pontmost "
        "eng_szam maganszemely adoazon szigszam prntip_nev prntip_nev1 prntip_nev2 sor cikkszam cikkszam_nev "
        "termekszam mert vtsz kategoria_nev szarmazas_nev db sorar bear netto afakulcs afa sorbrutto suly sormegj "
        "bet1622 betejjel betteli betallas betvissza betelment beterkezes beturitkezd beturitvege betuzbevissza "
        "betviz betbedolgozhato onsuly ekaer ar").split(' ');
    for (const QString &c : columns)
        EXPECT_NE(sp.FindField(c), nullptr) << c.toStdString();
    TQuery owner;
    owner.SetSql("SELECT * FROM vw_tulajdonos;");
    owner.Open();
    for (const char *c : {"tulajdonos", "telefon", "cim", "bankszamlaszam", "adoszam", "kozadoszam", "vallig",
                          "engszam", "irszvaros", "irszvaroscim", "telephely", "telemil"})
        EXPECT_NE(owner.FindField(c), nullptr) << c;
    EXPECT_EQ(owner.FieldByName("telephely")->AsString(), "1097 Budapest Raktár utca 12.");
}

TEST_F(MovementPrint, DeliveryNoteLayout)
{
    Beall.ProgramSettings.vanszallevvtsz = Beall.ProgramSettings.vansuly = true;
    // Compares the whole page model as text with a stored reference, so moved or restyled elements
    // show up that the checks by element name would miss. An intended change of the layout needs a
    // new reference.
    EXPECT_TRUE(MatchesGolden("QrBevSzall", PageModelText(laidOut(Booked))));
}
