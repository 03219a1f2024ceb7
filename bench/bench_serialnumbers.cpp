// Adding 1 000 pasted serial numbers to a line, and an 80 mm receipt of 200 lines laid out (goals:
// 2 s and 100 ms).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "stockdocs/Gari.h"
#include "stockdocs/MovementLayouts.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

// Books one stock movement, 901, with 200 lines into a scratch database and times two things on
// it. The serial numbers go into its form in one call, timed once; the receipt is laid out
// repeatedly and its median taken. Each printed ratio is the time divided by its goal in
// milliseconds, so a value above 1 misses the goal.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(true);
    db.openMain();
    // Every fifth line, 40 of the 200, carries a remark; the others have an empty one.
    db.exec("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, felhasznalo) "
            "VALUES (901, 'S', 901, 1, CURDATE(), 'I', 'rendszergazda');"
            "INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes) "
            "SELECT 901, seq, 'A002', CONCAT('Fúrógép ', seq), 1000, 1000 + seq, 27, "
            "IF(seq % 5 = 0, 'Őszi akció', '') FROM seq_1_to_200;");
    LoadSettings();
    Beall.UserRights.ReadOnly = false;
    QTemporaryDir dir;
    IniPath = dir.filePath("Tarnix.ini");

    QStringList lines;
    for (int i = 1; i <= 1000; ++i)
        lines << QStringLiteral("SN-%1").arg(i, 6, 10, QLatin1Char('0'));
    Tfrm_Gari f(901);
    QElapsedTimer t;
    t.start();
    f.AddSerialNumbers(lines);
    const double addMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("1000 pasted serial numbers: %.1f ms\n", addMs);
    std::printf("ratio %.3f\n", addMs / 2000.0);

    QList<int> copies;
    // The hook receives the finished job and reports success.
    MovementJobOutput = [&](const TReportDocument &, const QString &, int n) {
        copies << n;
        return true;
    };
    const double receiptMs = medianMs(5, [] { PrintMovementDocument80(901, true, 0); });
    std::printf("80 mm receipt of 200 lines: %.1f ms\n", receiptMs);
    std::printf("ratio %.3f\n", receiptMs / 100.0);
    // The hook holds a reference to the local list, so it is cleared before that list goes out of
    // scope.
    MovementJobOutput = nullptr;
    return 0;
}
