/*
 * Drives the stocktaking window and the data exchange dialog through their models, actions and
 * fields, and reads the results back from the database, the printed report, the settings and the
 * written file. A count typed into the grid goes to ujdb at once, the difference report reads it
 * from there, and the window's actions then book, zero or clear it. The dialog's path runs from
 * its fields to an article file and an outside program, which a hook records instead of starting.
 * Message box answers are set before the action that asks for them.
 */
#include "ReportText.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "stockdocs/KeszletModosit.h"
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class StocktakingWindow : public WithWriterSuite<StocktakingWindow> {
protected:
    void SetUp() override
    {
        WithWriterSuite<StocktakingWindow>::SetUp();
        db->exec("DELETE FROM cikkszam WHERE cikkszam LIKE '62%';"
                 "INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, db, kisker_ar, afakulcs, vanmeret) VALUES"
                 " ('62A', 'Alfa', 'SZERSZ', 2, 100, 27, 'N'), ('62M', 'Méretes', 'SZERSZ', 4, 0, 27, 'I');"
                 "UPDATE cikkszam SET ujdb = NULL;");
        Beall.CurrentUser = "leltaros";
    }
    // Locate moves the dataset to the article, so calling this also changes the current record.
    // RecNo counts from 1 and model rows from 0, hence the subtraction; -1 says the grid does not
    // hold the article.
    static int rowOf(Tfrm_KeszletModosit &f, const QString &code)
    {
        return f.Tbl->Locate("cikkszam", code) ? f.Tbl->RecNo() - 1 : -1;
    }
};
} // namespace

TEST_F(StocktakingWindow, ATypedCountTurnsTheRowPinkAndModositBooksIt)
{
    Tfrm_KeszletModosit f;
    f.OpenGrid();
    EXPECT_EQ(f.windowTitle(), "Készletek módosítása");
    EXPECT_LT(rowOf(f, "62M"), 0) << "per-size articles are counted per size";
    const int row = rowOf(f, "62A");
    ASSERT_GE(row, 0);
    const int count = f.Model->ColumnOf("ujdb");
    EXPECT_EQ(f.Model->headerData(count, Qt::Horizontal).toString(), "Felvéve");
    // The recorded stock is read-only in the grid; it changes through booking a count, not by
    // typing over it.
    EXPECT_FALSE(f.Model->flags(f.Model->index(row, f.Model->ColumnOf("db"))) & Qt::ItemIsEditable);
    // The value is read back from the table right after the edit, so setData has to store it
    // without a separate save.
    ASSERT_TRUE(f.Model->setData(f.Model->index(row, count), "5", Qt::EditRole));
    EXPECT_EQ(SelectStr("SELECT ujdb FROM cikkszam WHERE cikkszam = '62A';"), "5");
    EXPECT_FALSE(f.Model->setData(f.Model->index(row, count), "öt", Qt::EditRole));
    EXPECT_EQ(SelectStr("SELECT ujdb FROM cikkszam WHERE cikkszam = '62A';"), "5") << "bad input changes nothing";
    // Moves the current cell off the article, to row 1 if it is in row 0 and otherwise to row 0.
    // The colour expected afterwards marks the difference between the count 5 and the stock 2.
    f.DBGrid1->setCurrentIndex(f.Model->index(row == 0 ? 1 : 0, count));
    const int at = rowOf(f, "62A");
    EXPECT_EQ(f.Model->data(f.Model->index(at, f.Model->ColumnOf("cikkszam_nev")), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 221, 221));

    TqrKeszletFrissit2 report;
    report.OpenData();
    ASSERT_TRUE(report.Qry->Locate("cikkszam", "62A"));
    // The report works on the stored count, before anything is booked: 5 counted less 2 in stock
    // is 3.
    EXPECT_DOUBLE_EQ(report.Qry->FieldByName("kulonbseg")->AsFloat(), 3);
    EXPECT_EQ(report.Qry->FieldByName("katstr")->AsString().left(8), "SZERSZ: ");
    report.Prepare();
    const TReportDocument &doc = report.Document();
    // Gathers the text of every printed instance of an element, so comparing with a one-item list
    // also proves that it prints exactly once.
    auto texts = [&](const char *element) {
        QStringList out;
        for (const TRenderItem *it : doc.TextItems(element))
            out << it->Text;
        return out;
    };
    EXPECT_TRUE(texts("qrCikkszam").contains("62A"));
    EXPECT_TRUE(texts("qrKatstr").contains(report.Qry->FieldByName("katstr")->AsString()));
    EXPECT_FALSE(texts("qrDarab").isEmpty()) << "the count of the summary prints";
    EXPECT_EQ(texts("lblTetel"), QStringList{"tétel"});
    EXPECT_EQ(texts("lblProgram"), QStringList{"Tarnix V24.0.0.999"});
    EXPECT_EQ(texts("lblRiportNev"), QStringList{"QrKeszletFrissit2"});

    // The answer has to be waiting before the trigger, because the action asks its question while
    // it runs.
    boxes.answer(QMessageBox::Yes);
    f.aModosit->trigger();
    // Booking moves the count into the stock, 2 to 5, and empties ujdb, so the row no longer
    // differs.
    EXPECT_EQ(SelectStr("SELECT CONCAT(db + 0e0, '/', COALESCE(ujdb, '-')) FROM cikkszam WHERE cikkszam = '62A';"), "5/-");
    EXPECT_FALSE(f.RowDiffers(rowOf(f, "62A")));

    // Minden 0 leaves per-size articles uncounted
    boxes.answer(QMessageBox::Yes);
    f.aNulla->trigger();
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(COALESCE(ujdb, '-') ORDER BY cikkszam) FROM cikkszam WHERE cikkszam LIKE '62%';"),
              "0,-");
    // This looks at the whole table, not just the articles of this suite: no count may remain
    // anywhere.
    f.aAlaphelyzet->trigger();
    EXPECT_EQ(SelectStr("SELECT COUNT(*) FROM cikkszam WHERE ujdb IS NOT NULL;"), "0");
}

