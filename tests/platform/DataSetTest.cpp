/*
 * Runs the dataset classes through reading, navigation, search, filter, editing, stored
 * procedures, CSV and the grid model, partly on a real test database and partly in memory. The
 * DataSet fixture creates its table and procedures once and refills the table with the same five
 * rows before each test, so ids 1 to 5 and their contents can be counted on. What a dataset has
 * written is often read back with a plain QSqlQuery, past the dataset's own copy of the row. The
 * StorableText and MemTable tests use no fixture.
 */
#include "platform/AppError.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLiteral.h"
#include "platform/dataset/StorableText.h"
#include "TestDatabase.h"
#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

class DataSet : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase(false);
        db->openMain();
        // The latin2 table gives the tests text that has to be converted on its way. d_sp returns
        // two result sets and also fills an OUT and an INOUT parameter; d_sp_none returns no
        // result set. DELIMITER is needed because the procedure bodies contain semicolons.
        db->exec("CREATE TABLE d_cikk (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(60) NOT NULL DEFAULT '', "
                 "ar DECIMAL(15,2), menny DOUBLE, datum DATE, rogzitve DATETIME, aktiv CHAR(1) NOT NULL DEFAULT 'I', "
                 "megj TEXT) DEFAULT CHARSET latin2 COLLATE latin2_hungarian_ci;\n"
                 "DELIMITER //\n"
                 "CREATE PROCEDURE d_sp(IN p_min INT, OUT p_db INT, INOUT p_szoveg VARCHAR(100))\n"
                 "BEGIN\n"
                 "  SELECT id, nev FROM d_cikk WHERE id >= p_min ORDER BY id;\n"
                 "  SELECT COUNT(*) AS db, 'második' AS cimke FROM d_cikk;\n"
                 "  SELECT COUNT(*) INTO p_db FROM d_cikk WHERE id >= p_min;\n"
                 "  SET p_szoveg = CONCAT(p_szoveg, '!');\n"
                 "END//\n"
                 "CREATE PROCEDURE d_sp_none(IN p INT)\nBEGIN\n  UPDATE d_cikk SET menny = p WHERE id = 0;\nEND//\n"
                 "DELIMITER ;\n");
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        QSqlQuery q(MainConnection()->Db());
        // TRUNCATE also restarts the AUTO_INCREMENT counter, which DELETE would not do. The rows
        // below therefore get ids 1 to 5 in every test.
        ASSERT_TRUE(q.exec("TRUNCATE d_cikk"));
        // The rows cover the awkward values: NULL in several types, empty text beside NULL, a line
        // break, an apostrophe, and two names that differ in case at their start.
        ASSERT_TRUE(q.exec("INSERT INTO d_cikk (nev, ar, menny, datum, rogzitve, megj) VALUES "
                           "('Alma', 100.50, 1.5, '2024-03-05', '2024-03-05 10:11:12', NULL),"
                           "('Körte', NULL, 2, NULL, NULL, 'két\\r\\nsor'),"
                           "('alma leves', 1234567.25, 0, '2024-01-01', NULL, ''),"
                           "('Barack', 3, NULL, '2023-12-31', NULL, 'O''Brien'),"
                           "('Szilva', 4, 4, '2024-02-29', NULL, NULL)"));
    }
    static TestDatabase *db;
};
TestDatabase *DataSet::db = nullptr;

