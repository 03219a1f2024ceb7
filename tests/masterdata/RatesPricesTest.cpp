/*
 * Covers three screens that change prices and rates. The worksheet calculates in its own table
 * arbeallit, filled by a stored procedure, and changes the articles when it is saved. The price
 * grid works on a copy in memory, marks the changed rows in modosult and writes back those alone.
 * The daily rates list edits its table directly. Results are read from the tables with separate
 * queries, so a value shown on a form but never stored does not pass.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/ArBeallit.h"
#include "masterdata/CikkAr.h"
#include "masterdata/DailyRates.h"
#include "masterdata/FieldGridModel.h"
#include "masterdata/rptArBeallit.h"
#include "ReportText.h"
#include "platform/dataset/MemTable.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class RatesPrices : public WithWriterSuite<RatesPrices> {
protected:
    // The price in the article table; sheet reads the same article in the worksheet. Comparing the
    // two tells whether a change was calculated or also saved. The fallback -1 is no price used
    // here, so a missing row shows up.
    static double price(const QString &column, const QString &code)
    {
        return SelectFloat("SELECT " + column + " FROM cikkszam WHERE cikkszam='" + code + "';", -1);
    }
    static double sheet(const QString &column, const QString &code)
    {
        return SelectFloat("SELECT " + column + " FROM arbeallit WHERE cikkszam='" + code + "';", -1);
    }
    // Types a value into a cell of a grid the way the editor hands it over.
    static bool type(TFieldGridModel *m, int row, const QString &field, const QString &text)
    {
        // The result tells whether the model took the text, which the tests use for refused input.
        return m->setData(m->index(row, m->ColumnOf(field)), text, Qt::EditRole);
    }
    // Also makes the found row the current one, and some calls below are made for that alone.
    // Records count from 1 and model rows from 0.
    static int rowOf(TDataSet &ds, const QString &code)
    {
        EXPECT_TRUE(ds.Locate("cikkszam", code)) << code.toStdString();
        return ds.RecNo() - 1;
    }
};
} // namespace

// ---- the worksheet ----

TEST_F(RatesPrices, WorksheetLevelComputationCases)
{
    // Fills the worksheet from the articles; it has to run before a test sets its own values
    // there.
    ExecSql("CALL sp_arbeallit_be();");
    // A6901 is for the gross mode that ends in 9, A6902 for rounding to tens, and A6903 has no
    // purchase price.
    ExecSql("UPDATE arbeallit SET ubeszar=1000/1.27, brutubeszar=1000, ar1szorzo=12 WHERE cikkszam='A6901';"
            "UPDATE arbeallit SET ubeszar=1234, brutubeszar=1234*1.27, ar2szorzo=0 WHERE cikkszam='A6902';"
            "UPDATE arbeallit SET ubeszar=0, brutubeszar=0, ar1szorzo=25, ar2szorzo=25 WHERE cikkszam='A6903';");
    Tfrm_ArBeallit f;
    f.OpenWorksheet();
    f.SetMode(5);
    f.ComputeLevel();
    // 1000 with 12 percent is 1120, already a multiple of ten, less 1 is 1119. The net price is
    // then derived from the rounded gross price and is not rounded itself.
    EXPECT_DOUBLE_EQ(sheet("brutto1", "A6901"), 1119);
    EXPECT_NEAR(sheet("netto1", "A6901"), 1119 / 1.27, 1e-6);
    f.SetLevel(2);
    f.SetMode(2);
    f.ComputeLevel();
    // A markup of 0 leaves 1234, and 123.4 tens are rounded to 123, so 1230.
    EXPECT_DOUBLE_EQ(sheet("netto2", "A6902"), 1230);
    EXPECT_NEAR(sheet("brutto2", "A6902"), 1230 * 1.27, 1e-6);
    // Without a purchase price the profit is set to 100 instead of dividing by zero, on the ten
    // levels alike.
    for (int n = 1; n <= 10; ++n)
        EXPECT_DOUBLE_EQ(sheet(QString("haszonszaz%1").arg(n), "A6903"), 100) << n;
    // The grid shows the level's columns.
    EXPECT_EQ(f.ModelNetto->Columns().mid(3), QStringList({"ar2szorzo", "nyilv_ar", "ubeszar", "netto2", "haszonszaz2"}));
    // Three fixed columns come first, so the level's price is at index 6 and its markup at 3.
    EXPECT_EQ(f.ModelBrutto->Columns().at(6), "brutto2");
    EXPECT_EQ(f.ModelNetto->headerData(6, Qt::Horizontal).toString(), "Nettó 2.");
    EXPECT_EQ(f.ModelBrutto->headerData(3, Qt::Horizontal).toString(), "Kat.2.%");
    // No row can be added.
    const int rows = f.Tbl->RecordCount();
    EXPECT_ANY_THROW({
        f.Tbl->Append();
        f.Tbl->FieldByName("cikkszam")->SetValue("UJ");
        f.Tbl->Post();
    });
    // The refused row is still pending in the dataset and has to be dropped.
    f.Tbl->Cancel();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM arbeallit;"), rows);
}

TEST_F(RatesPrices, FilteredComputationChangesOneCategoryAndEveryProfit)
{
    ExecSql("CALL sp_arbeallit_be();");
    // The value -7 serves as a mark on each row: whatever still has it at the end was not
    // recalculated.
    ExecSql("UPDATE arbeallit SET ar1szorzo=50, haszonszaz3=-7;");
    Tfrm_ArBeallit f;
    f.OpenWorksheet();
    f.SetCategory("ELEK");
    // The category filters the rows shown, and the same filter limits the price statements below.
    EXPECT_EQ(f.Tbl->RecordCount(), SelectInt("SELECT COUNT(*) FROM arbeallit WHERE kategoria='ELEK';"));
    f.SetMode(1);
    f.ComputeLevel();
    EXPECT_DOUBLE_EQ(sheet("netto1", "A6903"), 930); // 620 * 1.5
    EXPECT_DOUBLE_EQ(sheet("netto1", "A6901"), 3500); // another category keeps its price
    // No mark is left, so the profits were recalculated outside the category as well.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM arbeallit WHERE haszonszaz3=-7;"), 0);
}

TEST_F(RatesPrices, RowSavedOnTheGrossPageIsRecomputedFromItsGrossValues)
{
    ExecSql("CALL sp_arbeallit_be();");
    Tfrm_ArBeallit f;
    f.OpenWorksheet();
    f.SetLevel(3);
    // Edited on the net page, then saved while the gross page is shown.
    f.Tbl->Locate("cikkszam", "A6901");
    f.Tbl->Edit();
    // The two prices contradict each other on purpose. What counts is the page shown when the row
    // is posted: gross 1270 gives net 1000, and the typed 5000 is lost.
    f.Tbl->FieldByName("netto3")->SetValue(5000.0);
    f.Tbl->FieldByName("brutto3")->SetValue(1270.0);
    f.ShowGrossPage(true);
    f.Tbl->Post();
    EXPECT_DOUBLE_EQ(sheet("netto3", "A6901"), 1000);
    EXPECT_NEAR(sheet("haszonszaz3", "A6901"), (1000.0 - 2400) / 2400 * 100, 1e-9);
    // On the net page a typed level price sets its gross price and profit.
    f.ShowGrossPage(false);
    ASSERT_TRUE(type(f.ModelNetto, rowOf(*f.Tbl, "A6902"), "netto3", "3 700"));
    // Typing into the cell has already posted the row: 3700 * 1.27 = 4699 is in the table without
    // a further call. The space in "3 700" is accepted as a thousands separator.
    EXPECT_DOUBLE_EQ(sheet("brutto3", "A6902"), 4699);
    EXPECT_DOUBLE_EQ(sheet("haszonszaz3", "A6902"), 100);
    // Text that is no number is refused, and the stored price stays.
    EXPECT_FALSE(type(f.ModelNetto, rowOf(*f.Tbl, "A6902"), "netto3", "sok"));
    EXPECT_DOUBLE_EQ(sheet("netto3", "A6902"), 3700);
}

TEST_F(RatesPrices, FailingLevelComputationChangesNoPrice)
{
    ExecSql("CALL sp_arbeallit_be();");
    // The profit of level 4 gets a value that the calculation will change, because the trigger
    // reacts to a change of that column. This runs before the trigger exists, otherwise it would
    // be stopped as well.
    ExecSql("UPDATE arbeallit SET ar1szorzo=100, haszonszaz4=5;");
    const double before = sheet("netto1", "A6904");
    // The fourth profit statement fails on the last article.
    ExecSql("CREATE TRIGGER arbeallit_hiba BEFORE UPDATE ON arbeallit FOR EACH ROW "
            "IF NEW.cikkszam='A6905' AND NOT (NEW.haszonszaz4 <=> OLD.haszonszaz4) THEN "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='hiba'; END IF;");
    Tfrm_ArBeallit f;
    f.OpenWorksheet();
    f.SetMode(1);
    // The price and the first three profits have been updated by the time the error comes.
    EXPECT_ANY_THROW(f.ComputeLevel());
    ExecSql("DROP TRIGGER arbeallit_hiba;");
    EXPECT_DOUBLE_EQ(sheet("netto1", "A6904"), before);
    // The profit too is the one from the article's own prices, so the statements that had
    // succeeded were undone with the failed one.
    EXPECT_DOUBLE_EQ(sheet("haszonszaz1", "A6904"), SelectFloat("SELECT (kisker_ar-ubeszar)/ubeszar*100 FROM cikkszam "
                                                                "WHERE cikkszam='A6904';"));
}

TEST_F(RatesPrices, SavingAsksTwiceAndMarksChangedArticles)
{
    ExecSql("CALL sp_arbeallit_be();");
    // Shelf labels left by others would spoil the comparison of the marked articles.
    ExecSql("DELETE FROM polccimke;");
    ExecSql("UPDATE arbeallit SET netto1=4000, netto2=3900, nyilv_ar=2500, ubeszar=2450 WHERE cikkszam='A6901';");
    Tfrm_ArBeallit f;
    f.OpenWorksheet();
    // No to the first question ends the save, so the second is not asked.
    boxes.answer(QMessageBox::No);
    f.Save();
    boxes.answer(QMessageBox::Yes);
    // Cancel at the second question also gives up the prices, although the first was answered with
    // Yes.
    boxes.answer(QMessageBox::Cancel);
    f.Save();
    EXPECT_DOUBLE_EQ(price("kisker_ar", "A6901"), 3500);
    // One box from the first attempt and two from the second.
    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown[0].text, "Valóban mented az árakat? A folyamat nem visszafordítható!");
    EXPECT_EQ(boxes.shown[2].text, "A módosított cikkeket jelöljem polccímke nyomtatásra?");
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Yes);
    f.Save();
    EXPECT_DOUBLE_EQ(price("kisker_ar", "A6901"), 4000);
    EXPECT_DOUBLE_EQ(price("kisker_ar2", "A6901"), 3900);
    EXPECT_DOUBLE_EQ(price("nyilv_ar", "A6901"), 2500);
    EXPECT_DOUBLE_EQ(price("ubeszar", "A6901"), 2450);
    // The single code shows that unchanged articles are not marked.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(cikkszam) FROM polccimke;"), "A6901");
    ExecSql("DELETE FROM polccimke; UPDATE arbeallit SET netto3=1 WHERE cikkszam='A6902';");
    boxes.answer(QMessageBox::Yes);
    // No at the second question differs from Cancel: the prices are saved, just without marking
    // the articles.
    boxes.answer(QMessageBox::No);
    f.Save();
    EXPECT_DOUBLE_EQ(price("kisker_ar3", "A6902"), 1);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM polccimke;"), 0);
}

TEST_F(RatesPrices, WorksheetRefusals)
{
    Tfrm_ArBeallit f;
    f.OpenWorksheet();
    // A sort order must be the bare name of a field; even an existing field followed by DESC is
    // refused with a message.
    f.SortBy("netto1 DESC");
    f.SortBy("nincs_ilyen");
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1].text, "Erre a mezőre nem lehet sorbarendezni");
    f.SortBy("kategoria");
    EXPECT_EQ(f.Tbl->OrderBy, "kategoria");
    f.SetCategory("SZERSZ' OR '1'='1");
    EXPECT_EQ(f.Category(), QString()); // not a category of the box
    Beall.UserRights.ReadOnly = true;
    ShowPriceWorksheet();
    // The settings are shared by the tests, so the right is given back at once.
    Beall.UserRights.ReadOnly = false;
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
}

TEST_F(RatesPrices, PrintoutShowsTheColumnsOfTheLevelShown)
{
    ExecSql("CALL sp_arbeallit_be();");
    ExecSql("UPDATE arbeallit SET netto7=1234, ar7szorzo=11 WHERE cikkszam='A6903';"
            "UPDATE arbeallit SET netto7=NULL WHERE cikkszam='A6905';");
    Tfrm_ArBeallit f;
    f.OpenWorksheet();
    f.SetLevel(7);
    QStringList fields, titles;
    // The level's five columns follow the three fixed ones. The printout gets their names and
    // headings from the grid, so it shows the level that is on the screen.
    for (int c = 3; c < 8; ++c) {
        fields << f.ModelNetto->Columns().at(c);
        titles << f.ModelNetto->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(fields, QStringList({"ar7szorzo", "nyilv_ar", "ubeszar", "netto7", "haszonszaz7"}));
    TqrArBeallit r("ÉLELM", fields, titles);
    // The article rows and the owner's data must both be open before the pages are prepared.
    r.Qry->Open();
    r.OpenOwner();
    r.Prepare();
    const QString text = PageModelText(r.Document());
    EXPECT_TRUE(text.contains(" netto7\n") && text.contains(" ar7szorzo\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Mézes zabpehely 500 g")) << text.toStdString();
    EXPECT_FALSE(text.contains("LED izzó")) << "another category";
    EXPECT_TRUE(text.contains("QrArBeallit"));
    // Counts the warning signs printed: a comparison adds 1 when the name matches and 0 otherwise.
    int warnings = 0;
    for (const auto &page : r.Document().Pages)
        for (const TRenderItem &it : page.Items)
            warnings += it.Name == QLatin1String("qrFigyelmeztet");
    // Every article of the category without a level-7 price above its purchase price.
    EXPECT_EQ(warnings, SelectInt("SELECT COUNT(*) FROM arbeallit WHERE kategoria='ÉLELM' AND ubeszar > COALESCE(netto7,0);"));
    // Guards the comparison above, which would also hold with no warnings on either side.
    EXPECT_GT(warnings, 0);
}

// ---- the price grid ----

TEST_F(RatesPrices, PriceGridWritesOnlyTheChangedRowsPrices)
{
    QTemporaryDir data;
    // The grid keeps its column captions in a file, so the test gets a folder of its own.
    DataDir = data.path();
    // The trigger notes the code of each article row that an UPDATE touches, which shows writes
    // that the final prices alone would not reveal.
    ExecSql("CREATE TABLE IF NOT EXISTS teszt_irasok (cikkszam VARCHAR(30), id INT AUTO_INCREMENT PRIMARY KEY);"
            "CREATE TRIGGER cikkszam_iras AFTER UPDATE ON cikkszam FOR EACH ROW "
            "INSERT INTO teszt_irasok (cikkszam) VALUES (NEW.cikkszam);");
    {
        Tfrm_CikkAr f;
        f.NetBasis = true;
        f.Prepare("1111111");
        f.LoadRows();
        ASSERT_TRUE(type(f.Model, rowOf(*f.MemCikk, "A6903"), "kisker_ar2", "955"));
        // Another user renames the article meanwhile.
        ExecSql("UPDATE cikkszam SET cikkszam_nev='Átnevezett izzó' WHERE cikkszam='A6903'; DELETE FROM teszt_irasok;");
        f.Save();
        // One code, so the grid did not write the unchanged rows.
        EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(cikkszam) FROM teszt_irasok;"), "A6903");
        EXPECT_DOUBLE_EQ(price("kisker_ar2", "A6903"), 955);
        // The new name survives the save, though the grid loaded the old one: just the prices are
        // written back.
        EXPECT_EQ(SelectStr("SELECT cikkszam_nev FROM cikkszam WHERE cikkszam='A6903';"), "Átnevezett izzó");
        // A second save writes nothing: the mark went with the write.
        ExecSql("DELETE FROM teszt_irasok;");
        f.Save();
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM teszt_irasok;"), 0);
        // Closing without saving changes nothing.
        ASSERT_TRUE(type(f.Model, rowOf(*f.MemCikk, "A6904"), "kisker_ar", "1"));
        // Leaves with a typed price that was never saved; the check after the block reads the
        // article again.
        f.reject();
    }
    EXPECT_DOUBLE_EQ(price("kisker_ar", "A6904"), 450);
    ExecSql("DROP TRIGGER cikkszam_iras; DROP TABLE teszt_irasok;");
}

TEST_F(RatesPrices, PriceGridOnGrossBasisConvertsOnlyWhatItWrites)
{
    QTemporaryDir data;
    DataDir = data.path();
    Tfrm_CikkAr f;
    f.NetBasis = false;
    f.Prepare("1110000");
    f.LoadRows();
    const int row = rowOf(*f.MemCikk, "A6901");
    // On gross basis the rows are converted while loading, net * 1.27 in this case.
    EXPECT_NEAR(f.MemCikk->FieldByName("kisker_ar")->AsFloat(), price("kisker_ar", "A6901") * 1.27, 1e-9);
    ASSERT_TRUE(type(f.Model, row, "kisker_ar", "1270"));
    f.Save();
    EXPECT_NEAR(price("kisker_ar", "A6901"), 1000, 1e-9);
    // Called to make the article the current row again, as Save may have moved.
    rowOf(*f.MemCikk, "A6901");
    EXPECT_DOUBLE_EQ(f.MemCikk->FieldByName("kisker_ar")->AsFloat(), 1270); // the grid keeps gross
    // The mark is cleared after the write, which keeps the next save from converting this row
    // again.
    EXPECT_EQ(f.MemCikk->FieldByName("modosult")->AsString(), "N");
    ASSERT_TRUE(type(f.Model, rowOf(*f.MemCikk, "A6902"), "ubeszar", "254"));
    f.Save();
    EXPECT_NEAR(price("kisker_ar", "A6901"), 1000, 1e-9); // never divided twice
    // 254 / 1.27 = 200: the purchase price is converted like the selling prices.
    EXPECT_NEAR(price("ubeszar", "A6902"), 200, 1e-9);
    f.reject();
}

TEST_F(RatesPrices, PriceGridColumnsAndCaptions)
{
    QTemporaryDir data;
    DataDir = data.path();
    {
        Tfrm_CikkAr f;
        // Each character switches one price column, in the order nyilv_ar, ubeszar, kisker_ar and
        // so on. Here the first and the third are on; article code, name and category are shown
        // regardless.
        f.Prepare("1010000");
        EXPECT_EQ(f.Model->Columns(), QStringList({"cikkszam", "cikkszam_nev", "kategoria", "nyilv_ar", "kisker_ar"}));
        EXPECT_EQ(f.Model->headerData(4, Qt::Horizontal).toString(), "Ker.ár 1.");
        // Columns count from 0, so 6 is the seventh character, and the string stored on closing
        // becomes 1010001.
        f.SetColumnShown(6, true);
        // nev1 holds the field's name and nev2 the caption given by the user.
        ASSERT_TRUE(f.MemNevek->Locate("nev1", "kisker_ar"));
        f.MemNevek->Edit();
        f.MemNevek->FieldByName("nev2")->SetValue("Bolti ár");
        f.MemNevek->Post();
        f.reject();
        EXPECT_EQ(Beall.WorkstationSettings.Oszlopok, "1010001");
    }
    {
        Tfrm_CikkAr f;
        // A string shorter than the number of columns leaves the rest switched off.
        f.Prepare("01");
        EXPECT_EQ(f.Model->Columns(), QStringList({"cikkszam", "cikkszam_nev", "kategoria", "ubeszar"}));
        // The caption comes from the file that the first form wrote, and the field has it even
        // while its column is hidden.
        EXPECT_EQ(f.MemCikk->FieldByName("kisker_ar")->DisplayLabel, "Bolti ár");
        f.reject();
    }
    // Without the file the built-in captions return.
    ASSERT_TRUE(QFile::remove(Tfrm_CikkAr::CaptionFile()));
    Tfrm_CikkAr f;
    f.Prepare("1");
    EXPECT_EQ(f.MemCikk->FieldByName("kisker_ar")->DisplayLabel, "Ker.ár 1.");
    f.reject();
}

TEST_F(RatesPrices, PriceGridCategoryFilter)
{
    QTemporaryDir data;
    DataDir = data.path();
    Tfrm_CikkAr f;
    f.Prepare("1110000");
    f.LoadRows();
    const int all = f.MemCikk->RecordCount();
    OnModal([](QDialog *d) { d->reject(); }); // the pick cancelled
    f.ToggleCategory();
    // Leaving the pick without a category keeps the rows and the button as they were.
    EXPECT_EQ(f.MemCikk->RecordCount(), all);
    EXPECT_FALSE(f.aKategoria->isChecked());
    f.SetCategoryFilter("ÉLELM");
    EXPECT_EQ(f.MemCikk->RecordCount(), SelectInt("SELECT COUNT(*) FROM cikkszam WHERE torolve='N' AND kategoria='ÉLELM';"));
    EXPECT_TRUE(f.aKategoria->isChecked());
    f.ToggleCategory(); // the next press removes it
    EXPECT_EQ(f.MemCikk->RecordCount(), all);
    f.reject();
}

TEST_F(RatesPrices, RefusedRowStopsThePriceGridSave)
{
    QTemporaryDir data;
    DataDir = data.path();
    ExecSql("CREATE TRIGGER cikkszam_tilt BEFORE UPDATE ON cikkszam FOR EACH ROW "
            "IF NEW.cikkszam='A6904' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='tiltva'; END IF;");
    Tfrm_CikkAr f;
    f.NetBasis = true;
    f.Prepare("1110000");
    f.LoadRows();
    // Three changed rows, the middle one of which the trigger refuses.
    for (const char *code : {"A6903", "A6904", "A6905"})
        ASSERT_TRUE(type(f.Model, rowOf(*f.MemCikk, code), "nyilv_ar", "77"));
    f.Save();
    ExecSql("DROP TRIGGER cikkszam_tilt;");
    EXPECT_DOUBLE_EQ(price("nyilv_ar", "A6903"), 77);
    // Still the old price: the save stopped at the refused row and did not go on to this one.
    EXPECT_DOUBLE_EQ(price("nyilv_ar", "A6905"), 540);
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_TRUE(boxes.shown.last().text.contains("A6904")) << boxes.shown.last().text.toStdString();
    // The written row has lost its mark, while the refused one and the one not reached keep
    // theirs, so a later save takes up exactly those two.
    const QStringList marks = {"N", "I", "I"};
    int i = 0;
    for (const char *code : {"A6903", "A6904", "A6905"}) {
        rowOf(*f.MemCikk, code);
        EXPECT_EQ(f.MemCikk->FieldByName("modosult")->AsString(), marks[i++]) << code;
    }
    f.reject();
}

// ---- the daily rates ----

TEST_F(RatesPrices, DailyRatesListAddsEditsAndRefuses)
{
    // Today's rates except HUF are removed so that adding the currencies has work to do. The two
    // CHF days are in the past and stay out of today's list.
    ExecSql("DELETE FROM vat_napi WHERE datum=CURDATE() AND vat<>'HUF';"
            "INSERT INTO vat_napi (vat,datum,szorzo) VALUES ('CHF','2024-03-05',380),('CHF','2024-04-05',385);");
    Tfrm_NapiValuta l;
    l.OpenList(QVariant());
    EXPECT_EQ(l.Qry->RecordCount(), SelectInt("SELECT COUNT(*) FROM vat_napi WHERE datum=CURDATE();"));
    l.AddAllCurrencies();
    // One row for each currency: the ones already there are not added twice.
    EXPECT_EQ(l.Qry->RecordCount(), SelectInt("SELECT COUNT(*) FROM vat;"));
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='USD' AND datum=CURDATE();", -1), 0);
    // A rate-0 row never blocks the rate the documents store; a real rate is never replaced.
    StoreDayRate("USD", QDate(), 355);
    // The first call replaces the 0 with 355, the second finds a real rate and leaves it. An empty
    // date means today here, as the query shows.
    StoreDayRate("USD", QDate(), 1);
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='USD' AND datum=CURDATE();"), 355);
    // Edit in the dialog.
    l.Reload(QVariant());
    // The edit dialog works on the current row, so it has to be found first.
    ASSERT_TRUE(l.Qry->Locate("vat", "EUR"));
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_NapiValuta_Szerkeszt *>(d);
        ASSERT_TRUE(e);
        // A decimal comma is accepted and stored as 401.5.
        e->eSzorzo->setText("401,5");
        e->OkClick();
    });
    l.SzerkesztClick();
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='EUR' AND datum=CURDATE();"), 401.5);
    // A second row for a currency and day is refused and the dialog stays.
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_NapiValuta_Szerkeszt *>(d);
        ASSERT_TRUE(e);
        e->cbVat->setCurrentText("chf");
        e->eDatum->setText("2024/03/05");
        e->eSzorzo->setText("390");
        e->OkClick();
        // OkClick has returned and the dialog is still open, so it must be rejected for UjClick to
        // come back.
        EXPECT_TRUE(e->isVisible());
        e->reject();
    });
    l.UjClick();
    EXPECT_TRUE(boxes.shown.last().text.startsWith("Hiányos, vagy hibás adatmegadás\r\n"));
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT szorzo FROM vat_napi WHERE vat='CHF' AND datum='2024-03-05';"), 380);
    // "Szűrés" off and a search on the date.
    l.SetTodayOnly(false);
    // Setting the text filters at once. The dotted form finds 2024-03-05 and not the row of April.
    l.Edit1->setText("2024.03");
    EXPECT_EQ(l.Qry->RecordCount(), 1);
    l.Edit1->setText("x' OR '1'='1");
    // Quotes in the search are plain text to look for, so nothing matches.
    EXPECT_EQ(l.Qry->RecordCount(), 0);
    // Deleting a row takes that day only; answering No keeps it.
    l.Edit1->clear();
    ASSERT_TRUE(l.Qry->Locate("vat;datum", QVariantList{"CHF", QDate(2024, 4, 5)}));
    boxes.answer(QMessageBox::No);
    l.TorolClick();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vat_napi WHERE vat='CHF';"), 2);
    // Deleting works on the current row, so the row is looked up again before the second attempt.
    ASSERT_TRUE(l.Qry->Locate("vat;datum", QVariantList{"CHF", QDate(2024, 4, 5)}));
    boxes.answer(QMessageBox::Yes);
    l.TorolClick();
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(datum) FROM vat_napi WHERE vat='CHF';"), "2024-03-05");
    // A read-only user changes nothing.
    Beall.UserRights.ReadOnly = true;
    // Counted beforehand, so that exactly one new message can be expected.
    const int shown = boxes.shown.size();
    l.AddAllCurrencies();
    Beall.UserRights.ReadOnly = false;
    ASSERT_EQ(boxes.shown.size(), shown + 1);
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    ExecSql("DELETE FROM vat_napi WHERE vat='CHF';");
}
