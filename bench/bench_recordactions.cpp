// Record actions of the main window on 100 000 articles in a scratch database: the stock snapshot
// (timed, and timed by the server) and the export of the open articles list to a CSV file, set
// beside the mariadb client writing the same SELECT into a file.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "TestFolders.h"
#include "TestServerClient.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "mainwindow/Main.h"
#include "platform/IniFile.h"
#include "platform/MsgBox.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTabBar>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
double seconds(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// The client's batch output of the SQL written into a file; the wall time in seconds.
double clientToFile(const QString &db, const QString &sql, const QString &file)
{
    const QStringList args = TestServerClientArgs(db) << "-e" << sql;
    QProcess p;
    p.setStandardOutputFile(file);
    QElapsedTimer t;
    t.start();
    p.start("mariadb", args);
    p.waitForFinished(-1);
    const double s = t.nsecsElapsed() / 1e9;
    if (p.exitCode() != 0)
        std::fprintf(stderr, "mariadb client failed: %s\n", p.readAllStandardError().constData());
    return s;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnix");
    InitSegedUnit();
    FillMessageList();
    TestDatabase db(true);
    std::printf("filling %s ...\n", qPrintable(db.name()));
    db.exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev, termekszam, kategoria, mert, db, foglalva, minkeszlet, "
            "nyilv_ar, kisker_ar, afakulcs) "
            "SELECT CONCAT('B', LPAD(seq, 6, '0')), CONCAT(ELT(1 + seq % 8, 'Csavar', 'Kábel', 'Fúró', 'Kávé', "
            "'Izzó', 'Kulcs', 'Tea', 'Cső'), ' ', seq, ' ', ELT(1 + seq % 5, 'kicsi', 'nagy', 'piros', 'kék', "
            "'fekete')), CONCAT('T', seq), ELT(1 + seq % 3, 'ELEK', 'SZERSZ', 'ÉLELM'), 'DB', "
            "CAST(seq % 50 AS SIGNED) - 3, seq % 4, 5, seq % 1000, seq % 2000, 27 FROM seq_1_to_" +
            QString::number(BenchSize(100000, 2000)) + ";"
            "ANALYZE TABLE cikkszam;");

    QTemporaryDir dir;
    UseTempProgramFolders(dir);
    WriteConnectionEntry(1, db.entry());
    Tfrm_Main w;
    if (w.StartFailed) {
        std::fprintf(stderr, "start failed\n");
        return 1;
    }
    w.resize(1280, 800);
    w.show();
    app.processEvents();
    const int articles = SelectInt("SELECT COUNT(*) FROM cikkszam;");

    // The snapshot: every question answered yes, the boxes not shown.
    SetMessageBoxHandler([](const TMsgRequest &) { return QMessageBox::Yes; });
    QAction *save = w.findChild<QAction *>("aKeszletMent");
    const double first = seconds([&] { save->trigger(); });
    std::printf("stock snapshot of %d articles: %.3f s (goal 2 s)\n", articles, first);
    const double again = seconds([&] { save->trigger(); });
    std::printf("stock snapshot again on the same day: %.3f s\n", again);
    {
        ExecSql("DELETE FROM cikkment;");
        QSqlQuery p(w.mySQLDatabase1->Db());
        p.exec("SET profiling = 1");
        save->trigger();
        p.exec("SET profiling = 0");
        p.exec("SHOW PROFILES");
        while (p.next())
            if (p.value(2).toString().startsWith("INSERT IGNORE INTO cikkment"))
                std::printf("stock snapshot on the server: %.1f ms\n", p.value(1).toDouble() * 1000);
    }
    SetMessageBoxHandler({});

    // The export of the open articles list, against the client writing the same rows.
    w.TabControl1->setCurrentIndex(1);
    app.processEvents();
    w.TabControl1->setCurrentIndex(0);
    app.processEvents();
    const QString sql = w.TblCikkszam->SqlText();
    const QString ours = dir.filePath("cikkek.csv"), theirs = dir.filePath("cikkek.tsv");
    const double exportS = seconds([&] { WriteDataSetCsv(*w.TblCikkszam, ours); });
    const double clientS = clientToFile(db.name(), sql, theirs);
    std::printf("export of %d articles to CSV: %.3f s  mariadb client to a file: %.3f s  ratio %.2f (goal 1.5)\n",
                w.TblCikkszam->RecordCount(), exportS, clientS, clientS > 0 ? exportS / clientS : 0.0);
    std::printf("file sizes: export %.1f MB  client %.1f MB\n", QFileInfo(ours).size() / 1048576.0,
                QFileInfo(theirs).size() / 1048576.0);
    TQuery bare(nullptr, w.mySQLDatabase1);
    bare.SQL = w.TblCikkszam->SQL;
    const double openAndWrite = seconds([&] {
        bare.Open();
        WriteDataSetCsv(bare, ours);
    });
    std::printf("reading the list and writing it: %.3f s  ratio %.2f\n", openAndWrite,
                clientS > 0 ? openAndWrite / clientS : 0.0);
    return 0;
}
