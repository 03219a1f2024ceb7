// Backups that restore, on the demo database with 100 000 more articles and 250 000 movement lines
// (argument: another number of articles; the movement lines are two and a half times as many).
// Each backup kind is made and loaded with the mariadb client at the server's defaults:
//   - the main window's data backup and the connection list's own backup, each into an emptied
//     schema and over a fresh schema made by db/load (with its own rows);
//   - the full backup through the dump program, after the database was dropped.
// Then every table's row count and CHECKSUM TABLE and the views, routines, triggers and events are
// compared with the source (CHECKSUM TABLE where it is repeatable, a checksum of the values
// everywhere). Prints the times and sizes, and the number of differing lines per restore.
// Exit code 1 when any restore fails or differs.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "Dialogs.h"
#include "RestoreCheck.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "common/Adatbazisok.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "platform/MySqlDatabase.h"
#include "Figures.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
bool loadFile(const QString &database, const QString &file, QString *error)
{
    return ClientLoadFile(database, file, error);
}

QStringList rows(const QString &sql) { return ClientRows(sql); }

QString quoted(const QString &name) { return "'" + QString(name).replace("'", "''") + "'"; }

QStringList baseTables(const QString &db)
{
    return rows("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = " + quoted(db) +
                " AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
}

QStringList fingerprint(const QString &db) { return DatabaseFingerprint(db); }

// Lines that differ between the two fingerprints, printed to stderr; their number.
int mismatches(const QStringList &expected, const QStringList &got)
{
    const QStringList lines = FingerprintDifferences(expected, got);
    for (const QString &line : lines)
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    return int(lines.size());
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
    const int articles = argc > 1 ? QString(argv[1]).toInt() : BenchSize(100000, 2000);
    const int lines = articles * 5 / 2;
    const int heads = (lines + 2) / 3;

    auto source = std::make_unique<TestDatabase>(true);
    std::printf("filling %s: %d articles, %d movement lines ...\n", qPrintable(source->name()), articles, lines);
    std::fflush(stdout);
    source->exec(QString("INSERT INTO cikkszam (cikkszam, cikkszam_nev, termekszam, kategoria, db, minkeszlet, nyilv_ar, "
                         "kisker_ar, megjegyzes) SELECT CONCAT('B', LPAD(seq, 6, '0')), CONCAT(ELT(1 + seq % 8, 'Csavar', "
                         "'Kábel', 'Fúró', 'Kávé', 'Izzó', 'Kulcs', 'Tea', 'Cső'), ' ', seq), CONCAT('T', seq), "
                         "ELT(1 + seq % 3, 'ELEK', 'SZERSZ', 'ÉLELM'), CAST(seq % 50 AS SIGNED) - 3, 5, seq % 1000, "
                         "seq % 2000, IF(seq % 10 = 0, 'árvíztűrő ''megjegyzés''\\r\\n\\\\', NULL) FROM seq_1_to_%1;"
                         "INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, ar, brutto, felhasznalo) "
                         "SELECT ELT(1 + seq % 6, 'S', 'B', 'E', 'A', 'R', 'F'), 100000 + seq, 1 + seq % 6, "
                         "CURDATE() - INTERVAL (seq % 365) DAY, 'I', CONCAT('B-', seq), seq % 10000, seq % 12700, "
                         "'rendszergazda' FROM seq_1_to_%2;"
                         "INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar) SELECT m.mozgas, k.seq, "
                         "CONCAT('B', LPAD(1 + (m.mozgas * 7 + k.seq * 13) % %1, 6, '0')), 1, 100 FROM mozgas m "
                         "JOIN seq_1_to_3 k WHERE m.bizonylat LIKE 'B-%%' ORDER BY m.mozgas, k.seq LIMIT %3;")
                     .arg(articles)
                     .arg(heads)
                     .arg(lines));
    const QStringList before = fingerprint(source->name());

    QTemporaryDir dir;
    UseTempProgramFolders(dir);
    WriteConnectionEntry(1, source->entry("Forrás"));
    MessageBoxScript boxes;
    int failed = 0;

    auto restoreTwice = [&](const QString &what, const QString &file) {
        for (bool empty : {true, false}) {
            TestDatabase target(false);
            if (empty) {
                QStringList truncate;
                for (const QString &t : baseTables(target.name()))
                    truncate << "TRUNCATE TABLE `" + t + "`;";
                target.exec(truncate.join("\n"));
            }
            QString error;
            bool ok = false;
            const double s = seconds([&] { ok = loadFile(target.name(), file, &error); });
            const QString into = empty ? " into an emptied schema" : " over a fresh schema";
            if (!ok) {
                std::fprintf(stderr, "%s%s: load failed: %s\n", qPrintable(what), qPrintable(into), qPrintable(error));
                ++failed;
                continue;
            }
            figure(what + " load" + into, s * 1000, "ms");
            const int n = mismatches(before, fingerprint(target.name()));
            figure(what + " mismatches" + into, n, "lines");
            failed += n > 0;
        }
    };

    // The main window's data backup.
    {
        std::unique_ptr<TMySQLDatabase> conn = TMySQLDatabase::CloneOf(*source->openMain());
        conn->Bulk = true;
        const QString file = dir.filePath("adat.sql");
        const double s = seconds([&] {
            conn->Open();
            DumpDatabaseData(conn.get(), nullptr, file);
            conn->Close();
        });
        figure("data backup (" + megabytes(file) + ")", s * 1000, "ms");
        restoreTwice("data backup", file);
    }
    // The connection list's own backup.
    {
        Tfrm_Adatbazis list(true, false);
        list.SetCurrent(0);
        const QString file = dir.filePath("mentes.sql");
        bool ok = false;
        const double s = seconds([&] { ok = list.BackupTo(file); });
        if (!ok) {
            std::fprintf(stderr, "connection list backup failed: %s\n", qPrintable(boxes.texts().join('\n')));
            return 1;
        }
        figure("connection list backup (" + megabytes(file) + ")", s * 1000, "ms");
        restoreTwice("connection list backup", file);
    }
    // The full backup through the dump program: drop the database, load the file.
    {
        const QString tool = FindDumpTool(QString());
        const TConnParams p = source->params();
        const TDbEntryRow row{0, "Forrás", p.database, p.host, p.port, p.user, p.password, {}};
        const QString file = dir.filePath("teljes.sql");
        QString message;
        bool ok = false;
        const double s = seconds([&] { ok = !tool.isEmpty() && RunFullDump(tool, row, file, &message); });
        if (!ok) {
            std::fprintf(stderr, "full backup failed: %s\n", qPrintable(message));
            return 1;
        }
        figure("full backup (" + megabytes(file) + ")", s * 1000, "ms");
        source->exec("DROP DATABASE `" + source->name() + "`;");
        QString error;
        const double l = seconds([&] { ok = loadFile(QString(), file, &error); });
        if (!ok) {
            std::fprintf(stderr, "full backup: load failed: %s\n", qPrintable(error));
            ++failed;
        } else {
            figure("full backup load into the dropped database", l * 1000, "ms");
            const int n = mismatches(before, fingerprint(source->name()));
            figure("full backup mismatches", n, "lines");
            failed += n > 0;
        }
    }
    return failed ? 1 : 0;
}
