/*
 * Checks the bill of materials of a product, kept in the termek table, through the functions that
 * delete, move, copy, add and load its lines and through the views built on it. Before each test
 * SetUp puts back the same two products, 64T1 with four lines and 64T2 with one, so the expected
 * orders can be written out in full. A test changes the lines and reads the order back with
 * lines(). The rule behind these checks is that the line numbers of a product run from 1 without
 * gaps.
 */
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "stockdocs/Konlap.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class BillOfMaterials : public WithWriterSuite<BillOfMaterials> {
protected:
    void SetUp() override
    {
        WithWriterSuite<BillOfMaterials>::SetUp();
        // The old lines must go first: the table refuses a second line with the same product and
        // number, so the INSERT below would throw on leftovers. Articles already there are kept by
        // INSERT IGNORE.
        ExecSql("DELETE FROM termek WHERE cikkszam LIKE '64T%';");
        ExecSql("INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, termek, fiktiv, nyilv_ar, kisker_ar) VALUES "
                "('64T1', 'Próbatermék egy', 'I', 'N', 0, 0), ('64T2', 'Próbatermék kettő', 'I', 'N', 0, 0), "
                "('64TA', 'Alkatrész A', 'N', 'N', 100, 150), ('64TB', 'Alkatrész B', 'N', 'N', 20, 30), "
                "('64TC', 'Munkadíj', 'N', 'I', 1000, 0);");
        ExecSql("INSERT INTO termek (cikkszam, sor, cikk, db) VALUES ('64T1', 1, '64TA', 1), ('64T1', 2, '64TB', 2), "
                "('64T1', 3, '64TC', 0.5), ('64T1', 4, '64TA', 4), ('64T2', 1, '64TB', 3);");
    }
    // The product's components in line order, each as "line:component".
    static QString lines(const QString &product)
    {
        return SelectJoined("SELECT CONCAT(sor, ':', cikk) FROM termek WHERE cikkszam = '" + product +
                                "' ORDER BY sor;",
                            " ");
    }
};

TEST_F(BillOfMaterials, DeletingALineClosesTheGapInTheOldOrder)
{
    DeleteSpecLine("64T1", 2);
    EXPECT_EQ(lines("64T1"), "1:64TA 2:64TC 3:64TA");
    EXPECT_EQ(lines("64T2"), "1:64TB");
}

TEST_F(BillOfMaterials, MovingSwapsNeighboursAndStopsAtTheEnds)
{
    EXPECT_FALSE(MoveSpecLine("64T1", 1, true));
    EXPECT_FALSE(MoveSpecLine("64T1", 4, false));
    EXPECT_EQ(lines("64T1"), "1:64TA 2:64TB 3:64TC 4:64TA");
    EXPECT_TRUE(MoveSpecLine("64T1", 2, false));
    EXPECT_EQ(lines("64T1"), "1:64TA 2:64TC 3:64TB 4:64TA");
    // The number names a place, not a component: place 2 now holds 64TC, so this lifts 64TC over
    // 64TA instead of undoing the move before.
    EXPECT_TRUE(MoveSpecLine("64T1", 2, true));
    EXPECT_EQ(lines("64T1"), "1:64TC 2:64TA 3:64TB 4:64TA");
}

TEST_F(BillOfMaterials, CopiedLinesContinueAfterTheLastLine)
{
    ExecSql("DELETE FROM termek WHERE cikkszam = '64T1' AND sor = 4;");
    EXPECT_EQ(CopySpecLines("64T1", "64T2"), 1);
    EXPECT_EQ(lines("64T1"), "1:64TA 2:64TB 3:64TC 4:64TB");
    EXPECT_EQ(SelectFloat("SELECT db FROM termek WHERE cikkszam = '64T1' AND sor = 4;"), 3.0);
}

