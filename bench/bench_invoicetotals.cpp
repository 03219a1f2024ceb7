// Totals of a 1 000-line invoice through sp_szlaosszar, as the invoice editor reads them.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "MedianTime.h"
#include "TestDatabase.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // Set only when the caller has chosen no platform, and before QApplication, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(true);
    db.openMain();
    db.exec("INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, kesz) VALUES (5000, 'S', 'Z', 1, 80, 'N');"
            "INSERT INTO szla_sor (szla, sor, cikkszam, db, ar, netto, brutto) "
            "SELECT 5000, seq, 'A001', 1 + seq % 5, 100 + seq, (1 + seq % 5) * (100 + seq), "
            "ROUND((1 + seq % 5) * (100 + seq) * 1.27, 2) FROM seq_1_to_1000;"
            "INSERT INTO szla_sor (szla, sor, cikkszam, db, ar, netto, brutto) "
            "SELECT 6000 + seq DIV 1000, seq % 1000 + 1, 'A001', 1, 1, 1, 1.27 FROM seq_1_to_50000;"
            "ANALYZE TABLE szla_sor;");
    TStoredProc p;
    p.StoredProcName = "sp_szlaosszar";
    p.AddParam("pszla").SetValue(5000);
    double brutto = 0;
    const double ms = medianMs(21, [&] {
        // Closing first makes each Open call the procedure again; the parameter set above stays in
        // place.
        p.Close();
        p.Open();
        brutto = p.FieldByName("brutto")->AsFloat();
    });
    // The last run leaves the result open, so tetel can still be read here, outside the timing.
    std::printf("invoice totals lines: %d line\n", p.FieldByName("tetel")->AsInteger());
    std::printf("invoice totals gross: %.2f Ft\n", brutto);
    std::printf("invoice totals of 1000 lines: %.2f ms\n", ms);
    std::printf("goal: 20 ms\n");
    return 0;
}
