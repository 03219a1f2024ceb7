/*
 * Drives the modal pick dialog behind PickFromSql and PickFromSqlList against a small table in a
 * test database. A test first registers a callback with OnModal and then makes the blocking pick
 * call; the callback works on the open dialog and has to close it, and the call's result is
 * checked afterwards. The result is the key of the chosen row, 0 when the query finds nothing, or
 * -1 when the dialog is refused. The table is created once and shared by the tests, so its rows
 * must stay as inserted.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/SqlValaszt.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// One clause stands on each line because the list variant of the call gets this text split at the
// newlines. The pick calls also pass the condition separately in the same spelling, so a change of
// it here has to be repeated there.
const QString Sql = "SELECT proba, proba_nev, varos FROM proba\nWHERE proba > 0\nORDER BY proba_nev";
// An entry is field, title and width in percent of the grid. Width 0 keeps proba out of the grid
// although it is the key that the call returns.
const QString Columns = "proba_nev,Név,50;proba,Kód,0;varos,Város,30";

class SqlPick : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase(false);
        db->openMain();
        // The keys are fixed because the tests compare them with the returned values. The quote,
        // the percent sign and the underscore are there for the word filter, and "Axb raktár" fits
        // the search text "a_b" only through the wildcard.
        db->exec("CREATE TABLE proba (proba INT AUTO_INCREMENT PRIMARY KEY, proba_nev VARCHAR(60), "
                 "varos VARCHAR(40)) DEFAULT CHARSET latin2 COLLATE latin2_hungarian_ci;"
                 "INSERT INTO proba (proba, proba_nev, varos) VALUES "
                 "(1, 'Kis Kft', 'Győr'), (2, 'Nagy Bt', 'Pécs'), (3, 'O''Brien Kft', 'Győr'), "
                 "(4, '5% engedmény', 'Eger'), (5, 'a_b kód', 'Eger'), (6, 'Kisbolt', 'Pécs'), "
                 "(7, 'Axb raktár', 'Eger');");
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    // Settings are global and would carry over from an earlier test; the ini path leads into a
    // temporary directory that belongs to this one test.
    void SetUp() override
    {
        Beall = TBeall();
        IniPath = dir.filePath("Tarnix.ini");
    }
    static TestDatabase *db;
    QTemporaryDir dir;
    MessageBoxScript boxes;
};
TestDatabase *SqlPick::db = nullptr;

// Reads the first visible column. The sort goes by character code, so digits come first and
// capitals precede small letters; expected lists must be written in that order, with "a_b kód"
// last.
QStringList names(Tfrm_SqlValaszt *f)
{
    QStringList out;
    for (int r = 0; r < f->DBGrid1->model()->rowCount(); ++r)
        out << f->DBGrid1->model()->index(r, 0).data().toString();
    out.sort(); // the server's Hungarian order is not what is tested here
    return out;
}
} // namespace

TEST_F(SqlPick, AtMostOneRowReturnsAtOnce)
{
    // Any dialog that showed would be refused, and the result would then be -1.
    OnModal([](QDialog *d) {
        ADD_FAILURE() << "a dialog was shown";
        d->reject();
    }, 0);
    // One row fits, so its key 3 comes back without a dialog; in the second call no row fits and
    // the result is 0. The condition is changed in the statement and in the separate argument
    // alike.
    EXPECT_EQ(PickFromSql(QString(Sql).replace("proba > 0", "proba = 3"), Columns, "proba", "proba = 3", "Partner",
                          "proba_nev"),
              3);
    EXPECT_EQ(PickFromSql(QString(Sql).replace("proba > 0", "proba > 100"), Columns, "proba", "proba > 100",
                          "Partner", "proba_nev"),
              0);
    QTest::qWait(30); // lets the guard above time out here
}

TEST_F(SqlPick, ColumnsCaptionAndWidths)
{
    const std::vector<TPickColumn> cols = ParsePickColumns(Columns);
    ASSERT_EQ(cols.size(), 2u) << "the entry of width 0 is left out";
    EXPECT_EQ(cols[1].field, "varos");
    // Only "d,D,10" counts: the other entries have a missing, an empty and a negative width.
    EXPECT_EQ(ParsePickColumns("a,A;b,B,;c,C,-5;d,D,10").size(), 1u);

    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_SqlValaszt *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Partner");
        EXPECT_EQ(f->lCim->text(), "Partner  ");
        auto *m = f->DBGrid1->model();
        ASSERT_EQ(m->columnCount(), 2);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Név");
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Város");
        EXPECT_EQ(f->DBGrid1->ColumnColor(0), QColor(255, 255, 185)) << "the first column is highlighted";
        EXPECT_NE(f->DBGrid1->ColumnColor(1), QColor(255, 255, 185));
        // The label shows the number of rows, then the current row counted from one.
        EXPECT_EQ(f->lRekord->text(), "7: 1");
        f->resize(1000, 500);
        const int w = f->DBGrid1->width();
        // The width is computed from the grid's size after the resize. With a grid 980 wide, 50
        // percent is 490, less 44 gives 446; the second column gets 294 - 44 = 250.
        EXPECT_EQ(f->DBGrid1->columnWidth(0), int(std::lround(50.0 * w / 100)) - 44);
        EXPECT_EQ(f->DBGrid1->columnWidth(1), int(std::lround(30.0 * w / 100)) - 44)
            << "each column takes its own entry's width";
        f->reject();
    });
    EXPECT_EQ(PickFromSql(Sql, Columns, "proba", "proba > 0", "Partner", "proba_nev"), -1);
}

TEST_F(SqlPick, WordFilterWithQuotesAndWildcardsInTheText)
{
    OnModal([this](QDialog *d) {
        auto *f = qobject_cast<Tfrm_SqlValaszt *>(d);
        struct Case {
            QString text;
            QStringList rows;
        };
        // Words are looked for independently and in any order: "kft kis" finds "Kis Kft" but not
        // "Kisbolt", which lacks the first word.
        const Case cases[] = {
            {"kis", {"Kis Kft", "Kisbolt"}},
            {"kft kis", {"Kis Kft"}},
            {"o'brien", {"O'Brien Kft"}},
            {"5%", {"5% engedmény"}},
            {"a_b", {"Axb raktár", "a_b kód"}}, // "_" is LIKE's one-character wildcard
            {"x'); DROP TABLE proba; --", {}},
            {"", {"5% engedmény", "Axb raktár", "Kis Kft", "Kisbolt", "Nagy Bt", "O'Brien Kft", "a_b kód"}},
        };
        for (const Case &c : cases) {
            f->eKeres->setText(c.text);
            EXPECT_EQ(names(f), c.rows) << qPrintable(c.text);
            // The search narrows the caller's selection, so the original condition must still be
            // in the statement that ran.
            EXPECT_TRUE(LastSql.contains("WHERE proba > 0")) << qPrintable(LastSql);
        }
        EXPECT_TRUE(boxes.shown.isEmpty());
        // The first row that begins with the text is current.
        f->eKeres->setText("N");
        EXPECT_EQ(f->QrySql->FieldByName("proba")->AsInteger(), 2) << "Nagy Bt, after 5% engedmény";
        // Three names contain an "n" and the second of them begins with it. The grid index counts
        // from zero and the label from one, hence 1 here and "3: 2" below.
        EXPECT_EQ(f->DBGrid1->currentIndex().row(), 1);
        EXPECT_EQ(f->lRekord->text(), "3: 2");
        f->eKeres->setText("ki");
        // "ki" leaves "Kis Kft" and "Kisbolt"; the second is chosen, so the call returns 6.
        f->DBGrid1->setCurrentIndex(f->DBGrid1->model()->index(1, 0));
        EXPECT_EQ(f->lRekord->text(), "2: 2");
        f->aElfogad->trigger();
    });
    EXPECT_EQ(PickFromSql(Sql, Columns, "proba", "proba > 0", "Partner", "proba_nev"), 6);
    EXPECT_EQ(LastAction, "frm_SqlValaszt.aElfogad");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM proba"), 7);

    // Several search fields: every word must occur in one of them; no positioning.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_SqlValaszt *>(d);
        // "eger" is found in the town and "kód" in the name of the same row, so the words may
        // match in different fields.
        f->eKeres->setText("eger kód");
        EXPECT_EQ(names(f), QStringList{"a_b kód"});
        f->eKeres->setText("pécs");
        EXPECT_EQ(names(f), (QStringList{"Kisbolt", "Nagy Bt"}));
        f->eKeres->setText("nincs ilyen");
        f->aElfogad->trigger();
        EXPECT_TRUE(f->isVisible()) << "an empty list has no row to choose";
        f->eKeres->setText("pécs");
        // The two rows are ordered by name, so index 1 is "Nagy Bt" with key 2, and Return in the
        // grid accepts it.
        f->DBGrid1->setCurrentIndex(f->DBGrid1->model()->index(1, 0));
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(PickFromSqlList(Sql.split('\n'), Columns, "proba", "proba > 0", "Partner", "proba_nev;varos"), 2);
}

TEST_F(SqlPick, KeysMoveBetweenGridAndSearchField)
{
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_SqlValaszt *>(d);
        // A widget has the focus only in an active window, so the focus checks below depend on
        // this.
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->DBGrid1->setFocus();
        QTest::keyClick(f->DBGrid1, Qt::Key_N, Qt::ShiftModifier, 0);
        EXPECT_TRUE(f->eKeres->hasFocus());
        EXPECT_EQ(f->eKeres->text(), "n");
        EXPECT_EQ(names(f), (QStringList{"5% engedmény", "Nagy Bt", "O'Brien Kft"}));
        QTest::keyClick(f->eKeres, Qt::Key_Down);
        EXPECT_TRUE(f->DBGrid1->hasFocus());
        // The event has no key code, only text, so the grid must go by the text. It starts a new
        // search: "n" is replaced by "é", not extended.
        QKeyEvent accented(QEvent::KeyPress, 0, Qt::ShiftModifier, "É");
        QApplication::sendEvent(f->DBGrid1, &accented);
        EXPECT_EQ(f->eKeres->text(), "é");
        QTest::keyClick(f->eKeres, Qt::Key_PageUp);
        EXPECT_TRUE(f->DBGrid1->hasFocus());
        emit f->DBGrid1->TitleClick(0);
        EXPECT_TRUE(f->eKeres->hasFocus());
        // Escape in the search field refuses the dialog, which gives the -1 below.
        QTest::keyClick(f->eKeres, Qt::Key_Escape);
    });
    EXPECT_EQ(PickFromSql(Sql, Columns, "proba", "proba > 0", "Partner", "proba_nev"), -1);
}