TEST_F(BillOfMaterials, NewLineTakesTheNextNumberAndTheDatabaseKey)
{
    const int before = SelectInt("SELECT MAX(termek) FROM termek;");
    const int key = AddSpecLine("64T2", "64TA", 2, "", "csavarozva");
    EXPECT_GT(key, before);
    EXPECT_EQ(SelectInt("SELECT sor FROM termek WHERE termek = " + QString::number(key) + ";"), 2);
    EXPECT_EQ(AddSpecLine("64NINCS", "64TA", 1), -1);
    // the table refuses a second line with the same number
    EXPECT_THROW(ExecSql("INSERT INTO termek (cikkszam, sor, cikk, db) VALUES ('64T2', 1, '64TA', 1);"),
                 std::exception);
}

TEST_F(BillOfMaterials, TextLoaderSkipsBlankAndUnknownLinesWithoutGaps)
{
    // Semicolon and tab both part the columns, and comma and point both mark decimals: "1,5" is
    // stored as 1.5.
    const TSpecLoadResult r =
        LoadSpecLines("64T2", "64TA;1,5;első\n\n   \n64NINCS;2\n64TB\t0.25\n64TC;2;;\n", false);
    EXPECT_EQ(r.loaded, 3);
    EXPECT_EQ(r.skipped, QList<int>{4});
    EXPECT_EQ(r.badLine, 0);
    EXPECT_EQ(lines("64T2"), "1:64TB 2:64TA 3:64TB 4:64TC");
    EXPECT_EQ(SelectFloat("SELECT db FROM termek WHERE cikkszam = '64T2' AND sor = 2;"), 1.5);
    EXPECT_EQ(SelectFloat("SELECT db FROM termek WHERE cikkszam = '64T2' AND sor = 3;"), 0.25);
    EXPECT_EQ(SelectStr("SELECT megjegyzes FROM termek WHERE cikkszam = '64T2' AND sor = 2;"), "első");
    EXPECT_EQ(SpecLoadMessage(r), "Kimaradt sorok (nem létező cikkszám): 4");
}

TEST_F(BillOfMaterials, QuantityThatIsNoNumberStopsTheLoadThere)
{
    // An expression is no number: it never reaches the server to be computed.
    const TSpecLoadResult r = LoadSpecLines("64T2", "64TA;2\n64TB;2+3\n64TC;1\n", false);
    // What was stored before the bad line stays, and 64TC after it is not loaded.
    EXPECT_EQ(r.loaded, 1);
    EXPECT_EQ(r.badLine, 2);
    EXPECT_EQ(lines("64T2"), "1:64TB 2:64TA");
    EXPECT_EQ(SpecLoadMessage(r), "A betöltés a(z) 2. sornál megállt, a mennyiség nem szám: \"2+3\"");
}

TEST_F(BillOfMaterials, FourColumnLinesContinueEachProductsOwnNumbering)
{
    const TSpecLoadResult r =
        LoadSpecLines("64T2", "64T1;64TB;1;x\n64T2;64TA;2;y\n64NINCS;64TA;1;z\n64T1;64TC;3;w\n", true);
    // With true the first column names the product, so 64T1 goes on at 5 and 6 while 64T2 gets 2.
    EXPECT_EQ(r.loaded, 3);
    EXPECT_EQ(r.skipped, QList<int>{3});
    EXPECT_EQ(lines("64T1"), "1:64TA 2:64TB 3:64TC 4:64TA 5:64TB 6:64TC");
    EXPECT_EQ(lines("64T2"), "1:64TB 2:64TA");
}

TEST_F(BillOfMaterials, ViewsComputeCostAndNames)
{
    // 1*100 + 2*20 + 0.5*1000 + 4*100
    EXPECT_EQ(SelectFloat("SELECT bekerul FROM vw_termekossz WHERE cikkszam = '64T1';"), 1040.0);
    EXPECT_EQ(SelectStr("SELECT CONCAT(cikk_nev, '/', fiktiv, '/', cikkszam_nev) FROM vw_termek "
                        "WHERE cikkszam = '64T1' AND sor = 3;"),
              "Munkadíj/I/Próbatermék egy");
    EXPECT_EQ(SelectStr("SELECT CONCAT(tsor, ':', tcikkszam_nev, ':', tdb) FROM vw_termekleiras "
                        "WHERE cikkszam = '64T2';"),
              "1:Alkatrész B:3");
}
}
