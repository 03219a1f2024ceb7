// Appending 1 000 lines to one document through sp_sorhozzamegj on a scratch demo database: each
// line takes the head's lock and the next line number, so the last lines must cost what the first do.
// Goal: at most 2 ms per line. Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "TestDatabase.h"
#include "platform/MySqlDatabase.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
void exec(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
    q.finish();
    while (q.nextResult()) {
    }
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestDatabase db(true);
    TMySQLDatabase conn;
    conn.SetParams(db.params());
    conn.Open();
    QSqlQuery q(conn.Db());
    if (!q.exec("CALL sp_mozgasfejkeszit('S', 1, 0, 'bench')") || !q.next()) {
        std::fprintf(stderr, "no head: %s\n", qPrintable(q.lastError().text()));
        return 1;
    }
    const int doc = q.value(0).toInt();
    q.finish();
    while (q.nextResult()) {
    }
    constexpr int lines = 1000, slice = 100;
    const char *articles[] = {"A001", "A002", "A003", "A004", "A006"};
    QElapsedTimer total;
    double first = 0, last = 0;
    total.start();
    for (int i = 0; i < lines; ++i) {
        QElapsedTimer t;
        t.start();
        exec(q, QString("CALL sp_sorhozzamegj(%1,'%2',%3,%4,'','')").arg(doc).arg(articles[i % 5]).arg(1 + i % 3).arg(100 + i));
        const double ms = t.nsecsElapsed() / 1e6;
        if (i < slice)
            first += ms;
        if (i >= lines - slice)
            last += ms;
    }
    const double all = total.nsecsElapsed() / 1e6;
    exec(q, QString("SELECT 1"));
    std::printf("lines appended: %d\n", lines);
    std::printf("sp_sorhozzamegj per line: %.3f ms\n", all / lines);
    std::printf("goal per line: 2 ms\n");
    std::printf("last 100 against first 100: ratio %.2f\n", first > 0 ? last / first : 0.0);
    return 0;
}
