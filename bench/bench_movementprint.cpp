// A delivery note of 1 000 lines printed to PDF through the print dispatcher (both passes of the
// engine and the file), time per page.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/KozosDB.h"
#include "common/Config.h"
#include "common/TBeall.h"
#include "stockdocs/rptBevszall.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// Stores one document with generated lines, lays it out once untimed to learn its page count, then
// times the whole print call. The per-page figure divides that median by the probe's count, so
// both must work on document 900.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(true);
    db.openMain();
    db.exec("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, felhasznalo) "
            "VALUES (900, 'S', 900, 1, CURDATE(), 'I', 'rendszergazda');"
            "INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes) "
            "SELECT 900, seq, 'A002', CONCAT('Árvíztűrő tükörfúrógép ', seq), 1 + seq % 7, 1000 + seq, 27, "
            "IF(seq % 5 = 0, 'Őszi akció', '') FROM seq_1_to_1000;");
    LoadSettings();
    Beall.ProgramSettings.vansokcim = false;
    QTemporaryDir dir;
    Beall.WorkstationSettings.PdfPrinterName = "PDF";
    Beall.WorkstationSettings.PdfFolder = dir.path();

    // Has to match the name the print call gives its file in PdfFolder, since QFile reports size 0
    // for a missing file.
    const QString pdf = dir.filePath("S000900.pdf");
    TqrBevSzall probe(900);
    probe.PrepareDocument();
    probe.OpenRun();
    const int pages = probe.Prepare();
    probe.CloseRun();
    const double ms = medianMs(5, [] { PrintMovementDocument(900, true, true); });
    std::printf("delivery note pages: %d page\n", pages);
    std::printf("delivery note to PDF: %.1f ms\n", ms);
    // At least one page is assumed, which avoids dividing by zero.
    std::printf("delivery note per page: %.2f ms\n", ms / std::max(1, pages));
    std::printf("PDF size: %lld byte\n", qint64(QFile(pdf).size()));
    return 0;
}
