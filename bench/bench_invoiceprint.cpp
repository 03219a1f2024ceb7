// An invoice of 1 000 lines printed to PDF through the print entry, in the base and the second A4
// design: time per page (goal: 50 ms).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchData.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "invoicing/rptSzla.h"
#include "invoicing/rptSzlaVariants.h"
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(true);
    db.openMain();
    db.exec(LargeInvoiceSql());
    LoadSettings();
    QTemporaryDir dir;
    Beall.WorkstationSettings.PdfPrinterName = "PDF";
    Beall.WorkstationSettings.PdfFolder = dir.path();

    int pages = 0;
    {
        TqrSzla r(500);
        r.OpenData();
        pages = r.Prepare();
    }
    const double ms = medianMs(5, [] { PrintInvoice(500, true, true); });
    std::printf("invoice lines: 1000 line\ninvoice pages: %d page\n", pages);
    std::printf("invoice to PDF per page: %.2f ms\n", ms / std::max(1, pages));
    std::printf("ratio %.2f\n", ms / std::max(1, pages) / 50.0);

    // the second A4 design
    int pages3 = 0;
    {
        TqrSzla3 r(500);
        r.OpenData();
        pages3 = r.Prepare();
    }
    const double ms3 = medianMs(5, [] { PrintInvoiceSecondA4(500, true, true); });
    std::printf("second design pages: %d page\n", pages3);
    std::printf("second design to PDF per page: %.2f ms\n", ms3 / std::max(1, pages3));
    std::printf("ratio %.2f\n", ms3 / std::max(1, pages3) / 50.0);
    return 0;
}
