// The export dialogs on data in memory: 100 000 rows of 10 columns as delimited text and as the XML
// data packet, the largest dataset an XLS sheet holds, and the HTML page of a 20 000-row grid.
#include "BenchMode.h"
#include "Dialogs.h"
#include "interfaces/Grid2Html.h"
#include "interfaces/Hatarolt.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/MemTable.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
// Runs fn once and returns the wall-clock time in seconds.
double seconds(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e9;
}

// Ten columns as a list window has them: codes, names, amounts, quantities, dates.
void fill(TMemTable &m, int rows)
{
    // AppendRecord below passes its values by position, so a field added or moved here needs the
    // same change in that list.
    m.AddField("cikkszam", TFieldType::String, 30);
    m.AddField("cikkszam_nev", TFieldType::String, 150);
    m.AddField("csoport", TFieldType::String, 20);
    m.AddField("me", TFieldType::String, 5);
    m.AddField("afakod", TFieldType::Integer);
    m.AddField("db", TFieldType::Float);
    m.AddField("nettoar", TFieldType::Float);
    m.AddField("bruttoar", TFieldType::Float);
    m.AddField("datum", TFieldType::Date);
    m.AddField("aktiv", TFieldType::Boolean);
    m.CreateTable();
    // Values follow from the row number: row 7 is C000007 with afakod 2, quantity 3.5, net 1697,
    // gross 2155.19, date 2024-01-08 and aktiv false. The dates repeat after 365 rows.
    for (int i = 0; i < rows; ++i)
        m.AppendRecord({QString("C%1").arg(i, 6, 10, QChar('0')), QString("Csavarhúzó készlet, 12 részes %1").arg(i),
                        "Szerszám", "db", i % 5, i * 0.5, 1690.0 + i, (1690.0 + i) * 1.27,
                        QDate(2024, 1, 1).addDays(i % 365), i % 2 == 0});
}

// Prints the time and the rate, so 100000 rows in 0.5 s give 200000 rows per second. A time of
// zero prints a rate of 0 instead of dividing by it. The flush shows each result at once, even
// when the output goes to a pipe.
void line(const char *what, int rows, double s)
{
    std::printf("%s: %.3f s, %.0f rows per second\n", what, s, s > 0 ? rows / s : 0.0);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so this must come first. It lets the
    // dialogs run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBoxScript boxes; // the completion messages answer themselves
    QTemporaryDir dir;
    const int rows = BenchSize(100000, 1000);
    TMemTable m;
    fill(m, rows);
    {
        Tfrm_Hatarolt d(m);
        d.eFile->setText(dir.filePath("lista.csv"));
        line(qPrintable(QString("delimited text of %1 rows x 10 columns").arg(rows)), rows,
             seconds([&] { d.StartExport(); }));
        // The same dialog and data serve again; just the file name changes, from .csv to .xml.
        d.eFile->setText(dir.filePath("lista.xml"));
        line(qPrintable(QString("XML data packet of %1 rows x 10 columns").arg(rows)), rows,
             seconds([&] { d.StartExport(); }));
    }
    {
        // An XLS sheet has 65536 rows, so this leaves one row beside the data.
        const int sheetRows = BenchSize(65535, 1000);
        TMemTable s;
        fill(s, sheetRows);
        Tfrm_Hatarolt d(s);
        d.eFile->setText(dir.filePath("lista.xls"));
        line(qPrintable(QString("XLS sheet of %1 rows x 10 columns").arg(sheetRows)), sheetRows,
             seconds([&] { d.StartExport(); }));
    }
    {
        const int gridRows = BenchSize(20000, 1000);
        TMemTable g;
        fill(g, gridRows);
        QTableView view;
        // The view is the model's parent and deletes it. The table g is declared before the view
        // and so outlives both.
        view.setModel(new TDataSetModel(&g, &view));
        view.resize(1000, 600);
        // The list names the two columns to be totalled, separated by a semicolon, by their field
        // names from fill.
        Tfrm_Grid2Html d(&view, "Cikkek", "", HtmlTotalsList("nettoar;bruttoar"));
        d.eFile->setText(dir.filePath("lista.htm"));
        line(qPrintable(QString("HTML page of a %1-row grid").arg(gridRows)), gridRows,
             seconds([&] { d.WritePage(); }));
    }
    // The exports report through message boxes, which boxes answers and collects. A text
    // containing "Hiba" (error) makes the bench fail, since the times above would otherwise pass
    // for those of finished exports.
    if (!boxes.texts().filter("Hiba").isEmpty()) {
        std::printf("error: %s\n", qPrintable(boxes.texts().join(" / ")));
        return 1;
    }
    return 0;
}
