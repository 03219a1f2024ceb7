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
