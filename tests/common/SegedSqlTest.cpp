/*
 * Checks the helpers that turn values and loose text into numbers, dates, display text and pieces
 * of SQL. The first tests call them directly and compare results. The SegedSqlDb tests run the
 * built SQL on a real server, to see that quoted text comes back the same and that filters find
 * the right rows. They share one database, and those that use the table q_round empty it before
 * filling it.
 */
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "platform/AppError.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>

TEST(SegedSql, NullSafeConversions)
{
    const QVariant null;
    EXPECT_EQ(VarToStrDef(null, "x"), "x");
    EXPECT_EQ(VarToStrDef(QVariant("a"), "x"), "a");
    // The default serves only for null. Text that is no number throws, so bad data does not
    // quietly become the default.
    EXPECT_EQ(VarToIntDef(null, 7), 7);
    EXPECT_EQ(VarToIntDef(QVariant("12"), 7), 12);
    EXPECT_THROW(VarToIntDef(QVariant("abc"), 7), EAppError);
    EXPECT_DOUBLE_EQ(VarToFloatDef(QVariant("12,5"), 0), 12.5);
    EXPECT_THROW(VarToFloatDef(QVariant("x1"), 0), EAppError);
    EXPECT_EQ(VarIntToStr(null), "0");
    // VarToFixedWidth fills on the right and cuts what is too long; VarPadLeft fills on the left
    // and leaves longer text whole.
    EXPECT_EQ(VarToFixedWidth(QVariant("abcdef"), 3), "abc");
    EXPECT_EQ(VarToFixedWidth(null, 3), "   ");
    EXPECT_EQ(VarToFixedWidth(QVariant("ab"), 4), "ab  ");
    EXPECT_EQ(VarPadLeft(QVariant("ab"), 4), "  ab");
    EXPECT_EQ(VarPadLeft(QVariant("abcdef"), 4), "abcdef");
    EXPECT_EQ(VarReplaceChar(QVariant("a.b.c"), u'.', u','), "a,b,c");
    EXPECT_TRUE(VarIsYes(QVariant("I")));
    EXPECT_FALSE(VarIsYes(null));
    EXPECT_FALSE(VarIsYes(QVariant("N")));
    EXPECT_EQ(BoolToIN(true), "I");
    EXPECT_EQ(BoolToIN(false), "N");
}

TEST(SegedSql, LooseNumbers)
{
    struct C {
        const char *text;
        // Both the lowest result and the answer for text that is no number: "0" with bound 1 gives
        // 1, "abc" with bound 5 gives 5. Empty text is the exception and gives 0 even below the
        // bound.
        int bound;
        int expected;
    } cases[] = {{" 42 ", 1, 42}, {"0", 1, 1}, {"abc", 5, 5}, {"", 5, 0}, {"-7", 0, 0}, {"1 234", 0, 1234},
                 {"12,5", 3, 3}, {"-", 4, 4}, {"-12", -20, -12}};
    for (const C &c : cases)
        EXPECT_EQ(StrToIntLoose(c.text, c.bound), c.expected) << c.text;
    // The comma is dropped and not read as a decimal sign, so 234 and 5 join into 2345.
    // NumberCharsOnly keeps it.
    EXPECT_EQ(CleanNumberText(" -1.234,5x "), "-1.2345");
    EXPECT_EQ(NumberCharsOnly("a1,2-3.4b"), "1,2-3.4");
    EXPECT_EQ(StrToInt64Loose("12 345 678 901"), 12345678901LL);
    EXPECT_EQ(StrToInt64Loose("x"), 0);
    // Dot and comma both serve as the decimal sign, but a text with both is refused and gives the
    // default, here 9.
    EXPECT_DOUBLE_EQ(StrToFloatLoose("12.5", 0), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloatLoose("12,5", 0), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloatLoose("", 3), 3);
    EXPECT_DOUBLE_EQ(StrToFloatLoose("1.234,5", 9), 9);
    EXPECT_EQ(DigitsOnly("a1b2"), "12");
    EXPECT_EQ(DigitsAndCapitalsOnly("aB1-c"), "B1");
    EXPECT_DOUBLE_EQ(SafeDiv(1, 0), 0);
    EXPECT_DOUBLE_EQ(SafeDiv(1, 4), 0.25);
}

