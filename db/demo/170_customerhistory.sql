-- Customer turnover and history: a customer's documents of the last days, inside the document
-- list's week (booked deliveries, a return, a cancelled and an unbooked one, quotations open and
-- fulfilled, consignment documents) and its invoices (paid, unpaid, reversed); a supplier's receipts
-- and orders (before the week); notes of a second customer. Codes well below 5000, cities other than
-- the ones the lists' tests search for, articles that are no subscriptions.

INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           szla_kozterulet, szla_hazszam, fiztip, orszag, maganszemely, telefon) VALUES
  (7000, 4700, 'Forgalmas Kereskedő Kft.', 'I', 'N', '24681357-2-13', '2600', 'Vác', 'Széchenyi', 'utca', '7.', 2, 'HU',
   'N', '+36 1 555 7000'),
  (7001, 4701, 'Forrás Nagykereskedés Zrt.', 'N', 'I', '86420975-2-07', '8000', 'Székesfehérvár', 'Gyár', 'utca',
   '1.', 2, 'HU', 'N', '+36 22 555 701'),
  (7002, 4702, 'Jegyzetes Asztalos Bt.', 'I', 'N', '97531864-2-19', '8200', 'Veszprém', 'Óváros', 'tér', '2.', 1,
   'HU', 'N', '+36 88 555 702');

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, storno, teljesult, bizonylat, felhasznalo,
                           vat, vatszorzo, afas, fiztip, ar, brutto, eredeti, szamla) VALUES
  (7000, 'S', 7000, 7000, CURDATE() - INTERVAL 6 DAY, 'I', 'N', 'N', 'FORG-7000', 'rendszergazda', 'HUF', 1, 'I', 2,
   8970, 11392, NULL, 7000),
  (7001, 'S', 7001, 7000, CURDATE() - INTERVAL 5 DAY, 'I', 'N', 'N', 'FORG-7001', 'rendszergazda', 'HUF', 1, 'I', 2,
   10470, 13297, NULL, 7001),
  (7002, 'V', 7002, 7000, CURDATE() - INTERVAL 4 DAY, 'I', 'N', 'N', 'FORG-7002', 'rendszergazda', 'HUF', 1, 'I', 2,
   3490, 4432, 7000, NULL),
  (7003, 'S', 7003, 7000, CURDATE() - INTERVAL 4 DAY, 'I', 'I', 'N', 'FORG-7003', 'rendszergazda', 'HUF', 1, 'I', 2,
   9950, 12637, NULL, NULL),
  (7004, 'S', 7004, 7000, CURDATE() - INTERVAL 3 DAY, 'N', 'N', 'N', 'FORG-7004', 'rendszergazda', 'HUF', 1, 'I', 2,
   6760, 7098, NULL, NULL),
  (7005, 'A', 7005, 7000, CURDATE() - INTERVAL 3 DAY, 'N', 'N', 'N', 'FORG-7005', 'rendszergazda', 'HUF', 1, 'I', 2,
   5970, 7582, NULL, NULL),
  (7006, 'A', 7006, 7000, CURDATE() - INTERVAL 5 DAY, 'N', 'N', 'I', 'FORG-7006', 'rendszergazda', 'HUF', 1, 'I', 2,
   3980, 5055, NULL, NULL),
  (7007, 'Z', 7007, 7000, CURDATE() - INTERVAL 2 DAY, 'I', 'N', 'N', 'FORG-7007', 'rendszergazda', 'HUF', 1, 'I', 2,
   10140, 10647, NULL, NULL),
  (7008, 'X', 7008, 7000, CURDATE() - INTERVAL 5 DAY, 'I', 'N', 'N', 'FORG-7008', 'rendszergazda', 'HUF', 1, 'I', 2,
   10140, 10647, NULL, NULL),
  (7010, 'B', 7010, 7001, CURDATE() - INTERVAL 12 DAY, 'I', 'N', 'N', 'FORR-7010', 'rendszergazda', 'HUF', 1, 'I', 2,
   72500, 92075, NULL, NULL),
  (7011, 'B', 7011, 7001, CURDATE() - INTERVAL 9 DAY, 'I', 'N', 'N', 'FORR-7011', 'rendszergazda', 'HUF', 1, 'I', 2,
   9900, 12573, NULL, NULL),
  (7012, 'R', 7012, 7001, CURDATE() - INTERVAL 2 DAY, 'N', 'N', 'N', 'FORR-7012', 'rendszergazda', 'HUF', 1, 'I', 2,
   36000, 45720, NULL, NULL),
  (7013, 'R', 7013, 7001, CURDATE() - INTERVAL 5 DAY, 'N', 'N', 'I', 'FORR-7013', 'rendszergazda', 'HUF', 1, 'I', 2,
   18000, 22860, NULL, NULL);

INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (7000, 1, 'A001', 'Csavarhúzó készlet', 2, 2, 3490, 3490, 1800, 27),
  (7000, 2, 'A003', 'Hosszabbító 5 m', 1, 1, 1990, 1990, 990, 27),
  (7001, 1, 'A001', 'Csavarhúzó készlet', 3, 3, 3490, 3490, 1800, 27),
  (7002, 1, 'A001', 'Csavarhúzó készlet', 1, 1, 3490, 3490, 1800, 27),
  (7003, 1, 'A003', 'Hosszabbító 5 m', 5, 5, 1990, 1990, 990, 27),
  (7007, 1, 'A004', 'Őrölt kávé 250 g', 6, 6, 1690, 1690, 1100, 5),
  (7008, 1, 'A004', 'Őrölt kávé 250 g', 6, 6, 1690, 1690, 1100, 5),
  (7010, 1, 'A002', 'Fúrógép 750 W', 5, 5, 14500, 24990, 14500, 27),
  (7011, 1, 'A003', 'Hosszabbító 5 m', 10, 10, 990, 1990, 990, 27);
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (7004, 1, 'A004', 'Őrölt kávé 250 g', 4, 4, 1690, 1690, 1100, 5),
  (7005, 1, 'A003', 'Hosszabbító 5 m', 3, 3, 1990, 1990, 990, 27),
  (7006, 1, 'A003', 'Hosszabbító 5 m', 2, 2, 1990, 1990, 990, 27),
  (7012, 1, 'A001', 'Csavarhúzó készlet', 20, 20, 1800, 3490, 1800, 27),
  (7013, 1, 'A001', 'Csavarhúzó készlet', 10, 10, 1800, 3490, 1800, 27);

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         netto, brutto, storno, fizetve, kesz, vat, vatszorzo, afas, orszag, felhasznalo, dat_fizetve,
                         fizbiz, penzfizetve, mozgas, eredeti) VALUES
  (7000, 'S', 'UT', 1, 7000, CURDATE() - INTERVAL 6 DAY, CURDATE() - INTERVAL 6 DAY, CURDATE() - INTERVAL 6 DAY,
   CURDATE() - INTERVAL 6 DAY, 2, 8970, 11392, 'N', 'I', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda',
   CURDATE() - INTERVAL 5 DAY, 'ÁTUT-7000', 11392, 7000, NULL),
  (7001, 'S', 'UT', 2, 7000, CURDATE() - INTERVAL 5 DAY, CURDATE() - INTERVAL 5 DAY, CURDATE() - INTERVAL 5 DAY,
   CURDATE() + INTERVAL 15 DAY, 2, 10470, 13297, 'N', 'N', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', NULL, '', 0,
   7001, NULL),
  (7002, 'S', 'UT', 3, 7000, CURDATE() - INTERVAL 4 DAY, CURDATE() - INTERVAL 4 DAY, CURDATE() - INTERVAL 4 DAY,
   CURDATE() + INTERVAL 19 DAY, 2, 3980, 5055, 'I', 'N', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', NULL, '', 0,
   NULL, NULL),
  (7003, 'T', 'UT', 1, 7000, CURDATE() - INTERVAL 3 DAY, CURDATE() - INTERVAL 3 DAY, CURDATE() - INTERVAL 3 DAY,
   CURDATE() + INTERVAL 19 DAY, 2, -3980, -5055, 'I', 'N', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', NULL, '', 0,
   NULL, 7002),
  (7004, 'S', 'UT', 4, 7000, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY,
   CURDATE() + INTERVAL 27 DAY, 2, 24990, 31737, 'N', 'N', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', NULL, '', 0,
   NULL, NULL);

INSERT IGNORE INTO kifizet (kifizet, szla, datum, osszeg, fizbiz) VALUES
  (7000, 7000, CURDATE() - INTERVAL 5 DAY, 11392, 'ÁTUT-7000');

INSERT IGNORE INTO ugyfel_megjegyzes (ugyfel_megjegyzes, ugyfel, rovid, megjegyzes, datum, felhasznalo) VALUES
  (7000, 7002, 'Szállítási hiba', 'A múlt heti szállításnál két lap sérülten érkezett.\nCserét kértek.',
   CURDATE() - INTERVAL 9 DAY, 'admin'),
  (7001, 7002, 'Egyedi méret', 'Bútorlapot csak méretre vágva rendelnek.', CURDATE() - INTERVAL 2 DAY, 'admin');
