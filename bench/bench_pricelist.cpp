// The price lists on 10 000 articles: each layout laid out and written to PDF, time per page; then the
// one-column list with a 160 x 160 JPEG picture for each of 1 000 articles.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "TestDatabase.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "masterdata/rptArlista.h"
#include "masterdata/rptArlista2.h"
#include "masterdata/rptArlista3.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
// Lays the list out and writes its PDF; milliseconds per page.
double msPerPage(TPriceListReport &r, const QString &pdf, int *pagesOut)
{
    // The clock starts before OpenData, so reading the rows counts in the time per page along with
    // the layout and the PDF.
    QElapsedTimer t;
    t.start();
    r.OpenData();
    const int pages = r.Prepare();
    if (!WriteReportPdf(r.Document(), pdf))
        std::fprintf(stderr, "PDF could not be written: %s\n", qPrintable(pdf));
    *pagesOut = pages;
    // A list without pages divides by 1 instead of 0. As an example, 500 ms over 200 pages gives
    // 2.5. The time is returned even when the PDF could not be written, which is only reported on
    // stderr.
    return double(t.elapsed()) / std::max(1, pages);
}
} // namespace

// The three layouts run before the picture articles are inserted, so those 1 000 extra rows do not
// enter their figures.
int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept. The variable must be set before QApplication is
    // constructed, because the constructor loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(true);
    db.openMain();
    // 1 + seq % 20 stays within K1 to K20, the categories inserted just before: article B00042
    // gets K3 and, being even, BOSCH.
    db.exec("INSERT INTO kategoria (kategoria, kategoria_nev) SELECT CONCAT('K', seq), CONCAT('Kategória ', seq) "
            "FROM seq_1_to_20;"
            "INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, marka, mert, afakulcs, kisker_ar, kisker_ar3) "
            "SELECT CONCAT('B', LPAD(seq, 5, '0')), CONCAT('Árvíztűrő tükörfúrógép ', seq), CONCAT('K', 1 + seq % 20), "
            "IF(seq % 2 = 0, 'BOSCH', 'MAKITA'), 'DB', 27, 100 + seq, 90 + seq FROM seq_1_to_10000;");
    Beall.ProgramSettings.formatft = "### ### ##0";

    QTemporaryDir dir;
    // One choice serves all three reports, so their figures differ by layout and not by selection.
    const TPriceListChoice all{"", "", "", "", 2, 1, false};
    struct TRun {
        const char *what;
        std::unique_ptr<TPriceListReport> report;
    } runs[] = {{"one column", std::make_unique<TqrArlista>(all)},
                {"two columns", std::make_unique<TqrArlista2>(all)},
                {"four columns", std::make_unique<TqrArlista3>(all)}};
    // All the reports are constructed before the loop, so construction is not timed. The label
    // also names the PDF, as in "one column.pdf".
    for (TRun &run : runs) {
        int pages = 0;
        const double ms = msPerPage(*run.report, dir.filePath(QString(run.what) + ".pdf"), &pages);
        std::printf("%s pages: %d page\n%s per page: %.2f ms\n", run.what, pages, run.what, ms);
    }

    // 1 000 articles of their own category, each with its picture
    const QString folder = dir.filePath("Kepek");
    QDir().mkpath(folder);
    QImage img(160, 160, QImage::Format_RGB32);
    for (int i = 1; i <= 1000; ++i) {
        img.fill(QColor::fromHsv(i % 360, 200, 220));
        // The number is padded to four digits to match the article numbers inserted below: picture
        // 7 is P0007.jpg and its article is P0007.
        img.save(QStringLiteral("%1/P%2.jpg").arg(folder).arg(i, 4, 10, QChar('0')), "JPG");
    }
    db.exec("INSERT INTO kategoria (kategoria, kategoria_nev) VALUES ('KEP', 'Képes cikkek');"
            "INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, mert, afakulcs, kisker_ar) "
            "SELECT CONCAT('P', LPAD(seq, 4, '0')), CONCAT('Képes cikk ', seq), 'KEP', 'DB', 27, 500 + seq "
            "FROM seq_1_to_1000;");
    // The folder is set before the picture report is constructed and run, and the files are
    // already in it.
    Beall.WorkstationSettings.PictureFolder = folder;
    TqrArlista pictures({"KEP", "KEP", "", "", 0, 0, true});
    int pages = 0;
    const double ms = msPerPage(pictures, dir.filePath("kepes.pdf"), &pages);
    std::printf("with pictures pages: %d page\nwith pictures per page: %.2f ms\n", pages, ms);
    return 0;
}
