/*
 * Checks stocktaking from input to booking: count files are parsed into code and quantity lines,
 * the lines are loaded into the count column ujdb, and the counts are then applied to the stock
 * column db. A NULL in ujdb means not counted and is shown as a dash, which is different from a
 * count of 0. The fixture rebuilds its articles before each of its tests, and its two string
 * helpers put all of them into one text, so a single comparison also catches a change to an
 * article that should have stayed as it was. Parsing needs no database and is tested without the
 * fixture.
 */
#include "FailingCommits.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "stockdocs/Stocktaking.h"
#include <gtest/gtest.h>

// GoogleTest looks this function up in the namespace of the argument's type, the global one for
// QString, so it stands outside the unnamed namespace. A failure then shows the quoted text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class Stocktaking : public WithWriterSuite<Stocktaking> {
protected:
    void SetUp() override
    {
        WithWriterSuite<Stocktaking>::SetUp();
        // articles of this suite: 62A stock 2, 62B stock 10, 62M kept per size stock 4, 62D deleted stock 3
        db->exec("DELETE FROM cikkszam WHERE cikkszam LIKE '62%';"
                 "INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, vanmeret, torolve) VALUES"
                 " ('62A', 'Alfa', 2, 'N', 'N'), ('62B', 'Béta', 10, 'N', 'N'), ('62M', 'Méretes', 4, 'I', 'N'),"
                 " ('62D', 'Törölt', 3, 'N', 'I');"
                 "UPDATE cikkszam SET ujdb = NULL;");
    }
    // CONCAT with a NULL gives NULL and GROUP_CONCAT drops NULLs, so without COALESCE an uncounted
    // article would vanish from the text instead of showing a dash.
    static QString counts()
    {
        return SelectStr("SELECT GROUP_CONCAT(CONCAT(cikkszam, '=', COALESCE(ujdb, '-')) ORDER BY cikkszam) "
                         "FROM cikkszam WHERE cikkszam LIKE '62%';");
    }
    // Adding 0e0 makes the value floating point, so 5 prints as 5 and not with the trailing zeros
    // of a decimal column.
    static QString stocks()
    {
        return SelectStr("SELECT GROUP_CONCAT(CONCAT(cikkszam, '=', db + 0e0) ORDER BY cikkszam) "
                         "FROM cikkszam WHERE cikkszam LIKE '62%';");
    }
};
} // namespace

TEST(StocktakingFiles, CountFileLinesGiveCodeAndQuantity)
{
    // A code alone counts as 1, but a quantity that is not a number gives 0. Semicolon, bar and
    // tab all separate, comma and dot both mark decimals, and quotes and outer blanks are dropped.
    struct Case { const char *line; const char *code; double qty; } cases[] = {
        {"A006", "A006", 1}, {"A006;5", "A006", 5}, {"A006|2,5", "A006", 2.5}, {"A006\tabc", "A006", 0},
        {"\"A006\";\"3.5\"", "A006", 3.5}, {" A006 ; 7 ", "A006", 7},
    };
    for (const Case &c : cases) {
        const QList<TCountLine> l = ParseCountFile(QString::fromUtf8(c.line) + "\r\n");
        ASSERT_EQ(l.size(), 1) << c.line;
        EXPECT_EQ(l[0].Code, QString::fromUtf8(c.code)) << c.line;
        EXPECT_DOUBLE_EQ(l[0].Quantity, c.qty) << c.line;
    }
    EXPECT_TRUE(ParseCountFile("").isEmpty());
    const QList<TCountLine> t = ParseTerminalFile("A006\r\nA009\t4\r\n\r\nA011\t2,5\r\n");
    ASSERT_EQ(t.size(), 3);
    EXPECT_DOUBLE_EQ(t[0].Quantity, 0) << "a terminal line without quantity sets 0";
    EXPECT_EQ(t[2].Line, 4);
    EXPECT_DOUBLE_EQ(t[2].Quantity, 2.5);
    // A tab or line break inside a name would split the tab-separated record, so each such
    // character becomes one blank; \r\n therefore leaves two.
    EXPECT_EQ(TerminalArticleLine({"A1", "Név\tkét\r\nsor", "2.0", "0.0", "0"}), "A1\tNév két  sor\t2.0\t0.0\t0\t");
}

TEST_F(Stocktaking, RepeatedCodesAreSummedAndUnknownLinesNamed)
{
    // 62A appears once and then nine more times without a quantity, which makes 10. 62B adds 4 and
    // 1.5 to 5.5.
    QList<TCountLine> lines = ParseCountFile("62A\n62B;4\nNINCS62\n62B;1,5\n" + QString("62A\n").repeated(9));
    const QStringList unknown = LoadCounts(lines, TCountSource::CountFile, TCountStart::Cleared);
    EXPECT_EQ(unknown, QStringList{"3. sor: NINCS62"});
    EXPECT_EQ(counts(), "62A=10,62B=5.5,62D=-,62M=-");
    // 4 lines written out plus 9 repeated ones make 13, so neither summing nor the unknown code
    // reduces the rows of osszegzo.
    EXPECT_EQ(SelectStr("SELECT COUNT(*) FROM osszegzo;"), "13");

    // With Kept, 62A stays at 10 while 62B is replaced by 3, not raised from 5.5 to 8.5. The
    // apostrophe would end an SQL string if the code were pasted in unescaped; it has to come back
    // as an unknown code.
    const QStringList bad = LoadCounts(ParseTerminalFile("62B\t3\nx'62\t1\n"), TCountSource::Terminal, TCountStart::Kept);
    EXPECT_EQ(bad, QStringList{"2. sor: x'62"});
    EXPECT_EQ(counts(), "62A=10,62B=3,62D=-,62M=-") << "the terminal keeps the other counts";
}

