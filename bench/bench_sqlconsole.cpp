// The SQL console against the mariadb client on the same data: a SELECT of 100 000 rows shown in
// the grid (and the dataset open alone, the part the grid does not add), a script of 10 000 INSERT
// lines, and the telephone unification over 10 000 customers.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "Dialogs.h"
#include "MedianTime.h"
#include "TestServerClient.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "interfaces/SQL.h"
#include "mainwindow/SystemTools.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
double seconds(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e9;
}
void figure(const char *what, double value, const char *unit, double ratio = -1)
{
    if (ratio < 0)
        std::printf("%s: %.3f %s\n", what, value, unit);
    else
        std::printf("%s: %.3f %s ratio %.2f\n", what, value, unit, ratio);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FillMessageList();
    // An administrator who may write: the console runs scripts only for such a user.
    Beall.UserRights.IsAdmin = true;
    Beall.UserRights.ReadOnly = false;
    TestDatabase db(true);
    db.openMain();
    db.exec("CREATE TABLE bench_rows (id INT PRIMARY KEY, nev VARCHAR(40), ertek DECIMAL(12,2), nap DATE);"
            "INSERT INTO bench_rows SELECT seq, CONCAT('Sor ', seq), seq / 7, '2024-01-01' + INTERVAL seq % 365 DAY "
            "FROM seq_1_to_" + QString::number(BenchSize(100000, 2000)) + ";"
            "CREATE TABLE bench_script (n INT);");
    MessageBoxScript boxes;
    Tfrm_SQL f;
    f.show();

    // Medians of five, so that one busy moment of the machine does not decide the ratio.
    const QString select = "SELECT * FROM bench_rows";
    const auto clientMedian = [&](bool compressed) {
        std::vector<double> runs;
        for (int i = 0; i < BenchRuns(5); ++i)
            runs.push_back(TestServerClientSeconds(db.name(), select, compressed));
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    };
    const double client = clientMedian(false);
    // The programs' connections use the compressed protocol; the client on the same protocol.
    const double clientCompressed = clientMedian(true);
    figure("select 100000 rows, dataset open alone", medianMs(5, [&] {
               TQuery q;
               q.SetSql(select);
               q.Open();
           }) / 1000, "s");
    const double console = medianMs(5, [&] {
                               f.SynEdit1->setPlainText(select);
                               f.Futtat();
                               QCoreApplication::processEvents();
                           }) / 1000;
    figure("select 100000 rows into the grid", console, "s", console / client);
    figure("select 100000 rows, mariadb client", client, "s");
    figure("select 100000 rows into the grid against the compressed client", console, "s", console / clientCompressed);
    figure("select 100000 rows, mariadb client, compressed", clientCompressed, "s");

    QTemporaryDir dir;
    const QString file = dir.filePath("script.sql");
    QString script;
    for (int i = 0; i < BenchSize(10000, 200); ++i)
        script += QStringLiteral("INSERT INTO bench_script VALUES (%1);\n").arg(i);
    {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(script.toUtf8());
    }
    QProcess p;
    p.setStandardInputFile(file);
    const double tool = seconds([&] {
        p.start("mariadb", TestServerClientArgs(db.name()));
        p.waitForFinished(-1);
    });
    db.exec("TRUNCATE bench_script");
    const double run = seconds([&] {
        f.SynEdit1->setPlainText(script);
        f.Futtat();
    });
    figure("script of 10000 inserts", run, "s", run / tool);
    figure("script of 10000 inserts, mariadb < file", tool, "s");

    db.exec("INSERT INTO ugyfel (ugyfel_nev, vevo, telefon) SELECT CONCAT('Bench ', seq), 'I', "
            "CONCAT('06 1 ', LPAD(seq, 3, '0'), '-', LPAD(seq % 10000, 4, '0')) FROM seq_1_to_" + QString::number(BenchSize(10000, 200)));
    TQuery list;
    list.SetSql("SELECT ugyfel, telefon FROM ugyfel WHERE ugyfel_nev LIKE 'Bench %'");
    list.Open();
    int changed = 0;
    const double phones = seconds([&] { changed = UnifyCustomerPhones(list); });
    figure("telephone unification of 10000 customers", phones, "s");
    return changed == BenchSize(10000, 200) ? 0 : 1;
}
