-- Combining and booking in one run: this month's delivery notes of two customers (booked, one
-- reversed, one unbooked), and unbooked documents the run must leave alone or skip: a quotation,
-- an order, a note without lines and one issuing more than the stock (refused where negative stock
-- is not allowed). The unfinished invoice is the invoice editor's demo one.

INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           szla_kozterulet, szla_hazszam, fiztip, orszag, maganszemely) VALUES
  (1550, 1550, 'Összevonó Építő Kft.', 'I', 'N', '13572468-2-13', '2000', 'Szentendre', 'Duna', 'utca', '7.', 2, 'HU',
   'N'),
  (1551, 1551, 'Hajnal Kereskedés Bt.', 'I', 'N', '86427531-2-06', '6720', 'Szeged', 'Kárász', 'utca', '3.', 2, 'HU',
   'N');

-- The first days of the month stay in the month on its first day too.
SET @nap1 = GREATEST(CURDATE() - INTERVAL 2 DAY, DATE_FORMAT(CURDATE(), '%Y-%m-01'));
SET @nap2 = GREATEST(CURDATE() - INTERVAL 1 DAY, DATE_FORMAT(CURDATE(), '%Y-%m-01'));
INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, storno, bizonylat, felhasznalo, vat,
                           vatszorzo, afas, fiztip) VALUES
  (1550, 'S', 1550, 1550, @nap1, 'I', 'N', 'OSSZ-1550', 'rendszergazda', 'HUF', 1, 'I', 2),
  (1551, 'S', 1551, 1550, @nap2, 'I', 'N', 'OSSZ-1551', 'rendszergazda', 'HUF', 1, 'I', 2),
  (1552, 'S', 1552, 1551, @nap1, 'I', 'N', 'OSSZ-1552', 'rendszergazda', 'HUF', 1, 'I', 2),
  (1553, 'S', 1553, 1551, @nap2, 'I', 'I', 'OSSZ-1553', 'rendszergazda', 'HUF', 1, 'I', 2),
  (1554, 'S', 1554, 1551, CURDATE(), 'N', 'N', 'OSSZ-1554', 'rendszergazda', 'HUF', 1, 'I', 2),
  (1555, 'A', 1555, 1550, CURDATE(), 'N', 'N', 'AJ-1555', 'rendszergazda', 'HUF', 1, 'I', 2),
  (1556, 'R', 1556, 1551, CURDATE(), 'N', 'N', 'REND-1556', 'rendszergazda', 'HUF', 1, 'I', 2),
  (1557, 'S', 1557, 1550, CURDATE(), 'N', 'N', 'URES-1557', 'rendszergazda', 'HUF', 1, 'I', 2),
  (1558, 'S', 1558, 1551, CURDATE(), 'N', 'N', 'SOK-1558', 'rendszergazda', 'HUF', 1, 'I', 2);

INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (1550, 1, 'A001', 'Csavarhúzó készlet', 2, 2, 3490, 3490, 1800, 27),
  (1550, 2, 'A003', 'Hosszabbító 5 m', 1, 1, 1990, 1990, 990, 27),
  (1551, 1, 'A001', 'Csavarhúzó készlet', 1, 1, 3490, 3490, 1800, 27),
  (1551, 2, 'A004', 'Őrölt kávé 250 g', 3, 3, 1690, 1690, 1100, 5),
  (1552, 1, 'A003', 'Hosszabbító 5 m', 4, 4, 1990, 1990, 990, 27),
  (1552, 2, 'A001', 'Csavarhúzó készlet', 5, 5, 3490, 3490, 1800, 27),
  (1553, 1, 'A004', 'Őrölt kávé 250 g', 10, 10, 1690, 1690, 1100, 5);
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (1554, 1, 'A003', 'Hosszabbító 5 m', 2, 2, 1990, 1990, 990, 27),
  (1555, 1, 'A003', 'Hosszabbító 5 m', 3, 3, 1990, 1990, 990, 27),
  (1556, 1, 'A003', 'Hosszabbító 5 m', 6, 6, 1990, 1990, 990, 27),
  (1558, 1, 'A002', 'Fúrógép 750 W', 50, 50, 24990, 24990, 14500, 27);
