/*
 * Checks the article price lists from the inside out: first the rules that give field names, SQL
 * text and picture positions without a database, then finished reports on the demo articles, then
 * the dialog up to preview or CSV file. Reports come from makeList, which opens the data and
 * prepares the pages, and textsOf reads the printed texts by element name. Settings are global and
 * are reset before each test of the fixture. Tests that add articles delete them again, since
 * others count the eleven demo articles.
 */
#include "Dialogs.h"
#include "ReportText.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/NyomValaszt.h"
#include "common/Seged.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "interfaces/Hatarolt.h"
#include "masterdata/NyomArlista.h"
#include "masterdata/rptArlista.h"
#include "masterdata/rptArlista2.h"
#include "masterdata/rptArlista3.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPreview.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Levels count from 0 while the columns count from 1, and the first column has no number: level 0
// is kisker_ar, level 2 is kisker_ar3. The price column takes its heading together with its field,
// so a net price is never headed as a gross one.
TEST(PriceListRules, PriceFieldsOfTheLevels)
{
    const struct {
        int level;
        const char *net, *gross;
    } cases[] = {{0, "kisker_ar", "br_kisker"}, {2, "kisker_ar3", "br_kisker3"}, {9, "kisker_ar10", "br_kisker10"}};
    for (const auto &c : cases) {
        EXPECT_EQ(PriceListNetField(c.level), c.net);
        EXPECT_EQ(PriceListGrossField(c.level), c.gross);
        EXPECT_EQ(PriceListPriceColumn(c.level, true).Field, c.net);
        EXPECT_EQ(PriceListPriceColumn(c.level, true).Caption, "Nettó");
        EXPECT_EQ(PriceListPriceColumn(c.level, false).Field, c.gross);
        EXPECT_EQ(PriceListPriceColumn(c.level, false).Caption, "Egységár");
    }
}

// A choice holds the first and last category, the first and last brand, the level, the grouping
// and the picture switch, in this order. Grouping shows up just in the sorting: 1 puts the
// category before the name, 2 the brand, 0 neither. The report can start a new group when the
// value changes because the rows arrive sorted by it.
TEST(PriceListRules, QueryLinesTakeRangesAndGrouping)
{
    const struct {
        TPriceListChoice choice;
        const char *where, *order;
    } cases[] = {
        {{"", "", "", "", 0, 0, false}, "WHERE (cikkszam <> '')", "ORDER BY cikkszam_nev;"},
        {{"", "", "", "", 0, 1, false}, "WHERE (cikkszam <> '')", "ORDER BY kategoria,cikkszam_nev;"},
        {{"", "", "", "", 0, 2, false}, "WHERE (cikkszam <> '')", "ORDER BY marka,cikkszam_nev;"},
        // only the first value decides whether a range applies
        {{"", "SZERSZ", "", "BOSCH", 0, 0, false}, "WHERE (cikkszam <> '')", "ORDER BY cikkszam_nev;"},
        {{"ELEK", "", "", "", 0, 0, false}, "WHERE (cikkszam <> '') AND (kategoria BETWEEN 'ELEK' AND '')",
         "ORDER BY cikkszam_nev;"},
        {{"A", "Z", "BOSCH", "MAKITA", 0, 2, false},
         "WHERE (cikkszam <> '') AND (kategoria BETWEEN 'A' AND 'Z') AND (marka BETWEEN 'BOSCH' AND 'MAKITA')",
         "ORDER BY marka,cikkszam_nev;"},
    };
    for (const auto &c : cases) {
        const QStringList lines = PriceListSql(c.choice);
        // The lines are indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], "SELECT * FROM vw_arlista");
        EXPECT_EQ(lines[1], c.where);
        EXPECT_EQ(lines[2], c.order);
    }
    // values reach the SQL only as quoted literals
    const QString quoted = PriceListSql({"O'B", "Z' OR '1'='1", "", "", 0, 0, false})[1];
    // The expected text uses the same quoting function as the rule, so the test does not depend on
    // how a quote is escaped.
    EXPECT_EQ(quoted, "WHERE (cikkszam <> '') AND (kategoria BETWEEN " + VarToSqlStr("O'B") + " AND " +
                          VarToSqlStr("Z' OR '1'='1") + ")");
}