TEST_F(DataSet, QueryNavigationAndTypedFields)
{
    TQuery q;
    // SQL is a list of lines, so a single line can be exchanged later, as is done with the
    // condition below. A closing semicolon is accepted.
    q.SQL << "SELECT id, nev, ar, menny, datum, rogzitve, megj FROM d_cikk"
          << "WHERE 1"
          << "ORDER BY id;";
    q.Open();
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 5);
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    QStringList names;
    for (q.First(); !q.Eof(); q.Next())
        names << q.FieldByName("nev")->AsString();
    EXPECT_EQ(names, (QStringList{"Alma", "Körte", "alma leves", "Barack", "Szilva"}));
    // Running past the end sets Eof but leaves the position on the last row, so Prior then goes to
    // row 4.
    EXPECT_EQ(q.RecNo(), 5);
    q.Prior();
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_FALSE(q.Eof());
    q.First();
    // Trying to step before the first row is what sets Bof here; the position stays valid.
    q.Prior();
    EXPECT_TRUE(q.Bof());
    q.Last();
    // Field names are found without regard to case.
    EXPECT_EQ(q.FieldByName("NEV")->AsString(), "Szilva");

    q.SetRecNo(1);
    // DECIMAL arrives as a floating point field.
    EXPECT_EQ(q.FieldByName("ar")->DataType, TFieldType::Float);
    EXPECT_DOUBLE_EQ(q.FieldByName("ar")->AsFloat(), 100.5);
    EXPECT_EQ(q.FieldByName("id")->AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("datum")->AsDate(), QDate(2024, 3, 5));
    EXPECT_EQ(q.FieldByName("datum")->AsString(), "2024.03.05");
    EXPECT_EQ(q.FieldByName("rogzitve")->AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    EXPECT_EQ(q.FieldByName("megj")->DataType, TFieldType::Memo);
    EXPECT_TRUE(q.FieldByName("megj")->IsNull());
    q.Next();
    EXPECT_TRUE(q.FieldByName("ar")->IsNull());
    // NULL reads as 0 or as empty text, so IsNull has to be asked when the difference matters.
    EXPECT_EQ(q.FieldByName("ar")->AsFloat(), 0);
    EXPECT_EQ(q.FieldByName("ar")->AsString(), "");
    EXPECT_FALSE(q.FieldByName("datum")->AsDate().isValid());
    EXPECT_EQ(q.FieldByName("megj")->AsString(), "két\r\nsor");
    // Two ways to ask for a field: FindField gives a null pointer for an unknown name, FieldByName
    // throws.
    EXPECT_EQ(q.FindField("nincs"), nullptr);
    EXPECT_THROW(q.FieldByName("nincs"), EAppError);

    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.RecordCount(), 0);
    // The changed text takes effect at the next Open. Row 2 alone has no price.
    q.SQL[1] = "WHERE ar IS NULL";
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);

    TQuery empty;
    empty.SetSql("SELECT * FROM d_cikk WHERE 0");
    empty.Open();
    // An empty result is at both ends at once and has record number 0, yet its fields still exist
    // and read as NULL.
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(empty.RecNo(), 0);
    EXPECT_TRUE(empty.FieldByName("nev")->IsNull());
}

TEST_F(DataSet, ParametersGoInQuotedAndServerErrorsKeepTheirMessage)
{
    TQuery q;
    // Three places for a colon name: inside quotes and behind "-- " it is plain text, elsewhere a
    // parameter. The line break ends the comment, so the names in the second line count again.
    // :MEGJ takes the value given for megj.
    q.SetSql("SELECT id, ':nem' AS x FROM d_cikk -- :megjegyzes\r\nWHERE nev = :nev OR megj = :MEGJ OR datum = :d");
    q.ParamByName("nev").SetValue("O'Brien\\");
    q.ParamByName("megj").SetValue("O'Brien");
    q.ParamByName("d").SetValue(QDate(2024, 2, 29));
    // The apostrophe and the backslash are both doubled, since the server treats each as special
    // inside a literal.
    EXPECT_EQ(q.ExpandedSql(), "SELECT id, ':nem' AS x FROM d_cikk -- :megjegyzes\r\n"
                               "WHERE nev = 'O''Brien\\\\' OR megj = 'O''Brien' OR datum = '2024-02-29'");
    q.Open();
    // Barack matches by its note and Szilva by its date; no name matches.
    EXPECT_EQ(q.RecordCount(), 2);

    // "--" without a blank after it is a minus sign, "#" starts a comment.
    TQuery minus;
    minus.SetSql("SELECT 5--:m AS v # :nincs\r\n");
    minus.ParamByName("m").SetValue(3);
    EXPECT_EQ(minus.ExpandedSql(), "SELECT 5--3 AS v # :nincs\r\n");
    minus.Open();
    // The server reads 5 minus -3, which is 8.
    EXPECT_EQ(minus.FieldByName("v")->AsInteger(), 8);

    TQuery missing;
    missing.SetSql("SELECT :x");
    // A parameter that was given no value stops the query; it does not pass as NULL.
    EXPECT_THROW(missing.Open(), EAppError);

    TQuery bad;
    bad.SetSql("SELECT nincs_ilyen FROM d_cikk");
    try {
        bad.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.message().contains("nincs_ilyen")) << e.message().toStdString();
        // The error carries the statement along with the server's message.
        EXPECT_EQ(e.sql(), "SELECT nincs_ilyen FROM d_cikk");
    }
    EXPECT_FALSE(bad.Active());

    TQuery upd;
    upd.SetSql("UPDATE d_cikk SET menny = :m WHERE id <= 2");
    upd.ParamByName("m").SetValue(7.25);
    upd.ExecSQL();
    // Both rows really change, from 1.5 and 2 to 7.25, so the count is 2 even where the server
    // counts changed rows and not matched ones.
    EXPECT_EQ(upd.RowsAffected(), 2);
}

