// The main window's lists on real data sizes: 100 000 articles and 200 000 movements in a scratch
// database. Switching to the articles tab, sorting it and quick-search keystrokes are timed and set
// beside the time the mariadb client needs for the same SQL text. The resident memory the open
// articles list holds is set beside the size of the client's batch output of its SELECT, and the
// start-up maintenance statements are timed on the server.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "ClientTiming.h"
#include "PaneTiming.h"
#include "TestDatabase.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "platform/IniFile.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
double clientSeconds(const QString &db, const QString &sql, qint64 *bytes = nullptr)
{
    QStringList args{"--no-defaults", "--default-character-set=utf8mb4", "-uroot", "--batch"};
    if (!TestDatabase::socket().isEmpty())
        args << "-S" << TestDatabase::socket();
    else
        args << "-h" << "127.0.0.1" << "-P" << QString::number(TestDatabase::port());
    args << db << "-e" << sql;
    bool ok = false;
    QByteArray error;
    const double s = TimeMariadbClient(args, &ok, &error, bytes);
    if (!ok)
        std::fprintf(stderr, "mariadb client failed: %s\n", error.constData());
    return s;
}

qint64 residentBytes()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

double seconds(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

void line(const char *what, double program, double client, int rows)
{
    std::printf("%-38s %8.3f s  mariadb %8.3f s  ratio %5.2f  rows %7d\n", what, program, client,
                client > 0 ? program / client : 0.0, rows);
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
    db.exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev, termekszam, kategoria, db, minkeszlet, nyilv_ar, kisker_ar) "
            "SELECT CONCAT('B', LPAD(seq, 6, '0')), CONCAT(ELT(1 + seq % 8, 'Csavar', 'Kábel', 'Fúró', 'Kávé', "
            "'Izzó', 'Kulcs', 'Tea', 'Cső'), ' ', seq, ' ', ELT(1 + seq % 5, 'kicsi', 'nagy', 'piros', 'kék', "
            "'fekete')), CONCAT('T', seq), ELT(1 + seq % 3, 'ELEK', 'SZERSZ', 'ÉLELM'), CAST(seq % 50 AS SIGNED) - 3, 5, seq % 1000, "
            "seq % 2000 FROM seq_1_to_100000;"
            "INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, netto, brutto, felhasznalo) "
            "SELECT ELT(1 + seq % 6, 'S', 'B', 'E', 'A', 'R', 'F'), seq, 1 + seq % 6, CURDATE() - INTERVAL (seq % 365) "
            "DAY, 'I', CONCAT('B-', seq), seq % 10000, seq % 12700, 'rendszergazda' FROM seq_1_to_200000;"
            // Three lines a document; one article in 500 a subscription; some stock left at rounding residue.
            "INSERT INTO mozgas_sorok1 (mozgas, cikkszam, db, ar) SELECT m.mozgas, CONCAT('B', LPAD(1 + (m.mozgas * 7 "
            "+ k.seq * 13) % 100000, 6, '0')), 1, 100 FROM mozgas m JOIN seq_1_to_3 k WHERE m.mozgas > 0;"
            "UPDATE cikkszam SET ezelofizetes = 'I' WHERE cikkszam LIKE 'B%' AND RIGHT(cikkszam, 3) IN ('500', '000');"
            "UPDATE cikkszam SET db = 0.0001, foglalva = -0.0001, bizomanyban = 0.0001 WHERE cikkszam LIKE 'B%' AND "
            "RIGHT(cikkszam, 3) = '777';"
            "ANALYZE TABLE cikkszam, mozgas, mozgas_sorok1;");

    QTemporaryDir dir;
    ProgramDir = dir.filePath("prog");
    DataDir = dir.filePath("data");
    IniPath = DataDir + "/Tarnix.ini";
    QDir().mkpath(DataDir);
    {
        TIniFile ini(IniPath);
        ini.WriteString("Adatbazis", "ConStr1", EncodeConnectionEntry(db.entry()));
        ini.UpdateFile();
    }
    Tfrm_Main *w = nullptr;
    const double startS = seconds([&] { w = new Tfrm_Main; });
    if (w->StartFailed) {
        std::fprintf(stderr, "start failed\n");
        return 1;
    }
    std::printf("start-up with the articles list          %8.3f s\n", startS);
    {
        // The maintenance statements once more on the data the start left, each timed by the server.
        db.exec("UPDATE cikkszam SET db = -0.0001, foglalva = 0.0001, bizomanyban = -0.0001 WHERE cikkszam LIKE 'B%' AND "
                "RIGHT(cikkszam, 3) = '333'; UPDATE mozgas SET ezproforma = 'N' WHERE mozgas % 997 = 0;");
        QSqlQuery p(w->mySQLDatabase1->Db());
        p.exec("SET profiling_history_size = 20");
        p.exec("SET profiling = 1");
        w->ClearStockRoundingResidue();
        w->MarkSubscriptionQuotesAsProforma();
        p.exec("SET profiling = 0");
        p.exec("SHOW PROFILES");
        while (p.next())
            if (p.value(2).toString().startsWith("UPDATE"))
                std::printf("start-up maintenance %-30s %8.1f ms\n", qPrintable(p.value(2).toString().left(30)),
                            p.value(1).toDouble() * 1000);
    }
    w->resize(1280, 800);
    w->show();
    app.processEvents();
    auto show = [&](int i) {
        w->TabControl1->setCurrentIndex(i);
        app.processEvents();
    };
    show(1);
    {
        // What the process holds with the articles list closed, freed heap handed back first.
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        const qint64 before = residentBytes();
        show(0);
        const qint64 after = residentBytes();
        qint64 dataBytes = 0;
        clientSeconds(db.name(), LastSql, &dataBytes);
        std::printf("batch output of the articles SELECT: %.1f MB\n", dataBytes / 1048576.0);
        std::printf("resident memory growth: %.1f MB ratio %.2f\n", (after - before) / 1048576.0,
                    dataBytes > 0 ? double(after - before) / double(dataBytes) : 0.0);
        show(1);
    }
    {
        TQuery bare(nullptr, w->mySQLDatabase1);
        bare.SQL = w->TblCikkszam->SQL;
        const double s = seconds([&] { bare.Open(); });
        line("dataset alone (no grid)", s, clientSeconds(db.name(), bare.SqlText()), bare.RecordCount());
    }
    const double tab0 = seconds([&] { show(0); });
    line("switch to the articles tab", tab0, clientSeconds(db.name(), LastSql), w->TblCikkszam->RecordCount());
    const double sort = seconds([&] {
        w->SortTab(0, "cikkszam_nev");
        app.processEvents();
    });
    line("sort articles by name", sort, clientSeconds(db.name(), LastSql), w->TblCikkszam->RecordCount());
    double worst = 0;
    QString typed;
    for (const char *key : {"k", "á", "b", "e", "l", " ", "4", "2"}) {
        typed += QString::fromUtf8(key);
        worst = std::max(worst, seconds([&] {
                             w->Edit1->setText(typed);
                             app.processEvents();
                         }));
    }
    std::printf("longest keystroke (filter mode)          %8.3f s\n", worst);
    // The filter after the pause, for each prefix as if the typist stopped there.
    typed.clear();
    for (const char *key : {"k", "á", "b", "e", "l", " ", "4", "2"}) {
        typed += QString::fromUtf8(key);
        w->Edit1->setText(typed);
        const double s = seconds([&] {
            w->FlushQuickSearch();
            app.processEvents();
        });
        const QByteArray what = ("filter after a pause \"" + typed + "\"").toUtf8();
        line(what.constData(), s, clientSeconds(db.name(), LastSql), w->TblCikkszam->RecordCount());
    }
    w->Edit1->clear();
    w->FlushQuickSearch();
    app.processEvents();
    w->findChild<QAction *>("aKeres1")->trigger();
    typed.clear();
    worst = 0;
    for (const char *key : {"k", "á", "b", "e", "l"}) {
        typed += QString::fromUtf8(key);
        worst = std::max(worst, seconds([&] {
                             w->Edit1->setText(typed);
                             app.processEvents();
                         }));
    }
    std::printf("longest keystroke (search mode)          %8.3f s\n", worst);
    show(3);
    w->findChild<QAction *>("aMozgSzur1")->trigger();
    show(0);
    {
        TQuery bare(nullptr, w->mySQLDatabase1);
        bare.SQL = w->TblMozgas->SQL;
        const double s = seconds([&] { bare.Open(); });
        line("movements dataset alone (no grid)", s, clientSeconds(db.name(), bare.SqlText()), bare.RecordCount());
    }
    const double mov = seconds([&] { show(3); });
    std::printf("movements, no filter: %d rows\n", w->TblMozgas->RecordCount());
    line("switch to movements (no filter)", mov, clientSeconds(db.name(), LastSql), w->TblMozgas->RecordCount());
    BenchPanes(*w, db, app);
    w->close();
    delete w;
    return 0;
}
