/*
 * Checks the HTML page that Tfrm_Grid2Html builds from a table view, and what its buttons do with
 * that page. The page tests call PageText directly, without showing the dialog, and compare the
 * text or count its cells. The button tests set eFile, click, and look at the files, message boxes
 * and started programs. Grid supplies the usual view over a dataset, while one test uses a plain
 * item model to reach columns without a field name.
 */
#include "Dialogs.h"
#include "TestFolders.h"
#include "common/OutsideProgram.h"
#include "common/SegedText.h"
#include "interfaces/Grid2Html.h"
#include "platform/Application.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/MemTable.h"
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// A grid 400 pixels wide over a dataset: Kód 100, Nettó 200, Darab 100.
struct Grid {
    TMemTable m;
    // Created with the view as its second argument, by Qt custom the parent that deletes it. The
    // table is declared before the view and so outlives it.
    TDataSetModel *model;
    QTableView view;
    // Zero does not mean an empty grid: it gives the two special rows below. A positive number
    // gives that many plain rows instead.
    explicit Grid(int rows = 0)
    {
        m.AddField("kod", TFieldType::String, 10)->DisplayLabel = "Kód";
        m.AddField("netto", TFieldType::Float)->DisplayLabel = "Nettó";
        m.AddField("db", TFieldType::Integer)->DisplayLabel = "Darab";
        m.CreateTable();
        if (rows == 0) {
            // "<", ">" and "&" need escaping, and the null in the next row must give an empty cell
            // and add nothing to the total.
            m.AppendRecord({"A<1>", 10.5, 2});
            m.AppendRecord({"B&", QVariant(), 3});
        }
        for (int i = 0; i < rows; ++i)
            m.AppendRecord({QString("K%1").arg(i), 1.0, 1});
        model = new TDataSetModel(&m, &view);
        view.setModel(model);
        view.resize(400, 300);
        // The page turns widths into shares of their sum: 100, 200 and 100 of 400 become 25%, 50%
        // and 25%.
        view.setColumnWidth(0, 100);
        view.setColumnWidth(1, 200);
        view.setColumnWidth(2, 100);
    }
};

QString withoutTime(QString page)
{
    // The page carries the time it was made. Replacing the date and time with a fixed mark lets
    // the rest be compared exactly.
    return page.replace(QRegularExpression("\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d"), "<now>");
}

// Filled by arg() in order: width, alignment, caption. The "%" after %1 is literal, so 25 gives
// "25%". An empty alignment still leaves its space before the ">".
const QString th = "<th width=\"%1%\" bgcolor=\"#C0C0C0\" %2>%3</th>";
const QString sumCell = "<td width=\"%1%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>%2</strong></font></td>";
} // namespace

TEST(Grid2Html, ThePageInItsOrderOnOneLine)
{
    // The title is printed at the foot of the page, so it has to be set before the page is built.
    SetApplicationTitle("Tarnix");
    Grid g;
    Tfrm_Grid2Html d(&g.view, "Vevők listája", "2024. május", HtmlTotalsList("netto;db"));
    // Figures to follow: the netto total is 10,5 because the second row is null there, and the db
    // total is 2 + 3 = 5. The text column has a totals cell too, but an empty one.
    const QString expected =
        "<!DOCTYPE html><html lang=\"hu-HU\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=windows-1250\"><title>Vevők listája</title><meta name=\"GENERATOR\" content=\"Fendrel Bt. "
        "Grid2Html\"></head><body><h1>Vevők listája</h1><h3>2024. május</h3><div align=\"center\"><center>"
        "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"90%\">  <tr>" +
        th.arg(25).arg("").arg("Kód") + th.arg(50).arg("align=\"right\"").arg("Nettó") +
        th.arg(25).arg("align=\"right\"").arg("Darab") +
        "  </tr><tr><td width=\"25%\">A&lt;1&gt;</td><td width=\"50%\"><p align=\"right\">10,5</td>"
        "<td width=\"25%\"><p align=\"right\">2</td>  </tr>"
        "<tr><td width=\"25%\">B&amp;</td><td width=\"50%\"><p align=\"right\"></td>"
        "<td width=\"25%\"><p align=\"right\">3</td>  </tr>  <tr>" +
        sumCell.arg(25).arg("") + sumCell.arg(50).arg("<p align=\"right\">10,5") +
        sumCell.arg(25).arg("<p align=\"right\">5") +
        "  </tr></table></center></div><p><font face=\"Verdana\" size=\"1\">Összesen 2 sor.</font></p>"
        "<p><font face=\"Verdana\" size=\"1\"><now></font></p><p><font face=\"Courier New\" size=\"1\">Tarnix"
        "</font></p></body></html>";
    EXPECT_EQ(withoutTime(d.PageText()), expected);
}