// The expected numbers describe a box 132 wide and 75 high at 576, 4. A picture that fits keeps
// its size and is centred with half units: 131 by 74 leaves 1 and 1, giving 576.5 and 4.5. A
// scaled one is placed in whole units: 264 by 75 is halved to 132 by 37.5 and gets the height 38,
// and 160 by 160 becomes 75 wide, leaving 57, so that its left edge is 576 + 28 = 604.
TEST(PriceListRules, PicturePlaces)
{
    const struct {
        QSize picture;
        bool shown;
        int line;
        double left, top, width, height;
    } cases[] = {
        {QSize(), false, 18, 0, 0, 0, 0},
        {QSize(131, 74), true, 80, 576.5, 4.5, 131, 74},  // unscaled, centred in the box
        {QSize(100, 50), true, 80, 592, 16.5, 100, 50},
        {QSize(264, 75), true, 80, 576, 4, 132, 38},      // scaled by 132/264
        {QSize(132, 74), true, 80, 576, 4, 132, 74},      // wider than 131: scaled by 1
        {QSize(160, 160), true, 80, 604, 4, 75, 75},      // scaled by 75/160
    };
    for (const auto &c : cases) {
        const TPricePicturePlace p = PriceListPicturePlace(c.picture);
        EXPECT_EQ(p.Shown, c.shown) << c.picture.width();
        EXPECT_EQ(p.LineHeight, c.line) << c.picture.width();
        // Without a picture just the line height matters; the place is not used.
        if (!c.shown)
            continue;
        EXPECT_DOUBLE_EQ(p.Left, c.left) << c.picture.width();
        EXPECT_DOUBLE_EQ(p.Top, c.top) << c.picture.width();
        EXPECT_DOUBLE_EQ(p.Width, c.width) << c.picture.width();
        EXPECT_DOUBLE_EQ(p.Height, c.height) << c.picture.width();
    }
}

namespace {
class PriceLists : public WithSuiteDatabase<PriceLists> {
protected:
    void SetUp() override
    {
        // Tests change these settings, so each one starts from defaults.
        Beall = TBeall();
        // Gives the grouped whole numbers expected below, such as "24 990".
        Beall.ProgramSettings.formatft = "### ### ##0";
        // With an empty address the frame has no web line; a test that wants one sets it before
        // making the report.
        ReportWebAddress.clear();
    }
};

// The layout is the number of page columns: 1, 2, and 4 for any other value. The caller owns the
// report and must keep it as long as it uses items of its document, because those are pointers
// into it.
std::unique_ptr<TPriceListReport> makeList(int layout, const TPriceListChoice &c)
{
    std::unique_ptr<TPriceListReport> r;
    if (layout == 1)
        r = std::make_unique<TqrArlista>(c);
    else if (layout == 2)
        r = std::make_unique<TqrArlista2>(c);
    else
        r = std::make_unique<TqrArlista3>(c);
    // Prepare lays out the pages from the opened data, so the order of these two calls matters.
    r->OpenData();
    r->Prepare();
    return r;
}

// Copies the texts in the order of the document's items. Callers rely on that order to match, say,
// the third name with the third price.
QStringList textsOf(const TReportDocument &doc, const QString &element)
{
    QStringList out;
    for (const TRenderItem *it : doc.TextItems(element))
        out << it->Text;
    return out;
}
} // namespace

TEST_F(PriceLists, LayoutsMatchTheirGoldenText)
{
    // Set so that the web line becomes part of the compared text too.
    ReportWebAddress = "www.tarnix.example";
    const TPriceListChoice byCategory{"", "", "", "", 0, 1, false};
    for (int layout : {1, 2, 4}) {
        auto r = makeList(layout, byCategory);
        EXPECT_TRUE(MatchesGolden(r->Name, PageModelText(r->Document())));
    }
}

