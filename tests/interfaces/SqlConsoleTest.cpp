/*
 * Checks the SQL console from the parsing of its text to its effect on a real database. The first
 * two tests call the splitting and classifying functions directly, without a form. The others get
 * a fresh form each, put text in SynEdit1 and start it with Futtat or Eredmeny. The outcome is
 * then read from the dataset that Shown returns, from the grid model and from the recorded message
 * boxes. Where a write is at stake, a separate TQuery reads the table back, so the result does not
 * depend on what the form holds.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/SQL.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>

// The splitter strips the indentation of lines, so the body of the procedure comes back flush
// left, and a delimiter line changes the separator without becoming a statement. With $$ in force
// the semicolons between BEGIN and END stay in the text, which gives one CREATE PROCEDURE; after
// the switch back to ; the two INSERTs are cut apart again.
TEST(ScriptSplitter, CutsStatementsAtTheCurrentDelimiter)
{
    struct Case {
        const char *script;
        QStringList statements;
    } cases[] = {
        {"  SELECT 1;  \n\n  SELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"delimiter $$\nCREATE PROCEDURE p()\nBEGIN\n  SELECT 1;\n  SELECT 2;\nEND$$\ndelimiter ;\n"
         "INSERT INTO t VALUES (1);\nINSERT INTO t VALUES (2);",
         {"CREATE PROCEDURE p()\nBEGIN\nSELECT 1;\nSELECT 2;\nEND", "INSERT INTO t VALUES (1)",
          "INSERT INTO t VALUES (2)"}},
        {"DELIMITER //\nSELECT 1//", {"SELECT 1"}},
        // The last statement without its delimiter still runs.
        {"SELECT 1;\nSELECT\n 2", {"SELECT 1", "SELECT\n2"}},
        // A remainder of comments only is no statement.
        {"SELECT 1;\n-- done\n/* end */\n# really", {"SELECT 1"}},
        {"SELECT 1;\n;\n", {"SELECT 1"}},
        {"", {}},
        {"SELECT 'a;b' AS x;", {"SELECT 'a;b' AS x"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitSqlScript(QString::fromUtf8(c.script)), c.statements) << c.script;
}

// Table mode needs the word table and a colon at the very start, in upper or lower case. The name
// is trimmed and ends at the line break, so "Table:fiztip\nmore" gives fiztip.
TEST(ScriptSplitter, TellsTableModeAndQueries)
{
    struct Case {
        const char *text;
        const char *table; // nullptr: no table mode
    } tables[] = {{"table:fiztip", "fiztip"}, {"TABLE: fiztip", "fiztip"}, {"Table:fiztip\nmore", "fiztip"},
                  {"tables", nullptr}, {"SELECT 1", nullptr}, {"x table:fiztip", nullptr}};
    for (const Case &c : tables) {
        QString name;
        EXPECT_EQ(TableModeName(c.text, name), c.table != nullptr) << c.text;
        if (c.table) {
            EXPECT_EQ(name, c.table) << c.text;
        }
    }
    EXPECT_TRUE(IsQueryText("  show tables"));
    EXPECT_TRUE(IsQueryText("select 1"));
    EXPECT_FALSE(IsQueryText("UPDATE x SET y = 1"));
    EXPECT_EQ(FirstStatement("SELECT 1; SELECT 2;"), "SELECT 1");
    struct Single {
        const char *text;
        bool single;
    } singles[] = {
        {"SELECT 1", true},
        {"SELECT 1;  -- vége\n", true},
        {"SELECT 'a;b', \"c;d\", `e;f`", true},
        {"SELECT 'a\\';b' /* ; x */ # ; y", true},
        {"SELECT 1; DELETE FROM t", false},
        {"SELECT 'x';DELETE FROM t;", false},
        {"SELECT 1 /*! ; DELETE FROM t */", false},
    };
    for (const Single &c : singles)
        EXPECT_EQ(IsSingleStatement(QString::fromUtf8(c.text)), c.single) << c.text;
}

class SqlConsole : public WithSuiteDatabase<SqlConsole> {
protected:
    void SetUp() override
    {
        UseTempDataFolder(dir);
        // Beall is global, so a right changed by one test, such as ReadOnly, would carry over into
        // the next without this reset.
        Beall = TBeall();
        Beall.UserRights.IsAdmin = true;
        Beall.UserRights.ReadOnly = false;
        f = std::make_unique<Tfrm_SQL>();
    }
    // setPlainText also drops the selection, so Futtat gets the whole text. A test that needs a
    // selection sets the text and the cursor itself.
    void run(const QString &text)
    {
        f->SynEdit1->setPlainText(text);
        f->Futtat();
    }
    QTemporaryDir dir;
    MessageBoxScript boxes;
    // Declared last and so destroyed first: the form goes away while the message box script and
    // the temporary folder still exist.
    std::unique_ptr<Tfrm_SQL> f;
};

