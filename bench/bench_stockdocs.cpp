// "Könyvel" of a 1 000-line delivery note pressed in the main window, end to end (goal 300 ms), and
// the stock card of an article with 10 000 ledger rows opened under the article list, set beside the
// mariadb client running the same two reads (goal 1.5 times).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "TestFolders.h"
#include "TestServerClient.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "platform/MsgBox.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnix");
    InitSegedUnit();
    FillMessageList();
    TestDatabase db(true);
    const int lines = BenchSize(1000, 50), ledger = BenchSize(10000, 200), notes = BenchRuns(5);
    std::printf("filling %s ...\n", qPrintable(db.name()));
    db.exec(QStringLiteral("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs, kisker_ar) "
                           "SELECT CONCAT('SD', LPAD(seq, 5, '0')), CONCAT('Mérés ', seq), 100000, 27, 100 "
                           "FROM seq_1_to_%1;")
                .arg(lines));
    // the delivery notes, numbered above the demo's
    db.exec(QStringLiteral("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum) "
                           "SELECT 95000 + seq, 'S', 95000 + seq, 4, CURDATE() FROM seq_1_to_%1;")
                .arg(notes));
    db.exec(QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) "
                           "SELECT 95000 + n.seq, l.seq, CONCAT('SD', LPAD(l.seq, 5, '0')), 'Mérés', 1 + l.seq % 3, "
                           "100, 27 FROM seq_1_to_%1 n JOIN seq_1_to_%2 l;")
                .arg(notes)
                .arg(lines));
    // the stock card: one article's ledger rows on a receipt, and a few of other articles around it
    db.exec(QStringLiteral("INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve) "
                           "VALUES (96000, 'B', 96000, 3, CURDATE(), 'I');"
                           "INSERT INTO cikkkarton (cikkszam, datum, prntip, mozgas, sor, nyito, db, zaro, ar, afakulcs) "
                           "SELECT IF(seq % 10 = 0, 'SD00002', 'SD00001'), CURDATE() - INTERVAL seq % 400 DAY, 'B', "
                           "96000, seq, seq, 1, seq + 1, 100 + seq % 7, 27 FROM seq_1_to_%1;"
                           "ANALYZE TABLE cikkkarton, cikkszam, mozgas;")
                .arg(ledger + ledger / 9));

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
    Beall.UserRights.ReadOnly = false;
    Beall.ProgramSettings.lehetnegativ = true;
    SetMessageBoxHandler([](const TMsgRequest &) { return QMessageBox::Ok; });

    // "Könyvel" from the movements list: the checks, the booking, the list read again.
    w.JumpToTab(Tfrm_Main::tMovements);
    w.WaitForLists();
    QAction *book = w.CatalogueAction("aMozgKonyvel");
    std::vector<double> ms;
    for (int i = 1; i <= notes; ++i) {
        w.TblMozgas->Locate("mozgas", 95000 + i);
        QElapsedTimer t;
        t.start();
        book->trigger();
        app.processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas = %1;").arg(95000 + i)) != "I")
            std::fprintf(stderr, "note %d was not booked\n", 95000 + i);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("booking a %d-line delivery note from the main window: %.1f ms (goal 300 ms)\n", lines,
                ms[ms.size() / 2]);

    // The stock card of the article with the long history, opened from the article list.
    w.JumpToTab(Tfrm_Main::tArticles);
    w.WaitForLists();
    w.TblCikkszam->Locate("cikkszam", "SD00001");
    const int runs = BenchRuns(7);
    std::vector<double> card;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        w.ToggleStockCard();
        app.processEvents();
        card.push_back(t.nsecsElapsed() / 1e6);
        w.CloseStockCard();
    }
    std::sort(card.begin(), card.end());
    w.ToggleStockCard();
    const int rows = w.QryKarton->RecordCount();
    w.CloseStockCard();
    std::vector<double> client;
    for (int i = 0; i < runs; ++i)
        client.push_back(1000 * TestServerClientSeconds(
                                    db.name(), "SELECT * FROM vw_cikkkarton WHERE cikkszam = 'SD00001' ORDER BY "
                                               "cikkkarton DESC; CALL sp_kisfifo('SD00001');"));
    std::sort(client.begin(), client.end());
    const double ours = card[card.size() / 2], theirs = client[client.size() / 2];
    std::printf("stock card of %d ledger rows: %.1f ms  mariadb client: %.1f ms  ratio %.2f (goal 1.5)\n", rows, ours,
                theirs, theirs > 0 ? ours / theirs : 0.0);
    SetMessageBoxHandler({});
    return 0;
}
