/*
 * Builds reports in code, lays them out with Prepare and checks the text, place and page of the
 * items in the resulting document. Where the output itself matters, the report is exported to PDF
 * and read back with the poppler command-line tools, which those tests need on the machine. The
 * rows come from memory sources, a memory table or a test database; the report gets pointers to
 * them, so a source must outlive its use. Captions and hooks take effect during Prepare, so a
 * change made later needs another Prepare to show in the document.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/report/Report.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportPreview.h"
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A plain stand-in for the program's formatter: the decimals of the format, "." as separator.
TReportFormatters testFormatters()
{
    TReportFormatters f;
    f.FormatFloat = [](const QString &fmt, double v) {
        const int dot = fmt.indexOf('.');
        // The decimals are the characters after the dot: "0.00" has four characters with the dot
        // at index 1, so 4 - 1 - 1 = 2. A format without a dot gives none.
        return QString::number(v, 'f', dot < 0 ? 0 : int(fmt.size()) - dot - 1);
    };
    return f;
}

// Output of a poppler tool on a PDF file (empty when the tool fails).
QString poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The lone dash sends the text to standard output, which is where poppler() reads it.
QString pdfText(const QString &pdf) { return poppler("pdftotext", {"-layout", pdf, "-"}); }

// The file is there, is a PDF, and its text holds every one of texts.
::testing::AssertionResult isPdfWith(const QString &path, const QStringList &texts = {})
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << path.toStdString() << " was not written";
    const QByteArray head = f.read(5);
    if (head != "%PDF-")
        return ::testing::AssertionFailure() << path.toStdString() << " starts with " << head.toStdString();
    // If pdftotext fails the text is empty, so any expected text is then reported as missing. With
    // no texts given, only the file's first five bytes decide.
    const QString text = pdfText(path);
    for (const QString &t : texts)
        if (!text.contains(t))
            return ::testing::AssertionFailure() << "no \"" << t.toStdString() << "\" in:\n" << text.toStdString();
    return ::testing::AssertionSuccess();
}

// A sample report with two nested groups, a child band and a summary. The report points at the two
// sources and the child's callback captures this, so a sample must stay where it was built. The
// report is declared last and is therefore destroyed before the sources it points to.
struct TSample {
    TMemoryDataSource lines{{"kat", "alkat", "sor", "nev", "db", "ertek", "ean"}};
    TMemoryDataSource pack{{"sor", "anyag", "dij"}};
    QMap<int, QList<QVariantList>> packRows;
    std::unique_ptr<TReport> report;

    TSample()
    {
        lines.AppendRow({"A", "A1", 1, "Csavar", 2.0, 100.0, "5901234123457"});
        lines.AppendRow({"A", "A1", 2, "Anya", 3.0, 50.0, "5901234123457"});
        lines.AppendRow({"A", "A2", 3, "Alátét", 1.0, 25.0, "5901234123457"});
        lines.AppendRow({"B", "B1", 4, "Fúró", 1.0, 1000.0, "5901234123457"});
        packRows[1] = {{1, "Papír", 5.0}, {1, "Fólia", 2.0}};
        packRows[4] = {{4, "Karton", 7.0}};

        report = std::make_unique<TReport>("qrMinta");
        TReport &r = *report;
        r.ReportTitle = "Minta";
        r.Formatters = testFormatters();
        r.SetDataSource("Qry", &lines);
        r.PageHeader()->Height = 30;
        r.PageHeader()->AddLabel("lblCim", "Mintalista", 0, 0)->SetFont(14, true);
        r.ColumnHeader()->Height = 15;
        r.ColumnHeader()->AddLabel("lblNev", "Megnevezés", 0, 0);
        // Groups are added from the outside in: kat first, then alkat within it. Their headers
        // print in that order, and their footers in reverse.
        TReportGroup *g1 = r.AddGroup("GrKat", "Qry.kat");
        g1->Header->Height = 15;
        g1->Header->AddField("fKat", "Qry.kat", 0, 0, 100);
        r.AddGroupFooter(g1, "FtKat")->Height = 15;
        g1->Footer->AddExpr("sumKat", "FORMATNUMERIC('0.00',SUM(Qry.ertek))", 300, 0, 100);
        TReportGroup *g2 = r.AddGroup("GrAlkat", "Qry.alkat");
        g2->Header->Height = 15;
        // Fields are named here without the source's prefix and elsewhere with it; both forms must
        // find the same column.
        g2->Header->AddField("fAlkat", "alkat", 10, 0, 100);
        r.AddGroupFooter(g2, "FtAlkat")->Height = 15;
        g2->Footer->AddExpr("sumAlkat", "SUM(Qry.ertek)", 300, 0, 100);
        g2->Footer->AddExpr("cntAlkat", "COUNT", 420, 0, 40);
        TReportBand *d = r.Detail();
        d->Height = 40;
        d->AddField("fNev", "Qry.nev", 20, 0, 150);
        d->AddField("fErtek", "ertek", 300, 0, 100)->DisplayFormat = "0.00";
        d->AddBarcode("bcEan", TBarcodeType::Ean13, "ean", 180, 0, 100, 36);
        // Called for the detail row just printed, to refill the child source. It reads "sor" from
        // the current row of lines: for 1 it loads Papír and Fólia, for 4 Karton.
        TReportBand *c = r.AddChild("ChCsom", "QryCsom", &pack, [this] {
            pack.Clear();
            for (const QVariantList &row : packRows.value(lines.FieldValue("sor").toInt()))
                pack.AppendRow(row);
        });
        c->Height = 13;
        c->AddField("fAnyag", "anyag", 40, 0, 100);
        c->AddField("fDij", "QryCsom.dij", 300, 0, 100);
        r.Summary()->Height = 20;
        r.Summary()->AddLabel("lblOssz", "Mindösszesen", 0, 0);
        r.Summary()->AddExpr("sumAll", "FORMATNUMERIC('0.00',SUM(Qry.ertek))", 300, 0, 100);
        r.Summary()->AddSysData("sorok", TSysDataKind::DetailCount, "sorok száma: ", 420, 0);
        r.PageFooter()->Height = 15;
        r.PageFooter()->AddSysData("oldal", TSysDataKind::PageNumber, "oldal: ", 0, 0);
    }
};

// The printed texts of one element in document order, one for each time it was printed.
QStringList itemTexts(const TReportDocument &doc, const QString &name)
{
    QStringList out;
    for (const TRenderItem *it : doc.TextItems(name))
        out.append(it->Text);
    return out;
}

} // namespace

TEST(ReportEngine, NestedGroupsTotalsChildBandAndBarcode)
{
    TSample s;
    ASSERT_EQ(s.report->Prepare(), 1);
    const TReportDocument &doc = s.report->Document();
    // band order on the page
    const QStringList texts = doc.Texts(1);
    // The amounts follow from the four lines: A1 gives 100 + 50 = 150 from two rows, A2 gives 25
    // from one, so kat A ends with 175.00. B adds 1000 and the summary shows 1175.00. Sums without
    // FORMATNUMERIC print without decimals here. The barcode data is not in this list, though
    // TextItems finds it by name.
    const QStringList expected = {"Mintalista", "Megnevezés", "A", "A1", "Csavar", "100.00", "Papír", "5", "Fólia",
                                  "2", "Anya", "50.00", "150", "2", "A2", "Alátét", "25.00", "25", "1", "175.00",
                                  "B", "B1", "Fúró", "1000.00", "Karton", "7", "1000", "1", "1000.00",
                                  "Mindösszesen", "1175.00", "sorok száma: 4", "oldal: 1"};
    EXPECT_EQ(texts, expected);
    // totals restart per group
    EXPECT_EQ(itemTexts(doc, "sumAlkat"), QStringList({"150", "25", "1000"}));
    EXPECT_EQ(itemTexts(doc, "sumKat"), QStringList({"175.00", "1000.00"}));
    EXPECT_EQ(itemTexts(doc, "sumAll"), QStringList({"1175.00"}));
    // a barcode per line, with bars inside its element and the data it encodes
    const QList<const TRenderItem *> codes = doc.TextItems("bcEan");
    ASSERT_EQ(codes.size(), 4);
    EXPECT_EQ(codes[0]->Text, "5901234123457");
    EXPECT_GT(codes[0]->Bars.size(), 20);
    // The hundredth of a unit on each side allows for rounding in the bar positions.
    for (const QRectF &bar : codes[0]->Bars)
        EXPECT_TRUE(codes[0]->Rect.adjusted(-0.01, -0.01, 0.01, 0.01).contains(bar));
    // positions: detail fields at their left offset from the margin
    const double left = s.report->Page.LeftMargin * ReportUnitsPerMm;
    // Item positions count from the paper's edge, element positions from the margin, so the margin
    // is taken off first.
    EXPECT_NEAR(doc.Find("fErtek")->Rect.left() - left, 300, 0.01);
    // The child band of a row prints below the detail band it belongs to.
    EXPECT_LT(doc.Find("fNev")->Rect.top(), doc.Find("fAnyag")->Rect.top());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("minta.pdf");
    ASSERT_TRUE(s.report->ExportToPdf(pdf));
    EXPECT_TRUE(isPdfWith(pdf, {"Mintalista", "Csavar", "Papír", "Karton", "1175.00", "sorok száma: 4", "oldal: 1"}));
}

TEST(ReportEngine, EmptyDatasetPrintsHeadersAndZeroTotals)
{
    TSample s;
    s.lines.Clear();
    // Without rows there is still one page. The group bands and the detail are left out, while the
    // summary prints with a sum of 0.00 and a count of 0.
    ASSERT_EQ(s.report->Prepare(), 1);
    const QStringList texts = s.report->Document().Texts(1);
    EXPECT_EQ(texts, QStringList({"Mintalista", "Megnevezés", "Mindösszesen", "0.00", "sorok száma: 0", "oldal: 1"}));
}

TEST(ReportEngine, PageCountIsKnownOnEveryPage)
{
    TMemoryDataSource src({"n"});
    for (int i = 1; i <= 100; ++i)
        src.AppendRow({i});
    TReport r("qrHosszu");
    r.SetDataSource("Qry", &src);
    r.PageHeader()->AddLabel("lblFej", "Lista", 0, 0);
    // 100 rows of 20 units make 2000. A4 height less two 10 mm margins is about 785 units, and the
    // header and footer take some of that, so three pages are needed.
    r.Detail()->Height = 20;
    r.Detail()->AddField("fN", "n", 0, 0, 50);
    r.PageFooter()->AddSysData("oldal", TSysDataKind::PageNumber, "oldal: ", 0, 0);
    TReportElement *cnt = r.PageFooter()->AddSysData("ossz", TSysDataKind::PageCount, "összesen: ", 200, 0);
    cnt->Suffix = " oldal";
    // the layouts that set the page-count caption themselves do it between Prepare and output
    TReportElement *lbl = r.PageFooter()->AddLabel("lblOsszOldal", "", 300, 0);
    ASSERT_EQ(r.Prepare(), 3);
    lbl->Caption = QString("összesen: %1 oldal").arg(r.PageCount());
    // Laid out again so that the caption set from the page count gets into the pages. The label's
    // height does not change, so the count stays at three.
    ASSERT_EQ(r.Prepare(), 3);
    for (int p = 1; p <= 3; ++p) {
        // The total has to be right on page 1 too, so it must be known before the first page gets
        // its final text.
        EXPECT_EQ(r.Document().Find("ossz", p)->Text, "összesen: 3 oldal");
        EXPECT_EQ(r.Document().Find("lblOsszOldal", p)->Text, "összesen: 3 oldal");
        EXPECT_EQ(r.Document().Find("oldal", p)->Text, QString("oldal: %1").arg(p));
        EXPECT_EQ(r.Document().Texts(p).first(), "Lista");
    }
    // rows continue across pages without loss
    EXPECT_EQ(r.Document().TextItems("fN").size(), 100);
}

TEST(ReportEngine, PdfKeepsHungarianLetters)
{
    TReport r("qrEkezet");
    r.ReportTitle = "Ékezetek";
    r.Title()->AddLabel("lbl1", "őŐűŰ árvíztűrő tükörfúrógép", 0, 0);
    // The bold text uses another font face, so the accented capitals are checked in that one as
    // well.
    r.Title()->AddLabel("lbl2", "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP", 0, 20)->Bold = true;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ekezet.pdf");
    // Exported without a Prepare before it: the export lays the report out itself.
    ASSERT_TRUE(r.ExportToPdf(pdf));
    EXPECT_TRUE(isPdfWith(pdf, {"őŐűŰ árvíztűrő tükörfúrógép", "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"}));
}

TEST(ReportEngine, PdfToMissingFolderFails)
{
    TReport r("qrX");
    r.Title()->AddLabel("l", "x", 0, 0);
    // A path that cannot be written is told by the return value, not by an exception.
    EXPECT_FALSE(r.ExportToPdf("/nonexistent-folder/x/y.pdf"));
}

TEST(ReportEngine, UnknownPrinterFallsBackToTheDefault)
{
    struct Case {
        QString wanted;
        QStringList installed;
        QString def;
        QString expected;
    };
    // An exact match wins, and a match that differs only in case returns the installed spelling.
    // An unknown or empty name gives the default, and with nothing installed the result is empty.
    const QList<Case> cases = {
        {"Szamla", {"Szamla", "Blokk"}, "Blokk", "Szamla"},
        {"szamla", {"Szamla", "Blokk"}, "Blokk", "Szamla"},
        {"Nincs ilyen", {"Szamla", "Blokk"}, "Blokk", "Blokk"},
        {"", {"Szamla", "Blokk"}, "Blokk", "Blokk"},
        {"Nincs ilyen", {}, "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolvePrinterName(c.wanted, c.installed, c.def), c.expected) << c.wanted.toStdString();
}

TEST(ReportEngine, PrintingWithoutAPrinterTellsTheUser)
{
    // With a printer installed, the unknown name would fall back to the default one and the test
    // would send a real page to it.
    if (!InstalledPrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    TReport r("qrNyomtat");
    r.PrinterName = "Nincs ilyen nyomtató";
    r.Title()->AddLabel("l", "x", 0, 0);
    {
        // The script lives only in this block, so the box from the report and the one from the
        // preview below are counted apart.
        MessageBoxScript boxes;
        EXPECT_FALSE(r.Print());
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].caption, "Hiba");
        EXPECT_EQ(boxes.shown[0].text, "Nincs elérhető nyomtató.");
    }
    // The print button of the preview as well.
    r.Prepare();
    TReportPreview preview(r.Document(), r.PrinterName, 1);
    MessageBoxScript boxes;
    EXPECT_FALSE(preview.PrintDocument());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Nincs elérhető nyomtató.");
    QString error;
    // This call hands the same message back through its error argument.
    EXPECT_FALSE(PrintReportDocument(r.Document(), "", 1, &error));
    EXPECT_EQ(error, "Nincs elérhető nyomtató.");
}

TEST(ReportEngine, HooksHideResizeAndRecaptionPerRow)
{
    TMemoryDataSource src({"nev", "megj"});
    src.AppendRow({"Egy", ""});
    src.AppendRow({"Kettő", "Megjegyzés a sorhoz"});
    TReport r("qrHook");
    r.SetDataSource("Qry", &src);
    TReportBand *d = r.Detail();
    d->AddField("fNev", "nev", 0, 0, 100);
    TReportElement *megj = d->AddField("fMegj", "megj", 0, 20, 200);
    TReportElement *lbl = d->AddLabel("lblJel", "", 300, 0);
    // Runs for each row before the band is placed, and reads the row being printed from src. Both
    // outcomes set all three properties, because what one row leaves on the band would otherwise
    // carry over to the next.
    d->BeforePrint = [&](TReportBand &b, bool &) {
        const bool has = !src.FieldValue("megj").toString().isEmpty();
        megj->Enabled = has;
        b.Height = has ? 52 : 32;
        lbl->Caption = has ? "*" : "-";
    };
    r.Prepare();
    const TReportDocument &doc = r.Document();
    EXPECT_EQ(doc.TextItems("fMegj").size(), 1);
    EXPECT_EQ(itemTexts(doc, "lblJel"), QStringList({"-", "*"}));
    const auto names = doc.TextItems("fNev");
    // The first row has no note, so its band is 32 high and the second name stands 32 below the
    // first. With the 52 of a row with a note the distance would be wrong.
    EXPECT_NEAR(names[1]->Rect.top() - names[0]->Rect.top(), 32, 0.01);
}

TEST(ReportEngine, StretchingMemoGrowsTheBand)
{
    TMemoryDataSource src({"szoveg"});
    // 14 characters repeated 30 times make 420, far more than one line of a memo 150 units wide
    // can hold.
    src.AppendRow({QString("hosszú szöveg ").repeated(30)});
    src.AppendRow({"rövid"});
    TReport r("qrMemo");
    r.SetDataSource("Qry", &src);
    TReportElement *m = r.Detail()->AddMemo("mSzoveg", "", 0, 0, 150);
    // The memo was made with an empty caption; the field supplies its text for each row.
    m->DataField = "szoveg";
    m->Stretch = true;
    r.Detail()->Height = 15;
    r.Prepare();
    const auto items = r.Document().TextItems("mSzoveg");
    ASSERT_EQ(items.size(), 2);
    EXPECT_GT(items[0]->Rect.height(), 60);
    // The second row starts below the stretched memo and not at the band's set height of 15, so
    // the band grew with its content.
    EXPECT_GT(items[1]->Rect.top() - items[0]->Rect.top(), 60);
    EXPECT_TRUE(items[0]->Flags & Qt::TextWordWrap);
}

TEST(ReportEngine, TranslationSkipsTag999AndLanguageFileKeysByName)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("lngs02.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[lang]\r\nlblCim=Delivery note\r\nlblLab=Page\r\n");
    // Closed before any report reads the file, so that the buffered text is on the disk by then.
    f.close();
    // Builds the same layout for both halves of the test, since translating changes the captions
    // in place.
    auto build = [](TReport &r) {
        r.ReportTitle = "Szállítólevél";
        r.PageHeader()->AddLabel("lblCim", "Szállítólevél", 0, 0);
        r.PageHeader()->AddLabel("lblAzon", "QrBevSzall", 0, 20)->Tag = 999;
        r.PageHeader()->AddLabel("lblMarad", "Marad", 0, 40);
        r.PageFooter()->AddLabel("lblLab", "oldal", 0, 0);
    };
    {
        TReport r("a");
        build(r);
        r.Translate([](const QString &s) { return "T:" + s; });
        EXPECT_EQ(r.ReportTitle, "T:Szállítólevél");
        EXPECT_EQ(r.FindElement("lblCim")->Caption, "T:Szállítólevél");
        // Tag 999 marks a caption that is not to be translated, such as the layout's own name
        // here.
        EXPECT_EQ(r.FindElement("lblAzon")->Caption, "QrBevSzall");
    }
    {
        TReport r("b");
        build(r);
        r.ApplyLanguageFile(ini, "lang", false);
        EXPECT_EQ(r.FindElement("lblCim")->Caption, "Delivery note");
        // The language file has no lblMarad key, and an element without a key keeps its caption.
        EXPECT_EQ(r.FindElement("lblMarad")->Caption, "Marad");
        // With false as the last argument the page footer's label is left as it was, although the
        // file has a key for it; with true it changes as well.
        EXPECT_EQ(r.FindElement("lblLab")->Caption, "oldal");
        r.ApplyLanguageFile(ini, "lang", true);
        EXPECT_EQ(r.FindElement("lblLab")->Caption, "Page");
        r.ApplyLanguageFile(dir.filePath("nincs.ini"));
        // A language file that does not exist changes nothing, so the captions from the earlier
        // call remain.
        EXPECT_EQ(r.FindElement("lblCim")->Caption, "Delivery note");
    }
}

TEST(ReportEngine, PicturesShownOnlyWhenTheFileExists)
{
    QTemporaryDir dir;
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath("logo.png")));
    TReport r("qrKep");
    r.Title()->AddPicture("kep1", dir.filePath("logo.png"), 0, 0, 80, 40);
    r.Title()->AddPicture("ph", dir.filePath("nincs.png"), 100, 0, 80, 40);
    r.Title()->AddLine("vonal", 0, 50, 200);
    r.Title()->AddFrame("keret", 0, 0, 200, 60);
    r.Title()->Height = 70;
    r.Prepare();
    EXPECT_NE(r.Document().Find("kep1"), nullptr);
    // A picture without its file leaves no item at all, not even an empty box.
    EXPECT_EQ(r.Document().Find("ph"), nullptr);
    EXPECT_NE(r.Document().Find("vonal"), nullptr);
    QTemporaryDir out;
    const QString pdf = out.filePath("kep.pdf");
    ASSERT_TRUE(r.ExportToPdf(pdf));
    EXPECT_TRUE(isPdfWith(pdf));
    // Only the picture whose file exists is in the PDF, at its own pixel size.
    QStringList images = poppler("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(images.size(), 1) << images.join('\n').toStdString();
    // The two heading lines of the tool's listing were dropped above. Its columns start with page,
    // number, type, width and height, so the size is in columns 3 and 4. It is 40x20, the image's
    // own pixels, and not the 80 by 40 it is drawn at.
    const QStringList cols = images[0].simplified().split(' ');
    ASSERT_GE(cols.size(), 5);
    EXPECT_EQ(cols[3] + "x" + cols[4], "40x20");
}

TEST(ReportEngine, BarcodeSymbologies)
{
    struct Case {
        TBarcodeType type;
        QString data;
        bool ok;
    };
    // An EAN-13 may come with 12 digits or with its check digit. For 590123412345 the weighted sum
    // is 17 + 3 * 22 = 83, so the check digit is 7: the code ending in 7 is accepted and the one
    // ending in 8 refused. A wrong length or letters in an EAN are refused too.
    const QList<Case> cases = {
        {TBarcodeType::Ean13, "590123412345", true},  {TBarcodeType::Ean13, "5901234123457", true},
        {TBarcodeType::Ean13, "5901234123458", false}, {TBarcodeType::Ean13, "12345", false},
        {TBarcodeType::Ean8, "9638507", true},        {TBarcodeType::Ean8, "ABCDEFG", false},
        {TBarcodeType::Code128, "Tarnix-2024/1", true}, {TBarcodeType::Code39, "CIKK-001", true},
    };
    for (const Case &c : cases) {
        TReport r("qrVonalkod");
        // No data field is given, so the data to encode is taken from the caption.
        r.Title()->AddBarcode("bc", c.type, QString(), 0, 0, 120, 40)->Caption = c.data;
        r.Prepare();
        // Data that cannot be encoded leaves the element out of the document; Prepare raises no
        // error for it.
        EXPECT_EQ(r.Document().Find("bc") != nullptr, c.ok) << c.data.toStdString();
    }
}

TEST(ReportEngine, LabelSheetColumnsAndReceiptRoll)
{
    TMemoryDataSource src({"nev"});
    for (int i = 1; i <= 7; ++i)
        src.AppendRow({QString("Cimke %1").arg(i)});
    TReport r("qrCimke");
    r.SetDataSource("Qry", &src);
    r.Page.Columns = 3;
    r.Page.ColumnGap = 10;
    r.Detail()->Height = 50;
    r.Detail()->AddField("fNev", "nev", 5, 5, 100);
    r.Prepare();
    const auto items = r.Document().TextItems("fNev");
    ASSERT_EQ(items.size(), 7);
    const double left = r.Page.LeftMargin * ReportUnitsPerMm;
    // Two gaps of 10 come off the 190 mm between the margins, and the rest is split in three:
    // about (538.6 - 20) / 3 = 172.9 units.
    const double colW = ((210 - 20) * ReportUnitsPerMm - 20) / 3;
    EXPECT_NEAR(items[1]->Rect.left() - left, colW + 10 + 5, 0.01);
    // Without ColumnsDown the rows run across: items 0 to 2 share the first line, and item 3 is
    // back at the left, one band height of 50 lower.
    EXPECT_NEAR(items[3]->Rect.left() - left, 5, 0.01);
    EXPECT_NEAR(items[3]->Rect.top() - items[0]->Rect.top(), 50, 0.01);

    // a 73 mm receipt roll is one page as long as its content
    TReport roll("qrBlokk");
    roll.Page.Paper = TPaperKind::Roll73;
    roll.Page.LeftMargin = 4;
    roll.Page.TopMargin = roll.Page.BottomMargin = roll.Page.RightMargin = 2;
    roll.SetDataSource("Qry", &src);
    roll.Detail()->Height = 200;
    roll.Detail()->AddField("fNev", "nev", 0, 0, 150);
    roll.PageFooter()->AddLabel("lblVege", "Köszönjük", 0, 0);
    EXPECT_EQ(roll.Prepare(), 1);
    EXPECT_NEAR(roll.Document().PaperMm.width(), 73, 0.01);
    // Seven bands of 200 units are 1400, about 494 mm. The roll must be longer than that, since
    // the margins and the footer come on top.
    EXPECT_GT(roll.Document().PaperMm.height(), 7 * 200 / ReportUnitsPerMm);
    EXPECT_NEAR(roll.Document().Find("fNev")->Rect.left(), 4 * ReportUnitsPerMm, 0.01);
    // On a roll the page footer follows the last row, as there is no fixed bottom edge.
    EXPECT_GT(roll.Document().Find("lblVege")->Rect.top(), roll.Document().TextItems("fNev").last()->Rect.top());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("blokk.pdf");
    ASSERT_TRUE(roll.ExportToPdf(pdf));
    EXPECT_TRUE(isPdfWith(pdf, {"Cimke 1", "Cimke 4", "Cimke 7", "Köszönjük"}));
    // One page, 73 mm wide.
    const QString info = poppler("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // The PDF gives its size in points, 72 to the inch, so 73 mm is about 206.9. Half a point is
    // allowed for rounding.
    EXPECT_NEAR(size.captured(1).toDouble(), 73 / 25.4 * 72, 0.5);
}

// Page columns run down: A4 portrait with 10 mm margins holds seven 100-unit rows per column
// (28.35 + 7 * 100 <= 841.89 - 28.35); the eighth row starts the second column at the top, the
// fifteenth the next page. What follows the columns starts below the longest one.
TEST(ReportEngine, PageColumnsFillEachColumnDownwards)
{
    // Ten rows end in the second column of page 1; sixteen fill both columns and run on to page 2.
    for (const int rows : {10, 16}) {
        SCOPED_TRACE(rows);
        TMemoryDataSource part({"nev"});
        for (int i = 1; i <= rows; ++i)
            part.AppendRow({QString("Sor %1").arg(i)});
        TReport r("qrOszlop");
        r.SetDataSource("Qry", &part);
        r.Page.Columns = 2;
        r.Page.ColumnGap = 10;
        r.Page.ColumnsDown = true;
        r.Detail()->Height = 100;
        r.Detail()->AddField("fNev", "nev", 5, 0, 100);
        r.Summary()->Height = 20;
        r.Summary()->AddLabel("lblVege", "Vége", 0, 0, 100);
        r.Prepare();
        const double left = 10 * ReportUnitsPerMm, top = 10 * ReportUnitsPerMm;
        // One gap of 10 is taken off and the rest halved, about 264.3 units, so a field in the
        // second column starts at 264.3 + 10 + 5 = 279.3 from the margin.
        const double colW = ((210 - 20) * ReportUnitsPerMm - 10) / 2;
        const auto items = r.Document().TextItems("fNev");
        ASSERT_EQ(items.size(), rows);
        const struct {
            int row; // 1-based
            int page, column, place; // place: 0-based from the column's top
        } places[] = {{1, 1, 0, 0}, {7, 1, 0, 6}, {8, 1, 1, 0}, {10, 1, 1, 2}, {14, 1, 1, 6}, {15, 2, 0, 0},
                      {16, 2, 0, 1}};
        for (const auto &p : places) {
            // Rows 14 to 16 exist only in the longer run, and indexing them in the shorter one
            // would go past the end of items.
            if (p.row > rows)
                continue;
            SCOPED_TRACE(p.row);
            const TRenderItem *it = items[p.row - 1];
            // PageOf looks the page up by text, which works here because every row has its own
            // number in it.
            EXPECT_EQ(r.Document().PageOf(it->Text), p.page);
            EXPECT_NEAR(it->Rect.left() - left, p.column * (colW + 10) + 5, 0.01);
            EXPECT_NEAR(it->Rect.top() - top, p.place * 100, 0.01);
        }
        // Ten rows end the first column at 700; sixteen end on page 2 after two rows.
        const TRenderItem *end = r.Document().Find("lblVege");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(r.Document().PageOf("Vége"), rows == 10 ? 1 : 2);
        EXPECT_NEAR(end->Rect.top() - top, rows == 10 ? 700 : 200, 0.01);
        // The summary goes back to the left margin even when the rows ended in the second column.
        EXPECT_NEAR(end->Rect.left() - left, 0, 0.01);
    }
}

TEST(ReportEngine, BadExpressionIsReported)
{
    TReport r("qrHiba");
    // The closing bracket is missing. Adding the element raises nothing, as this line is outside
    // the try; the expression is found bad in Prepare, and the message must quote it so that the
    // user can tell which one it is.
    r.Summary()->AddExpr("e", "SUM(Qry.x", 0, 0, 50);
    try {
        r.Prepare();
        FAIL() << "no error";
    } catch (const EAppError &e) {
        EXPECT_TRUE(e.message().contains("SUM(Qry.x")) << e.message().toStdString();
    }
}

TEST(ReportEngine, PreviewPagesAndZooms)
{
    TSample s;
    // Forty more detail bands of 40 units are 1600, more than two A4 pages can hold between their
    // margins, so there is a second page to turn to.
    for (int i = 0; i < 40; ++i)
        s.lines.AppendRow({"C", "C1", 10 + i, "Sor", 1.0, 1.0, "5901234123457"});
    bool seen = false;
    // Set before Preview is called, because Preview blocks until the dialog closes and the reject
    // below is what lets it return. A failed ASSERT leaves only this callback, so the flag shows
    // whether it ran to the end.
    OnModal([&](QDialog *d) {
        auto *p = qobject_cast<TReportPreview *>(d);
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->PageCount(), 1);
        p->SetCurrentPage(2);
        EXPECT_EQ(p->CurrentPage(), 2);
        const double z = p->ZoomFactor();
        p->ZoomIn();
        EXPECT_GT(p->ZoomFactor(), z);
        seen = true;
        d->reject();
    });
    s.report->Preview();
    EXPECT_TRUE(seen);
    QWidget *w = s.report->PreviewModeless();
    ASSERT_NE(w, nullptr);
    s.report.reset(); // the preview keeps its own copy of the pages
    EXPECT_GT(static_cast<TReportPreview *>(w)->PageCount(), 1);
    w->close();
}

TEST(ReportEngine, PreviewOpensOnTheTopOfTheFirstPage)
{
    TSample s;
    for (int i = 0; i < 40; ++i)
        s.lines.AppendRow({"C", "C1", 10 + i, "Sor", 1.0, 1.0, "5901234123457"});
    s.report->Prepare();
    // A zoom that makes the page taller than the window: the page header must still be in view.
    TReportPreview p(s.report->Document(), QString(), 1, nullptr, 0.8);
    p.resize(900, 660);
    p.show();
    // Runs the event loop for a moment, so the window is laid out and the scroll bars have their
    // real ranges before they are read.
    QTest::qWait(100);
    int areas = 0;
    for (QAbstractScrollArea *a : p.findChildren<QAbstractScrollArea *>()) {
        ++areas;
        EXPECT_EQ(a->verticalScrollBar()->value(), a->verticalScrollBar()->minimum());
        EXPECT_GT(a->verticalScrollBar()->maximum(), 0) << "the page is taller than the window";
    }
    // Without a scroll area the loop above would check nothing and the test would pass by mistake.
    EXPECT_GT(areas, 0);
}

TEST(ReportEngine, DatasetRowsFollowTheReportAndKeepTheirFormats)
{
    TMemTable t;
    t.AddField("nev", TFieldType::String, 40);
    t.AddField("ar", TFieldType::Float)->DisplayFormat = "### ### ##0.00";
    t.CreateTable();
    t.AppendRecord({"Első", 1234.5});
    t.AppendRecord({"Második", 20.0});
    TDataSetSource src(&t);
    TReport r("qrAdat");
    r.SetDataSource("Qry", &src);
    r.Detail()->AddField("fNev", "Qry.nev", 0, 0, 100);
    r.Detail()->AddField("fAr", "ar", 200, 0, 100);
    // The element's own format overrides the field's: 1234.5 prints as 1234,5 here, while fAr has
    // none of its own and prints 1 234,50 by the format of the field.
    r.Detail()->AddField("fAr2", "ar", 300, 0, 100)->DisplayFormat = "0.0";
    QStringList seen;
    // hooks read the row being printed from the dataset itself
    r.Detail()->BeforePrint = [&](TReportBand &, bool &) { seen.append(t.FieldByName("nev")->AsString()); };
    r.Summary()->AddExpr("sum", "FORMATNUMERIC('### ### ##0.00',SUM(Qry.ar))", 200, 0, 100);
    r.Prepare();
    // The hook runs twice for each row, yet the document holds each row once, as the next line
    // shows. Anything a hook counts or adds up must allow for both passes.
    EXPECT_EQ(seen, QStringList({"Első", "Második", "Első", "Második"})); // two passes
    EXPECT_EQ(itemTexts(r.Document(), "fAr"), QStringList({"1 234,50", "20,00"}));
    EXPECT_EQ(itemTexts(r.Document(), "fAr2"), QStringList({"1234,5", "20,0"}));
    // 1234.5 + 20 = 1254.5. No formatters were set on this report, so the separators are the
    // default ones, a space and a comma, and not the dot of testFormatters.
    EXPECT_EQ(itemTexts(r.Document(), "sum"), QStringList({"1 254,50"}));
}

TEST(ReportEngine, TotalsOverNullValuesCountOnlyTheValues)
{
    // NULLs as the server gives them: a DECIMAL and a DOUBLE column of a query.
    TestDatabase db(false);
    // The main connection is opened first; the query below is not given one of its own.
    db.openMain();
    db.exec("CREATE TABLE r_ures (id INT PRIMARY KEY, kat CHAR(1), ertek DECIMAL(15,2), menny DOUBLE);"
            "INSERT INTO r_ures VALUES (1,'A',10.50,2), (2,'A',NULL,NULL), (3,'A',-4.00,1.5),"
            "(4,'B',NULL,NULL), (5,'B',NULL,3), (6,'C',0.00,NULL);");
    TQuery q;
    // Ordering by id keeps the rows of one kat together, so each group starts only once: A with
    // three rows, B with two and C with one.
    q.SetSql("SELECT kat, ertek, menny FROM r_ures ORDER BY id");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 6);
    TDataSetSource src(&q);
    TReport r("qrUres");
    r.Formatters = testFormatters();
    r.SetDataSource("Qry", &src);
    r.Detail()->AddField("fErtek", "Qry.ertek", 0, 0, 100);
    TReportGroup *g = r.AddGroup("GrKat", "Qry.kat");
    r.AddGroupFooter(g, "FtKat");
    g->Footer->AddExpr("gSum", "FORMATNUMERIC('0.00',SUM(Qry.ertek))", 0, 0, 80);
    g->Footer->AddExpr("gSorok", "COUNT", 100, 0, 40);
    g->Footer->AddExpr("gErtekek", "COUNT(Qry.ertek)", 150, 0, 40);
    struct Total {
        const char *name, *expression, *expected;
    };
    // The NULLs are left out of sums, counts of a field, minimum and average, while a bare COUNT
    // takes all six rows. The ertek values are 10.50, -4.00 and 0.00, so the average is 6.50 / 3 =
    // 2.17; dividing by the rows would give 1.08. The minimum of menny is 1.50, which shows that a
    // NULL is not read as zero.
    const Total totals[] = {
        {"sSum", "FORMATNUMERIC('0.00',SUM(Qry.ertek))", "6.50"},
        {"sSumMenny", "FORMATNUMERIC('0.00',SUM(Qry.menny))", "6.50"},
        {"sSorok", "COUNT", "6"},
        {"sErtekek", "COUNT(Qry.ertek)", "3"},
        {"sMennyek", "COUNT(Qry.menny)", "3"},
        {"sMin", "FORMATNUMERIC('0.00',MIN(Qry.ertek))", "-4.00"},
        {"sMax", "FORMATNUMERIC('0.00',MAX(Qry.ertek))", "10.50"},
        {"sMinMenny", "FORMATNUMERIC('0.00',MIN(Qry.menny))", "1.50"},
        {"sAtlag", "FORMATNUMERIC('0.00',AVERAGE(Qry.ertek))", "2.17"},
    };
    double top = 0;
    for (const Total &t : totals) {
        r.Summary()->AddExpr(t.name, t.expression, 0, top, 80);
        top += 15;
    }
    // Nine expressions at steps of 15 need a height of 135; set after the loop so that the band
    // covers them all.
    r.Summary()->Height = top;
    r.Prepare();
    const TReportDocument &doc = r.Document();
    // Per group: A has two values of three rows, B only NULLs, C a real zero.
    EXPECT_EQ(itemTexts(doc, "gSum"), QStringList({"6.50", "0.00", "0.00"}));
    EXPECT_EQ(itemTexts(doc, "gSorok"), QStringList({"3", "2", "1"}));
    // Groups B and C both print a sum of 0.00; only the count of values tells a group of NULLs
    // from one with a real zero.
    EXPECT_EQ(itemTexts(doc, "gErtekek"), QStringList({"2", "0", "1"}));
    for (const Total &t : totals)
        EXPECT_EQ(itemTexts(doc, t.name), QStringList{t.expected}) << t.expression;
}