TEST(SegedSql, LooseDates)
{
    struct C {
        const char *text;
        // A null date means the text is refused. February 30 is not moved to a real day, and a
        // two-digit year is taken as it stands: 24.1.15 lies in the year 24, not 2024.
        QDate expected;
    } cases[] = {{"20240131", QDate(2024, 1, 31)}, {"2024-01-31", QDate(2024, 1, 31)}, {"1/31/2024", QDate(2024, 1, 31)},
                 {"2024.02.30", QDate()}, {"2024.1.5", QDate()}, {"2024.01.05", QDate(2024, 1, 5)},
                 {"", QDate()}, {"24.1.15", QDate(24, 1, 15)}, {"24.01.05", QDate()}, {" 2024. 03. 05", QDate(2024, 3, 5)}};
    for (const C &c : cases)
        EXPECT_EQ(StrToDateLoose(c.text), c.expected) << c.text;
}

TEST(SegedSql, TextsForDisplay)
{
    EXPECT_EQ(IntToStrPad(42, 6, u'0'), "000042");
    EXPECT_EQ(PadLeftText("ab", 4, u'*'), "**ab");
    EXPECT_EQ(LeftStr("abcdef", 2), "ab");
    EXPECT_EQ(RightStr("abcdef", 2), "ef");
    // Each character of the first argument separates. Fields count from 1 and lose their outer
    // blanks, and empty ones count too, so c is the fourth. A number out of range gives empty
    // text.
    EXPECT_EQ(ExtractField(";,", "a; b ,,c", 2), "b");
    EXPECT_EQ(ExtractField(";,", "a; b ,,c", 3), "");
    EXPECT_EQ(ExtractField(";,", "a; b ,,c", 4), "c");
    EXPECT_EQ(ExtractField(";", "a;b", 0), "");
    EXPECT_EQ(ExtractField(";", "a;b", 3), "");
    EXPECT_EQ(NumberMask(0), "### ### ### ##0");
    EXPECT_EQ(NumberMask(2), "### ### ### ##0.00");
    // RemoveChars and DeleteChars give the same result here, but take their two arguments in
    // opposite order.
    EXPECT_EQ(RemoveChars(" ", "### ##0"), "#####0");
    EXPECT_EQ(DeleteChars("### ##0", " "), "#####0");
    EXPECT_EQ(PeriodText(QDate(2024, 1, 1), QDate(2024, 1, 31)), "2024.01.01 - 2024.01.31");
    EXPECT_EQ(WeekOfYear(QDate(2021, 1, 3)), 53);
    QDate a, b;
    GetCurrentMonth(a, b);
    EXPECT_EQ(a.day(), 1);
    // The day after b is a first, so b is the last day of its month whatever the length.
    EXPECT_EQ(b.addDays(1).day(), 1);
    EXPECT_EQ(b.month(), a.month());
}

TEST(SegedSql, SqlValues)
{
    EXPECT_EQ(VarToSqlStr(QVariant("O'Brien")), "'O''Brien'");
    EXPECT_EQ(VarToSqlStr(QVariant("a\\b")), "'a\\\\b'");
    // Null becomes an empty text in quotes, not the SQL word NULL.
    EXPECT_EQ(VarToSqlStr(QVariant()), "''");
    EXPECT_EQ(VarToSqlStr(QVariant("a\r\nb")), "'a\\r\\nb'");
    EXPECT_EQ(VarToSqlStr(QVariant(5)), "'5'");
    EXPECT_EQ(VarToSqlStr(QVariant(1.5)), "'1.5'");
    EXPECT_EQ(UnescapeLineBreaks("a\\r\\nb\\\\R\\\\Nc"), "a\r\nb\r\nc");
    EXPECT_EQ(EscapeSqlText(QVariant("x\r\ny\\")), "x\\r\\ny\\\\");
    EXPECT_EQ(EscapeSqlTextNl(QVariant("x\r\ny")), "x\\ny");
    // The input holds a written-out \r, a real carriage return and a real line feed. The first
    // gets its backslash doubled, the second becomes \n and the third is dropped, so a CR LF pair
    // gives a single \n.
    EXPECT_EQ(EscapeSqlTextNl(QVariant("a\\r\rb\nc")), "a\\\\r\\nbc");
    EXPECT_EQ(DateToSql(false, QDate(2024, 3, 5)), "'2024-03-05'");
    EXPECT_EQ(DateToSql(true, QDate(2024, 3, 5)), "'03/05/2024'");
    EXPECT_EQ(FloatToStrSep(u'.', 1234.5), "1234.5");
    EXPECT_EQ(FloatToStrSep(u',', 1234.5), "1234,5");
    // As a double the sum is slightly more than 0.3, so the text has to be rounded.
    EXPECT_EQ(FloatToStrSep(u'.', 0.1 + 0.2), "0.3");
}

