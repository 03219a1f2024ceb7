/*
 * Runs the shared database helpers against a live server and compares their results with what the
 * server itself computes or returns. The suite opens one connection and creates its tables once,
 * and k_item is emptied before each test; tables made inside a test stay until the suite ends.
 * Scripts are checked by their effect on rows, and generated INSERT scripts by truncating the
 * table, running them and comparing a checksum. LastSql is the shared trace of the statement last
 * sent. The sequence table and the executable comments used here need MariaDB.
 */
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "TestDatabase.h"
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// GoogleTest looks this function up in the namespace of the argument type, which for QString is
// the global one, so it must stay outside the unnamed namespaces. It makes failed comparisons show
// text, and the quotes make blanks visible.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Shares one database between the tests of the suite, because opening it and creating the tables
// for each test would be repeated work. Tests must not rely on rows of k_item left by another one.
class KozosDB : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase(false);
        // The helpers work on the main connection, so it must be open before the first ExecScript.
        db->openMain();
        // fiztip is emptied so that id 5 is known to exist and id 7 to be missing. The code 'X'
        // has a NULL name to reach the default value in the lookup test.
        ExecScript("CREATE TABLE k_item (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(60), "
                   "megj TEXT, ar DOUBLE, menny DECIMAL(15,3), datum DATE, ido TIME, rogzitve DATETIME, "
                   "kep BLOB, kapcs CHAR(1)) DEFAULT CHARSET latin2 COLLATE latin2_hungarian_ci;"
                   "DELETE FROM fiztip;"
                   "INSERT INTO fiztip (fiztip, fiztip_nev) VALUES (5, 'Készpénz');"
                   "CREATE TABLE k_kod (k_kod VARCHAR(3) PRIMARY KEY, k_kod_nev VARCHAR(40)) DEFAULT CHARSET latin2;"
                   "INSERT INTO k_kod VALUES ('EUR', 'Euró'), ('X', NULL);");
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    // DELETE does not restart AUTO_INCREMENT, so tests read ids back or order by them and do not
    // count on the first being 1.
    void SetUp() override { ExecSql("DELETE FROM k_item"); }
    static TestDatabase *db;
};
TestDatabase *KozosDB::db = nullptr;

TEST_F(KozosDB, ExecSqlSendsNothingForBlankTextAndRaisesServerErrors)
{
    // A marker value shows that nothing was sent: LastSql would change with any statement.
    LastSql = "before";
    ExecSql("   \r\n ");
    EXPECT_EQ(LastSql, "before");
    try {
        ExecSql("SELECT * FROM no_such_table");
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.message().contains("no_such_table")) << e.message().toStdString();
        EXPECT_EQ(e.code(), 1146);
        EXPECT_EQ(e.sql(), "SELECT * FROM no_such_table");
    }
    // The statement is recorded although it failed, so an error report can still show it.
    EXPECT_EQ(LastSql, "SELECT * FROM no_such_table");
}