TEST_F(DataSet, LocateAndFilter)
{
    TQuery q;
    q.SetSql("SELECT id, nev, ar FROM d_cikk ORDER BY id");
    q.Open();
    EXPECT_TRUE(q.Locate("nev", "Barack"));
    EXPECT_EQ(q.RecNo(), 4);
    // Case matters unless loCaseInsensitive is given, and a failed search leaves the position
    // where it was.
    EXPECT_FALSE(q.Locate("nev", "barack"));
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_TRUE(q.Locate("nev", "KÖRTE", loCaseInsensitive));
    EXPECT_EQ(q.RecNo(), 2);
    // loPartialKey compares the start of the value. "Alma" in row 1 is too short and differs in
    // case, so row 3 is the first match.
    EXPECT_TRUE(q.Locate("nev", "alma l", loPartialKey));
    EXPECT_EQ(q.RecNo(), 3);
    // Several fields are separated by semicolons and need a list with one value for each; the
    // single value further down is refused.
    EXPECT_TRUE(q.Locate("id;nev", QVariantList{5, "Szilva"}));
    // The text "3" finds the decimal value 3.00, so the comparison is by number and not by text.
    EXPECT_TRUE(q.Locate("ar", "3"));
    EXPECT_EQ(q.RecNo(), 4);
    // An empty QVariant looks for NULL, which row 2 has in its price.
    EXPECT_TRUE(q.Locate("ar", QVariant()));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_THROW(q.Locate("id;nev", 1), EAppError);

    QSignalSpy reset(&q, &TDataSet::DataReset);
    q.SetFilter([](TDataSet &d) { return d.FieldByName("nev")->AsString().startsWith("alma", Qt::CaseInsensitive); });
    EXPECT_EQ(q.RecordCount(), 5) << "not filtered yet";
    q.SetFiltered(true);
    // Turning the filter on tells listeners once that the rows have changed, not once for each
    // row.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(q.RecordCount(), 2);
    // The current row was Körte, which the filter drops, so the dataset now stands on the first
    // row that passes.
    EXPECT_EQ(q.FieldByName("nev")->AsString(), "Alma");
    q.Next();
    EXPECT_EQ(q.FieldByName("id")->AsInteger(), 3);
    q.Next();
    EXPECT_TRUE(q.Eof());
    // Locate sees the filtered rows only, though Barack is still in the table.
    EXPECT_FALSE(q.Locate("nev", "Barack"));
    q.SetFiltered(false);
    EXPECT_EQ(q.RecordCount(), 5);
}