TEST(SegedSql, SqlLines)
{
    const QStringList lines{"SELECT * FROM t", "WHERE a=1", "ORDER BY a;"};
    EXPECT_EQ(SetWhere(lines, "b=2"), "SELECT * FROM t\r\nWHERE b=2\r\nORDER BY a;");
    // The closing semicolon stays at the end of the changed line; AddToWhere likewise puts its
    // text before it.
    EXPECT_EQ(SetOrderBy(lines, "c DESC"), "SELECT * FROM t\r\nWHERE a=1\r\nORDER BY c DESC;");
    EXPECT_EQ(AddToWhere(lines, " AND c=3"), "SELECT * FROM t\r\nWHERE a=1 AND c=3\r\nORDER BY a;");
    EXPECT_EQ(AddToWhere({"SELECT 1", "WHERE a=1;"}, " AND b"), "SELECT 1\r\nWHERE a=1 AND b;");
    const QStringList indented{"SELECT * FROM t", "  WHERE a=1", "ORDER BY a;"};
    // SetWhere needs WHERE at the very start of the line and leaves an indented one alone, while
    // GetWhereLine and AddToWhere do find it.
    EXPECT_EQ(SetWhere(indented, "b=2"), indented.join("\r\n"));
    EXPECT_EQ(GetWhereLine(indented), "  WHERE a=1");
    EXPECT_EQ(AddToWhere(indented, " AND x"), "SELECT * FROM t\r\n  WHERE a=1 AND x\r\nORDER BY a;");
    const QStringList two{"WHERE 1", "UNION", "WHERE 2"};
    EXPECT_EQ(SetWhere(two, "x"), "WHERE x\r\nUNION\r\nWHERE x");
    // With true only the first WHERE line is changed.
    EXPECT_EQ(SetWhere(two, "x", true), "WHERE x\r\nUNION\r\nWHERE 2");
    EXPECT_EQ(SetOrderBy({"SELECT 1"}, "a"), "SELECT 1");
}

TEST(SegedSql, LikeFilters)
{
    EXPECT_EQ(BuildLikeFilter("a;b", "x", false), "((a LIKE '%x%') OR (b LIKE '%x%'))");
    EXPECT_EQ(BuildLikeFilter("a;b", "x", true), " AND ((a LIKE '%x%') OR (b LIKE '%x%'))");
    // The field list ends at the first empty name, so b is not searched.
    EXPECT_EQ(BuildLikeFilter("a;;b", "x", false), "((a LIKE '%x%'))");
    EXPECT_EQ(BuildLikeFilter("a", "", false), "");
    EXPECT_EQ(BuildLikeFilter("a", "O'B", false), "((a LIKE '%O''B%'))");
    // One typed backslash becomes four: the server halves them to two when reading the literal,
    // and LIKE halves them again to one.
    EXPECT_EQ(BuildLikeFilter("a", "x\\y", false), "((a LIKE '%x\\\\\\\\y%'))");
    // AND stands between words and OR between fields, so every word must occur, but each may be in
    // a different field.
    EXPECT_EQ(BuildWordLikeFilter("nev;cim", "kis kft", false),
              "(((nev LIKE '%kis%') OR (cim LIKE '%kis%')) AND ((nev LIKE '%kft%') OR (cim LIKE '%kft%')))");
    EXPECT_EQ(BuildWordLikeFilter("nev", "a,b;c", true),
              " AND (((nev LIKE '%a%')) AND ((nev LIKE '%b%')) AND ((nev LIKE '%c%')))");
    EXPECT_EQ(BuildWordLikeFilter("nev", " ,; ", false), "");
    // Only the first six blank-separated fields count, empty ones among them.
    EXPECT_EQ(BuildWordLikeFilter("n", "a  b c d e f", false).count("LIKE"), 5);
}