TEST_F(KozosDB, ExecScriptRunsTheStatementsTheServerWouldSee)
{
    const QString ins = "INSERT INTO k_item (nev, ar) VALUES ";
    // rows is the expected content of k_item as name=price pairs in id order, joined by "|". fails
    // tells whether the script must raise.
    struct Case {
        QString script;
        QString rows; // nev=ar of the rows afterwards, in order
        // In "ar--1" the second minus is a sign, so 1 - (-1) = 2 and the next statement still
        // runs. In "7-- 1" the blank starts a comment up to the line end, so the price stays 7.
        bool fails;
    } const cases[] = {
        // Text after the last ";" is not run.
        {ins + "('a', 1); " + ins + "('b', 2)", "a=1", false},
        // "--" without a blank after it is two minus signs.
        {ins + "('a', 1); UPDATE k_item SET ar=ar--1; UPDATE k_item SET nev='b';", "b=2", false},
        {ins + "('a', 5--1);" + ins + "('b', 7-- 1\n);", "a=6|b=7", false},
        // Comments, with a ";" inside that ends nothing.
        {"-- note; here\n" + ins + "('a', 1);", "a=1", false},
        {"--\t" + ins + "('x', 0);\n" + ins + "('a', 1);", "a=1", false},
        {"--\n" + ins + "('a', 1); --", "a=1", false},
        {"# megjegyzés; " + ins + "('x', 0);\n" + ins + "('a', 1);", "a=1", false},
        {"/* " + ins + "('x', 0); */ " + ins + "('a', 1);", "a=1", false},
        {"/* csak megjegyzés */; -- ez is\n;" + ins + "('a', 1);", "a=1", false},
        // Executable comments go to the server as they are.
        {"/*!40101 " + ins + "('a', 1) */;/*M!100100 " + ins + "('b', 2) */;", "a=1|b=2", false},
        // Quoted text is no comment and holds no statement end.
        {ins + "('x;y', 1);\n" + ins + "('it''s;\\';', 2);;", "x;y=1|it's;';=2", false},
        {ins + "('-- nem;', 1), (\"# sem\", 2), ('/* ez sem */', 3), ((SELECT 'q' AS `;-- '`), 4);",
         "-- nem;=1|# sem=2|/* ez sem */=3|q=4", false},
        // A failing statement stops the script.
        {ins + "('a', 1); SELEC 1; " + ins + "('b', 2);", "a=1", true},
    };
    for (const Case &c : cases) {
        ExecSql("DELETE FROM k_item");
        bool failed = false;
        try {
            // Statements run one after another without being undone, so the row inserted before
            // the faulty statement is still there.
            ExecScript(c.script);
        } catch (const EDatabaseError &) {
            failed = true;
        }
        EXPECT_EQ(failed, c.fails) << c.script.toStdString();
        // CONCAT gives NULL as soon as one argument is NULL, so COALESCE keeps such a row in the
        // result as empty text.
        EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CONCAT(COALESCE(nev, ''), '=', COALESCE(ar, '')) ORDER BY id "
                            "SEPARATOR '|') FROM k_item"),
                  c.rows)
            << c.script.toStdString();
    }
}

TEST_F(KozosDB, ScalarsGiveTheDefaultForNoRowOrNull)
{
    // Each fallback has its own value, so a result cannot be mistaken for that of another case. No
    // row, NULL and text that is no number lead to the fallback alike.
    EXPECT_EQ(SelectInt("SELECT id FROM k_item WHERE 0", -1), -1);
    EXPECT_EQ(SelectInt("SELECT NULL", -2), -2);
    EXPECT_EQ(SelectInt("SELECT 'abc'", -3), -3);
    EXPECT_EQ(SelectInt("SELECT 42", -3), 42);
    EXPECT_EQ(SelectStr("SELECT NULL", "d"), "d");
    EXPECT_EQ(SelectStr("SELECT 'ő'", "d"), "ő");
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT NULL", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT 2.25", 1.5), 2.25);
    EXPECT_EQ(SelectDateTime("SELECT NULL", QDateTime(QDate(2000, 1, 1), QTime(0, 0))).date(), QDate(2000, 1, 1));
    EXPECT_EQ(SelectDateTime("SELECT '2024-03-05 10:11:12'").time(), QTime(10, 11, 12));
    EXPECT_EQ(ServerDate().date(), QDate::fromString(SelectStr("SELECT CURDATE()"), "yyyy-MM-dd"));
    EXPECT_THROW(SelectInt("SELECT nope FROM k_item"), EDatabaseError);
    EXPECT_EQ(SelectNameById(5, "fiztip", "?"), "Készpénz");
    // The table name serves as the key column too, and with "_nev" added it names the column that
    // is read.
    EXPECT_EQ(LastSql, "SELECT fiztip_nev FROM fiztip WHERE fiztip=5;");
    EXPECT_EQ(SelectNameById(7, "fiztip", "?"), "?");
    EXPECT_EQ(SelectNameByCode("EUR", "k_kod"), "Euró");
    EXPECT_EQ(SelectNameByCode("X", "k_kod", "-"), "-");
    // The quote in the code has to be escaped. Without that the server would report a syntax error
    // and the call would throw instead of giving the default.
    EXPECT_EQ(SelectNameByCode("E'X", "k_kod", "-"), "-");
}

