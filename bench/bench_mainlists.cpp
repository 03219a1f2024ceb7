// The main window's lists on real data sizes: 100 000 articles (or as many as the first argument
// says) and twice as many movements in a scratch database, driven the way a user does it: start-up until the first rows are painted, tab
// switches, clicks on column titles and keystrokes with pauses longer than the reload delay.
// Each figure is one line "<what>: <value> <unit> ratio <x>": list opens and sorts against the
// mariadb client running the same SQL text on the server's socket (the opens also against the
// client on the compressed protocol that the program's connections use); keystrokes and start-up against their goals (50 ms for
// the longest wait of the window's thread per keystroke, p95; 1 s for the start). The resident
// memory the open articles list holds is set beside the size of the client's batch output of its
// SELECT, and each start-up maintenance statement is timed by the server.
// Each list is timed against its own SELECT, never against the program's last statement, which a
// timer may have sent meanwhile. At the end a second window reads the server through a relay that
// freezes: the longest time its thread was blocked while its timers ticked and "Frissítés" waited.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests). The window is offscreen unless
// QT_QPA_PLATFORM says otherwise (for example xcb under Xvfb). TARNIX_BENCH_SMOKE=1: small data.
#include "BenchMode.h"
#include "Dialogs.h"
#include "FreezingProxy.h"
#include "PaneTiming.h"
#include "TestFolders.h"
#include "BenchData.h"
#include "TestServerClient.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/ListModel.h"
#include "mainwindow/Main.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/QueryLoader.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
QString g_db;
int g_articles = 100000;
// The pause after a keystroke: longer than the reload delay.
int g_pauseMs = 300;

// The SELECT a grid's list was read with.
QString listSql(TThemeDBGrid *grid)
{
    auto *q = qobject_cast<TQuery *>(qobject_cast<TListModel *>(grid->model())->DataSet());
    return q ? q->ExpandedSql() : QString();
}

// The plain client over TCP; compressed: over TCP with the compressed protocol, as
// the program's connections talk.
double clientSeconds(const QString &sql, bool compressed = false, qint64 *bytes = nullptr)
{
    // The same session collation as the program's connections.
    return TestServerClientSeconds(g_db, "SET collation_connection = 'utf8mb4_hungarian_ci'; " + sql, compressed, bytes);
}

void figure(const QString &what, double value, const char *unit, double ratio)
{
    std::printf("%s: %.1f %s ratio %.2f\n", qPrintable(what), value, unit, ratio);
    std::fflush(stdout);
}

void figure(const QString &what, double value, const char *unit)
{
    std::printf("%s: %.1f %s\n", qPrintable(what), value, unit);
    std::fflush(stdout);
}

qint64 residentBytes()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The name a start-up maintenance statement is reported under.
QString maintenanceName(const QString &sql)
{
    if (sql.contains("ezproforma"))
        return QString("start-up proforma mark of subscription quotes (%1 documents, %2 lines)")
            .arg(2 * g_articles)
            .arg(6 * g_articles);
    for (const char *column : {"foglalva", "bizomanyban", "db"})
        if (sql.contains(QString("SET %1=0").arg(column)))
            return QString("start-up near-zero %1 reset (%2 articles)").arg(column).arg(g_articles);
    return "start-up " + sql.left(30);
}

// Runs the event loop until the window's lists are in and the grid has painted them.
void settle(Tfrm_Main *w, QWidget *grid)
{
    w->WaitForLists();
    QApplication::processEvents();
    grid->repaint();
}

// The longest time the window's thread is busy with one batch of events, over ms milliseconds
// and then until the lists are in: what a key pressed then would wait.
double longestStall(Tfrm_Main *w, int ms)
{
    QElapsedTimer total, one;
    total.start();
    double worst = 0;
    while (total.elapsed() < ms || w->ListLoader->Busy()) {
        one.start();
        QApplication::processEvents(QEventLoop::AllEvents);
        worst = std::max(worst, one.nsecsElapsed() / 1e6);
        QThread::msleep(1);
    }
    return worst;
}

double p95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(std::ceil(v.size() * 0.95)) - 1)];
}

// Types the words key by key with a pause after each that is longer than the reload delay; the
// wait of each keystroke is the longer of the key's own handling and the longest stall until the
// next key.
double keystrokeP95(Tfrm_Main *w, QLineEdit *e, const QStringList &words)
{
    std::vector<double> waits;
    for (const QString &word : words) {
        e->setFocus();
        e->clear();
        w->FlushQuickSearch();
        w->WaitForLists();
        for (const QChar c : word) {
            QElapsedTimer t;
            t.start();
            QTest::keyClick(e, c.unicode() < 128 ? c.toLatin1() : 'a', Qt::NoModifier);
            if (c.unicode() >= 128) {
                // keyClick takes Latin-1 letters only; an accented letter arrives as its text.
                e->backspace();
                e->insert(QString(c));
            }
            QApplication::processEvents();
            const double own = t.nsecsElapsed() / 1e6;
            waits.push_back(std::max(own, longestStall(w, g_pauseMs)));
        }
    }
    e->clear();
    w->FlushQuickSearch();
    w->WaitForLists();
    return p95(waits);
}

