// "Összes könyvelt szállító számlázása" over 1 000 booked delivery notes of 5 lines on a scratch demo
// database, run from the shown main window: the time per note of the whole run and of the server's
// call alone (another 1 000 notes invoiced straight through a connection), and how the progress bar
// kept being painted. Goal: at most 20 ms per note.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "Figures.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "TimedExec.h"
#include "common/Idoszak.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "platform/MySqlDatabase.h"
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {
// Booked notes first .. first+count-1 of the day, 5 lines each, for two customers.
void fillNotes(TestDatabase &db, int first, int count, const QString &day)
{
    const QString range = QStringLiteral("seq_%1_to_%2").arg(first).arg(first + count - 1);
    db.exec(QStringLiteral("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, vat, afas, ar, brutto) "
                           "SELECT seq, 'S', seq, IF(seq % 2, 60, 61), '%1', 'I', 'HUF', 'I', 500, 635 FROM %2;"
                           "INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) "
                           "SELECT d.seq, l.seq, 'A001', 'Csavarhúzó készlet', l.seq, 100, 27 FROM %2 d, seq_1_to_5 l;")
                .arg(day, range));
}

// Counts the paints of a widget and the longest pause between two of them while armed.
class TPaintWatch : public QObject {
public:
    int Paints = 0;
    qint64 LongestGapNs = 0;
    void Arm() { m_clock.start(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && m_clock.isValid()) {
            ++Paints;
            LongestGapNs = std::max(LongestGapNs, m_clock.nsecsElapsed() - m_last);
            m_last = m_clock.nsecsElapsed();
        }
        return QObject::eventFilter(o, e);
    }

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0;
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnix");
    InitSegedUnit();
    FillMessageList();
    const int notes = BenchSize(1000, 20);
    TestDatabase db(true);
    fillNotes(db, 100001, notes, "2001-05-02");
    fillNotes(db, 200001, notes, "2001-05-03");

    QTemporaryDir dir;
    UseTempProgramFolders(dir);
    WriteConnectionEntry(1, db.entry());
    Tfrm_Main w;
    if (w.StartFailed) {
        std::fprintf(stderr, "start failed\n");
        return 1;
    }
    Beall.UserRights.ReadOnly = false;
    w.resize(1280, 800);
    w.show();
    app.processEvents();

    // The period dialog answered with the first day once it shows.
    auto answer = std::make_shared<std::function<void()>>();
    *answer = [answer] {
        if (auto *f = qobject_cast<Tfrm_Idoszak *>(QApplication::activeModalWidget())) {
            f->dtpTol->setDate(QDate(2001, 5, 2));
            f->dtpIg->setDate(QDate(2001, 5, 2));
            f->bOK->click();
        } else {
            QTimer::singleShot(5, *answer);
        }
    };
    QTimer::singleShot(5, *answer);
    TPaintWatch watch;
    w.ProgressBar1->installEventFilter(&watch);
    QAction *run = w.findChild<QAction *>("aSzlaOsszes");
    QElapsedTimer t;
    t.start();
    watch.Arm();
    run->trigger();
    const double wholeMs = t.nsecsElapsed() / 1e6;
    const int made = SelectInt("SELECT COUNT(*) FROM mozgas WHERE datum = '2001-05-02' AND szamlazva = 'I';");
    if (made != notes) {
        std::fprintf(stderr, "only %d of %d notes were invoiced\n", made, notes);
        return 1;
    }

    // The server's part alone: the same call for the other day's notes, straight through a connection.
    TMySQLDatabase conn;
    conn.SetParams(db.params());
    conn.Open();
    QSqlQuery q(conn.Db());
    double serverMs = 0;
    for (int id = 200001; id < 200001 + notes; ++id)
        serverMs += TimedExec(q, QStringLiteral("CALL sp_szlakeszit(%1,'N')").arg(id));

    figure(QStringLiteral("invoicing %1 booked delivery notes from the window, per note").arg(notes), wholeMs / notes,
           "ms");
    figure("sp_szlakeszit on the server, per note", serverMs / notes, "ms");
    figure("progress bar paints during the run", watch.Paints, "paints");
    figure("longest pause between two paints of the progress bar", watch.LongestGapNs / 1e6, "ms");
    std::printf("goal: 20 ms per note\n");
    return 0;
}