TEST_F(KozosDB, NextIdGivesTheKeyTheDatabaseAssigned)
{
    // The call runs the given INSERT and returns the key of the new row. Without an INSERT text,
    // as below, it adds a row by itself.
    const qint64 a = NextId("id", "k_item", "INSERT INTO k_item (nev) VALUES ('n1')");
    const qint64 b = NextId("id", "k_item");
    EXPECT_EQ(SelectStr(QString("SELECT nev FROM k_item WHERE id=%1").arg(a)), "n1");
    EXPECT_GT(b, a);
    EXPECT_EQ(SelectInt(QString("SELECT COUNT(*) FROM k_item WHERE id=%1").arg(b)), 1);
    // k_kod has no AUTO_INCREMENT column, so the database assigns no key and the function raises
    // instead of returning a useless one.
    EXPECT_THROW(NextId("k_kod", "k_kod", "INSERT INTO k_kod VALUES ('Y', 'x')"), EAppError);
}

TEST_F(KozosDB, ListFillers)
{
    ExecScript("INSERT INTO k_item (nev) VALUES ('b');INSERT INTO k_item (nev) VALUES (NULL);"
               "INSERT INTO k_item (nev) VALUES ('a');");
    const QString sql = "SELECT nev FROM k_item ORDER BY id";
    QComboBox list;
    // Three rows and the extra first entry make 4 items. A NULL name becomes an empty item, so
    // positions still match the rows.
    FillComboBox(&list, sql, "(mind)");
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.currentText(), "(mind)");
    EXPECT_EQ(list.itemText(2), "");
    QComboBox edit;
    edit.setEditable(true);
    FillComboBox(&edit, sql, "első");
    EXPECT_EQ(edit.currentText(), "első");
    // The earlier items are replaced and no extra entry is added, hence 3.
    FillDBComboBox(&edit, sql);
    EXPECT_EQ(edit.count(), 3);
    QStringList l{"x"};
    // Unlike the combo box fillers this one appends, so the "x" already in the list stays first.
    FillStringList(l, sql);
    EXPECT_EQ(l, (QStringList{"x", "b", "", "a"}));
    EXPECT_EQ(SelectLines(sql), "b\r\n\r\na");
    EXPECT_EQ(SelectJoined(sql, ", "), "b, , a");
}

namespace {
// The fourth argument and the field kind decide which SQL builders write a field. Fields with 1
// appear in none of the statements below, "nincs" with -1 only in the single-row update, and the
// calculated "szamolt" only in the update of all rows.
void makeItemMem(TMemTable &m)
{
    m.AddField("id", TFieldType::Integer);
    m.AddField("nev", TFieldType::String, 60);
    m.AddField("megj", TFieldType::Memo);
    m.AddField("ar", TFieldType::Float);
    m.AddField("menny", TFieldType::Float, 0, 1);
    m.AddField("datum", TFieldType::Date);
    m.AddField("szamolt", TFieldType::String, 10, 0, TFieldKind::Calculated);
    m.AddField("csakkep", TFieldType::String, 10, 1);
    m.AddField("nincs", TFieldType::Integer, 0, -1);
    m.CreateTable();
}
} // namespace