TEST_F(DataSet, TableEditsByKey)
{
    TTable t;
    t.TableName = "d_cikk";
    t.OrderBy = "id";
    t.Open();
    // No key was given, so Open has found the primary key by itself.
    EXPECT_EQ(t.KeyField, "id");
    EXPECT_EQ(t.FieldByName("id")->DataType, TFieldType::AutoInc);

    t.Append();
    t.FieldByName("nev")->SetValue("Új 'cikk' \\ ő");
    // Text with a decimal comma is taken as a number and is stored as 12.5.
    t.FieldByName("ar")->SetValue("12,5");
    t.FieldByName("datum")->SetValue(QDate(2024, 5, 6));
    // A value that does not fit the type is refused at once. The new row stays in insert state,
    // and the Post below still works.
    EXPECT_THROW(t.FieldByName("menny")->SetValue("abc"), EAppError);
    t.Post();
    EXPECT_EQ(t.RecordCount(), 6);
    EXPECT_EQ(t.RecNo(), 6);
    // The new key comes from the server and is read back into the row after Post.
    const int id = t.FieldByName("id")->AsInteger();
    EXPECT_EQ(id, 6);
    EXPECT_EQ(t.LastInsertId().toInt(), 6);
    EXPECT_EQ(t.FieldByName("aktiv")->AsString(), "I") << "default read back";
    QSqlQuery q(MainConnection()->Db());
    // Reads the row past the dataset, which proves that apostrophes, backslash and ő reached the
    // server as they were typed.
    ASSERT_TRUE(q.exec("SELECT nev, ar, datum FROM d_cikk WHERE id = 6") && q.next());
    EXPECT_EQ(q.value(0).toString(), "Új 'cikk' \\ ő");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 12.5);

    ASSERT_TRUE(t.Locate("nev", "Körte"));
    t.Edit();
    t.FieldByName("megj")->SetValue("sor1\r\nsor2 O'B");
    t.FieldByName("ar")->Clear();
    EXPECT_EQ(t.FieldByName("megj")->AsString(), "sor1\r\nsor2 O'B");
    t.Post();
    ASSERT_TRUE(q.exec("SELECT megj FROM d_cikk WHERE id = 2") && q.next());
    EXPECT_EQ(q.value(0).toString(), "sor1\r\nsor2 O'B");

    t.Edit();
    t.FieldByName("nev")->SetValue("Elvetve");
    // Cancel brings the old value back and ends the edit state, so the next SetValue throws.
    t.Cancel();
    EXPECT_EQ(t.FieldByName("nev")->AsString(), "Körte");
    EXPECT_THROW(t.FieldByName("nev")->SetValue("x"), EAppError);

    // The row after the deleted one becomes the current one: id 2 goes and id 3, "alma leves",
    // takes its place.
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(t.FieldByName("nev")->AsString(), "alma leves");
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM d_cikk WHERE id = 2") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    // A refused change leaves the row in edit state with the server's message.
    t.Edit();
    // The column is NOT NULL, so the server refuses the cleared name.
    t.FieldByName("nev")->Clear();
    EXPECT_THROW(t.Post(), EDatabaseError);
    EXPECT_EQ(t.State(), TDataSetState::Edit);
    t.Cancel();
    EXPECT_EQ(t.FieldByName("nev")->AsString(), "alma leves");
}

TEST_F(DataSet, StoredProcedureWithOutValuesAndSeveralResultSets)
{
    TStoredProc sp;
    sp.StoredProcName = "d_sp";
    sp.AddParam("p_min", TParamDirection::In, 3);
    sp.AddParam("p_db", TParamDirection::Out);
    sp.AddParam("p_szoveg", TParamDirection::InOut, "it's");
    // An IN value is written into the call itself, with no variable. OUT and INOUT values travel
    // through session variables named @sp_ plus the parameter name.
    EXPECT_EQ(sp.CallText(), "CALL `d_sp`(3, @sp_p_db, @sp_p_szoveg)");
    sp.ExecProc();
    // The end status that the server sends after a CALL is not counted as a result set.
    EXPECT_EQ(sp.ResultSetCount(), 2);
    // The first result set is the current one after ExecProc and holds ids 3, 4 and 5.
    EXPECT_EQ(sp.RecordCount(), 3);
    EXPECT_EQ(sp.FieldByName("nev")->AsString(), "alma leves");
    EXPECT_EQ(sp.ParamByName("p_db").Value.toInt(), 3);
    EXPECT_EQ(sp.ParamByName("p_szoveg").AsString(), "it's!");
    sp.SelectResultSet(1);
    EXPECT_EQ(sp.FieldByName("db")->AsInteger(), 5);
    EXPECT_EQ(sp.FieldByName("cimke")->AsString(), "második");
    // Result sets are counted from 0, so 2 is one past the last.
    EXPECT_THROW(sp.SelectResultSet(2), EAppError);

    // The connection is in step afterwards.
    TQuery after;
    // Results of a CALL that are left unread would make the next statement on the same connection
    // fail.
    after.SetSql("SELECT COUNT(*) AS n FROM d_cikk");
    after.Open();
    EXPECT_EQ(after.FieldByName("n")->AsInteger(), 5);

    TStoredProc none;
    none.StoredProcName = "d_sp_none";
    none.AddParam("p", TParamDirection::In, 1);
    none.ExecProc();
    EXPECT_EQ(none.ResultSetCount(), 0);
    EXPECT_TRUE(none.IsEmpty());

    TStoredProc bad;
    bad.StoredProcName = "d_nincs";
    EXPECT_THROW(bad.ExecProc(), EDatabaseError);
    // The same query is opened again to show that the failed call has not disturbed the connection
    // either.
    after.Close();
    after.Open();
    EXPECT_EQ(after.RecordCount(), 1);
}

