-- Rows for every tab of the main window; dates are relative to the loading day.
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, termekszam, tarolo, mert, kategoria, afakod, db, minkeszlet,
                             nyilv_ar, kisker_ar, fiktiv, figyelmeztet, ugyfel) VALUES
  ('A006', 'Csillagkulcs 13 mm', 'VK-13', 'P1', 'DB', 'SZERSZ', 1, 2, 5, 650, 1290, 'N', 'N', 3),
  ('A007', 'Izzó E27 60 W', 'IZ-60', 'P2', 'DB', 'ELEK', 1, -0.3, 5, 210, 490, 'N', 'I', 3),
  ('A008', 'Kiszállási díj', '', '', 'ÓRA', 'SZERSZ', 1, 0, 0, 0, 8000, 'I', 'N', NULL),
  ('A009', 'Gyümölcstea 50%', 'TEA_50', 'P3', 'DB', 'ÉLELM', 3, 20, 2, 400, 790, 'N', 'N', NULL),
  ('A010', 'O''Brien csavar 4x40', 'OB-440', 'P1', 'DB', 'SZERSZ', 1, 500, 100, 8, 15, 'N', 'N', 3);
UPDATE cikkszam SET ugyfel = 3, termekszam = CONCAT('T-', cikkszam) WHERE cikkszam IN ('A001','A002','A003') AND ugyfel IS NULL;

INSERT IGNORE INTO meret (cikkszam, meret, vonalkod, db) VALUES
  ('A006', '13', '5998877665544', 2), ('A009', 'NAGY', '5990001112223', 20);

INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           szla_kozterulet, fiztip, emil, kapcsolat, telefon, figyelmeztet, maganszemely, fizetokepes,
                           bizomanyos) VALUES
  (4, 4, 'Kis Kft.', 'I', 'N', '45678901-2-42', '1051', 'Budapest', 'Nádor', 'utca', 2, 'iroda@kis.example',
   'Kis Péter', '+36 1 555 0101', 'I', 'N', 3, 'N'),
  (5, 5, 'Bizományos Bolt Kft.', 'I', 'N', '56789012-2-02', '7621', 'Pécs', 'Király', 'utca', 1,
   'bolt@bizomany.example', 'Varga Anna', '+36 72 555 0202', 'N', 'N', 0, 'I'),
  (6, 6, 'Tóth János', 'I', 'N', '', '9021', 'Győr', 'Baross', 'út', 1, 'toth.janos@example.hu', '', '+36 30 555 0303',
   'N', 'I', 4, 'N'),
  (7, 7, 'Elektro Import Zrt.', 'N', 'I', '67890123-2-41', '1138', 'Budapest', 'Váci', 'út', 2,
   'rendeles@elektro.example', 'Fehér Ákos', '+36 1 555 0404', 'I', 'N', 0, 'N');
UPDATE ugyfel SET szallito = 'I' WHERE ugyfel = 3;
UPDATE ugyfel SET emil = 'kovacs@tarsa.example', telefon = '+36 26 555 0505', kapcsolat = 'Kovács Béla'
  WHERE ugyfel = 1 AND emil = '';

