// Storing the PDF of a 1 000-line invoice in the database against printing it to PDF alone: the
// store may add at most 20 ms (it reads the file just written, with no waiting).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "BenchData.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "invoicing/rptSzla.h"
#include "stockdocs/Kozos.h"
#include <QApplication>
#include <QFileInfo>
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
    Beall.ProgramSettings.pdfszla = true;

    // alternating runs, so that both see the same machine load
    std::vector<double> prints, stores;
    for (int i = 0; i < BenchRuns(9); ++i) {
        prints.push_back(medianMs(1, [] { PrintInvoice(500, true, true); }));
        ExecSql("DELETE FROM szla_pdf WHERE szla = 500;");
        stores.push_back(medianMs(1, [] { StoreInvoicePdf(500); }));
    }
    std::sort(prints.begin(), prints.end());
    std::sort(stores.begin(), stores.end());
    const double print = prints[prints.size() / 2], store = stores[stores.size() / 2];
    std::printf("invoice to PDF: %.2f ms\n", print);
    std::printf("PDF size: %lld byte\n",
                (long long)QFileInfo(InvoicePdfPath(dir.path(), GetInvoiceNumberText(500))).size());
    std::printf("invoice PDF stored: %.2f ms\n", store);
    std::printf("store over print: %.2f ms\n", store - print);
    std::printf("ratio %.2f\n", (store - print) / 20.0);
    return 0;
}