TEST(StorableText, EachCharacterSetHoldsItsOwnCharacters)
{
    struct Case {
        const char *charset;
        QString text;
        // Counted in UTF-16 units, as QString does: the euro sign in "5 €" stands at 2.
        qsizetype at; // first character refused, -1: all held
    } const cases[] = {
        {"latin2", "Árvíztűrő tükörfúrógép ŐŰ őű", -1},
        {"latin2", "5 €", 2},
        {"LATIN2", "„idézet”", 0},
        {"latin2", "ok 😀", 3},
        {"cp1250", "„5 €” ő", -1},
        {"cp1250", "Ω", 0},
        {"latin1", "ő", 0},
        {"utf8mb3", "„€” ő", -1},
        {"utf8mb3", "a😀", 1},
        {"utf8mb4", "„€” ő 😀", -1},
        {"binary", "😀", -1},
        {"utf8mb4", QString(QChar(0xD800)) + "a", 0},
        {"nincs_ilyen", "€", -1},
    };
    // The cases mark the borders between the sets. cp1250 has the euro sign and the low quote that
    // latin2 lacks, and utf8mb3 ends at U+FFFF, so the smiley is refused. Half a surrogate pair is
    // no character and is refused even by utf8mb4. The name of the set may be in capitals, and for
    // an unknown set nothing is refused, which leaves the decision to the server.
    for (const Case &c : cases)
        EXPECT_EQ(FirstUnstorableChar(c.text, c.charset), c.at) << c.charset << " " << c.text.toStdString();
}

TEST_F(DataSet, TableRefusesTextItsColumnCannotHold)
{
    // Three character sets in one table, so the answer has to come from the column and not from
    // the table's default.
    db->exec("CREATE TABLE d_jel (id INT AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(40) NOT NULL DEFAULT '', "
             "u4 VARCHAR(40) CHARACTER SET utf8mb4, u3 VARCHAR(40) CHARACTER SET utf8mb3, szam INT) "
             "DEFAULT CHARSET latin2 COLLATE latin2_hungarian_ci;\n"
             "INSERT INTO d_jel (nev, u4, u3) VALUES ('Alap', 'Alap', 'Alap');");
    EXPECT_EQ(ColumnCharset(nullptr, "d_jel", "NEV"), "latin2");
    EXPECT_EQ(ColumnCharset(nullptr, "d_jel", "u4"), "utf8mb4");
    // A number column has no character set, so there is nothing to check its text against.
    EXPECT_EQ(ColumnCharset(nullptr, "d_jel", "szam"), "");
    struct Case {
        const char *field;
        QString text;
        QString refused; // empty: stored as it is
    } const cases[] = {
        {"nev", "ő ű Ő Ű á é", ""},
        {"nev", "Ár: 5 €", "€"},
        {"nev", "„idézet", "„"},
        {"nev", "mosoly 😀", "😀"},
        {"u4", "5 € „x” 😀", ""},
        {"u3", "5 € „x”", ""},
        {"u3", "mosoly 😀", "😀"},
    };
    // Reads one value past the dataset. The field is put in as SQL text, so an expression such as
    // COUNT(*) works too; with id 0 the condition is true for each row.
    const auto stored = [](const char *field, int id) {
        QSqlQuery q(MainConnection()->Db());
        // id 0: the whole table.
        EXPECT_TRUE(q.exec(QString("SELECT %1 FROM d_jel WHERE id = %2 OR %2 = 0").arg(field).arg(id)) && q.next());
        return q.value(0).toString();
    };
    TTable t;
    t.TableName = "d_jel";
    t.OrderBy = "id";
    t.Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.toStdString());
        // A new row and a change of the first row.
        for (const bool inserting : {true, false}) {
            // An insert leaves the dataset on the new row, so it has to go back for the change to
            // meet row 1.
            t.First();
            inserting ? t.Append() : t.Edit();
            t.FieldByName(c.field)->SetValue(c.text);
            if (c.refused.isEmpty()) {
                t.Post();
                EXPECT_EQ(stored(c.field, t.FieldByName("id")->AsInteger()), c.text);
                continue;
            }
            // Taken with the new row still open. That row does not count yet, so the number has to
            // match the table's own count after Cancel.
            const int rows = t.RecordCount();
            try {
                t.Post();
                ADD_FAILURE() << "stored";
            } catch (const EAppError &e) {
                // No caption is set on these fields, so the message shows the column name.
                EXPECT_EQ(e.message(), QString("A(z) \"%1\" mező olyan karaktert tartalmaz, amelyet az adatbázis nem "
                                               "tud tárolni: \"%2\" (U+%3).")
                                           .arg(c.field, c.refused,
                                                QString::number(c.refused.toUcs4()[0], 16).toUpper()));
            }
            // The row stays open with what was typed, so it can be corrected and posted again.
            EXPECT_EQ(t.State(), inserting ? TDataSetState::Insert : TDataSetState::Edit);
            t.Cancel();
            EXPECT_EQ(t.RecordCount(), rows);
            EXPECT_EQ(stored("COUNT(*)", 0), QString::number(rows));
            if (!inserting) {
                EXPECT_EQ(stored(c.field, 1), "Alap");
                EXPECT_EQ(t.FieldByName(c.field)->AsString(), "Alap");
            }
        }
        QSqlQuery q(MainConnection()->Db());
        // This goes past the dataset, which would keep the old texts without the Refresh after it.
        ASSERT_TRUE(q.exec("UPDATE d_jel SET nev = 'Alap', u4 = 'Alap', u3 = 'Alap' WHERE id = 1"));
        t.Refresh();
    }
}