TEST_F(PriceLists, GroupingLevelAndLayoutOnTheDemoArticles)
{
    // The first names when sorted by name alone, shared by the ungrouped cases.
    const QStringList byName{"Csavarhúzó készlet", "Csillagkulcs 13 mm", "Fúrógép 750 W"};
    const struct {
        int layout, grouping, level;
        bool netBased;
        QStringList firstNames, groups;
        const char *heading, *drillPrice; // the price column's heading and the drill's price ("Fúrógép 750 W")
    } cases[] = {
        {1, 0, 0, false, byName, {}, "Nettó", "24 990"},
        {1, 1, 2, false, {"Fúrógép 750 W", "Hosszabbító 5 m", "Izzó E27 60 W"},
         {"Elektromos cikkek", "Élelmiszer", "Szerszámok"}, "Nettó", "22 491"},
        {1, 2, 9, false, {"Gyümölcstea 50%", "Kiszállási díj", "Őrölt kávé 250 g"}, {"Bosch", "Makita"}, "Nettó",
         "19 992"},
        {2, 1, 0, false, {"Fúrógép 750 W", "Hosszabbító 5 m", "Izzó E27 60 W"},
         {"Elektromos cikkek", "Élelmiszer", "Szerszámok"}, "Egységár", "31 737"},
        {2, 0, 2, true, byName, {}, "Nettó", "22 491"},
        {4, 2, 9, false, {"Gyümölcstea 50%", "Kiszállási díj", "Őrölt kávé 250 g"}, {"Bosch", "Makita"},
         "Egységár", "25 390"},
        {4, 0, 9, true, byName, {}, "Nettó", "19 992"},
    };
    // The drill costs 24 990 net on level 0, 22 491 on level 2 and 19 992 on level 9. Gross prices
    // add 27 percent: 24 990 * 1.27 = 31 737.3, printed as 31 737, and 19 992 * 1.27 = 25 389.84,
    // printed as 25 390.
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("layout %1, grouping %2, level %3").arg(c.layout).arg(c.grouping).arg(c.level).toStdString());
        // Decides which price the two- and four-column lists show. The one-column list has both a
        // net and a gross column, so its heading is "Nettó" although its cases leave this off.
        Beall.ProgramSettings.nettoalap = c.netBased;
        auto r = makeList(c.layout, {"", "", "", "", c.level, c.grouping, false});
        const TReportDocument &doc = r->Document();
        const QStringList names = textsOf(doc, "qrMegnevezes");
        EXPECT_EQ(names.size(), 11);
        EXPECT_EQ(names.mid(0, 3), c.firstNames);
        EXPECT_EQ(textsOf(doc, "qrCsoportNev"), c.groups);
        const QString priceElement = c.layout == 1 ? "qrNetto" : "qrAr";
        // Names and prices are printed once per article, so the position of the name is also that
        // of its price.
        const int drill = names.indexOf("Fúrógép 750 W");
        ASSERT_GE(drill, 0);
        EXPECT_EQ(textsOf(doc, priceElement).value(drill), c.drillPrice);
        const QString headingElement = c.layout == 1 ? "lblNetto" : "lblEgysegar";
        EXPECT_EQ(doc.Find(headingElement)->Text, c.heading);
        if (c.layout == 1) {
            EXPECT_EQ(doc.Find("lblBrutto")->Text, "Bruttó");
        }
        // the headings stand over every page column
        EXPECT_EQ(doc.TextItems("lblEgysegar" + QString::number(c.layout)).size(), c.layout == 1 ? 0 : 1);
        // Four columns need the wider page; the other two layouts stay upright.
        EXPECT_EQ(doc.Landscape, c.layout == 4);
    }
}

