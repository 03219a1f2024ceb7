// The stock-document editor on a 1 000-line document of a scratch demo database: opening the editor
// against the same line query in the mariadb client (goal: ratio at most 1.5), and adding one line
// from the entry panel with the grid and the totals read again (goal: at most 100 ms).
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "ClientTiming.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/NumberEdit.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Mozgas.h"
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FillMessageList();
    QTemporaryDir folder;
    IniPath = folder.filePath("Tarnix.ini");
    TestDatabase db(true);
    db.openMain();
    LoadSettings();
    Beall.UserRights.ReadOnly = false;
    Beall.ProgramSettings.lehetnegativ = true;
    const int doc = SelectInt("CALL sp_ujmozgas('S',41);");
    const char *articles[] = {"A001", "A002", "A003", "A004", "A010"};
    for (int base = 0; base < 1000; base += 250) {
        QStringList rows;
        for (int i = base; i < base + 250; ++i)
            rows << QString("(%1,%2,'%3','Cikk %2',%4,%4,%5,1000,600,27)")
                        .arg(doc)
                        .arg(i + 1)
                        .arg(articles[i % 5])
                        .arg(1 + i % 3)
                        .arg(100 + i);
        ExecSql("INSERT INTO mozgas_sorok1 (mozgas,sor,cikkszam,cikkszam_nev,db,vkod,ar,kisker_ar,nyilv_ar,afakulcs) "
                "VALUES " + rows.join(','));
    }
    ExecSql(QString("CALL sp_mozgarbeallit(%1);").arg(doc));

    QString lineSql;
    const double open = medianMs(15, [&] {
        auto f = std::make_unique<Tfrm_Mozgas>();
        f->OpenDocument("S", doc, -1, 0, QString());
        f->PrepareShow();
        lineSql = f->Qry->SqlText();
    });
    const TConnParams p = db.params();
    const QStringList args{"--no-defaults", "-h", "127.0.0.1", "-P", QString::number(TestDatabase::port()), "-u" + p.user,
                           "--batch", p.database, "-e", QString(lineSql).replace("\r\n", " ")};
    bool ok = false;
    QByteArray error;
    // One untimed run first: the server's caches are warm for both sides, as they are for the editor.
    TimeMariadbClient(args, &ok, &error);
    const double client = medianMs(15, [&] { TimeMariadbClient(args, &ok, &error); });
    if (!ok) {
        std::fprintf(stderr, "mariadb client failed: %s\n", error.constData());
        return 1;
    }
    std::printf("document lines: 1000\n");
    std::printf("editor open (head, lines, totals, grid): %.1f ms\n", open);
    std::printf("line query in the mariadb client: %.1f ms\n", client);
    std::printf("open versus client: ratio %.2f\n", open / client);
    std::printf("goal ratio: 1.5\n");

    auto f = std::make_unique<Tfrm_Mozgas>();
    f->OpenDocument("S", doc, -1, 0, QString());
    f->PrepareShow();
    const double add = medianMs(15, [&] {
        f->eKereso->setText("A010");
        f->SearchTyped();
        f->eUjDb->setText("1");
        f->eUjAr->setText("100");
        if (!f->EntryAdd())
            std::exit(1);
    });
    std::printf("entry panel line added, grid and totals refreshed: %.1f ms\n", add);
    std::printf("goal per line: 100 ms\n");
    f->CloseDocument();
    return 0;
}