TEST(MemTable, CsvRoundTrip)
{
    TMemTable m;
    m.AddField("id", TFieldType::Integer);
    m.AddField("nev", TFieldType::String, 40);
    // The last argument is kept as the field's Tag, which CopyStructure has to carry over.
    m.AddField("ar", TFieldType::Float, 0, 1);
    m.AddField("datum", TFieldType::Date);
    m.AddField("ido", TFieldType::DateTime);
    m.AddField("ok", TFieldType::Boolean);
    m.AddField("kep", TFieldType::Blob);
    m.AddField("nagy", TFieldType::LargeInt);
    m.CreateTable();
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if it is never
    // turned into one. The blob needs its length spelled out because it begins with a zero byte;
    // its comma and quote would break an unquoted field.
    m.AppendRecord({1, "sima", 1.5, QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3, 4)), true,
                    QByteArray("\x00\x01,\"", 4), 9007199254740993LL});
    // The text holds quotes, separators and a line break, each of which must not end the field.
    // 0.1 + 0.2 needs 17 digits to come back as the same double.
    m.AppendRecord({2, "idéző \"jel\", vessző;\r\núj sor", 0.1 + 0.2, QVariant(), QVariant(), false, QVariant(), -1});
    m.AppendRecord({QVariant(), "", QVariant(), QVariant(), QVariant(), QVariant(), QByteArray(), QVariant()});
    const QByteArray csv = m.SaveToCsv();
    EXPECT_TRUE(csv.startsWith("\"id\",\"nev\",\"ar\",\"datum\",\"ido\",\"ok\",\"kep\",\"nagy\"\r\n"));

    TMemTable back;
    // The column types come from the copied structure, since the CSV header carries names alone.
    back.CopyStructure(m);
    EXPECT_EQ(back.FieldByName("ar")->Tag, 1);
    back.LoadFromCsv(csv);
    ASSERT_EQ(back.RecordCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < m.FieldCount(); ++c) {
            const QVariant a = m.CellValue(r, c), b = back.CellValue(r, c);
            // NULL is compared first, because as plain text it could look the same as an empty
            // value.
            EXPECT_EQ(a.isNull(), b.isNull()) << r << " " << c;
            if (!a.isNull()) {
                EXPECT_EQ(m.Fields(c)->PlainText(a), back.Fields(c)->PlainText(b)) << r << " " << c;
            }
        }
    back.SetRecNo(2);
    // An exact comparison on purpose: no digit may be lost on the way through the text.
    EXPECT_EQ(back.FieldByName("ar")->AsFloat(), 0.1 + 0.2);
    back.SetRecNo(3);
    EXPECT_FALSE(back.FieldByName("nev")->IsNull()) << "empty text stays apart from NULL";
    EXPECT_TRUE(back.FieldByName("id")->IsNull());

    TMemTable loose;
    // Without a structure the columns are taken from the header. In the second row the first field
    // is bare and becomes NULL, the second is quoted and becomes empty text.
    loose.LoadFromCsv(QByteArray("a,b\r\n\"x\",\"1\"\r\n,\"\"\r\n"));
    EXPECT_EQ(loose.FieldNames(), (QStringList{"a", "b"}));
    EXPECT_EQ(loose.RecordCount(), 2);
    loose.Last();
    EXPECT_TRUE(loose.FieldByName("a")->IsNull());
    EXPECT_EQ(loose.FieldByName("b")->AsString(), "");

    m.EmptyTable();
    EXPECT_TRUE(m.IsEmpty());
    // Emptying removes the rows and keeps the fields.
    EXPECT_EQ(m.FieldCount(), 8);
}