INSERT IGNORE INTO keszlet (keszlet, ugyfel, cikkszam, ar, db) VALUES
  (1, 5, 'A001', 3490, 3), (2, 5, 'A003', 1990, 10), (3, 5, 'A004', 1690, 0);

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         netto, brutto, storno, fizetve, kesz, kellnuvec, nav1, nav2, kuldve, figyelmeztet, fa,
                         bejovo, kulso_szlaszam, felhasznalo) VALUES
  (1, 'S', 'A', 1, 1, CURDATE() - INTERVAL 10 DAY, CURDATE() - INTERVAL 10 DAY, CURDATE() - INTERVAL 10 DAY,
   CURDATE() - INTERVAL 2 DAY, 2, 10000, 12700, 'N', 'N', 'I', 'I', 'OK', 'DONE', 'I', 'N', 'N', 'N', '', 'rendszergazda'),
  (2, 'S', 'A', 2, 2, CURDATE() - INTERVAL 5 DAY, CURDATE() - INTERVAL 5 DAY, CURDATE() - INTERVAL 5 DAY,
   CURDATE() + INTERVAL 3 DAY, 2, 2000, 2540, 'N', 'N', 'I', 'I', 'OK', '', 'N', 'I', 'N', 'N', '', 'rendszergazda'),
  (3, 'S', 'A', 3, 4, CURDATE() - INTERVAL 3 DAY, CURDATE() - INTERVAL 3 DAY, CURDATE() - INTERVAL 3 DAY,
   CURDATE() - INTERVAL 3 DAY, 1, 5000, 6350, 'N', 'I', 'I', 'I', 'OK', 'DONE', 'N', 'N', 'I', 'N', '', 'rendszergazda'),
  (4, 'J', 'A', 4, 1, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY,
   CURDATE() + INTERVAL 7 DAY, 2, -1000, -1270, 'N', 'I', 'I', 'I', 'OK', 'DONE', 'N', 'N', 'N', 'N', '', 'rendszergazda'),
  (5, 'S', 'A', 5, 6, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 1, 3000, 3810, 'I', 'N', 'I',
   'N', '', '', 'N', 'N', 'N', 'N', '', 'rendszergazda'),
  (6, 'B', 'B', 1, 3, CURDATE() - INTERVAL 6 DAY, CURDATE() - INTERVAL 6 DAY, CURDATE() - INTERVAL 6 DAY,
   CURDATE() - INTERVAL 1 DAY, 2, 80000, 101600, 'N', 'N', 'I', 'N', '', '', 'N', 'I', 'N', 'I', 'SZN-2024/0815', ''),
  (7, 'B', 'B', 2, 7, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY,
   CURDATE() + INTERVAL 28 DAY, 2, 45000, 57150, 'N', 'I', 'I', 'N', '', '', 'N', 'N', 'I', 'I', 'EI-77/2024', '');