// The two- and four-column lists run down each page column before the next one starts at the top.
TEST_F(PriceLists, PageColumnsRunDownwards)
{
    QStringList rows;
    // Codes Z01 to Z90 with names "Zár 01" to "Zár 90": one padded number fills both places of the
    // text. This is enough to run over the first page column in both layouts.
    for (int i = 1; i <= 90; ++i)
        rows << QString("('Z%1', 'Zár %1', 'ELEK', 27, 100)").arg(i, 2, 10, QChar('0'));
    db->exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, afakulcs, kisker_ar) VALUES " +
             rows.join(',') + ";");
    for (int layout : {2, 4}) {
        SCOPED_TRACE(layout);
        for (int grouping : {0, 1}) {
            SCOPED_TRACE(grouping);
            auto r = makeList(layout, {"", "", "", "", 0, grouping, false});
            const QList<const TRenderItem *> names = r->Document().TextItems("qrMegnevezes");
            // The 90 new articles and the 11 of the demo data.
            ASSERT_EQ(names.size(), 101);
            // The second article stands below the first, in the same column.
            EXPECT_EQ(names[1]->Rect.left(), names[0]->Rect.left());
            EXPECT_GT(names[1]->Rect.top(), names[0]->Rect.top());
            // The first article of the second column follows the last of the first, at the column's top.
            int next = 1;
            // Walks down the first column until the left edge changes. Items of one column share
            // exactly the same left edge, so they can be compared without a tolerance.
            while (next < names.size() && names[next]->Rect.left() == names[0]->Rect.left())
                ++next;
            ASSERT_LT(next, names.size());
            // Still page 1, so the list moved to the next column and not to the next page.
            EXPECT_EQ(r->Document().PageOf(names[next]->Text), 1);
            EXPECT_GT(names[next]->Rect.left(), names[0]->Rect.left());
            EXPECT_LE(names[next]->Rect.top(), names[0]->Rect.top());
            // The last article of the first column is far below the first one, which shows that
            // the column was filled before the next was begun.
            EXPECT_GT(names[next - 1]->Rect.top(), names[0]->Rect.top() + 300);
        }
    }
    // Each underscore stands for one character, so this takes the three-character codes beginning
    // with Z and leaves the demo articles.
    db->exec("DELETE FROM cikkszam WHERE cikkszam LIKE 'Z__';");
}

TEST_F(PriceLists, FrameHeaderAndFooter)
{
    auto r = makeList(2, {});
    const TReportDocument &doc = r->Document();
    for (const char *t : {"Minta Kereskedelmi Kft.", "1111 Budapest, Fő utca 1.", "+36 1 555 0000", "Árlista",
                          "oldal: 1", "Árlista nyomtatás", "QrArlista2", "Tarnix"})
        EXPECT_EQ(doc.PageOf(t), 1) << t;
    // Compared with the report's own print time, not with the clock, so a second passing in
    // between cannot fail the test.
    EXPECT_EQ(doc.Find("qrDatum")->Text, r->PrintTime().toString("yyyy.MM.dd"));
    EXPECT_EQ(doc.Find("qrDatumIdo")->Text, r->PrintTime().toString("yyyy.MM.dd hh:mm:ss"));
    EXPECT_EQ(doc.Find("lblWeb"), nullptr); // no web address set
}

TEST_F(PriceLists, RangesSelectByTheirFirstValue)
{
    // The codes are expected in the order of the article names, which is why A007 stands before
    // A005. In the second case the last category has no effect because the first one is empty, and
    // the brand alone selects.
    const struct {
        TPriceListChoice choice;
        QStringList codes;
    } cases[] = {
        {{"ELEK", "ELEK", "", "", 0, 0, false}, {"A002", "A003", "A007", "A005"}},
        {{"", "ELEK", "BOSCH", "BOSCH", 0, 0, false}, {"A001", "A003", "A007", "A005", "A011"}},
        {{"ELEK", "", "", "", 0, 0, false}, {}},            // BETWEEN a value and the empty text
        {{"SZERSZ", "ELEK", "", "", 0, 0, false}, {}},      // first above last
        {{"", "", "MAKITA", "BOSCH", 0, 0, false}, {}},
    };
    for (const auto &c : cases) {
        auto r = makeList(1, c.choice);
        EXPECT_EQ(textsOf(r->Document(), "qrCikkszam"), c.codes);
        // the headers print also without lines
        EXPECT_EQ(r->Document().PageCount(), 1);
        EXPECT_TRUE(r->Document().Contains("Cikkszám"));
        EXPECT_TRUE(r->Document().Contains("oldal: 1"));
    }
}

