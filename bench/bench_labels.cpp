// Label outputs of 5 000 counted articles: the label tool's command file and the CSV file (each at
// most a second), and an A4 sheet of 2 000 labels to PDF (at most 50 ms a page).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/OutsideProgram.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "reports/CimkeNyom.h"
#include "reports/Dymo.h"
#include "reports/rptCimke.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

// Fills a scratch database with generated articles and times three label outputs from it. The vkod
// column links the steps: it holds how many labels an article gets. The first form times both text
// outputs from one counted list, then vkod is rewritten and a second form builds the sheet rows
// that the PDF report reads.
int main(int argc, char **argv)
{
    // Set before QApplication is constructed, because the constructor picks the platform plugin; a
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(true);
    db.openMain();
    LoadSettings();
    QTemporaryDir dir;
    DataDir = dir.path();
    IniPath = dir.filePath("Tarnix.ini");
    Beall.OwnerName = "Bench Kft.";
    OutsideProgramHook = [](const QString &, const QStringList &) {};
    const int articles = BenchSize(5000, 50);
    ExecSql("UPDATE cikkszam SET vkod = 0;");
    // The recursion takes one step per article, so a limit below 5000 would cut the table short.
    ExecSql("SET SESSION max_recursive_iterations = 100000;");
    // Row 4 becomes BL000004 with price 40, vkod 1 + 4 MOD 3 = 2 and, being even, the remark.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, szarmazas, kisker_ar, afakulcs, vkod, sormegj)\n"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QString::number(articles) +
            ")\n"
            "SELECT CONCAT('BL', LPAD(i, 6, '0')), CONCAT('Címkés cikk \"', i, '\" 50%'), 'ELEK', 'HU', i * 10, 27,\n"
            "       1 + i MOD 3, IF(i MOD 2 = 0, 'Akció', NULL) FROM n;");
    QFile label(dir.filePath("cimke.lwl"));
    label.open(QIODevice::WriteOnly);
    label.close();

    Tfrm_Dymo w;
    w.ReadSettings();
    w.CountLabels();
    w.OpenList(std::nullopt, "");
    w.eFile->setText(label.fileName());
    const double command = medianMs(BenchRuns(5), [&] { w.WriteCommandFile(); });
    const double csv = medianMs(BenchRuns(5), [&] { w.WriteCsv(dir.filePath("c.csv")); });
    std::printf("command file of %d counted articles: %.1f ms\n", articles, command);
    std::printf("CSV of %d counted articles: %.1f ms\n", articles, csv);

    // 2 000 labels: 1 000 articles with 2 each
    const int labels = BenchSize(2000, 40);
    // Without this reset, the articles above the cut would keep their 1 to 3 labels and swell the
    // sheet.
    ExecSql("UPDATE cikkszam SET vkod = 0;");
    // SUBSTRING counts from 1, so position 3 skips the BL prefix: BL000123 gives 123, within the
    // limit of 1000.
    ExecSql("UPDATE cikkszam SET vkod = 2 WHERE cikkszam LIKE 'BL%' AND CAST(SUBSTRING(cikkszam, 3) AS UNSIGNED) <= " +
            QString::number(labels / 2) + ";");
    Tfrm_CimkeNyom f("", 0, DefaultLabelSwitches());
    f.LoadSettings();
    f.StoreForPrint();
    f.BuildSheetRows();
    int pages = 0;
    // The sheet rows are built once outside the clock; each run includes constructing the report.
    const double pdf = medianMs(BenchRuns(3), [&] {
        TqrCimke r(*f.Sheet, DefaultLabelSwitches());
        r.ExportToPdf(dir.filePath("sheet.pdf"));
        pages = r.PageCount();
    });
    std::printf("sheet of %d labels to PDF: %.1f ms, %d pages\n", f.Sheet->RecordCount(), pdf, pages);
    std::printf("sheet to PDF per page: %.2f ms\n", pages ? pdf / pages : 0.0);
    return 0;
}