INSERT IGNORE INTO szla_sor (sor, szla, cikkszam, cikkszam_nev, db, mert, ar, afakulcs) VALUES
  (1, 1, 'A002', 'Fúrógép 750 W', 1, 'DB', 10000, 27), (2, 2, 'A003', 'Hosszabbító 5 m', 1, 'DB', 2000, 27),
  (3, 3, 'A001', 'Csavarhúzó készlet', 2, 'DB', 2500, 27), (4, 6, 'A002', 'Fúrógép 750 W', 8, 'DB', 10000, 27),
  (1, 4, 'A003', 'Hosszabbító 5 m', -1, 'DB', 1000, 27), (1, 5, 'A001', 'Csavarhúzó készlet', 1, 'DB', 3000, 27),
  (1, 7, 'A003', 'Hosszabbító 5 m', 30, 'DB', 1500, 27);

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, szamla, konyvelve, storno, teljesult, szamlazva,
                           figyelmeztet, fizetve, kuldve, ezproforma, vanrendelve, dat_elszamol, adatforras, bizonylat,
                           felhasznalo, ar, brutto, megjegyzes) VALUES
  (1, 'S', 1, 1, CURDATE() - INTERVAL 2 DAY, 1, 'I', 'N', 'N', 'I', 'N', 'I', 'N', 'N', 'N', NULL, '', 'SZL-1',
   'rendszergazda', 10000, 12700, ''),
  (2, 'S', 2, 2, CURDATE() - INTERVAL 1 DAY, NULL, 'I', 'N', 'N', 'N', 'I', 'N', 'N', 'N', 'N', NULL, '', 'SZL-2',
   'rendszergazda', 2000, 2540, ''),
  (3, 'S', 3, 4, CURDATE() - INTERVAL 1 DAY, NULL, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', NULL, '', 'SZL-3',
   'rendszergazda', 5000, 6350, 'még nincs könyvelve'),
  (4, 'S', 4, 6, CURDATE(), NULL, 'I', 'I', 'N', 'N', 'N', 'N', 'N', 'N', 'N', NULL, '', 'SZL-4', 'rendszergazda',
   3000, 3810, 'sztornózva'),
  (5, 'B', 1, 3, CURDATE() - INTERVAL 3 DAY, NULL, 'I', 'N', 'N', 'N', 'N', 'I', 'N', 'N', 'N', NULL, '', 'BEV-1',
   'rendszergazda', 80000, 101600, ''),
  (6, 'E', 1, 2, CURDATE(), NULL, 'I', 'N', 'N', 'N', 'N', 'I', 'N', 'N', 'N', NULL, '', 'E-1', 'rendszergazda',
   1690, 1690, ''),
  (7, 'X', 1, 5, CURDATE(), NULL, 'I', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', NULL, '', 'BIZ-1', 'rendszergazda',
   10470, 13297, 'bizományba adás'),
  (8, 'A', 1, 1, CURDATE() - INTERVAL 4 DAY, NULL, 'N', 'N', 'N', 'N', 'N', 'N', 'I', 'N', 'N', NULL, '', 'AJ-1',
   'rendszergazda', 24990, 31737, 'tavaszi ajánlat'),
  (9, 'A', 2, 4, CURDATE() - INTERVAL 1 DAY, NULL, 'N', 'N', 'N', 'N', 'I', 'N', 'N', 'I', 'I', NULL, '', 'AJ-2',
   'rendszergazda', 8000, 10160, ''),
  (10, 'R', 1, 3, CURDATE() - INTERVAL 3 DAY, NULL, 'N', 'N', 'N', 'N', 'N', 'N', 'I', 'N', 'N',
   CURDATE() + INTERVAL 5 DAY, '', 'REND-1', 'rendszergazda', 58000, 73660, ''),
  (11, 'R', 2, 7, CURDATE(), NULL, 'N', 'N', 'N', 'N', 'I', 'N', 'N', 'N', 'I', CURDATE() + INTERVAL 10 DAY, '',
   'REND-2', 'rendszergazda', 4200, 5334, 'sürgős'),
  (12, 'F', 1, 2, CURDATE() - INTERVAL 2 DAY, NULL, 'I', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N',
   CURDATE() + INTERVAL 5 DAY, '', 'FOG-1', 'rendszergazda', 3490, 4432, ''),
  (13, 'F', 2, 6, CURDATE() - INTERVAL 9 DAY, NULL, 'I', 'N', 'N', 'N', 'I', 'N', 'N', 'N', 'N',
   CURDATE() - INTERVAL 1 DAY, '', 'FOG-2', 'rendszergazda', 1290, 1638, 'lejárt');

-- Lines: booked documents keep them in mozgas_sorok, the others in mozgas_sorok1.
INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, db, ar) VALUES
  (1, 1, 'A002', 1, 10000), (2, 1, 'A003', 1, 2000), (4, 1, 'A009', 3, 1000),
  (5, 1, 'A002', 8, 10000), (6, 1, 'A004', 1, 1690), (7, 1, 'A001', 3, 3490), (12, 1, 'A001', 1, 3490),
  (13, 1, 'A006', 1, 1290);
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, db, ar) VALUES
  (3, 1, 'A001', 2, 2500), (8, 1, 'A002', 1, 24990), (9, 1, 'A008', 1, 8000), (10, 1, 'A002', 4, 14500),
  (11, 1, 'A007', 20, 210);
INSERT IGNORE INTO gyartas (gyartas, datum, cikkszam, db, konyvelve, megjegyzes) VALUES
  (1, CURDATE() - INTERVAL 7 DAY, 'A001', 10, 'I', 'készletre'),
  (2, CURDATE(), 'A001', 5, 'N', 'megrendelésre');
INSERT IGNORE INTO gyartas_sorok (gyartas_sorok, gyartas, sor, cikkszam, cikkszam_nev, db) VALUES
  (1, 1, 1, 'A006', 'Csillagkulcs 13 mm', 10), (2, 1, 2, 'A010', 'O''Brien csavar 4x40', 40),
  (3, 2, 1, 'A006', 'Csillagkulcs 13 mm', 5), (4, 2, 2, 'A010', 'O''Brien csavar 4x40', 20);
