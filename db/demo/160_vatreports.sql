-- Last month's invoices, all paid, with VAT codes of 27, 5 and 0 % (one in EUR), incoming
-- invoices, a pending and an overdue order and two booked reservations. The articles at 5 and 27 %
-- are the demo's own; one at 18 % (and a deleted one) comes here, kept out of the price list.
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, kategoria, afakod, afakulcs, afakod2, afakulcs2, db, nyilv_ar,
                             kisker_ar, kisker_ar2, arlistaba, torolve) VALUES
  ('AF18', 'Bio tej 1 l', 'DB', 'ÉLELM', 2, 18, 2, 18, 25, 300, 450, 430, 'N', 'N'),
  ('AF18T', 'Bio joghurt (kifutott)', 'DB', 'ÉLELM', 2, 18, 2, 18, 0, 150, 250, 250, 'N', 'I');
UPDATE cikkszam SET foglalva = 3 WHERE cikkszam = 'AF18' AND foglalva = 0;

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, bejovo, kulso_szlaszam, ugyfel, ugyfel_nev, adoszam, datum,
                         dat_kiadva, dat_szallhat, dat_fizhat, fiztip, fiztip_nev, fizetve, dat_fizetve, penzfizetve, kesz,
                         vat, vatszorzo, afas, orszag, felhasznalo, nyilv_ar) VALUES
  (1600, 'S', 'AF', 1, 'N', '', 1, 'Kovács és Társa Bt.', '23456789-2-13', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY, 1, 'Készpénz', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY, 30650, 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', 17000),
  (1601, 'S', 'AF', 2, 'N', '', 4, 'Kis Kft.', '45678901-2-42', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 8 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 8 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 8 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 16 DAY, 2, 'Átutalás', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 14 DAY, 61750, 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', 7000),
  (1602, 'S', 'AF', 3, 'N', '', 4, 'Kis Kft.', '45678901-2-42', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 15 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 15 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 16 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 23 DAY, 2, 'Átutalás', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, 152.4, 'I', 'EUR', 390, 'I', 'HU', 'rendszergazda', 90),
  (1603, 'S', 'AF', 4, 'N', '', 1, 'Kovács és Társa Bt.', '23456789-2-13', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, LAST_DAY(CURDATE() - INTERVAL 1 MONTH) + INTERVAL 1 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, 3, 'Bankkártya', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, 21350, 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', 3500),
  (1604, 'S', 'AF', 5, 'N', '', 60, 'Halasztott Fizetés Bt.', '', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 26 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 26 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 26 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 27 DAY, 2, 'Átutalás', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 27 DAY, 8400, 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', 6000),
  (1610, 'B', 'AF', 0, 'I', 'BE-2026/118', 3, '', '', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 5 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 5 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 5 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 13 DAY, 2, 'Átutalás', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 12 DAY, 88900, 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', 0),
  (1611, 'B', 'AF', 0, 'I', 'BE-2026/131', 3, '', '', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 18 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 18 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 18 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 26 DAY, 2, 'Átutalás', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 25 DAY, 45720, 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', 0);
UPDATE szla s JOIN ugyfel u ON u.ugyfel = s.ugyfel SET s.ugyfel_nev = u.ugyfel_nev, s.adoszam = COALESCE(u.adoszam, '')
  WHERE s.szla IN (1610, 1611) AND s.ugyfel_nev = '';

INSERT IGNORE INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod) VALUES
  (1600, 1, 'A001', 'Csavarhúzó készlet', 2, 'DB', 10000, 27, 1),
  (1600, 2, 'A004', 'Őrölt kávé 250 g', 5, 'DB', 1000, 5, 3),
  (1601, 1, 'A001', 'Csavarhúzó készlet', 1, 'DB', 25000, 27, 1),
  (1601, 2, 'A008', 'Oktatás (alanyi adómentes)', 2, 'ÓRA', 15000, 0, 7),
  (1602, 1, 'A002', 'Fúrógép 750 W', 3, 'DB', 40, 27, 1),
  (1603, 1, 'A008', 'Oktatás (alanyi adómentes)', 1, 'ÓRA', 15000, 0, 7),
  (1603, 2, 'A001', 'Csavarhúzó készlet', 1, 'DB', 5000, 27, 1),
  (1604, 1, 'A009', 'Gyümölcstea 50%', 10, 'DB', 800, 5, 3),
  (1610, 1, 'A002', 'Fúrógép 750 W', 5, 'DB', 7000, 27, 1),
  (1611, 1, 'AF18', 'Bio tej 1 l', 100, 'DB', 300, 18, 2);

INSERT IGNORE INTO kifizet (kifizet, szla, datum, osszeg, fizbiz) VALUES
  (1600, 1600, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY, 30650, 'KP-AF1'),
  (1601, 1601, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 14 DAY, 61750, 'ÁTUT-AF2'),
  (1602, 1602, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, 152.4, 'ÁTUT-AF3'),
  (1603, 1603, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, 21350, 'KÁRTYA-AF4'),
  (1604, 1604, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 27 DAY, 8400, 'ÁTUT-AF5'),
  (1610, 1610, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 25 DAY, 44450, 'ÁTUT-BE118');

-- A pending order due in ten days and one overdue since the 20th of last month; two booked
-- reservations.
INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, szallhat, konyvelve, storno, teljesult, felhasznalo) VALUES
  (1600, 'R', 1600, 4, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 10 DAY, CURDATE() + INTERVAL 10 DAY, 'N', 'N',
   'N', 'rendszergazda'),
  (1601, 'R', 1601, 1, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 2 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY,
   'N', 'N', 'N', 'rendszergazda'),
  (1602, 'F', 1602, 4, CURDATE() - INTERVAL 3 DAY, NULL, 'I', 'N', 'N', 'rendszergazda'),
  (1603, 'F', 1603, 1, CURDATE() - INTERVAL 1 DAY, NULL, 'I', 'N', 'N', 'rendszergazda');
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, ar, kisker_ar, afakulcs) VALUES
  (1600, 1, 'A001', 'Csavarhúzó készlet', 4, 3300, 3490, 27),
  (1600, 2, 'A004', 'Őrölt kávé 250 g', 20, 1600, 1690, 5),
  (1601, 1, 'AF18', 'Bio tej 1 l', 60, 430, 450, 18),
  (1602, 1, 'AF18', 'Bio tej 1 l', 2, 450, 450, 18),
  (1603, 1, 'AF18', 'Bio tej 1 l', 1, 430, 450, 18);
INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, kisker_ar, afakulcs)
  SELECT mozgas, sor, cikkszam, cikkszam_nev, db, ar, kisker_ar, afakulcs FROM mozgas_sorok1 WHERE mozgas IN (1602, 1603);