TEST_F(StocktakingWindow, TheExchangeDialogKeepsItsFieldsAndStartsNoShell)
{
    QStringList started;
    // Stands in for starting a program: the command and its arguments are joined with bars, so the
    // place of each split is visible in one string.
    OutsideProgramHook = [&](const QString &command, const QStringList &args) {
        started << command + "|" + args.join("|");
    };
    const QString out = dir.filePath("produkty.txt");
    {
        // The inner block destroys the dialog before the settings are read, so the values must
        // have been stored by then.
        Tfrm_GyujtoOlvas d;
        d.edCommandOut->setText("/opt/ch/loader e 1; rm -rf x");
        d.edTextOut->setText(out);
        d.edTextIn->setText(dir.filePath("nincs.txt"));
        EXPECT_FALSE(d.LoadTerminalFile());
        EXPECT_TRUE(boxes.anyContains("A file nem található"));
        d.findChild<QPushButton *>("bFeltoltes")->click();
        // The command is split at blanks and the semicolon stays part of the argument 1; where a
        // shell would have begun a second command.
        EXPECT_EQ(started, QStringList{"/opt/ch/loader|e|1;|rm|-rf|x"}) << "a program and its arguments, no shell";
        d.reject();
    }
    // The hook refers to a local list, so it must not outlive this test.
    OutsideProgramHook = nullptr;
    EXPECT_EQ(IniReadString("Ch8000", "CommandOut", ""), "/opt/ch/loader e 1; rm -rf x") << "stored whichever way it closes";
    EXPECT_EQ(IniReadString("Ch8000", "TextOut", ""), out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    // With neither box ticked the stock and price columns are written as 0.0, although the article
    // has a stock of 2 and a price of 100.
    EXPECT_TRUE(text.contains("62A\tAlfa\t0.0\t0.0\t0\t\r\n")) << text.toStdString();

    // No path is set here, so the second dialog has to take it from the stored settings to write
    // to the same file. The price goes out with tax: 100 at 27 percent is 127.0, next to the stock
    // of 2.0.
    Tfrm_GyujtoOlvas d2;
    d2.cbAr->setChecked(true);
    d2.cbMennyiseg->setChecked(true);
    d2.WriteArticleFile();
    QFile f2(out);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(f2.readAll()).contains("62A\tAlfa\t2.0\t127.0\t0\t\r\n"));
    d2.reject();
}