TEST_F(KozosDB, UpdateAndInsertBuiltFromMemoryRows)
{
    TMemTable m;
    makeItemMem(m);
    // Values follow the order of the AddField calls. The id is left unset, so the INSERT carries
    // NULL and the server assigns the key.
    m.AppendRecord({QVariant(), "O'Brien \\ x", "első\r\nmásodik", 1234.5, 2.0, QDate(2024, 3, 5), "c", "d", 3});
    const QString ins = BuildInsertSql(m, "k_item");
    // The quote and the backslash are doubled and the line break is written as \r\n escapes, so
    // the statement stays on one line and the server restores the original text.
    EXPECT_EQ(ins, "INSERT INTO k_item (id,nev,megj,ar,datum) VALUES "
                   "(NULL,'O''Brien \\\\ x','első\\r\\nmásodik',1234.5,'2024-03-05');");
    ExecSql(ins);
    const int id = SelectInt("SELECT MAX(id) FROM k_item");
    m.Edit();
    m.FieldByName("id")->SetValue(id);
    m.FieldByName("nev")->SetValue("új név");
    m.FieldByName("ar")->SetValue(QVariant());
    m.Post();
    const QString upd = BuildUpdateSql(m, "k_item", "id");
    // The key field is used only in the WHERE part, and an unset value is written as NULL.
    EXPECT_EQ(upd, QString("UPDATE k_item SET nev='új név',megj='első\\r\\nmásodik',ar=NULL,datum='2024-03-05',"
                           "nincs=3 WHERE id='%1';").arg(id));
    // "nincs" is no column of k_item: the single-row update is meant for matching memory tables.
    ExecSql(QString(upd).replace(",nincs=3", ""));
    EXPECT_EQ(SelectStr(QString("SELECT nev FROM k_item WHERE id=%1").arg(id)), "új név");
    EXPECT_EQ(SelectStr(QString("SELECT megj FROM k_item WHERE id=%1").arg(id)), "első\r\nmásodik");
    EXPECT_EQ(SelectStr(QString("SELECT COALESCE(ar, 'null') FROM k_item WHERE id=%1").arg(id)), "null");

    m.AppendRecord({id + 1, "b", QVariant(), 2.5, 1.0, QVariant(), "", "", 0});
    const QString all = BuildUpdateSqlAll(m, "k_item", "id");
    const QStringList lines = all.split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    // Unset values become NULL, but the empty string of "szamolt" stays ''; the two must not be
    // mixed up.
    EXPECT_EQ(lines[1], QString("UPDATE k_item SET nev='b',megj=NULL,ar=2.5,datum=NULL,szamolt='' WHERE id='%1';").arg(id + 1));
}