TEST_F(SqlConsole, OpensTablesAndQueriesIntoTheGrid)
{
    for (const char *text : {"table:fiztip", "TABLE: fiztip", "Table:fiztip"}) {
        // Back to the first page, so that the check of tsEredmeny does not rely on the page left
        // open by the previous spelling.
        f->PageControl1->setCurrentIndex(0);
        run(text);
        ASSERT_EQ(f->Shown(), f->TblSql) << text;
        EXPECT_EQ(f->TblSql->TableName, "fiztip");
        EXPECT_EQ(f->PageControl1->currentWidget(), f->tsEredmeny);
        EXPECT_TRUE(f->DBGrid1->model()->flags(f->DBGrid1->model()->index(0, 1)) & Qt::ItemIsEditable);
    }
    EXPECT_EQ(f->StatusPanel->text(), QString("%1: 1").arg(f->TblSql->RecordCount()));

    // A cell typed in table mode is stored at once.
    QAbstractItemModel *m = f->DBGrid1->model();
    const int name = f->TblSql->FieldByName("fiztip_nev")->Index();
    ASSERT_TRUE(m->setData(m->index(0, name), "Átutalás 8", Qt::EditRole));
    TQuery q;
    q.SetSql("SELECT fiztip_nev FROM fiztip WHERE fiztip = " + f->TblSql->FieldByName("fiztip")->AsString());
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), "Átutalás 8");

    run("show tables");
    ASSERT_EQ(f->Shown(), f->QrySql);
    EXPECT_GT(f->QrySql->RecordCount(), 10);
    EXPECT_FALSE(f->DBGrid1->model()->flags(f->DBGrid1->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(f->DBGrid1->columnWidth(0), 100);

    // "Eredmény" runs the text up to the first ";".
    f->SynEdit1->setPlainText("SELECT fiztip FROM fiztip; DELETE FROM fiztip;");
    f->Eredmeny();
    EXPECT_EQ(f->QrySql->FieldCount(), 1);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join("|").toStdString();

    // The copy starts with a header line. A tab follows the field even though it is the last one,
    // and lines end in CR LF, so the single column fiztip with the first value 1 gives
    // "fiztip\t\r\n1\t".
    f->Masol();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("fiztip\t\r\n1\t"))
        << QApplication::clipboard()->text().left(40).toStdString();
}

// The numbers tell which statements ran. 1 comes from the selection, 10 and 11 from the procedure,
// 3 from the last statement of that script, which has no delimiter, and 4 from the line before the
// error. 2 lay outside the selection and 5 came after the failed INSERT, so both must be missing
// at the end.
TEST_F(SqlConsole, RunsScriptsAndStopsAtTheFirstError)
{
    db->exec("CREATE TABLE konzol_proba (n INT)");
    // A selection runs alone.
    f->SynEdit1->setPlainText("INSERT INTO konzol_proba VALUES (1);\nINSERT INTO konzol_proba VALUES (2);");
    QTextCursor c = f->SynEdit1->textCursor();
    c.setPosition(0);
    // Position 35 lies just before the first semicolon, so the selection is a statement without
    // its delimiter.
    c.setPosition(35, QTextCursor::KeepAnchor);
    f->SynEdit1->setTextCursor(c);
    f->Futtat();
    EXPECT_EQ(boxes.texts(), QStringList{"SQL futtatás kész."});

    run("delimiter $$\nCREATE PROCEDURE konzol_p()\nBEGIN\n  INSERT INTO konzol_proba VALUES (10);\n"
        "  INSERT INTO konzol_proba VALUES (11);\nEND$$\ndelimiter ;\nCALL konzol_p();\n"
        "INSERT INTO konzol_proba VALUES (3)");
    run("INSERT INTO konzol_proba VALUES (4);\nINSERT INTO nincs_ilyen VALUES (1);\nINSERT INTO konzol_proba VALUES (5);");
    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_TRUE(boxes.shown[2].text.startsWith("Hiba: ")) << boxes.shown[2].text.toStdString();
    EXPECT_TRUE(boxes.shown[2].text.contains("nincs_ilyen"));
    EXPECT_FALSE(f->ProgressBar1->isVisible());

    TQuery q;
    q.SetSql("SELECT GROUP_CONCAT(n ORDER BY n) FROM konzol_proba");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), "1,3,4,10,11");
}