void clickTitle(TThemeDBGrid *grid, int column)
{
    grid->scrollTo(grid->model()->index(0, column));
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + std::max(1, h->sectionSize(column) / 2), h->height() / 2));
}

void sortEveryColumn(Tfrm_Main *w, TThemeDBGrid *grid, const char *list)
{
    auto *m = qobject_cast<TListModel *>(grid->model());
    for (int c = 0; c < m->columnCount(); ++c) {
        QElapsedTimer t;
        t.start();
        clickTitle(grid, c);
        settle(w, grid);
        const double s = t.nsecsElapsed() / 1e9;
        const double client = clientSeconds(listSql(grid));
        figure(QString("sort %1 by %2 (%3 rows)").arg(list, m->FieldOf(c)).arg(m->DataSet()->RecordCount()),
               s * 1000, "ms", client > 0 ? s / client : 0);
    }
}

// A second window whose connection runs through a relay that freezes: with its timers ticking every
// second, the relay frozen and "Frissítés" clicked, the longest time its thread is blocked over four
// of its time-outs, and the messages it shows meanwhile (one is right: the refresh's).
void frozenServer(TestDatabase &db)
{
    FreezingProxy proxy(TestDatabase::port());
    WriteConnectionEntry(1, QString("%1;127.0.0.1;%2;root;;Teszt").arg(db.name()).arg(proxy.port()));
    const int timeout = BenchSmoke() ? 2 : 5;
    {
        TIniFile ini(IniPath);
        ini.WriteInteger("Adatbazis", "Timeout", timeout);
        ini.UpdateFile();
    }
    MessageBoxScript boxes;
    auto w = std::make_unique<Tfrm_Main>();
    if (w->StartFailed) {
        std::fprintf(stderr, "start through the relay failed: %s\n", qPrintable(boxes.texts().join(" | ")));
        std::exit(1);
    }
    w->resize(1280, 800);
    w->show();
    settle(w.get(), w->DBGrid1);
    for (QTimer *t : {w->Timer1, w->TimerWebFigy, w->NuvecTimer})
        t->start(1000);
    // A heartbeat on the window's thread: the longest gap between its beats is the longest time
    // the thread could not answer (a dialog's own event loop lets it beat on).
    QElapsedTimer beat;
    double worst = 0;
    QTimer heart;
    heart.setInterval(10);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        worst = std::max(worst, beat.nsecsElapsed() / 1e6);
        beat.restart();
    });
    proxy.freeze(true);
    QElapsedTimer all;
    all.start();
    beat.start();
    heart.start();
    GuardedCall([&] { w->findChild<QAction *>("aFrissit")->trigger(); });
    while (all.elapsed() < 4 * timeout * 1000 + 1000)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    heart.stop();
    figure(QString("longest block of the window's thread with the server frozen (time-out %1 s)").arg(timeout), worst,
           "ms");
    figure("messages with the server frozen", boxes.shown.size(), "boxes");
    // Thawed before the window goes, so that its close reads the server.
    proxy.freeze(false);
    for (QTimer *t : {w->Timer1, w->TimerWebFigy, w->NuvecTimer})
        t->stop();
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Yes);
    w->close();
    w.reset();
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
    g_articles = BenchSize(100000, 2000);
    if (argc > 1) {
        bool ok = false;
        g_articles = QString::fromLocal8Bit(argv[1]).toInt(&ok);
        if (!ok || g_articles < 1000 || g_articles > 4999999) {
            std::fprintf(stderr, "usage: %s [articles, 1000 to 4999999]\n", argv[0]);
            return 2;
        }
    }
    if (BenchSmoke())
        g_pauseMs = 260;
    TestDatabase db(true);
    g_db = db.name();
    std::printf("filling %s with %d articles ...\n", qPrintable(db.name()), g_articles);
    // One article in 500 a subscription; some stock left at rounding residue.
    db.exec(LargeArticleFileSql(g_articles) +
            "UPDATE cikkszam SET ezelofizetes = 'I' WHERE cikkszam LIKE 'B%' AND RIGHT(cikkszam, 3) IN ('500', '000');"
            "UPDATE cikkszam SET db = 0.0001, foglalva = -0.0001, bizomanyban = 0.0001 WHERE cikkszam LIKE 'B%' AND "
            "RIGHT(cikkszam, 3) = '777';"
            "ANALYZE TABLE cikkszam, mozgas, mozgas_sorok1;");

    QTemporaryDir dir;
    UseTempProgramFolders(dir);
    WriteConnectionEntry(1, db.entry());
    Tfrm_Main::AsyncLists = true;

    // Start-up: until the window is shown with the first rows of its list painted.
    QElapsedTimer start;
    start.start();
    auto *w = new Tfrm_Main;
    if (w->StartFailed) {
        std::fprintf(stderr, "start failed\n");
        return 1;
    }
    w->resize(1280, 800);
    w->show();
    while (!w->TblCikkszam->Active() && w->ListLoader->Busy())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    w->DBGrid1->repaint();
    const double firstRows = start.nsecsElapsed() / 1e9;
    // A tenfold file must paint its first rows within 100 ms.
    const double firstGoal = g_articles >= 1000000 ? 0.1 : 1.0;
    figure(QString("start-up to the first rows painted (%1 articles)").arg(g_articles), firstRows * 1000, "ms",
           firstRows / firstGoal);
    settle(w, w->DBGrid1);
    const double whole = start.nsecsElapsed() / 1e9;
    figure(QString("start-up to the whole list (%1 rows)").arg(w->TblCikkszam->RecordCount()), whole * 1000, "ms",
           whole / firstGoal);
    {
        // The maintenance statements once more on data the start left to them, each timed by the server.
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
                figure(maintenanceName(p.value(2).toString()), p.value(1).toDouble() * 1000, "ms");
    }
    {
        // What the process holds with the articles list closed, its rows freed off the window's
        // thread and freed heap handed back first.
        w->TabControl1->setCurrentIndex(1);
        settle(w, w->DBGrid2);
        QThreadPool::globalInstance()->waitForDone();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        const qint64 before = residentBytes();
        w->TabControl1->setCurrentIndex(0);
        settle(w, w->DBGrid1);
        const qint64 after = residentBytes();
        qint64 dataBytes = 0;
        clientSeconds(w->TblCikkszam->ExpandedSql(), false, &dataBytes);
        figure("batch output of the articles SELECT", dataBytes / 1048576.0, "MB");
        figure("resident memory growth", (after - before) / 1048576.0, "MB",
               dataBytes > 0 ? double(after - before) / double(dataBytes) : 0.0);
    }

    // Opening a list: a tab switch, until its rows are painted.
    auto open = [&](int tab, TThemeDBGrid *grid, const char *what) {
        QElapsedTimer t;
        t.start();
        w->TabControl1->setCurrentIndex(tab);
        settle(w, grid);
        const double s = t.nsecsElapsed() / 1e9;
        const double client = clientSeconds(listSql(grid));
        const int rows = qobject_cast<TListModel *>(grid->model())->DataSet()->RecordCount();
        figure(QString("open %1 (%2 rows)").arg(what).arg(rows), s * 1000, "ms", client > 0 ? s / client : 0);
        const double compressed = clientSeconds(listSql(grid), true);
        figure(QString("open %1 (%2 rows) against the compressed client").arg(what).arg(rows), s * 1000, "ms",
               compressed > 0 ? s / compressed : 0);
    };
    w->TabControl1->setCurrentIndex(1);
    settle(w, w->DBGrid2);
    open(0, w->DBGrid1, "articles");

    // Keystrokes in each search mode of the articles field.
    const QStringList words = BenchSmoke() ? QStringList{"t9"} : QStringList{"kábel 42", "csavar kicsi", "t9"};
    struct Mode {
        const char *action, *name;
    };
    for (const Mode &m : {Mode{"aKeres3", "filter"}, {"aKeres1", "search"}, {"aKeres2", "enter"}}) {
        w->findChild<QAction *>(m.action)->trigger();
        settle(w, w->DBGrid1);
        const double ms = keystrokeP95(w, w->Edit1, words);
        figure(QString("keystroke p95 articles %1 mode").arg(m.name), ms, "ms", ms / 50);
    }
    w->findChild<QAction *>("aKeres3")->trigger();
    settle(w, w->DBGrid1);
    sortEveryColumn(w, w->DBGrid1, "articles");

    // The movements without the date filter.
    w->TabControl1->setCurrentIndex(3);
    settle(w, w->DBGridMozgas);
    w->findChild<QAction *>("aMozgSzur1")->trigger();
    settle(w, w->DBGridMozgas);
    w->TabControl1->setCurrentIndex(0);
    settle(w, w->DBGrid1);
    open(3, w->DBGridMozgas, "movements");
    for (const Mode &m : {Mode{"aKeresM2", "filter"}, {"aKeresM1", "search"}}) {
        w->findChild<QAction *>(m.action)->trigger();
        settle(w, w->DBGridMozgas);
        const double ms = keystrokeP95(w, w->Edit5, BenchSmoke() ? QStringList{"b-4"} : QStringList{"b-42", "rendszer"});
        figure(QString("keystroke p95 movements %1 mode").arg(m.name), ms, "ms", ms / 50);
    }
    w->findChild<QAction *>("aKeresM2")->trigger();
    settle(w, w->DBGridMozgas);
    sortEveryColumn(w, w->DBGridMozgas, "movements");
    BenchPanes(*w, db, app);
    {
        // The close questions (unbooked documents of the last days) are answered Yes.
        MessageBoxScript boxes;
        boxes.answer(QMessageBox::Yes);
        boxes.answer(QMessageBox::Yes);
        boxes.answer(QMessageBox::Yes);
        w->close();
    }
    delete w;
    frozenServer(db);
    return 0;
}
