#pragma once
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

// The large article file of the list and backup benchmarks: articles (100 000 unless told),
// twice as many documents of every kind over the last year, and three lines a document, in key
// ranges of their own. The SQL is shared with bench/fill-localdb.
inline QString LargeArticleFileSql(int articles = 100000)
{
    QFile f(QStringLiteral(BENCH_SOURCE_DIR "/large-article-file.sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    return QString::fromUtf8(f.readAll())
        .replace(QStringLiteral("@ARTICLES@"), QString::number(articles))
        .replace(QStringLiteral("@MOVEMENTS@"), QString::number(2 * articles));
}

// Invoice 500: 1 000 lines at four VAT rates (each with its code, the 0 % ones exempt as TAM), every third
// with a customs code, every fifth with a remark.
inline QString LargeInvoiceSql()
{
    return QStringLiteral(
        "INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, dat_kiadva, fiztip, vat) "
        "VALUES (500, 'S', 'B', 1, 4, CURDATE(), 1, 'HUF');"
        "INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod, vtsz, megjegyzes) "
        "SELECT 500, seq, 'A001', CONCAT('Árvíztűrő tükörfúrógép ', seq), 1 + seq % 7, 'DB', 100 + seq, "
        "ELT(1 + seq % 4, 27, 18, 5, 0), ELT(1 + seq % 4, 1, 2, 3, 6), IF(seq % 3 = 0, '8205', ''), "
        "IF(seq % 5 = 0, 'megjegyzés', '') FROM seq_1_to_1000;");
}