TEST_F(SqlConsole, ShowsErrorsAndRunsNothingForEmptyText)
{
    struct Case {
        const char *text;
        bool result; // through "Eredmény"
        const char *start;
    } cases[] = {
        {"SELECT nincs FROM fiztip", false, "SQL hiba:\r\n"},
        {"SELECT nincs FROM fiztip", true, "SQL hiba:\r\n"},
        {"table:nincs_ilyen_tabla", false, ""},
    };
    for (const Case &k : cases) {
        const qsizetype before = boxes.shown.size();
        f->SynEdit1->setPlainText(k.text);
        k.result ? f->Eredmeny() : f->Futtat();
        ASSERT_EQ(boxes.shown.size(), before + 1) << k.text;
        const QString text = boxes.shown.last().text;
        EXPECT_TRUE(text.startsWith(k.start)) << text.toStdString();
        EXPECT_TRUE(text.contains("nincs")) << text.toStdString();
    }
    const qsizetype before = boxes.shown.size();
    run("  \n ");
    f->Eredmeny();
    EXPECT_EQ(boxes.shown.size(), before);
    EXPECT_FALSE(f->LoadFile(dir.filePath("nincs.sql")));
    EXPECT_TRUE(boxes.texts().constLast().contains("nem olvasható"));
}

TEST_F(SqlConsole, SearchesSavesAndListsTables)
{
    run("SELECT 1 AS n, 'alma' AS gy UNION ALL SELECT 2, 'Körte' UNION ALL SELECT 3, 'szilva'");
    const int count = f->QrySql->RecordCount();
    ASSERT_EQ(count, 3);
    // The search ignores case, for accented letters too, and matches part of a value, so KÖRT
    // finds Körte in row 2.
    f->eKeres->setText("KÖRT");
    f->Kovetkezo();
    EXPECT_EQ(f->QrySql->RecNo(), 2);
    f->Kovetkezo();
    EXPECT_EQ(f->QrySql->RecNo(), 2) << "the current row included";
    f->eKeres->setText("semmi-ilyen-szöveg");
    f->Kovetkezo();
    EXPECT_EQ(f->QrySql->RecNo(), count) << "without a match the last row";

    const QString file = dir.filePath("proba.sql");
    // Latin-1 has no ő, so the round trip would fail in that encoding. The editor is cleared
    // before loading, so the text has to come from the file.
    f->SynEdit1->setPlainText("SELECT 'ő';");
    ASSERT_TRUE(f->SaveFile(file));
    f->SynEdit1->clear();
    ASSERT_TRUE(f->LoadFile(file));
    EXPECT_EQ(f->SynEdit1->toPlainText(), "SELECT 'ő';");
    EXPECT_EQ(f->FileName, file);
    EXPECT_EQ(Tfrm_SQL::SqlFolder(), DataDir + "/SQL");

    f->FillTableList();
    const auto items = f->ListBox1->findItems("fiztip", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    emit f->ListBox1->itemDoubleClicked(items.first());
    EXPECT_EQ(f->SynEdit1->toPlainText(), "table:fiztip");
    EXPECT_EQ(f->Shown(), f->TblSql);
}

// Changing one size's quantity changes that size alone; a delete removes that row alone.
TEST_F(SqlConsole, TableModeWritesARowByItsWholeKey)
{
    auto sizes = [] {
        TQuery q;
        q.SetSql("SELECT GROUP_CONCAT(meret, ':', db ORDER BY meret SEPARATOR ' ') FROM meret WHERE cikkszam = 'A011'");
        q.Open();
        return q.Fields(0)->AsString();
    };
    ASSERT_EQ(sizes(), "L:15 M:10 XL:5");
    run("table:meret");
    ASSERT_EQ(f->Shown(), f->TblSql);
    // The key needs both columns. Article A011 has three rows, so a write by cikkszam alone would
    // set L, M and XL all to 11, and a delete would remove all three.
    EXPECT_EQ(f->TblSql->KeyFields, (QStringList{"cikkszam", "meret"}));
    ASSERT_TRUE(f->TblSql->Locate("cikkszam;meret", QVariantList{"A011", "M"}));
    QAbstractItemModel *m = f->DBGrid1->model();
    // RecNo counts from 1 and model rows from 0, hence the minus 1.
    ASSERT_TRUE(m->setData(m->index(f->TblSql->RecNo() - 1, f->TblSql->FieldByName("db")->Index()), "11", Qt::EditRole));
    EXPECT_EQ(sizes(), "L:15 M:11 XL:5");
    ASSERT_TRUE(f->TblSql->Locate("cikkszam;meret", QVariantList{"A011", "L"}));
    f->TblSql->Delete();
    EXPECT_EQ(sizes(), "M:11 XL:5");
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join("|").toStdString();
}

TEST_F(SqlConsole, TableWithoutPrimaryKeyOpensReadOnly)
{
    // Both rows have a = 1, so that column could not tell them apart. Without a key the table
    // opens for viewing, and a message says so.
    db->exec("CREATE TABLE konzol_kulcsnelkul (a INT, b INT); INSERT INTO konzol_kulcsnelkul VALUES (1, 1), (1, 2);");
    run("table:konzol_kulcsnelkul");
    ASSERT_EQ(f->Shown(), f->TblSql);
    EXPECT_EQ(boxes.texts(), QStringList{"A(z) konzol_kulcsnelkul táblának nincs elsődleges kulcsa, ezért csak olvasható."});
    QAbstractItemModel *m = f->DBGrid1->model();
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    // setData can be called without asking flags first, so the model itself has to refuse the
    // value.
    EXPECT_FALSE(m->setData(m->index(0, 1), "7", Qt::EditRole));
    TQuery q;
    q.SetSql("SELECT GROUP_CONCAT(b ORDER BY b) FROM konzol_kulcsnelkul");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), "1,2");
}