// A picture belongs to an article when the folder has a file with its code and the extension jpg.
// The article "../KINT" has an existing file too, but outside the folder; its line must still
// print, without the picture.
TEST_F(PriceLists, PicturesOnlyInOneColumnForSafeCodes)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Kepek");
    QDir().mkpath(folder);
    // ASSERT returns from the function it stands in, so the lambda has to return nothing, and a
    // failure ends the lambda and not the test.
    auto picture = [](const QString &file, int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(file, "JPG"));
    };
    // The two sizes take the two ways of placing: 131 by 74 fits as it is, 264 by 75 has to be
    // scaled.
    picture(folder + "/A001.jpg", 131, 74);
    picture(folder + "/A002.jpg", 264, 75);
    picture(dir.filePath("KINT.jpg"), 50, 50); // beside the folder, reachable as "../KINT"
    db->exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, afakulcs, kisker_ar) "
             "VALUES ('../KINT', 'Kívülre mutató kód', 'SZERSZ', 27, 10);");
    Beall.WorkstationSettings.PictureFolder = folder;

    const TPriceListChoice withPictures{"", "", "", "", 0, 0, true};
    auto r = makeList(1, withPictures);
    // Points into the pages of r, so r must outlive the list. The loops go by reference for the
    // same reason.
    QList<const TRenderItem *> images;
    for (const TReportPage &p : r->Document().Pages)
        for (const TRenderItem &it : p.Items)
            if (it.ItemKind == TRenderItem::ImageItem)
                images << &it;
    // Two pictures for three files: the one outside the folder is not taken.
    ASSERT_EQ(images.size(), 2);
    // The rule works in design units from the left margin, the page in report units from the
    // paper's edge. So expected places are multiplied by k, and the margin is taken off the
    // printed ones.
    const double k = TqrArlista::DesignUnit, margin = r->Page.LeftMargin * ReportUnitsPerMm;
    const QStringList codes = textsOf(r->Document(), "qrCikkszam");
    EXPECT_TRUE(codes.contains("../KINT"));
    // in name order: Csavarhúzó készlet (A001) before Fúrógép 750 W (A002)
    EXPECT_NEAR(images[0]->Rect.left() - margin, 576.5 * k, 0.01);
    EXPECT_NEAR(images[0]->Rect.width(), 131 * k, 0.01);
    EXPECT_NEAR(images[1]->Rect.left() - margin, 576 * k, 0.01);
    EXPECT_NEAR(images[1]->Rect.width(), 132 * k, 0.01);
    EXPECT_NEAR(images[1]->Rect.height(), 38 * k, 0.01);
    // a line with a picture is 80 high, one without 18
    const auto tops = r->Document().TextItems("qrCikkszam");
    // The first line is A001 with its picture; the second article has no file, so the third
    // follows it after a plain line.
    EXPECT_NEAR(tops[1]->Rect.top() - tops[0]->Rect.top(), 80 * k, 0.01);
    EXPECT_NEAR(tops[2]->Rect.top() - tops[1]->Rect.top(), 18 * k, 0.01);

    // without the switch, and in page columns, no pictures
    for (int layout : {1, 2, 4}) {
        // The picture folder is still set here, so it is the switch in the choice that keeps the
        // pictures out.
        auto plain = makeList(layout, {"", "", "", "", 0, 0, false});
        for (const TReportPage &p : plain->Document().Pages)
            for (const TRenderItem &it : p.Items)
                EXPECT_NE(it.ItemKind, TRenderItem::ImageItem) << layout;
    }
    db->exec("DELETE FROM cikkszam WHERE cikkszam = '../KINT';");
}

