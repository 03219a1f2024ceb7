/*
 * Tests the report that prints a grid view. A test sets up a model and a grid, builds TqrGridPrint
 * from the grid and calls Prepare, which renders the pages; only then is the document searched by
 * element name for texts, positions and fonts. Titles, column widths and hidden columns are taken
 * from the grid, so they are set before the report is built. Two tests go through PrintGrid
 * instead, to reach the preview dialog and the message shown when there is no printer.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "common/rptGridPrint.h"
#include "platform/Application.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPreview.h"
#include <QDialog>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
// Gives the distance from the left margin in report units; the margin is kept in millimetres and
// is converted first. A missing element gives -1, which fails the position checks because they
// expect 0 or more.
double leftOf(const TReport &r, const QString &name)
{
    const TRenderItem *it = r.Document().Find(name);
    return it ? it->Rect.left() - r.Page.LeftMargin * ReportUnitsPerMm : -1;
}
} // namespace

class GridPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase();
        db->openMain();
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static TestDatabase *db;
};
TestDatabase *GridPrint::db = nullptr;

TEST_F(GridPrint, ArticlesGroupedWithTotal)
{
    QSqlQueryModel model;
    // Sorted by category first, so that the rows of a group follow one another.
    model.setQuery("SELECT cikkszam, cikkszam_nev, kategoria, kisker_ar FROM cikkszam "
                   "WHERE cikkszam IN ('A001','A002','A003','A004','A005') ORDER BY kategoria, cikkszam",
                   MainConnection()->Db());
    ASSERT_FALSE(model.lastError().isValid()) << model.lastError().text().toStdString();
    // Only this column gets a title; the others are printed with their field names.
    model.setHeaderData(1, Qt::Horizontal, "Megnevezés");
    QTableView grid;
    grid.setModel(&model);
    grid.resize(600, 300);
    grid.setColumnWidth(0, 100);
    grid.setColumnWidth(1, 300);
    grid.setColumnWidth(2, 100);
    grid.setColumnWidth(3, 100);
    // A hidden column is not printed but can still supply the group, as kategoria does here.
    grid.setColumnHidden(2, true);

    TqrGridPrint r(&grid, true, "kategoria", "Qry.kategoria", "Minden cikk", "kisker_ar", 8, "Cikkek");
    ASSERT_EQ(r.Prepare(), 1);
    const QStringList texts = r.Document().Texts(1);
    // header, captions of the visible columns, then the groups in the grid's order
    const QStringList head = texts.mid(0, 5);
    EXPECT_EQ(head, QStringList({"Cikkek", "Minden cikk", "cikkszam", "Megnevezés", "kisker_ar"}));
    // Two title lines and three captions take positions 0 to 4, so the first group text is at 5
    // and its first row begins at 6.
    EXPECT_EQ(texts.indexOf("ELEK"), 5);
    EXPECT_EQ(texts.mid(6, 2), QStringList({"A002", "Fúrógép 750 W"}));
    // Categories appear in the order of the rows: the "SZERSZ" heading stands after A004 and
    // before A001.
    EXPECT_LT(texts.indexOf("SZERSZ"), texts.indexOf("A001"));
    EXPECT_GT(texts.indexOf("SZERSZ"), texts.indexOf("A004"));
    EXPECT_FALSE(texts.contains("ÉLELM ")); // hidden column not printed
    // Elements are numbered by grid column. The hidden column 2 leaves a gap, and the price column
    // remains number 3.
    EXPECT_EQ(r.Document().TextItems("qrCim2").size(), 0);
    EXPECT_EQ(r.Document().TextItems("qrMezo1").size(), 5);
    EXPECT_EQ(r.Document().Find("qrCsoport")->Text, "ELEK");
    EXPECT_TRUE(r.Document().Find("qrCsoport")->Bold);
    EXPECT_EQ(r.Document().Find("qrOsszeg")->Text, "32509");
    EXPECT_TRUE(r.Document().Contains("sorok száma: 5"));
    EXPECT_TRUE(r.Document().Contains("Összesen"));
    EXPECT_TRUE(r.Document().Contains("oldal: 1"));
    EXPECT_TRUE(r.Document().Contains("qrGridPrint"));
    EXPECT_EQ(r.Document().Find("qrOldal")->FontSize, 6);
    // the total sits under its column: 575*400/600 + 4 + 575*100/600 + 4 ... (hidden column skipped)
    const double x3 = std::round(575.0 * 100 / 600) + 4 + std::round(575.0 * 300 / 600) + 4;
    EXPECT_NEAR(leftOf(r, "qrOsszeg"), x3, 0.01);
    EXPECT_NEAR(leftOf(r, "qrCim3"), x3, 0.01);
    EXPECT_TRUE(r.Document().Find("qrCim3")->Italic);
}

TEST_F(GridPrint, ColumnWidthsAreProportional)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"Kód", "Név", "Ár"});
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QString("%1-%2").arg(r).arg(c)));
    QTableView grid;
    grid.setModel(&model);
    grid.resize(400, 200);
    grid.setColumnWidth(0, 100);
    grid.setColumnWidth(1, 100);
    grid.setColumnWidth(2, 200);
    struct Case {
        bool portrait;
        QList<double> left, width;
    };
    // Portrait shares out 575 units over grid widths that add up to 400: 100 gives 143.75, rounded
    // to 144, and 200 gives 288. The next column starts 4 after the previous one ends, so at 148
    // and 296. Landscape follows the same rule with a wider page.
    const QList<Case> cases = {
        {true, {0, 148, 296}, {144, 144, 288}},
        {false, {0, 214, 428}, {210, 210, 419}},
    };
    for (const Case &c : cases) {
        TqrGridPrint r(&grid, c.portrait, "", "", "", "", 9, "Lista");
        r.Prepare();
        for (int i = 0; i < 3; ++i) {
            const TRenderItem *cap = r.Document().Find(QString("qrCim%1").arg(i));
            // Must be checked before use, since Find returns null for an unknown name.
            ASSERT_NE(cap, nullptr);
            EXPECT_NEAR(leftOf(r, QString("qrCim%1").arg(i)), c.left[i], 0.01);
            EXPECT_NEAR(cap->Rect.width(), c.width[i], 0.01);
            // The values have to start exactly under their captions.
            EXPECT_NEAR(leftOf(r, QString("qrMezo%1").arg(i)), c.left[i], 0.01);
        }
        // without a total field there is no summary
        EXPECT_FALSE(r.Document().Contains("Összesen"));
    }
    // a total field outside the grid still prints, at the left edge
    TqrGridPrint r(&grid, true, "", "", "", "ertek", 9, "Lista");
    r.Prepare();
    // There is no column "ertek" to stand under or to add up, so the total goes to position 0 and
    // shows 0.
    EXPECT_NEAR(leftOf(r, "qrOsszeg"), 0, 0.01);
    EXPECT_EQ(r.Document().Find("qrOsszeg")->Text, "0");
}

TEST_F(GridPrint, EmptyGridStillPrintsHeaderAndSummary)
{
    QSqlQueryModel model;
    model.setQuery("SELECT cikkszam, kisker_ar FROM cikkszam WHERE cikkszam = 'nincs'", MainConnection()->Db());
    QTableView grid;
    grid.setModel(&model);
    grid.resize(300, 100);
    // Set before the report is built, as the footer is expected to carry it.
    SetApplicationTitle("Tarnix: ");
    TqrGridPrint r(&grid, false, "", "", "Üres", "kisker_ar", 9, "Cikkek");
    // One page is produced even without rows.
    ASSERT_EQ(r.Prepare(), 1);
    EXPECT_EQ(r.Document().Find("lblProgram")->Text, "Tarnix: ") << "the program's title in the footer";
    const QStringList texts = r.Document().Texts(1);
    EXPECT_TRUE(texts.contains("Cikkek"));
    EXPECT_TRUE(texts.contains("kisker_ar"));
    EXPECT_TRUE(texts.contains("sorok száma: 0"));
    // The total of no rows is printed as 0 and not left blank.
    EXPECT_EQ(r.Document().Find("qrOsszeg")->Text, "0");
    EXPECT_TRUE(r.Document().Landscape);
}

TEST_F(GridPrint, PreviewShowsAndIsClosed)
{
    QSqlQueryModel model;
    model.setQuery("SELECT cikkszam, cikkszam_nev FROM cikkszam", MainConnection()->Db());
    QTableView grid;
    grid.setModel(&model);
    // Set by the callback: without it the test would also pass if no preview ever opened.
    bool shown = false;
    OnModal([&](QDialog *d) {
        auto *p = qobject_cast<TReportPreview *>(d);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->PageCount(), 1);
        EXPECT_NEAR(p->ZoomFactor(), 0.8, 0.001);
        shown = true;
        // PrintGrid waits for the preview, so the callback has to close it.
        d->reject();
    });
    // With the first flag false the preview opens; with true, as in the last test, the call goes
    // to the printer.
    PrintGrid(&grid, false, true, "", "", "", "", 9, "Cikkek");
    EXPECT_TRUE(shown);
}

TEST_F(GridPrint, DatasetGridPrintsItsDisplayTexts)
{
    TQuery qry;
    qry.SetSql("SELECT cikkszam, cikkszam_nev, db, kisker_ar FROM cikkszam\n"
               "WHERE mert = 'DB' AND cikkszam IN ('A001','A002','A003','A004','A005')\nORDER BY cikkszam");
    qry.Open();
    qry.FieldByName("cikkszam_nev")->DisplayLabel = "Megnevezés";
    // Groups the digits by three with blanks and shows two decimals, so 24990 is printed as "24
    // 990,00".
    qry.FieldByName("kisker_ar")->DisplayFormat = "### ### ##0.00";
    TDataSetModel model(&qry);
    model.Refresh();
    QTableView grid;
    grid.setModel(&model);
    grid.resize(400, 200);
    TqrGridPrint r(&grid, true, "", "", "", "kisker_ar", 9, "Cikkek");
    ASSERT_EQ(r.Prepare(), 1);
    const QStringList texts = r.Document().Texts(1);
    EXPECT_TRUE(texts.contains("Megnevezés"));
    EXPECT_TRUE(texts.contains("Őrölt kávé 250 g"));
    EXPECT_TRUE(texts.contains("24 990,00"));
    EXPECT_FALSE(texts.contains("A005")); // filtered out by the query
    // The total does not take over the column's format: it is "32160", without blanks or decimals.
    EXPECT_EQ(r.Document().Find("qrOsszeg")->Text, "32160");
    EXPECT_TRUE(texts.contains("sorok száma: 4"));
}

TEST_F(GridPrint, PrintingWithoutAPrinterTellsTheUser)
{
    // With a printer installed the call below would really print, so the test is skipped there.
    if (!InstalledPrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem("sor"));
    QTableView grid;
    grid.setModel(&model);
    // Must exist before the call, so that the message box is recorded instead of waiting for a
    // user.
    MessageBoxScript boxes;
    PrintGrid(&grid, true, true, "", "", "", "", 9, "Lista");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, "Hiba");
    EXPECT_EQ(boxes.shown[0].text, "Nincs elérhető nyomtató.");
}
