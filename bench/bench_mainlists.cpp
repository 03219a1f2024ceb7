// The main window's lists on real data sizes: 100 000 articles and 200 000 movements in a scratch
// database. Switching to the articles tab, sorting it and quick-search keystrokes are timed and set
// beside the time the mariadb client needs for the same SQL text.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "ClientTiming.h"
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
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
double clientSeconds(const QString &db, const QString &sql)
{
    QStringList args{"--no-defaults", "--default-character-set=utf8mb4", "-uroot", "--batch"};
    if (!TestDatabase::socket().isEmpty())
        args << "-S" << TestDatabase::socket();
    else
        args << "-h" << "127.0.0.1" << "-P" << QString::number(TestDatabase::port());
    args << db << "-e" << sql;
    bool ok = false;
    QByteArray error;
    const double s = TimeMariadbClient(args, &ok, &error);
    if (!ok)
        std::fprintf(stderr, "mariadb client failed: %s\n", error.constData());
    return s;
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
            "ANALYZE TABLE cikkszam, mozgas;");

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
    w->resize(1280, 800);
    w->show();
    app.processEvents();
    auto show = [&](int i) {
        w->TabControl1->setCurrentIndex(i);
        app.processEvents();
    };
    show(1);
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
    w->close();
    delete w;
    return 0;
}
