// The account statement over 10 000 unpaid invoices: its query against the same SQL in the mariadb
// client, and the laid-out report per page.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "ClientTiming.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "invoicing/rptFolyoszamla.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <cstdio>

// Fills a scratch database with customers and invoices, then takes medians of the report's data
// opening, of the mariadb client and of the report's layout. The row count and the SQL text are
// read from the report's own query after it has been opened, so the client runs the statement the
// report ran. The first two medians give the ratio; the third is divided by the page count.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(true);
    db.openMain();
    // Customers get the ids 1001 to 1200 and 50 invoices each: seq 199 goes to 1200, seq 200 back
    // to 1001. The part already paid is 0, 100 or 200, below the smallest gross amount of 1271, so
    // every invoice still has something owing.
    db.exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev, telefon, emil) "
            "SELECT 1000 + seq, CONCAT('Vevő ', seq), '+36 1 555', CONCAT('v', seq, '@example.hu') FROM seq_1_to_200;"
            "INSERT INTO szla (szlatip, betujel, szlaszam, ugyfel, dat_kiadva, dat_fizhat, fiztip, netto, brutto, "
            "fizetve, storno, penzfizetve, uzletkoto) "
            "SELECT 'S', 'F', seq, 1001 + seq % 200, CURDATE() - INTERVAL seq % 90 DAY, "
            "CURDATE() - INTERVAL seq % 60 DAY, 2, 1000 + seq, 1270 + seq, 'N', 'N', seq % 3 * 100, "
            "IF(seq % 4 = 0, NULL, 1 + seq % 2) FROM seq_1_to_10000;"
            "ANALYZE TABLE szla, ugyfel;");
    LoadSettings();

    TqrFolyoszamla report(-1, false, soCustomer);
    const double open = medianMs(9, [&] { report.OpenData(); });
    const int rows = report.Qry->RecordCount();
    const TConnParams p = db.params();
    const QString sql = report.Qry->ExpandedSql().replace("\r\n", " ");
    // The client accepts --no-defaults only as its first argument; it keeps the machine's option
    // files from changing the run.
    const QStringList args{"--no-defaults", "-h", "127.0.0.1", "-P", QString::number(TestDatabase::port()), "-u" + p.user,
                           "--batch", p.database, "-e", sql};
    bool ok = false;
    QByteArray error;
    // This first run is left out of the median.
    TimeMariadbClient(args, &ok, &error);
    const double client = medianMs(9, [&] { TimeMariadbClient(args, &ok, &error); });
    if (!ok) {
        std::fprintf(stderr, "mariadb client failed: %s\n", error.constData());
        return 1;
    }
    int pages = 0;
    const double layout = medianMs(3, [&] { pages = report.Prepare(); });
    std::printf("statement rows: %d row\n", rows);
    std::printf("statement query and data: %.1f ms\n", open);
    std::printf("same SQL in the mariadb client: %.1f ms\n", client);
    std::printf("query versus client: ratio %.2f\n", open / client);
    std::printf("goal ratio: 1.5\n");
    std::printf("statement pages: %d page\n", pages);
    // The lower bound of 1 avoids a division by zero when no page was made.
    std::printf("statement layout per page: %.2f ms\n", layout / std::max(1, pages));
    std::printf("goal per page: 50 ms\n");
    return 0;
}