TEST_F(PriceLists, DialogPrintsAndStaysOpen)
{
    Tfrm_NyomArlista dlg;
    dlg.FillLists();
    // The lists begin with an empty entry, which stands for no limit.
    EXPECT_EQ(dlg.cbKategoria1->currentText(), "");
    EXPECT_TRUE(dlg.cbKategoria1->findText("SZERSZ") >= 0);
    EXPECT_TRUE(dlg.cbMarka2->findText("MAKITA") >= 0);
    // Pictures belong to the one-column list, so the box follows the column buttons: usable with
    // button 0, not with 1 or 2, and usable again on returning to 0.
    EXPECT_TRUE(dlg.cbKep->isEnabled());
    dlg.rgOszlopok->button(1)->setChecked(true);
    EXPECT_FALSE(dlg.cbKep->isEnabled());
    dlg.rgOszlopok->button(2)->setChecked(true);
    EXPECT_FALSE(dlg.cbKep->isEnabled());
    dlg.rgOszlopok->button(0)->setChecked(true);
    EXPECT_TRUE(dlg.cbKep->isEnabled());
    // Ticked while it is allowed, then the layout changes: the choice must not carry the tick over
    // into two columns.
    dlg.cbKep->setChecked(true);
    dlg.rgOszlopok->button(1)->setChecked(true);
    EXPECT_FALSE(dlg.Choice().Pictures);

    dlg.rgCsoportositas->button(1)->setChecked(true);
    dlg.rgArkategoria->button(2)->setChecked(true);
    dlg.show();
    QString proposed = "-";
    // Has to be set before the click, because the click does not return until the print-mode
    // dialog is closed.
    OnModal([&](QDialog *d) {
        auto *mode = qobject_cast<Tfrm_NyomValaszt *>(d);
        ASSERT_NE(mode, nullptr);
        proposed = mode->PrinterName();
        // Preview gives a document that can be read back, without a printer.
        mode->SetMode(pmPreview);
        d->accept();
    });
    const TReportDocument shown = PreviewedDocument([&] { dlg.bOK->click(); });
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(shown.Contains("QrArlista2"));
    EXPECT_EQ(textsOf(shown, "qrCsoportNev"), QStringList({"Elektromos cikkek", "Élelmiszer", "Szerszámok"}));
    // Button 2 is the third price level. The drill costs 22 491 net there and 22 491 * 1.27 = 28
    // 564 gross, and either one proves the level whatever the net setting is.
    EXPECT_TRUE(shown.Contains("22 491") || shown.Contains("28 564")); // level 3

    // a cancelled print-mode dialog prints nothing, and the dialog still stays
    bool previewed = false;
    OnModal([](QDialog *d) { d->reject(); });
    // Here to notice a dialog that should not come: if one opened after the cancelled print mode,
    // it would set the flag and be closed.
    OnModal([&](QDialog *d) { previewed = true; d->reject(); }, 300);
    dlg.bOK->click();
    EXPECT_FALSE(previewed);
    EXPECT_TRUE(dlg.isVisible());
    dlg.close();
}

// Without the price category module the level buttons are hidden, and even a checked button must
// not change the level.
TEST_F(PriceLists, PriceLevelStaysOneWithoutPriceCategories)
{
    Beall.Modules.PriceCategories = false;
    Tfrm_NyomArlista dlg;
    // The dialog is not shown, so isVisible would be false in either case; isVisibleTo asks
    // whether the box would appear with the dialog.
    EXPECT_FALSE(dlg.gbArkategoria->isVisibleTo(&dlg));
    dlg.rgArkategoria->button(5)->setChecked(true);
    EXPECT_EQ(dlg.Choice().Level, 0);
    Beall.Modules.PriceCategories = true;
    // A new dialog, because the box is shown or hidden when the dialog is built.
    Tfrm_NyomArlista with;
    EXPECT_TRUE(with.gbArkategoria->isVisibleTo(&with));
    with.rgArkategoria->button(5)->setChecked(true);
    EXPECT_EQ(with.Choice().Level, 5);
}