class SegedSqlDb : public testing::Test {
protected:
    // Runs once, before the first test of the class and before any test object exists, so db has
    // to be static. The latin2 columns limit which characters a row can hold, which the search for
    // such characters below relies on.
    static void SetUpTestSuite()
    {
        db = new TestDatabase(false);
        db->openMain();
        ExecSql("CREATE TABLE q_round (id INT AUTO_INCREMENT PRIMARY KEY, s TEXT, v VARCHAR(200)) "
                "DEFAULT CHARSET latin2 COLLATE latin2_hungarian_ci");
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static TestDatabase *db;
};
TestDatabase *SegedSqlDb::db = nullptr;

TEST_F(SegedSqlDb, QuotedTextsComeBackUnchanged)
{
    const QStringList texts{"O'Brien", "a\\b", "C:\\r\\n\\temp\\", "two\r\nlines\nand\rcr", "''\\'\\\\",
                            "árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP", "%_ ; -- /* x */", "\\", "'", ""};
    for (const QString &t : texts) {
        ExecSql("DELETE FROM q_round");
        // EscapeSqlText puts no quotes round the text and leaves those inside it alone, so both
        // are done by hand here; VarToSqlStr does them itself.
        ExecSql("INSERT INTO q_round (s, v) VALUES (" + VarToSqlStr(t) + ", '" + EscapeSqlText(t).replace("'", "''") + "')");
        EXPECT_EQ(SelectStr("SELECT s FROM q_round"), t);
        EXPECT_EQ(SelectStr("SELECT v FROM q_round"), t);
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM q_round WHERE s = " + VarToSqlStr(t)), 1);
        // Empty text gives an empty filter, which would leave WHERE with nothing after it.
        if (!t.isEmpty()) {
            EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM q_round WHERE " + BuildLikeFilter("s;v", t, false)), 1)
                << t.toStdString();
        }
    }
}

TEST_F(SegedSqlDb, WordFilterFindsRowsHavingEveryWord)
{
    ExecSql("DELETE FROM q_round");
    ExecScript("INSERT INTO q_round (s, v) VALUES ('Kis Kft', 'Budapest');"
               "INSERT INTO q_round (s, v) VALUES ('Nagy Kft', 'Győr');"
               "INSERT INTO q_round (s, v) VALUES ('Kis Bt', 'Győr');");
    // Only the Kis Bt row has both words, one in each column, and the collation ignores case.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM q_round WHERE " + BuildWordLikeFilter("s;v", "kis győr", false)), 1);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM q_round WHERE 1" + BuildWordLikeFilter("s;v", "kft", true)), 2);
}

TEST_F(SegedSqlDb, LiteralWordFilterMatchesWildcardsAsThemselves)
{
    ExecSql("DELETE FROM q_round");
    ExecScript("INSERT INTO q_round (s, v) VALUES ('50% kedvezmény', 'a_b');"
               "INSERT INTO q_round (s, v) VALUES ('500 darab', 'axb');"
               "INSERT INTO q_round (s, v) VALUES ('C:\\\\temp', 'x');");
    struct Case {
        QString text;
        int rows;
    };
    // As wildcards, 50% would also match 500 darab and a_b would match axb, so one row shows they
    // are taken literally. The lone quote finds nothing but must not break the statement.
    for (const Case &c : {Case{"50%", 1}, Case{"a_b", 1}, Case{"%", 1}, Case{"_", 1}, Case{"C:\\temp", 1},
                          Case{"50 kedvezmény", 1}, Case{"'", 0}}) {
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM q_round WHERE " + BuildLiteralWordFilter("s;v", c.text, false)),
                  c.rows)
            << c.text.toStdString();
    }
    EXPECT_EQ(BuildLiteralWordFilter("s;v", "  ", false), "");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM q_round WHERE s LIKE " + LikeContainsLiteral("0%")), 1);
}

TEST_F(SegedSqlDb, SearchForCharactersTheDatabaseCannotHoldFindsNothing)
{
    // The server would refuse to compare such a text with a latin2 column; no row can hold it anyway.
    ExecSql("DELETE FROM q_round");
    ExecSql("INSERT INTO q_round (s, v) VALUES ('Kis Kft', 'Budapest')");
    for (const QString &t : {QString("€"), QString("„Kis")}) {
        // The word kis alone would find the row, so the word that cannot be stored must make the
        // filter fail and not just be left out.
        const QString filters[] = {BuildLikeFilter("s;v", t, false), BuildWordLikeFilter("s;v", "kis " + t, false),
                                   BuildLiteralWordFilter("s;v", t, false), "s LIKE " + LikeContainsLiteral(t),
                                   "s = " + SearchTextLiteral(t)};
        for (const QString &f : filters) {
            // No count can be -1, so a query that gave no answer is not taken for one that found 0
            // rows.
            int rows = -1;
            EXPECT_NO_THROW(rows = SelectInt("SELECT COUNT(*) FROM q_round WHERE " + f, -1)) << f.toStdString();
            EXPECT_EQ(rows, 0) << f.toStdString();
        }
    }
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM q_round WHERE s = " + SearchTextLiteral("Kis Kft")), 1);
}

TEST_F(SegedSqlDb, DatesAndFloatsAreReadByTheServer)
{
    // The server can add a day only if it reads the quoted text as a date.
    EXPECT_EQ(SelectStr("SELECT " + DateToSql(false, QDate(2024, 3, 5)) + " + INTERVAL 1 DAY"), "2024-03-06");
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT " + FloatToStrSep(u'.', 1234.5) + " * 2"), 2469);
}
