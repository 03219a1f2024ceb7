// Loading incoming invoices from the fake tax authority: 100 invoices of 20 lines listed on 3 digest
// pages, fetched and imported as "Betöltés" does (goal 15 s), and the import of one invoice data
// document alone (goal 20 ms per invoice).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "FakeNav.h"
#include "MedianTime.h"
#include "NavFolders.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "interfaces/Nuvec.h"
#include "interfaces/SzlaGenFromXML.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

// Fills the fake with invoices, loads them page by page through NavQueryInvoiceDigest, checks that
// all arrived, and then times SzlaGenFromXML alone on the same documents under new numbers.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitSegedUnit();
    TestDatabase db(true);
    db.openMain();
    LoadSettings();
    QTemporaryDir dir;
    UseTempNavFolders(dir, "nav");
    const TFakeNavAccount account{"mintatechuser01", "Minta-Jelszo-1", "ab-cd12-3456789abcdef1MINTA",
                                  "1234MINTAKULCS99", "12345678"};
    TFakeNav fake(dir.filePath("cert"), account);
    // Puts the fake's own curl command into beallit, so the program's requests go to the fake. It
    // has to be stored before the first query.
    db.exec("UPDATE beallit SET curlindit = '" + fake.curlCommand() + "';");

    const int invoices = BenchSize(100, 6), lines = 20;
    QList<TFakeNav::TLine> rows;
    for (int l = 1; l <= lines; ++l)
        rows << TFakeNav::TLine{QString::fromUtf8("Tétel %1 csavar & anya").arg(l), double(l), 100.0 + l * 3.7,
                                l % 3 == 0 ? 5.0 : 27.0};
    const QDate day(2026, 10, 1);
    QList<QByteArray> documents;
    // The invoices spread over 25 suppliers and 28 days, and each fourth one is marked compressed.
    // Invoice 100 is BENCH-0100 from supplier 60000000. The offset of at most 27 days stays inside
    // the 30-day range queried below.
    for (int n = 1; n <= invoices; ++n) {
        TFakeInvoice i;
        i.number = QString("BENCH-%1").arg(n, 4, 10, QChar('0'));
        i.supplierTaxNumber = QString::number(60000000 + n % 25);
        i.supplierName = QString::fromUtf8("Szállító %1 Kft.").arg(n % 25);
        i.issueDate = day.addDays(n % 28).toString("yyyy-MM-dd");
        i.document = TFakeNav::InvoiceDocument(i.number, i.supplierTaxNumber, i.supplierName, i.issueDate, rows);
        i.compressed = n % 4 == 0;
        fake.addInvoice(i);
        documents << i.document;
    }
    // Rounds up so that the list fills exactly three pages: 100 invoices give a page size of 34
    // and pages of 34, 34 and 32, while 6 give three pages of 2.
    fake.setDigestPageSize((invoices + 2) / 3);

    QElapsedTimer t;
    t.start();
    int page = 1;
    QString message;
    // The page argument works both ways: it goes in as the page wanted and comes back as the
    // number of pages.
    NavQueryInvoiceDigest(false, page, nullptr, day, day.addDays(30), message, nullptr);
    const int pages = page;
    for (int p = 2; p <= pages; ++p) {
        // Set anew on each pass because the call overwrites it; the loop therefore counts with p
        // and compares with the saved count.
        page = p;
        NavQueryInvoiceDigest(false, page, nullptr, day, day.addDays(30), message, nullptr);
    }
    const double load = t.elapsed() / 1000.0;
    const int imported = SelectInt("SELECT COUNT(*) FROM szla WHERE kulso_szlaszam LIKE 'BENCH-%';");
    // The time counts only if every invoice was stored, the list really took three pages and the
    // fake noted no problem with the requests.
    if (imported != invoices || pages != 3 || !fake.problems().isEmpty()) {
        std::fprintf(stderr, "imported %d of %d on %d pages: %s\n", imported, invoices, pages,
                     qPrintable(fake.problems().join("; ")));
        return 1;
    }

    // The import alone: each run a document under a number not yet imported.
    int run = 0;
    // Each run imports several documents, and the median of the runs is divided by this number to
    // get the time per invoice.
    const int perRun = BenchSize(10, 2);
    const double importMs = medianMs(BenchRuns(5), [&] {
        for (int k = 0; k < perRun; ++k) {
            QString text = QString::fromUtf8(documents[k % documents.size()]);
            // In run 0 BENCH-0001 becomes AGAIN0-0001, in run 1 AGAIN1-0001, so no run meets a
            // number already imported.
            text.replace("BENCH-", QString("AGAIN%1-").arg(run));
            if (SzlaGenFromXML(text, true, false) <= 0)
                std::fprintf(stderr, "not imported\n");
        }
        ++run;
    }) / perRun;

    // A ratio below 1 meets the goal: 7.5 s against 15 s prints 0.50.
    std::printf("%d invoices of %d lines in %d digest pages from the fake imported: %.2f s (goal 15 s)  ratio %.2f\n",
                invoices, lines, pages, load, load / 15.0);
    std::printf("SzlaGenFromXML per invoice of %d lines: %.2f ms (goal 20 ms)  ratio %.2f\n", lines, importMs,
                importMs / 20.0);
    return 0;
}
