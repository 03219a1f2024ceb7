// Backups on real data sizes: 100 000 articles and 200 000 movements (three lines each) in a
// scratch database. Timed: the connection list window's own backup to ".sql" and to ".zip", the
// main window's data backup (its own connection, one snapshot), and mariadb-dump --no-create-info
// of the same tables on the server's socket, each written to a temporary file. Each figure is one
// line "<what>: <value> <unit> ratio <x>" against the mariadb-dump time; the zip's extra time is
// set beside the dump time too.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "Dialogs.h"
#include "TestFolders.h"
#include "BenchData.h"
#include "TestServerClient.h"
#include "common/Adatbazisok.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "platform/MySqlDatabase.h"
#include "Figures.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
// mariadb-dump of the data of the database's tables into file, the way the other benches reach
// the server; the wall time in seconds, 0 when it failed.
double dumpToolSeconds(const QString &db, const QString &file)
{
    QStringList args{"--no-defaults", "--default-character-set=utf8mb4", "-uroot", "--no-create-info",
                     "--single-transaction", "--skip-triggers", "--result-file=" + file};
    if (!TestDatabase::socket().isEmpty())
        args << "-S" << TestDatabase::socket();
    else
        args << "-h" << "127.0.0.1" << "-P" << QString::number(TestDatabase::port());
    args << db;
    QProcess p;
    const double s = seconds([&] {
        p.start("mariadb-dump", args);
        p.waitForFinished(-1);
    });
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "mariadb-dump failed: %s\n", p.readAllStandardError().constData());
        return 0;
    }
    return s;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnix");
    InitSegedUnit();
    FillMessageList();
    TestDatabase db(true);
    std::printf("filling %s ...\n", qPrintable(db.name()));
    db.exec(LargeArticleFileSql(BenchSize(100000, 2000)) +
            "ANALYZE TABLE cikkszam, mozgas, mozgas_sorok1;");

    QTemporaryDir dir;
    UseTempProgramFolders(dir);
    WriteConnectionEntry(1, db.entry());
    MessageBoxScript boxes;

    // Warm the server's buffers once so that neither side pays for the first read.
    dumpToolSeconds(db.name(), dir.filePath("warm.sql"));
    QFile::remove(dir.filePath("warm.sql"));

    const QString dumpFile = dir.filePath("dump.sql");
    const double dump = dumpToolSeconds(db.name(), dumpFile);
    if (dump <= 0)
        return 1;
    figure("mariadb-dump --no-create-info (" + megabytes(dumpFile) + ")", dump * 1000, "ms");

    Tfrm_Adatbazis list(true, false);
    list.SetCurrent(0);
    const QString sqlFile = dir.filePath("mentes.sql");
    bool ok = false;
    const double own = seconds([&] { ok = list.BackupTo(sqlFile); });
    if (!ok) {
        std::fprintf(stderr, "backup failed: %s\n", qPrintable(boxes.texts().join('\n')));
        return 1;
    }
    figure("connection list backup to .sql (" + megabytes(sqlFile) + ")", own * 1000, "ms", own / dump);

    const QString zipFile = dir.filePath("tomor.zip");
    const double zipped = seconds([&] { ok = list.BackupTo(zipFile); });
    if (!ok) {
        std::fprintf(stderr, "zipped backup failed: %s\n", qPrintable(boxes.texts().join('\n')));
        return 1;
    }
    figure("connection list backup to .zip (" + megabytes(zipFile) + ")", zipped * 1000, "ms", zipped / dump);
    // The packing alone, on the same script.
    const QString packed = dir.filePath("csak.zip");
    QString error;
    const double pack = seconds([&] { ok = ZipSqlFile(sqlFile, packed, &error); });
    if (!ok) {
        std::fprintf(stderr, "zip failed: %s\n", qPrintable(error));
        return 1;
    }
    figure("zip extra time over the .sql backup", (zipped - own) * 1000, "ms", (zipped - own) / dump);
    figure("packing the .sql script alone", pack * 1000, "ms", pack / dump);

    // The main window's data backup: a connection of its own beside the main one.
    std::unique_ptr<TMySQLDatabase> conn = TMySQLDatabase::CloneOf(*db.openMain());
    conn->Bulk = true; // as the main window sets up its backup connection
    const QString dataFile = dir.filePath("adat.sql");
    const double data = seconds([&] {
        conn->Open();
        DumpDatabaseData(conn.get(), nullptr, dataFile);
        conn->Close();
    });
    figure("main window data backup (" + megabytes(dataFile) + ")", data * 1000, "ms", data / dump);
    if (!boxes.shown.isEmpty())
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(boxes.texts().join('\n')));
    return 0;
}
