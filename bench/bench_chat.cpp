// Palvo with 100 000 stored messages between 50 users: the unread poll of a user who has nothing
// waiting (the every-3.3-seconds case) and one with unread messages, and the refresh of a
// conversation window that shows 200 messages. Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT.
#include "BenchMode.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "TestFolders.h"
#include "chatclient/Ablak.h"
#include "chatclient/Main.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Palvo");
    InitSegedUnit();
    TestDatabase db(true);
    // Old read messages among u1..u50; 200 of today between admin and olvaso; 3 unread for olvaso.
    db.exec("TRUNCATE chat;"
            "INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev) SELECT CONCAT('u', seq), CONCAT('Felhasználó ', "
            "seq) FROM seq_1_to_50;"
            "INSERT INTO chat (felh1, felh2, szoveg, olvasva, rogzitve) SELECT CONCAT('u', 1 + seq % 50), "
            "CONCAT('u', 1 + (seq * 7) % 50), CONCAT('Üzenet ', seq), 'I', NOW() - INTERVAL 2 + seq % 300 DAY "
            "FROM seq_1_to_" + QString::number(BenchSize(99797, 997)) + ";"
            "INSERT INTO chat (felh1, felh2, szoveg, olvasva) SELECT IF(seq % 2, 'admin', 'olvaso'), "
            "IF(seq % 2, 'olvaso', 'admin'), CONCAT('Mai üzenet ', seq), 'I' FROM seq_1_to_200;"
            "INSERT INTO chat (felh1, felh2, szoveg) SELECT 'u1', 'olvaso', 'Olvasatlan' FROM seq_1_to_3;"
            "ANALYZE TABLE chat;");
    QTemporaryDir dir;
    UseTempProgramFolders(dir);
    WriteConnectionEntry(1, db.entry());
    Tfrm_PalvoMain w({"con=1", "felh=admin"});
    if (w.StartFailed) {
        std::fprintf(stderr, "start failed\n");
        return 1;
    }
    const int rows = SelectInt("SELECT COUNT(*) FROM chat;");
    const double idle = medianMs(50, [&] { w.PollUnreadMessages(); });
    std::printf("unread poll, nothing waiting, %d rows: %.2f ms (goal 5 ms)\n", rows, idle);
    const double count = medianMs(50, [&] {
        SelectInt("SELECT COUNT(*) FROM chat WHERE felh2 = ('olvaso') AND (olvasva = 'N');");
    });
    std::printf("unread count, 3 waiting, %d rows: %.2f ms (goal 5 ms)\n", rows, count);

    Tfrm_Ablak a("admin", "olvaso");
    a.RefreshConversation();
    const int shown = a.Content->findChildren<TChatShape *>().size();
    const double refresh = medianMs(15, [&] { a.RefreshConversation(); });
    std::printf("conversation refresh, %d messages: %.2f ms (goal 100 ms)\n", shown, refresh);
    return 0;
}
