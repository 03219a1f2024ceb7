// The detailed partner search over 100 000 customers in a scratch database: the dialog's search
// (query, rows into memory, result grid) set beside the mariadb client running the same SELECT.
// Each figure is the best of three runs.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchMode.h"
#include "TestServerClient.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "masterdata/Keres.h"
#include "platform/MsgBox.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>

namespace {
double clientSeconds(const QString &db, const QString &sql) { return TestServerClientSeconds(db, sql); }
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnix");
    InitSegedUnit();
    FillMessageList();
    // Small runs still hold the one name searched for (customer 9953).
    const int customers = BenchSize(100000, 10000);
    TestDatabase db(true);
    db.openMain();
    std::printf("filling %s ...\n", qPrintable(db.name()));
    // Buyers and suppliers with every searched column filled; one in eight in Budapest, one in
    // twenty deleted.
    db.exec("INSERT INTO ugyfel (ugyfelkod, ugyfel_nev, vevo, szallito, torolve, kapcsolat, emil, telefon, szla_irsz, "
            "szla_varos, szla_cim, szla_kozterulet, cim_varos, cim_cim, adoszam, fiztip) "
            "SELECT 1000 + seq, CONCAT(ELT(1 + seq % 9, 'Kis', 'Nagy', 'Fehér', 'Kovács', 'Szabó', 'Tóth', 'Horváth', "
            "'Varga', 'Molnár'), ' ', ELT(1 + seq % 7, 'és Társa', 'Kereskedő', 'Szerviz', 'Építő', 'Pék', 'Autó', "
            "'Bolt'), ' ', seq, ' ', ELT(1 + seq % 4, 'Kft.', 'Bt.', 'Zrt.', 'e.v.')), IF(seq % 5 = 0, 'N', 'I'), "
            "IF(seq % 5 = 0, 'I', 'N'), IF(seq % 20 = 7, 'I', 'N'), CONCAT(ELT(1 + seq % 6, 'Kiss', 'Nagy', 'Farkas', "
            "'Balogh', 'Papp', 'Lakatos'), ' ', ELT(1 + seq % 5, 'Anna', 'Péter', 'Éva', 'Zoltán', 'Ildikó')), "
            "CONCAT('info', seq, '@ceg', seq % 300, '.example'), CONCAT('+36 1 ', seq), LPAD(1000 + seq % 8000, 4, '0'), "
            "ELT(1 + seq % 8, 'Budapest', 'Szeged', 'Pécs', 'Győr', 'Debrecen', 'Eger', 'Miskolc', 'Sopron'), "
            "CONCAT(ELT(1 + seq % 5, 'Petőfi', 'Kossuth', 'Ady', 'Arany', 'Rákóczi'), ' ', seq % 90), 'utca', "
            "ELT(1 + seq % 8, 'Budapest', 'Szeged', 'Pécs', 'Győr', 'Debrecen', 'Eger', 'Miskolc', 'Sopron'), "
            "CONCAT('Telep ', seq % 40), '', 1 FROM seq_1_to_" + QString::number(customers) + ";"
            "ANALYZE TABLE ugyfel;");

    struct Case {
        const char *what;
        int kind;
        QString text;
    } cases[] = {
        {"buyers, one name", 1, "Molnár Bolt 99"},
        {"buyers, \"bud\"", 1, "bud"},
        {"buyers, \"kis\"", 1, "kis"},
        {"suppliers, \"kovács\"", 2, "kovács"},
        {"buyers, empty text (all)", 1, ""},
    };
    // A box would wait for a click that never comes: it ends the run instead.
    SetMessageBoxHandler([](const TMsgRequest &r) -> QMessageBox::StandardButton {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        std::exit(1);
    });
    double worst = 0;
    for (const Case &c : cases) {
        Tfrm_Keres f;
        f.Kind = c.kind;
        f.Edit1->setText(c.text);
        double program = 1e9, client = 1e9;
        for (int run = 0; run < BenchRuns(3); ++run) {
            QElapsedTimer t;
            t.start();
            f.Search();
            app.processEvents();
            program = std::min(program, t.nsecsElapsed() / 1e9);
            client = std::min(client, clientSeconds(db.name(), f.Qry->SqlText()));
        }
        const double ratio = client > 0 ? program / client : 0.0;
        worst = std::max(worst, ratio);
        std::printf("detailed search over %d customers, %s, %d rows (mariadb %.3f s): %.3f s ratio %.2f\n",
                    customers, c.what, f.Qry->RecordCount(), client, program, ratio);
    }
    std::printf("detailed search over %d customers, worst case: %.2f times the client ratio %.2f\n", customers, worst,
                worst);
    return 0;
}