// Read-only holds for an administrator too: one SELECT at a time, and nothing it runs writes.
TEST_F(SqlConsole, ReadOnlyAdministratorRunsOnlySelect)
{
    db->exec("CREATE TABLE konzol_vedett (id INT PRIMARY KEY, n INT); INSERT INTO konzol_vedett VALUES (1, 1), (2, 2);\n"
             "DELIMITER //\n"
             "CREATE FUNCTION konzol_ir() RETURNS INT MODIFIES SQL DATA BEGIN DELETE FROM konzol_vedett; RETURN 1; END//\n"
             "DELIMITER ;\n");
    // IsAdmin stays true from SetUp, so the refusals show that ReadOnly outranks it. The form
    // already exists, so the right has to be looked up when a text is run.
    Beall.UserRights.ReadOnly = true;
    const QString refused = "Csak olvasási joga van: csak egy SELECT lekérdezés futtatható.";
    struct Case {
        const char *text;
        bool result; // through "Eredmény"
    } cases[] = {
        {"DELETE FROM konzol_vedett", false},
        {"DELETE FROM konzol_vedett", true},
        {"UPDATE konzol_vedett SET n = 9;\nSELECT 1;", false},
        {"SELECT 1; DELETE FROM konzol_vedett", false},
        {"SELECT 1 /*! ; DELETE FROM konzol_vedett */", false},
    };
    for (const Case &c : cases) {
        const qsizetype before = boxes.shown.size();
        f->SynEdit1->setPlainText(c.text);
        c.result ? f->Eredmeny() : f->Futtat();
        ASSERT_EQ(boxes.shown.size(), before + 1) << c.text;
        EXPECT_EQ(boxes.shown.last().text, refused) << c.text;
    }
    // This is one SELECT, so it passes the check on the text although its function deletes rows.
    // The failure comes when it runs, and the message therefore starts with SQL hiba: instead of
    // being the refusal above.
    run("SELECT konzol_ir()");
    EXPECT_TRUE(boxes.texts().constLast().startsWith("SQL hiba:")) << boxes.texts().constLast().toStdString();

    run("table:konzol_vedett");
    ASSERT_EQ(f->Shown(), f->TblSql);
    QAbstractItemModel *m = f->DBGrid1->model();
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(m->index(0, 1), "7", Qt::EditRole));

    run("SELECT n FROM konzol_vedett ORDER BY id");
    ASSERT_EQ(f->Shown(), f->QrySql);
    EXPECT_EQ(f->QrySql->RecordCount(), 2);
    EXPECT_FALSE(MainConnection()->InTransaction());
    TQuery q;
    q.SetSql("SELECT GROUP_CONCAT(n ORDER BY id) FROM konzol_vedett");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), "1,2");
}
