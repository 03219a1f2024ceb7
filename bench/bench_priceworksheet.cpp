// The article price grid and the price worksheet on 100 000 active articles: the grid's loading
// against the same query in the mariadb client, saving 1 000 changed rows, and a level computation
// against the same statements in the client.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "ClientTiming.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "masterdata/ArBeallitRules.h"
#include "masterdata/CikkAr.h"
#include "masterdata/FieldGridModel.h"
#include "platform/dataset/MemTable.h"
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

// Fills the article table, then measures loading and saving in the price grid form, and after that
// the level computation sent through ExecSql. Loading and computing are each set beside the
// mariadb client running the same SQL, and the ratio is the program's time over the client's. The
// grid part comes first and its saved prices stay in the table when the worksheet part starts. A
// client failure gives exit code 1; a slow result does not.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(true);
    db.openMain();
    const int articles = BenchSize(100000, 2000);
    const int changed = BenchSize(1000, 100);
    // The prices repeat every 900 articles and keep fixed distances: seq 950 gives nyilv_ar 150,
    // kisker_ar 200 and kisker_ar5 160. The space after each percent sign keeps arg() from taking
    // the modulo for a place marker.
    db.exec(QStringLiteral("INSERT INTO cikkszam (cikkszam, cikkszam_nev, kategoria, mert, afakod, afakulcs, nyilv_ar, "
                           "ubeszar, kisker_ar, kisker_ar2, kisker_ar3, kisker_ar4, kisker_ar5) "
                           "SELECT CONCAT('W', LPAD(seq, 6, '0')), CONCAT('Árvíztűrő tükörfúrógép ', seq), "
                           "CONCAT('K', seq % 20), 'DB', 1, 27, 100 + seq % 900, 100 + seq % 900, 150 + seq % 900, "
                           "140 + seq % 900, 130 + seq % 900, 120 + seq % 900, 110 + seq % 900 FROM seq_1_to_%1;")
                .arg(articles));
    QTemporaryDir dir;
    DataDir = dir.path();
    const TConnParams p = db.params();
    // The client accepts --no-defaults only as its first argument. The numeric host makes it
    // connect over TCP, where "localhost" would use the socket and ignore the port.
    auto clientArgs = [&](const QString &sql) {
        return QStringList{"--no-defaults", "-h", "127.0.0.1", "-P", QString::number(TestDatabase::port()),
                           "-u" + p.user, "--batch", p.database, "-e", sql};
    };
    bool ok = false;
    QByteArray error;

    // ---- the price grid ----
    const QString gridSql = "SELECT cikkszam, cikkszam_nev, kategoria, afakulcs, mert, nyilv_ar, ubeszar, kisker_ar, "
                            "kisker_ar2, kisker_ar3, kisker_ar4, kisker_ar5 FROM cikkszam WHERE torolve = 'N' ORDER BY 1;";
    const double clientLoad = medianMs(3, [&] { TimeMariadbClient(clientArgs(gridSql), &ok, &error); });
    if (!ok) {
        std::fprintf(stderr, "mariadb client failed: %s\n", error.constData());
        return 1;
    }
    Tfrm_CikkAr f;
    f.NetBasis = true;
    f.Prepare("1111111");
    const double load = medianMs(3, [&] { f.LoadRows(); });
    std::printf("price grid rows: %d row\n", f.MemCikk->RecordCount());
    std::printf("price grid loading: %.1f ms\n", load);
    std::printf("same query in the mariadb client: %.1f ms\n", clientLoad);
    std::printf("price grid loading versus client: ratio %.2f\n", load / clientLoad);
    // The column is looked up by field name, so the edits do not depend on the grid's column
    // order.
    const int column = f.Model->ColumnOf("kisker_ar");
    // Spreads the edits evenly over the grid: with 100 000 rows and 1 000 changes the step is 100,
    // so row 0 gets 500, row 100 gets 501, and so on. The grid needs at least as many rows as
    // changes, or the step becomes 0 and each edit hits the first row.
    for (int i = 0; i < changed; ++i)
        f.Model->setData(f.Model->index(i * (f.MemCikk->RecordCount() / changed), column), QString::number(500 + i),
                         Qt::EditRole);
    // Timed once only, because a repeated save would need fresh edits to have the same work.
    const double save = medianMs(1, [&] { f.Save(); });
    std::printf("price grid saving %d changed rows: %.1f ms\n", changed, save);

    // ---- the worksheet's level computation ----
    ExecSql("CALL sp_arbeallit_be();");
    // No WHERE clause, so every worksheet row gets the same value. This preparation stays outside
    // both timings.
    ExecSql("UPDATE arbeallit SET ar1szorzo=30;");
    const QStringList statements = LevelComputeStatements(1, 5, QString());
    // The transaction is part of the measured work, so each run pays for one commit and not for
    // one per statement, just as in the client's text below.
    const double window = medianMs(3, [&] {
        ExecSql("START TRANSACTION;");
        for (const QString &s : statements)
            ExecSql(s);
        ExecSql("COMMIT;");
    });
    const double client = medianMs(3, [&] {
        // The statements are joined with spaces alone, so each must bring its own closing
        // semicolon.
        TimeMariadbClient(clientArgs("START TRANSACTION; " + statements.join(' ') + " COMMIT; SELECT 1;"), &ok, &error);
    });
    if (!ok) {
        std::fprintf(stderr, "mariadb client failed: %s\n", error.constData());
        return 1;
    }
    std::printf("level computation over %d worksheet rows: %.1f ms\n", articles, window);
    std::printf("same statements in the mariadb client: %.1f ms\n", client);
    std::printf("level computation versus client: ratio %.2f\n", window / client);
    return 0;
}