TEST(Grid2Html, TotalsListsAndColumnsWithoutAField)
{
    struct Case {
        const char *totals;
        bool row;
        QString cells;
    };
    // An empty list gives no totals row. A name that matches no column still gives the row, with
    // its cells empty. In ";db" the empty entry is skipped and db is summed to 5.
    const Case cases[] = {
        {"", false, ""},
        {"brutto", true, sumCell.arg(25).arg("") + sumCell.arg(50).arg("<p align=\"right\">") +
                             sumCell.arg(25).arg("<p align=\"right\">")},
        {";db", true, sumCell.arg(25).arg("") + sumCell.arg(50).arg("<p align=\"right\">") +
                          sumCell.arg(25).arg("<p align=\"right\">5")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.totals);
        Grid g;
        Tfrm_Grid2Html d(&g.view, "T", "", HtmlTotalsList(c.totals));
        const QString page = d.PageText();
        // Tied to the end of the last data row and the end of the table, so the match also fixes
        // where the totals row stands.
        const QString totalsRow = "  </tr>  <tr>" + c.cells + "  </tr></table>";
        EXPECT_EQ(page.contains(totalsRow), c.row) << page.toStdString();
        // The grey background marks the three header cells, and three more when there is a totals
        // row.
        EXPECT_EQ(page.count("bgcolor=\"#C0C0C0\""), c.row ? 6 : 3);
    }
    // Entries are trimmed and those left blank are dropped.
    EXPECT_EQ(HtmlTotalsList(" ;brutto ; ;netto"), QStringList({"brutto", "netto"}));

    // A column with no field name has no header, data or totals cell.
    QStandardItemModel model(1, 2);
    // Without a dataset behind the view the header text serves as the field name, so the first
    // column has none.
    model.setHorizontalHeaderLabels({"", "netto"});
    model.setItem(0, 0, new QStandardItem("rejtett"));
    model.setItem(0, 1, new QStandardItem("1 234,5"));
    QTableView view;
    view.setModel(&model);
    Tfrm_Grid2Html d(&view, "T", "", {"netto"});
    const QString page = d.PageText();
    EXPECT_FALSE(page.contains("rejtett"));
    EXPECT_EQ(page.count("<th "), 1);
    // One data cell and one totals cell, both for the second column.
    EXPECT_EQ(page.count("<td "), 2);
    // The text "1 234,5" is read as a number despite its space, and the total is written without
    // one.
    EXPECT_TRUE(page.contains("<strong>1234,5</strong>")) << page.toStdString();
}

TEST(Grid2Html, ProgressMovesEveryTenRows)
{
    Grid g(25);
    Tfrm_Grid2Html d(&g.view, "T", "", {});
    QList<int> seen;
    QObject::connect(d.Progress, &QProgressBar::valueChanged, [&](int v) { seen << v; });
    d.PageText();
    // With 25 rows the bar moves at 10 and 20, then returns to 0. QProgressBar signals only real
    // changes, so setting 0 at the start would leave no entry.
    EXPECT_EQ(seen, QList<int>({10, 20, 0}));
}

TEST(Grid2Html, EmailWritesThePageAndHandsItToTheMailClient)
{
    QTemporaryDir dir;
    // A mail client that notes what it was handed.
    const QString bin = dir.filePath("bin");
    QDir().mkpath(bin);
    const QString log = dir.filePath("mail.txt");
    auto client = [&](int exitCode) {
        QFile s(bin + "/xdg-email");
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // The shell's printf repeats its format for each argument, so the log shows where one
        // argument ends and the next begins. The exit code decides whether the hand-over counts as
        // a success. "%s" is no numbered marker, so arg() leaves it alone.
        s.write(QString("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\nexit %2\n").arg(log).arg(exitCode).toUtf8());
        s.close();
        // Without the execute permission the search along PATH would pass over this script.
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    client(0);
    const QByteArray oldPath = qgetenv("PATH");
    // The script's folder goes first, so it is found ahead of an installed xdg-email. PATH belongs
    // to the whole process, so the old value is put back at the end.
    qputenv("PATH", bin.toUtf8() + ":" + oldPath);
    QStringList opened;
    OutsideProgramHook = [&](const QString &cmd, const QStringList &) { opened << cmd; };
    Grid g;
    Tfrm_Grid2Html d(&g.view, "Vevők listája", "", {});
    const QString page = dir.filePath("lap.htm");
    d.eFile->setText(page);
    {
        // Limited to the first click, so the failing click further down starts with a record of
        // its own.
        MessageBoxScript boxes;
        d.bEmail->click();
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
    // Sending by e-mail clears the tick, and with it the opening of the page after it is written.
    EXPECT_FALSE(d.cbOpen->isChecked());
    EXPECT_TRUE(opened.isEmpty()) << "the page is not opened";
    QFile l(log);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(l.readAll()),
              "--utf8|--subject|Html küldés|--body|Html küldés|--attach|" + page + "|");
    QFile p(page);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_TRUE(p.readAll().contains(TextToCodePage("<h1>Vevők listája</h1>", "windows-1250")));

    // A hand-over that fails says so; the dialog stays.
    client(3);
    MessageBoxScript boxes;
    d.bEmail->click();
    EXPECT_EQ(boxes.texts(), QStringList{"A levelezőprogram nem vette át a lapot: " + page});
    OutsideProgramHook = nullptr;
    qputenv("PATH", oldPath);
}

TEST(Grid2Html, AnUnwritableFileShowsTheReasonAndKeepsTheDialogOpen)
{
    QTemporaryDir dir;
    // A plain file takes the name the folder would need, so neither the folder nor the page can be
    // created, whatever rights the user has.
    QFile blocker(dir.filePath("fajl"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("régi");
    blocker.close();
    Grid g;
    Tfrm_Grid2Html d(&g.view, "T", "", {});
    d.eFile->setText(dir.filePath("fajl/lap.htm")); // a file where the folder should be
    MessageBoxScript boxes;
    d.bOK->click();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Hiba: ")) << boxes.texts()[0].toStdString();
    // accept() would have set the result to 1.
    EXPECT_EQ(d.result(), 0);
    QFile back(dir.filePath("fajl"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // The failed attempt must not have touched the file that stood in its way.
    EXPECT_EQ(back.readAll(), QByteArray("régi"));
}
