-- The large article file of the list and backup benchmarks and of bench/fill-localdb: @ARTICLES@ articles
-- coded B000001 on, @MOVEMENTS@ documents of every kind over the last year keyed and numbered from 1000001
-- on (above every demo document), and three lines to each of them. The keys stay clear of the demo data's.
INSERT INTO cikkszam (cikkszam, cikkszam_nev, termekszam, kategoria, db, minkeszlet, nyilv_ar, kisker_ar)
  SELECT CONCAT('B', IF(seq < 1000000, LPAD(seq, 6, '0'), seq)), CONCAT(ELT(1 + seq % 8, 'Csavar', 'Kábel', 'Fúró',
         'Kávé', 'Izzó', 'Kulcs', 'Tea', 'Cső'), ' ', seq, ' ', ELT(1 + seq % 5, 'kicsi', 'nagy', 'piros', 'kék',
         'fekete')), CONCAT('T', seq), ELT(1 + seq % 3, 'ELEK', 'SZERSZ', 'ÉLELM'), CAST(seq % 50 AS SIGNED) - 3, 5,
         seq % 1000, seq % 2000
  FROM seq_1_to_@ARTICLES@;
INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, ar, brutto, felhasznalo)
  SELECT 1000000 + seq, ELT(1 + seq % 6, 'S', 'B', 'E', 'A', 'R', 'F'), 1000000 + seq, 1 + seq % 6,
         CURDATE() - INTERVAL (seq % 365) DAY, 'I', CONCAT('B-', seq), seq % 10000, seq % 12700, 'rendszergazda'
  FROM seq_1_to_@MOVEMENTS@;
INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar)
  SELECT l.mozgas, l.sor, CONCAT('B', IF(l.n < 1000000, LPAD(l.n, 6, '0'), l.n)), 1, 100
  FROM (SELECT m.mozgas, k.seq AS sor, 1 + ((m.mozgas - 1000000) * 7 + k.seq * 13) % @ARTICLES@ AS n
        FROM mozgas m JOIN seq_1_to_3 k WHERE m.mozgas > 1000000) l;