TEST_F(KozosDB, TableInsertScriptRestoresRowsExactly)
{
    ExecSql("CREATE TABLE k_many (id INT PRIMARY KEY, nev VARCHAR(60), megj TEXT, ar DOUBLE, menny DECIMAL(15,3), "
            "datum DATE, ido TIME, rogzitve DATETIME, kep BLOB, nagy BIGINT) DEFAULT CHARSET latin2");
    QStringList values;
    // The remainders 7, 5, 9 and 2 spread NULLs over different rows and columns. 17 significant
    // digits are enough to restore a double exactly, and the large integers lie above 2 to the
    // 53rd, where passing them through a double would change some of them.
    for (int i = 1; i <= 250; ++i)
        values << QString("(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                      .arg(i)
                      .arg(i % 7 == 0 ? "NULL" : VarToSqlStr(QString("név %1 'ő' \\ ;").arg(i)))
                      .arg(VarToSqlStr(QString("sor1\r\nsor2\\n %1").arg(i)))
                      .arg(i % 5 == 0 ? "NULL" : QString::number(i / 3.0, 'g', 17))
                      .arg(QString::number(i * 1.125, 'f', 3))
                      .arg(i % 9 == 0 ? "NULL" : DateToSql(QDate(2024, 1, 1).addDays(i)))
                      .arg("'12:34:56'")
                      .arg("'2024-02-03 04:05:06'")
                      .arg(i % 2 ? "0x00FF27" : "NULL")
                      .arg(9007199254740993LL + i);
    ExecSql("INSERT INTO k_many VALUES " + values.join(","));
    // CONCAT_WS skips NULL arguments, so a NULL and a missing value would look alike. The ISNULL
    // columns put that difference into the checksum.
    const QString checksum = "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', id, nev, megj, ar, menny, datum, ido, rogzitve, "
                             "HEX(kep), nagy, ISNULL(nev), ISNULL(ar), ISNULL(datum), ISNULL(kep)) ORDER BY id)) FROM k_many";
    const QString before = SelectStr(checksum);

    const QString script = TableInsertScript(MainConnection(), "k_many");
    // The memo texts hold line breaks themselves, so this split gives one row per line only if the
    // script writes them as escapes.
    const QStringList lines = script.split("\r\n");
    QList<int> sizes;
    int rows = 0;
    for (const QString &l : lines) {
        if (l.startsWith("INSERT IGNORE INTO k_many (id,nev,megj,ar,menny,datum,ido,rogzitve,kep,nagy) VALUES")) {
            // The first header has no rows before it, so nothing is stored. The last group has no
            // header after it and is added behind the loop.
            if (rows)
                sizes << rows;
            rows = 0;
        } else {
            ++rows;
            EXPECT_TRUE(l.endsWith(",") || l.endsWith(";"));
        }
    }
    sizes << rows;
    // Rows go out in groups of 100, so 250 rows need three statements, the last with 50.
    EXPECT_EQ(sizes, (QList<int>{100, 100, 50}));
    EXPECT_EQ(script.count(";\r\nINSERT"), 2);
    EXPECT_TRUE(script.endsWith(");"));

    // INSERT IGNORE skips keys that are already present, so with the old rows in place the script
    // would do nothing and the check would still pass.
    ExecSql("TRUNCATE k_many");
    ExecScript(script);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM k_many"), 250);
    EXPECT_EQ(SelectStr(checksum), before);

    ExecSql("CREATE TABLE k_empty (id INT) DEFAULT CHARSET latin2");
    EXPECT_EQ(TableInsertScript(MainConnection(), "k_empty"), "");

    QTemporaryDir dir;
    const QString file = dir.filePath("dump.sql");
    QProgressBar bar;
    DumpTablesToFile(MainConnection(), &bar, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString dump = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(dump.contains("TRUNCATE k_many;\r\nINSERT IGNORE INTO k_many"));
    // A table without rows still gets its TRUNCATE, so running the dump empties it in the target
    // as well.
    EXPECT_TRUE(dump.contains("TRUNCATE k_empty;\r\n"));
    EXPECT_EQ(bar.value(), bar.maximum());
    // The progress bar may be null. The error here comes from the folder that does not exist.
    EXPECT_THROW(DumpTablesToFile(MainConnection(), nullptr, dir.filePath("no/such/dir/x.sql")), EAppError);
}

TEST_F(KozosDB, DatasetRoutines)
{
    ExecScript("INSERT INTO k_item (nev, ar, menny) VALUES ('Alma; piros', 1234.5, 2);"
               "INSERT INTO k_item (nev, ar, menny) VALUES ('Körte', NULL, 3.5);");
    TQuery q;
    q.SetSql("SELECT id, nev, ar, menny FROM k_item ORDER BY id");
    q.Open();
    EXPECT_EQ(LastSql, "SELECT id, nev, ar, menny FROM k_item ORDER BY id") << "datasets report their SQL too";
    // The text holds the number of records and then the position of the current one.
    EXPECT_EQ(RecordCountText(q), "2: 1");
    // Four ways of marking a field name are replaced without regard to letter case, and a name
    // that is no field of the dataset stays as it is written.
    EXPECT_EQ(FillTemplate(q, "<NEV> [nev] {Nev} %nev% <ar> <x>"), "Alma; piros Alma; piros Alma; piros Alma; piros 1234,5 <x>");
    QStringList lines;
    // "id;menny" lists the fields to leave out. The leading 1 and 2 are row numbers, which have no
    // heading, and the separator follows each value, the last included. The ";" inside the first
    // name is turned into a comma.
    DataSetToLines(q, lines, true, true, false, u'\t', "id;menny");
    EXPECT_EQ(lines, (QStringList{"nev\tar\t", "1\tAlma, piros\t1234,5\t", "2\tKörte\t\t"}));

    // The UTF-8 switch: without it a line holds only what a Windows-1250 file can.
    TMemTable words;
    words.AddField("szó", TFieldType::String);
    words.CreateTable();
    words.AppendRecord({QString::fromUtf8("Łódź 5 € ő")});
    words.AppendRecord({QString::fromUtf8("Ørsted ñ 漢")});
    for (const bool utf8 : {false, true}) {
        lines.clear();
        DataSetToLines(words, lines, true, false, utf8, u';');
        // The first word has only characters found in Windows-1250 and survives both ways. The
        // others that this code page lacks become "?", one for one.
        EXPECT_EQ(lines, utf8 ? (QStringList{"szó;", "Łódź 5 € ő;", "Ørsted ñ 漢;"})
                              : (QStringList{"szó;", "Łódź 5 € ő;", "?rsted ? ?;"}))
            << utf8;
    }

    Beall.ProgramSettings.formatft = "### ### ##0";
    Beall.ProgramSettings.formatdb = "### ### ##0.00";
    // The tag picks the format: 0 gives the first setting, 1 the second, and -2 in the memory
    // table three decimals. The last argument of SetFloatDisplayFormats switches to a form without
    // blanks between thousands.
    q.FieldByName("menny")->Tag = 1;
    TMemTable m;
    m.AddField("t2", TFieldType::Float, 0, -2);
    m.AddField("s", TFieldType::String, 0, 2);
    m.CreateTable();
    SetFloatDisplayFormats(q, false);
    SetFloatDisplayFormats(m, true);
    EXPECT_EQ(q.FieldByName("ar")->DisplayFormat, "### ### ##0");
    EXPECT_EQ(q.FieldByName("menny")->DisplayFormat, "### ### ##0.00");
    EXPECT_EQ(m.FieldByName("t2")->DisplayFormat, "########0.000");
    EXPECT_EQ(m.FieldByName("s")->DisplayFormat, "");
    // The format has no decimals, so 1234.5 is shown rounded as "1 235"; the stored value does not
    // change.
    EXPECT_EQ(q.FieldByName("ar")->DisplayText(), "1 235");
    SetFloatDisplayFormats(q, true);
    EXPECT_EQ(q.FieldByName("menny")->DisplayFormat, "########0.00");

    // Copying matches fields by name. "egyeb" has no source field and stays NULL, while "id" and
    // "menny" have no target and are passed over.
    TMemTable copy;
    copy.AddField("nev", TFieldType::String);
    copy.AddField("ar", TFieldType::Float);
    copy.AddField("egyeb", TFieldType::Integer);
    q.First();
    CopyRecordToMemTable(q, copy);
    EXPECT_EQ(copy.RecordCount(), 1);
    // The single copy gave 1 row and this call adds both rows of the query, 1 + 2 = 3.
    CopyRowsToMemTable(q, copy);
    EXPECT_EQ(copy.RecordCount(), 3);
    copy.Last();
    EXPECT_EQ(copy.FieldByName("nev")->AsString(), "Körte");
    EXPECT_TRUE(copy.FieldByName("ar")->IsNull());
    EXPECT_TRUE(copy.FieldByName("egyeb")->IsNull());
    TQuery closed;
    closed.SetSql("SELECT nev FROM k_item ORDER BY id");
    QProgressBar bar;
    // The position matters, because the rows are inserted before the current record. From the
    // first one they land at the front in their own order, as the list below shows.
    copy.First();
    // The query is opened for the copy and closed again afterwards, since it was closed when it
    // was handed over.
    CopyRowsToMemTableProgress(closed, copy, &bar);
    EXPECT_FALSE(closed.Active());
    EXPECT_EQ(copy.RecordCount(), 5);
    EXPECT_EQ(bar.maximum(), 2);
    QStringList order;
    for (copy.First(); !copy.Eof(); copy.Next())
        order << copy.FieldByName("nev")->AsString();
    EXPECT_EQ(order, (QStringList{"Alma; piros", "Körte", "Alma; piros", "Alma; piros", "Körte"}));
    copy.Last();
    CopyRowsToMemTableProgress(closed, copy, nullptr);
    copy.Last();
    copy.Prior();
    // The pair goes in ahead of the last row, so the row before the last is its second one.
    // Reversed order or plain appending would put "Alma; piros" there.
    EXPECT_EQ(copy.FieldByName("nev")->AsString(), "Körte") << "inserted before the last row, in order";

    QLineEdit e;
    QChar k = u'a';
    // Only the first key of an empty field is turned to upper case. With text in the field the key
    // stays, and so does "á" even when the field is empty.
    UpperFirstKey(&e, k);
    EXPECT_EQ(k, u'A');
    e.setText("x");
    k = u'b';
    UpperFirstKey(&e, k);
    EXPECT_EQ(k, u'b');
    k = u'á';
    e.clear();
    UpperFirstKey(&e, k);
    EXPECT_EQ(k, u'á');
}

TEST_F(KozosDB, DigestsAndBase64MatchTheServer)
{
    // The texts cover empty input, accents, characters that SQL must escape, and one long enough
    // for the server to break its Base64 output into lines.
    const QStringList texts{"", "jelszó", "árvíztűrő tükörfúrógép", "a'b\\c", QString(100, u'x')};
    for (const QString &t : texts) {
        EXPECT_EQ(Md5Hex(t), SelectStr("SELECT MD5(" + VarToSqlStr(t) + ")"));
        EXPECT_EQ(Sha2Hex512(t), SelectStr("SELECT UPPER(SHA2(" + VarToSqlStr(t) + ", 512))"));
        QString b = SelectStr("SELECT TO_BASE64(" + VarToSqlStr(t) + ")");
        // The server's line breaks are removed because the function returns one unbroken line.
        b.remove('\n').remove('\r');
        EXPECT_EQ(ToBase64Sql(t, true), b);
        QString b1250 = SelectStr("SELECT TO_BASE64(CONVERT(" + VarToSqlStr(t) + " USING cp1250))");
        b1250.remove('\n');
        // The flag chooses the bytes that are encoded, UTF-8 for true and Windows-1250 for false,
        // so accented texts give different results.
        EXPECT_EQ(ToBase64Sql(t, false), b1250);
        EXPECT_EQ(FromBase64Sql(ToBase64Sql(t, true)), t);
    }
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Sha3Hex512("abc"),
              "B751850B1A57168A5693CD924B6B096E08F621827444F70D884F5D0240D2712E10E116E9192AF3C91A7EC57647E3934057340B4CF408D5A56592F8274EEC53F0");
    const QString url = ToBase64Sql(QString("?\?>>~~") + QString(40, u'ő'), true, true);
    EXPECT_FALSE(url.contains('+') || url.contains('/') || url.contains('=') || url.contains('\n'));
    EXPECT_EQ(FromBase64Sql("YQ0KYg=="), "ab");

    // The key has more than 16 bytes, so it must be reduced to the AES key length in the same way
    // as the server does it.
    const QString key = "titkos kulcs, ami hosszabb tizenhat bájtnál";
    for (const QString &plain : {QString("token-123"), QString("árvíztűrő tükörfúrógép 0123456789abcdef")}) {
        const QString enc = SelectStr("SELECT TO_BASE64(AES_ENCRYPT(" + VarToSqlStr(plain) + ", " + VarToSqlStr(key) + "))")
                                .remove('\n');
        EXPECT_EQ(AesDecryptBase64(enc, key), plain);
        // A wrong key gives empty text and no exception, the same as input that is not Base64, so
        // the caller cannot tell the two apart.
        EXPECT_EQ(AesDecryptBase64(enc, "rossz kulcs"), "");
    }
    EXPECT_EQ(AesDecryptBase64("nem base64!", key), "");
}

TEST_F(KozosDB, BackupScriptKeepsEveryValueAcrossChunks)
{
    // These column types lose something easily when written as text: bits, raw bytes,
    // microseconds, single-precision values and decimals with more digits than a double holds.
    ExecSql("CREATE TABLE k_raw (id INT PRIMARY KEY, jelek BIT(10), szoveg TEXT, bajtok VARBINARY(20), "
            "pont DATETIME(6), ar FLOAT, nagy DECIMAL(30,10)) DEFAULT CHARSET utf8mb4");
    // Several chunks' worth of rows, with the characters that need escaping.
    ExecSql("INSERT INTO k_raw SELECT seq, seq % 1024, CONCAT('a', CHAR(0), 'b', CHAR(26), '\\'', '\\\\', '\\r\\n', "
            "REPEAT('ő', seq % 40)), IF(seq % 3, UNHEX('00275C0A'), ''), '2024-05-06 07:08:09.123456' + INTERVAL seq "
            "SECOND, seq / 7, CONCAT('12345678901234567890.', LPAD(seq, 10, '0')) FROM seq_1_to_30000");
    // HEX compares text and binary columns byte by byte, and adding 0 turns the bit field into a
    // number that can be joined.
    const QString checksum = "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', id, jelek + 0, HEX(szoveg), HEX(bajtok), pont, "
                             "ar, nagy) ORDER BY id)) FROM k_raw";
    const QString before = SelectStr(checksum);
    const QString script = TableInsertScript(MainConnection(), "k_raw");
    // The text column holds zero characters, so the script must carry them in escaped form and not
    // as they are.
    EXPECT_FALSE(script.contains(QChar(0)));
    ExecSql("TRUNCATE k_raw");
    ExecScript(script);
    EXPECT_EQ(SelectStr(checksum), before);
}
