#pragma once
#include <QString>

// The large article file of the list and backup benchmarks: 100 000 articles, 200 000 documents of
// every kind over the last year, and three lines a document.
inline QString LargeArticleFileSql()
{
    return QStringLiteral(
        "INSERT INTO cikkszam (cikkszam, cikkszam_nev, termekszam, kategoria, db, minkeszlet, nyilv_ar, kisker_ar) "
        "SELECT CONCAT('B', LPAD(seq, 6, '0')), CONCAT(ELT(1 + seq % 8, 'Csavar', 'Kábel', 'Fúró', 'Kávé', "
        "'Izzó', 'Kulcs', 'Tea', 'Cső'), ' ', seq, ' ', ELT(1 + seq % 5, 'kicsi', 'nagy', 'piros', 'kék', "
        "'fekete')), CONCAT('T', seq), ELT(1 + seq % 3, 'ELEK', 'SZERSZ', 'ÉLELM'), CAST(seq % 50 AS SIGNED) - 3, 5, seq % 1000, "
        "seq % 2000 FROM seq_1_to_100000;"
        "INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, ar, brutto, felhasznalo) "
        "SELECT ELT(1 + seq % 6, 'S', 'B', 'E', 'A', 'R', 'F'), seq, 1 + seq % 6, CURDATE() - INTERVAL (seq % 365) "
        "DAY, 'I', CONCAT('B-', seq), seq % 10000, seq % 12700, 'rendszergazda' FROM seq_1_to_200000;"
        "INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar) SELECT m.mozgas, k.seq, CONCAT('B', LPAD(1 + (m.mozgas * 7 "
        "+ k.seq * 13) % 100000, 6, '0')), 1, 100 FROM mozgas m JOIN seq_1_to_3 k WHERE m.mozgas > 0;");
}