TEST_F(Stocktaking, AFullLoadCountsTheRestZeroButNotPerSizeArticles)
{
    LoadCounts(ParseCountFile("62B;7\n"), TCountSource::CountFile, TCountStart::Zero);
    EXPECT_EQ(counts(), "62A=0,62B=7,62D=0,62M=-");
    ResetCounts();
    EXPECT_EQ(counts(), "62A=-,62B=-,62D=-,62M=-");
    ZeroCounts();
    EXPECT_EQ(counts(), "62A=0,62B=0,62D=0,62M=-");
    // The counts are all 0 or NULL at this point, so the dashes prove that Cleared empties them
    // even when there is no line to load.
    LoadCounts({}, TCountSource::CountFile, TCountStart::Cleared);
    EXPECT_EQ(counts(), "62A=-,62B=-,62D=-,62M=-") << "an empty partial file loads nothing";
}

TEST_F(Stocktaking, ALoadRetriedAfterAClusterConflictCountsOnce)
{
    // Two lines of 62A must give 2. If the second attempt added to rows left by the first, the
    // result would be 4.
    FailingCommits fail(1);
    LoadCounts(ParseCountFile("62A\n62A\n"), TCountSource::CountFile, TCountStart::Cleared);
    EXPECT_EQ(counts(), "62A=2,62B=-,62D=-,62M=-");
}

TEST_F(Stocktaking, ApplyBooksEveryDifferenceAsACorrectionAndClearsCounts)
{
    // Against stocks of 2, 10, 4 and 3 these counts differ by +3, 0, -3 and -3, so three
    // corrections are booked and 62B gets none. The count of 62M is written directly because the
    // loads leave per-size articles uncounted.
    db->exec("DELETE FROM leltarkorr WHERE cikkszam LIKE '62%';"
             "UPDATE cikkszam SET ujdb = 5 WHERE cikkszam = '62A';"
             "UPDATE cikkszam SET ujdb = 10 WHERE cikkszam = '62B';"
             "UPDATE cikkszam SET ujdb = 1 WHERE cikkszam = '62M';"
             "UPDATE cikkszam SET ujdb = 0 WHERE cikkszam = '62D';");
    EXPECT_EQ(ApplyCounts("leltaros"), 3);
    EXPECT_EQ(stocks(), "62A=5,62B=10,62D=0,62M=1") << "hidden articles with a count are corrected too";
    EXPECT_EQ(counts(), "62A=-,62B=-,62D=-,62M=-");
    // Each entry reads article, difference, user, whether mozgas equals sorszam, then opening
    // stock > closing stock and movement from the stock card: 62A goes 2>5 by 3.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CONCAT(l.cikkszam,':',l.db,':',l.felhasznalo,':',l.mozgas=l.sorszam,':',"
                        "k.nyito+0e0,'>',k.zaro+0e0,':',k.db+0e0) ORDER BY l.cikkszam) FROM leltarkorr l JOIN cikkkarton k "
                        "ON k.mozgas = l.sorszam AND k.prntip = 'L' WHERE l.cikkszam LIKE '62%';"),
              "62A:3:leltaros:1:2>5:3,62D:-3:leltaros:1:3>0:-3,62M:-3:leltaros:1:4>1:-3");
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(DISTINCT LEFT(mozgazstr, 15)) FROM vw_cikkkarton WHERE cikkszam = '62A';"),
              "Leltárkorrekció") << "the stock card never joins the document with the same key";
    // The first call cleared the counts, so a second one finds nothing to book.
    EXPECT_EQ(ApplyCounts("leltaros"), 0);
}

TEST_F(Stocktaking, ANewArticleIsNotCounted)
{
    // The insert leaves ujdb out, so the column default decides. A default of 0 would read as a
    // count and turn the stock of 1 into a difference of -1.
    db->exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db) VALUES ('62N', 'Új', 1);");
    EXPECT_EQ(SelectStr("SELECT COALESCE(ujdb, 'NULL') FROM cikkszam WHERE cikkszam = '62N';"), "NULL");
}

TEST_F(Stocktaking, OnlyUsersWhoMayIssueCorrectionsTakeStock)
{
    // Either the letter L among the issue rights or being an administrator is enough, but ReadOnly
    // overrides both, as the last case shows.
    struct Case { bool readOnly; const char *issue; bool admin; bool may; } cases[] = {
        {false, "L", false, true}, {false, "", true, true}, {false, "SB", false, false}, {true, "L", true, false}};
    for (const Case &c : cases) {
        Beall.UserRights.ReadOnly = c.readOnly;
        Beall.UserRights.CanIssue = c.issue;
        Beall.UserRights.IsAdmin = c.admin;
        EXPECT_EQ(MayTakeStock(), c.may) << c.issue;
    }
    EXPECT_TRUE(boxes.anyContains("Nincs jogosultság a művelethez."));
}
