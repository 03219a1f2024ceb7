/*
 * Runs the production header dialog, the parts list window and the production, cost and material
 * reports against the suite's database. Before each test the fixture puts back one product whose
 * three parts lines include a repeated part and one with no article, and the tests read the tables
 * again after acting on the forms. Forms are driven through their own methods and widgets, while
 * message boxes and modal dialogs are scripted before the call that opens them. Refusals are
 * checked twice, by the text shown and by the unchanged rows.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Gyartas.h"
#include "stockdocs/KonlapForm.h"
#include "stockdocs/rptTermek.h"
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// gtest finds PrintTo through the namespace of the argument's type. QString is in the global one,
// so this must stay outside the unnamed namespace below.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const QString Refused = "Nincs jogosultság a művelethez.";

class ProductionHeader : public WithWriterSuite<ProductionHeader> {
protected:
    void SetUp() override
    {
        WithWriterSuite<ProductionHeader>::SetUp();
        // Productions 1 and 2 stay as the common stock of data. Lines go before their heads, so no
        // line is ever left without its production.
        ExecSql("DELETE FROM gyartas_sorok WHERE gyartas > 2;");
        ExecSql("DELETE FROM gyartas WHERE gyartas > 2;");
        ExecSql("DELETE FROM termek WHERE cikkszam LIKE '64T%';");
        // IGNORE keeps an article that is already there with whatever price it has, so a test that
        // changes a price must put it back itself.
        ExecSql("INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, termek, fiktiv, nyilv_ar, kisker_ar) VALUES "
                "('64T1', 'Próbatermék egy', 'I', 'N', 0, 0), ('64TA', 'Alkatrész A', 'N', 'N', 100, 150);");
        // 64TA comes twice, 2 and 1 pieces, and 64NINCS is not among the articles inserted above.
        // The tests on cost, order and material use depend on both.
        ExecSql("INSERT INTO termek (cikkszam, sor, cikk, db) VALUES ('64T1', 1, '64TA', 2), ('64T1', 2, '64NINCS', 1), "
                "('64T1', 3, '64TA', 1);");
    }
    // Opens the report's data itself, then adds 1 for each row whose field equals the value as
    // text.
    static int rows(TqrTermekBase &r, const QString &field, const QString &value)
    {
        r.OpenData();
        int n = 0;
        for (r.Qry->First(); !r.Qry->Eof(); r.Qry->Next())
            n += r.Qry->FieldByName(field)->AsString() == value;
        return n;
    }
};

TEST_F(ProductionHeader, BookedProductionIsReadOnlyAndChangesNothing)
{
    const QString before = SelectStr("SELECT CONCAT(datum, alkalmazott, szerzodes) FROM gyartas WHERE gyartas = 1;");
    Tfrm_Gyartas f(false, 1);
    EXPECT_TRUE(f.Booked());
    EXPECT_FALSE(f.aMentes->isEnabled());
    EXPECT_TRUE(f.bAlkalmazott->isHidden());
    EXPECT_TRUE(f.bUgyfel->isHidden());
    EXPECT_TRUE(f.eSzerzodes->isReadOnly());
    EXPECT_EQ(f.eUgyfel->text(), "Kovács és Társa Bt.");
    // A read-only QLineEdit still takes text set by code, so this gives Save() a real change to
    // refuse.
    f.eSzerzodes->setText("más");
    EXPECT_EQ(f.Save(), -1);
    // The answer is set up first because the next call does not return until its dialog is closed.
    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_EQ(EditProductionHeader(false, 1), -1);
    EXPECT_EQ(SelectStr("SELECT CONCAT(datum, alkalmazott, szerzodes) FROM gyartas WHERE gyartas = 1;"), before);
}

TEST_F(ProductionHeader, NewHeaderTakesTheDatabasesKey)
{
    // Inserting and deleting 6450 moves the table's key counter past it while the row is gone. A
    // key worked out from the largest remaining one would be 3 at most, so a result above 6450
    // shows that the counter was used.
    ExecSql("INSERT INTO gyartas (gyartas, datum) VALUES (6450, CURDATE());");
    ExecSql("DELETE FROM gyartas WHERE gyartas = 6450;");
    Tfrm_Gyartas f(true, -1);
    f.SetEmployee("NE");
    f.eSzerzodes->setText("SZ-1");
    const int key = f.Save();
    EXPECT_GT(key, 6450);
    EXPECT_EQ(SelectStr("SELECT CONCAT(alkalmazott, '/', szerzodes, '/', konyvelve) FROM gyartas WHERE gyartas = " +
                        QString::number(key) + ";"),
              "NE/SZ-1/N");
}

TEST_F(ProductionHeader, ReadOnlyUserIsRefused)
{
    Beall.UserRights.ReadOnly = true;
    MessageBoxScript boxes;
    EXPECT_EQ(EditProductionHeader(true, -1), -1);
    EXPECT_EQ(boxes.shown.last().text, Refused);
    Tfrm_Konlap w;
    w.SetProduct("64T1");
    // Each handler must add exactly one message. Counting before the click keeps an earlier
    // refusal with the same text from passing for a new one.
    for (auto click : {&Tfrm_Konlap::UjClick, &Tfrm_Konlap::ImportClick, &Tfrm_Konlap::BetoltClick,
                       &Tfrm_Konlap::SzerkesztClick, &Tfrm_Konlap::TorolClick, &Tfrm_Konlap::ModositClick}) {
        const qsizetype n = boxes.shown.size();
        (w.*click)();
        ASSERT_EQ(boxes.shown.size(), n + 1);
        EXPECT_EQ(boxes.shown.last().text, Refused);
    }
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM termek WHERE cikkszam = '64T1';"), 3);
}

TEST_F(ProductionHeader, PriceChangeNeedsTheRightToWrite)
{
    Beall.UserRights.CanWrite = false;
    MessageBoxScript boxes;
    Tfrm_Konlap w;
    w.SetProduct("64T1");
    w.ModositClick();
    EXPECT_EQ(boxes.shown.last().text, Refused);
    EXPECT_EQ(SelectFloat("SELECT nyilv_ar FROM cikkszam WHERE cikkszam = '64T1';"), 0.0);
    Beall.UserRights.CanWrite = true;
    // The Yes has to be waiting before the click, since the question is asked inside it.
    boxes.answer(QMessageBox::Yes);
    w.ModositClick();
    // 2*100 + 1*100; the line without an article costs nothing
    EXPECT_EQ(SelectFloat("SELECT nyilv_ar FROM cikkszam WHERE cikkszam = '64T1';"), 300.0);
    // The fixture's INSERT IGNORE would leave the 300 in place for later tests that expect 0.
    ExecSql("UPDATE cikkszam SET nyilv_ar = 0 WHERE cikkszam = '64T1';");
}

TEST_F(ProductionHeader, MovingNeedsTheLineOrder)
{
    MessageBoxScript boxes;
    Tfrm_Konlap w;
    w.SetProduct("64T1");
    // With the grid sorted by part, the row above is not the previous line, so moving up is
    // refused and the stored sequence stays as it was.
    w.SortLines("cikk");
    w.FelClick();
    EXPECT_EQ(boxes.shown.last().text, "Rendezze sorba sorszám szerint!");
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(cikk ORDER BY sor) FROM termek WHERE cikkszam = '64T1';"),
              "64TA,64NINCS,64TA");
}

TEST_F(ProductionHeader, CostListLosesLinesWithoutArticle)
{
    // An empty product code asks for all products, hence the count by product here and the plain
    // record count for the single one below.
    auto all = MakeProductCost(QString());
    EXPECT_EQ(rows(*all, "cikkszam", "64T1"), 2);
    auto one = MakeProductCost("64T1");
    one->OpenData();
    EXPECT_EQ(one->Qry->RecordCount(), 2);
}

TEST_F(ProductionHeader, SummaryKeepsProductionsWithoutLinesTheSheetDoesNot)
{
    // This production gets no lines. The summary must still show it once, and the sheet made for
    // it alone comes out empty.
    ExecSql("INSERT INTO gyartas (gyartas, datum, konyvelve, alkalmazott) VALUES (6451, CURDATE(), 'I', 'KJ');");
    const QDate today = QDate::currentDate();
    auto summary = MakeProductionSummary(QString(), -1, 0, today.addMonths(-1), today);
    EXPECT_EQ(rows(*summary, "gyartas", "6451"), 1);
    // the line's article, not the header's product
    EXPECT_EQ(rows(*summary, "cikkszam", "A010"), 1);
    auto sheet = MakeProduction(6451);
    sheet->OpenData();
    EXPECT_EQ(sheet->Qry->RecordCount(), 0);
    // The same period filtered to another employee drops 6451, which belongs to KJ.
    auto other = MakeProductionSummary("NE", -1, 0, today.addMonths(-1), today);
    EXPECT_EQ(rows(*other, "gyartas", "6451"), 0);
}

TEST_F(ProductionHeader, DateOrderPutsTheDateFirst)
{
    // Whichever column leads, production and line number follow, so the lines of one production
    // stay together.
    EXPECT_EQ(ProductionSummaryOrder(2), "ORDER BY gyartas.datum, gyartas.gyartas, gyartas_sorok.sor;");
    EXPECT_EQ(ProductionSummaryOrder(0), "ORDER BY gyartas.alkalmazott, gyartas.gyartas, gyartas_sorok.sor;");
}

TEST_F(ProductionHeader, MaterialUseExplodesTheProducts)
{
    ExecSql("INSERT INTO gyartas (gyartas, datum, konyvelve) VALUES (6452, CURDATE(), 'N');");
    ExecSql("INSERT INTO gyartas_sorok (gyartas, sor, cikkszam, db) VALUES (6452, 1, '64T1', 3);");
    // Leaves the two 64TA lines only. They need 3 * 2 = 6 and 3 * 1 = 3 pieces, and the report
    // must merge them into one row.
    ExecSql("DELETE FROM termek WHERE cikk = '64NINCS';");
    auto r = MakeMaterialRequirement(6452);
    r->OpenData();
    ASSERT_EQ(r->Qry->RecordCount(), 1);
    // 3 pieces of (2 + 1) of 64TA at 100
    EXPECT_EQ(r->Qry->FieldByName("osszdb")->AsFloat(), 9.0);
    EXPECT_EQ(r->Qry->FieldByName("osszft")->AsFloat(), 900.0);
}

TEST_F(ProductionHeader, CancelledPickerPrintsNothing)
{
    Tfrm_NyomGyartValaszt f;
    f.cCsakEgy->setChecked(true);
    f.SetOrder(0);
    // Only one production is to be printed, so a picker opens. Rejecting it must make
    // NyomtatClick() return false.
    OnModal([](QDialog *d) { d->reject(); });
    EXPECT_FALSE(f.NyomtatClick());
}
}