TEST_F(PriceLists, CsvModeExportsTheArticles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("arlista.csv");
    QString proposed;
    // The callbacks are given in the order in which the dialogs open: the print mode first, then
    // the export.
    OnModal([](QDialog *d) {
        qobject_cast<Tfrm_NyomValaszt *>(d)->SetMode(pmCsv);
        d->accept();
    });
    OnModal([&](QDialog *d) {
        auto *dlg = qobject_cast<Tfrm_Hatarolt *>(d);
        ASSERT_NE(dlg, nullptr);
        // The proposed name is kept before it is replaced, so it can be checked although the file
        // is written to the temporary folder.
        proposed = dlg->eFile->text();
        dlg->eFile->setText(file);
        dlg->bExport->click();
        dlg->bClose->click();
    });
    // This fixture does not answer message boxes by itself, and the export ends with one, so the
    // script must exist before the call.
    MessageBoxScript boxes;
    PrintPriceListTwoColumns("ELEK", "ELEK", "", 0, 1, "");
    EXPECT_EQ(QFileInfo(proposed).fileName(), "File001.csv");
    EXPECT_EQ(boxes.texts(), QStringList{file + " file kész."});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is decoded from its own code page before comparing, otherwise the accented names
    // would not match.
    const QStringList lines = TextFromCodePage(f.readAll(), "windows-1250").split("\r\n");
    ASSERT_EQ(lines.size(), 6); // header, four articles, the empty text after the last line break
    EXPECT_TRUE(lines[0].startsWith("cikkszam;cikkszam_nev;cikkszam_nev2;kategoria;kategoria_nev;")) << lines[0].toStdString();
    // Values as they are, not in their display format, so a spreadsheet reads them as numbers.
    EXPECT_TRUE(lines[1].startsWith("A002;Fúrógép 750 W;;ELEK;Elektromos cikkek;MAKITA;Makita;DB;24990;")) << lines[1].toStdString();
    // The last article line: the rows keep the list's name order, with A002 first and A005 last.
    EXPECT_TRUE(lines[4].startsWith("A005;Kábel 3x1,5 mm2;")) << lines[4].toStdString();
}

// The list's view leaves out an article marked deleted with torolve 'I' and one kept off the list
// with arlistaba 'N'.
TEST_F(PriceLists, ViewListsLiveArticlesMeantForThePriceList)
{
    db->exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, afakulcs, kisker_ar, torolve) "
             "VALUES ('T1', 'Törölt', 'ELEK', 27, 100, 'I');"
             "INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, afakulcs, kisker_ar, arlistaba) "
             "VALUES ('T2', 'Listán kívül', 'ELEK', 27, 100, 'N');");
    // The fallback -1 differs from the expected 0, so a query without a result cannot pass as an
    // empty list.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vw_arlista WHERE cikkszam IN ('T1', 'T2');", -1), 0);
    const QSqlRecord kave = SelectRecord("SELECT * FROM vw_arlista WHERE cikkszam = 'A004';");
    EXPECT_EQ(kave.value("kategoria_nev").toString(), "Élelmiszer");
    // Gross columns are worked out in the view from the net price and the article's VAT rate: with
    // 5 percent 1690 becomes 1774.5. The tolerance allows for the rounding of doubles.
    EXPECT_NEAR(kave.value("br_kisker").toDouble(), 1690 * 1.05, 1e-6);
    EXPECT_NEAR(kave.value("br_kisker3").toDouble(), 1521 * 1.05, 1e-6);
    EXPECT_NEAR(kave.value("br_nyilv").toDouble(), 1100 * 1.05, 1e-6);
    EXPECT_EQ(SelectRecord("SELECT * FROM vw_arlista WHERE cikkszam = 'A002';").value("marka_nev").toString(), "Makita");
    // the owner's view leaves the online-invoice credentials out
    const QSqlRecord owner = SelectRecord("SELECT * FROM vw_tulajdonos;");
    EXPECT_EQ(owner.value("irszvaroscim").toString(), "1111 Budapest, Fő utca 1.");
    // An index of -1 means that the view has no such column at all, not that its value is empty.
    EXPECT_EQ(owner.indexOf("nuvec_pwd"), -1);
    EXPECT_EQ(owner.indexOf("nuvec_xmlsign"), -1);
    db->exec("DELETE FROM cikkszam WHERE cikkszam IN ('T1', 'T2');");
}