TEST(MemTable, EditingInsertAndDelete)
{
    TMemTable m;
    m.AddField("k", TFieldType::Integer);
    m.CreateTable();
    for (int i = 1; i <= 3; ++i)
        m.AppendRecord({i * 10});
    m.SetRecNo(2);
    // Insert puts the new row in front of the current one: 15 goes before 20 and takes over record
    // number 2.
    m.Insert();
    m.FieldByName("k")->SetValue(15);
    m.Post();
    EXPECT_EQ(m.RecNo(), 2);
    QList<int> ks;
    for (m.First(); !m.Eof(); m.Next())
        ks << m.FieldByName("k")->AsInteger();
    EXPECT_EQ(ks, (QList<int>{10, 15, 20, 30}));
    m.Last();
    m.Delete();
    // After the last row is deleted, the one before it becomes current.
    EXPECT_EQ(m.RecNo(), 3);
    EXPECT_EQ(m.FieldByName("k")->AsInteger(), 20);
    m.First();
    m.Edit();
    m.FieldByName("k")->SetValue("11");
    m.Next(); // scrolling posts
    m.First();
    // The text "11" was turned into the field's own type, so the stored value is a number.
    EXPECT_EQ(m.FieldByName("k")->Value(), QVariant(11));
    EXPECT_THROW(m.AddField("k", TFieldType::String), EAppError);
}

TEST_F(DataSet, GridModelFollowsTheDataset)
{
    TQuery q;
    q.SetSql("SELECT id, nev, ar FROM d_cikk ORDER BY id");
    q.Open();
    TDataSetModel model(&q);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.columnCount(), 3);
    // The model already exists when these settings change, so it needs the Refresh to take them
    // over.
    q.FieldByName("id")->Visible = false;
    q.FieldByName("nev")->DisplayLabel = "Megnevezés";
    q.FieldByName("ar")->DisplayFormat = "### ### ##0.00";
    model.Refresh();
    EXPECT_EQ(model.columnCount(), 2);
    // The hidden id is left out and the columns close up: 0 is now the name and 1 the price.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Megnevezés");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "ar");
    // Blanks group the thousands and the decimal sign is a comma, though the format is written
    // with a point. The edit role below gives the bare number.
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "1 234 567,25");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "");
    EXPECT_EQ(model.data(model.index(2, 1), Qt::EditRole).toDouble(), 1234567.25);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.ColumnOf("AR"), 1);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    q.SetFilter([](TDataSet &d) { return d.FieldByName("id")->AsInteger() > 3; });
    q.SetFiltered(true);
    // The view is told once to read everything anew; rows 4 and 5 remain.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);

    TMemTable m;
    m.AddField("a", TFieldType::String);
    m.CreateTable();
    m.AppendRecord({"x"});
    TDataSetModel mm(&m);
    QSignalSpy changed(&mm, &QAbstractItemModel::dataChanged);
    m.Edit();
    m.FieldByName("a")->SetValue("y");
    m.Post();
    // Changing one value ends in a single notice for the cell and not in a reset, so a view can
    // keep its selection and scroll position.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mm.data(mm.index(0, 0)).toString(), "y");
    q.Close();
    // The model follows its dataset when that closes and keeps no rows of its own.
    EXPECT_EQ(model.rowCount(), 0);
}
