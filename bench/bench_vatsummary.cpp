/*
 * Fills a temporary database with generated invoices, lines and articles, then takes three
 * measurements on it one after another. The summary window is timed first and compared with a
 * command-line client running equivalent SQL. The list for one payment type is then prepared and
 * exported, and its time is divided by the page count. The VAT-rate change comes last because it
 * rewrites the articles. Figures go to standard output, and only a failing client ends the run
 * early with code 1.
 */
#include "BenchMode.h"
// The VAT summary over a year of 100 000 invoices with 300 000 lines: the window's computation
// against the same procedure and reads in the mariadb client; the invoice list per payment type of
// 10 000 invoices to PDF per page; and a VAT-rate change of 100 000 articles.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "ClientTiming.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "reports/SzlaAfaOssz.h"
#include "reports/rptSzlaListak.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(true);
    db.openMain();
    const QString n = QString::number(BenchSize(100000, 2000));
    // Every tenth invoice is paid by card (payment type 3): those are the list's 10 000.
    db.exec("INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, ugyfel_nev, adoszam, dat_kiadva, dat_szallhat, "
            "dat_fizhat, fiztip, fiztip_nev, netto, brutto, fizetve, penzfizetve, kesz, vat, nyilv_ar) "
            "SELECT 1000000 + seq, 'S', 'BV', seq, 1 + seq % 5, CONCAT('Vevő ', seq % 500), '12345678-2-42', "
            "'2025-01-01' + INTERVAL seq % 365 DAY, '2025-01-01' + INTERVAL seq % 365 DAY, "
            "'2025-01-09' + INTERVAL seq % 365 DAY, IF(seq % 10 = 0, 3, 2), IF(seq % 10 = 0, 'Bankkártya', 'Átutalás'), "
            "3000, 3640, 'N', 0, 'I', IF(seq % 7 = 0, 'EUR', 'HUF'), 2000 FROM seq_1_to_" + n + ";"
            "INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, afakod, netto, brutto) "
            "SELECT 1000000 + s.seq, l.seq, 'A001', 'Tétel', 1, 1000, ELT(l.seq, 27, 5, 0), ELT(l.seq, 1, 3, 7), "
            "1000, ELT(l.seq, 1270, 1050, 1000) FROM seq_1_to_" + n + " s, seq_1_to_3 l;"
            "INSERT INTO cikkszam (cikkszam, cikkszam_nev, afakulcs, kisker_ar, kisker_ar2) "
            "SELECT CONCAT('VB', seq), CONCAT('Cikk ', seq), 18, 1180, 1000 FROM seq_1_to_" + n + ";"
            "ANALYZE TABLE szla, szla_sor, cikkszam;");
    LoadSettings();

    // ---- the summary ----
    Tfrm_SzlaAfaOssz f;
    const QDate from(2025, 1, 1), to(2025, 12, 31);
    const double window = medianMs(BenchRuns(3), [&] { f.Start(from, to); });
    QString sums;
    // Builds one sum per VAT code column, with a comma before all but the first: k = 2 appends
    // ",COALESCE(SUM(ABS(n2)),0) AS n2". COALESCE turns the NULL sum of an empty table into 0.
    for (int k = 1; k <= SummaryVatCodes; ++k)
        sums += QStringLiteral("%1COALESCE(SUM(ABS(n%2)),0) AS n%2").arg(k > 1 ? "," : "").arg(k);
    // All statements travel in one client call, so the procedure and the reads of its result share
    // one session and one transaction.
    const QString sql = "START TRANSACTION; CALL sp_tmp_szlaafa('2025-01-01','2025-12-31','N'); "
                        "SELECT * FROM vw_tmp_szlaafa WHERE (szla > 0) ORDER BY 1; SELECT " +
                        sums +
                        " FROM tmp_szlaafa; SELECT afakod, afakod_nev, afakulcs FROM afakod WHERE afakod BETWEEN 1 "
                        "AND 25 ORDER BY 1; COMMIT;";
    const TConnParams p = db.params();
    // The client accepts --no-defaults only as its first argument; it keeps option files from
    // changing the run. The numeric host address makes it connect over TCP, where "localhost"
    // could select a socket.
    const QStringList args{"--no-defaults", "-h", "127.0.0.1", "-P", QString::number(TestDatabase::port()), "-u" + p.user,
                           "--batch", p.database, "-e", sql};
    bool ok = false;
    QByteArray error;
    const double client = medianMs(BenchRuns(3), [&] { TimeMariadbClient(args, &ok, &error); }) ;
    // Checked before any ratio is printed, since the time of a failed client run would make the
    // comparison meaningless.
    if (!ok) {
        std::fprintf(stderr, "mariadb client failed: %s\n", error.constData());
        return 1;
    }
    std::printf("summary rows: %d row\n", f.Qry->RecordCount());
    std::printf("summary of a year in the window: %.1f ms\n", window);
    std::printf("same procedure and reads in the mariadb client: %.1f ms\n", client);
    std::printf("summary versus client: ratio %.2f\n", window / client);
    std::printf("goal ratio: 1.5\n");

    // ---- the invoice list per payment type to PDF ----
    QTemporaryDir dir;
    // Type 3 is what the fill gave to every tenth invoice, so 2000 generated invoices put 200 of
    // them in this list.
    TqrSzlaListaFiz list(3, true, "S", from, to);
    list.OpenData();
    const int listed = list.Qry->RecordCount();
    int pages = 0;
    QElapsedTimer t;
    // The clock starts after OpenData, so the figure covers page preparation and PDF export but
    // not the opening of the query.
    t.start();
    pages = list.Prepare();
    list.ExportToPdf(dir.filePath("lista.pdf"));
    const double pdf = t.nsecsElapsed() / 1e6;
    std::printf("invoices listed per payment type: %d row\n", listed);
    std::printf("list pages: %d page\n", pages);
    // The divisor is at least 1, so an empty list cannot divide by zero; 4000 ms over 200 pages
    // prints 20.00.
    std::printf("list to PDF per page: %.2f ms\n", pdf / std::max(1, pages));
    std::printf("goal per page: 50 ms\n");

    // ---- the VAT-rate change ----
    t.restart();
    ExecSql("CALL sp_afabeallit(18,27);");
    const double gross = t.nsecsElapsed() / 1e6;
    // Counted before the next statement moves the rate back from 27 to 18, and limited to the
    // generated VB articles.
    const int moved = SelectInt("SELECT COUNT(*) FROM cikkszam WHERE cikkszam LIKE 'VB%' AND afakulcs = 27;");
    // Restarting here keeps the count out of the second timing. The update has no VB filter, so it
    // covers every article at rate 27.
    t.restart();
    ExecSql("UPDATE cikkszam SET afakulcs=18 WHERE afakulcs=27;");
    const double net = t.nsecsElapsed() / 1e6;
    std::printf("articles moved: %d article\n", moved);
    std::printf("rate change keeping gross prices: %.1f ms\n", gross);
    std::printf("rate change keeping net prices: %.1f ms\n", net);
    std::printf("goal: 2000 ms\n");
    return 0;
}
