-- Last month's invoices with VAT codes of 27, 5 and 0 % (one in EUR at 18 %), incoming invoices,
-- payments, a pending and an overdue order, two booked reservations and consignment stock, on
-- articles at 0, 5, 18 and 27 % (a deleted one at 18 % too).
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, kategoria, afakod, afakulcs, afakod2, afakulcs2, db, nyilv_ar,
                             kisker_ar, kisker_ar2, torolve) VALUES
  ('AF00', 'Tanácsadás (adómentes)', 'ÓRA', '', 7, 0, 7, 0, 0, 0, 15000, 15000, 'N'),
  ('AF05', 'Szakkönyv', 'DB', '', 3, 5, 3, 5, 40, 600, 1000, 950, 'N'),
  ('AF18', 'Tejtermék csomag', 'DB', 'ÉLELM', 2, 18, 2, 18, 25, 9000, 12000, 11500, 'N'),
  ('AF18T', 'Kifutott tejtermék', 'DB', 'ÉLELM', 2, 18, 2, 18, 0, 500, 800, 800, 'I'),
  ('AF27', 'Sarokcsiszoló 900 W', 'DB', 'SZERSZ', 1, 27, 1, 27, 12, 7000, 10000, 9500, 'N');
UPDATE cikkszam SET foglalva = 3, bizomanyban = 4 WHERE cikkszam = 'AF27' AND foglalva = 0;
UPDATE cikkszam SET foglalva = 1 WHERE cikkszam = 'AF18' AND foglalva = 0;

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, bejovo, kulso_szlaszam, ugyfel, ugyfel_nev, adoszam, datum,
                         dat_kiadva, dat_szallhat, dat_fizhat, fiztip, fiztip_nev, fizetve, dat_fizetve, penzfizetve, kesz,
                         vat, vatszorzo, afas, orszag, felhasznalo, nyilv_ar) VALUES
  (1600, 'S', 'AF', 1, 'N', '', 1, 'Kovács és Társa Bt.', '23456789-2-13', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY, 1, 'Készpénz', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY, 31750, 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', 17000),
  (1601, 'S', 'AF', 2, 'N', '', 4, 'Kis Kft.', '45678901-2-42', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 8 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 8 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 8 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 16 DAY, 2, 'Átutalás', 'N', NULL, 0, 'I', 'HUF', 1, 'I', 'HU',
   'rendszergazda', 7000),
  (1602, 'S', 'AF', 3, 'N', '', 4, 'Kis Kft.', '45678901-2-42', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 15 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 15 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 16 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 23 DAY, 2, 'Átutalás', 'N', NULL, 50, 'I', 'EUR', 390, 'I', 'HU',
   'rendszergazda', 90),
  (1603, 'S', 'AF', 4, 'N', '', 1, 'Kovács és Társa Bt.', '23456789-2-13', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, LAST_DAY(CURDATE() - INTERVAL 1 MONTH) + INTERVAL 1 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, 3, 'Bankkártya', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, 21350, 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', 3500),
  (1604, 'S', 'AF', 5, 'N', '', 60, 'Halasztott Fizetés Bt.', '', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 26 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 26 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 26 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 27 DAY, 2, 'Átutalás', 'N', NULL, 0, 'I', 'HUF', 1, 'I', 'HU',
   'rendszergazda', 6000),
  (1610, 'B', 'AF', 0, 'I', 'BE-2026/118', 3, '', '', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 5 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 5 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 5 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 13 DAY, 2, 'Átutalás', 'I',
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 12 DAY, 88900, 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', 0),
  (1611, 'B', 'AF', 0, 'I', 'BE-2026/131', 3, '', '', LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 18 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 18 DAY, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 18 DAY,
   LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 26 DAY, 2, 'Átutalás', 'N', NULL, 0, 'I', 'HUF', 1, 'I', 'HU',
   'rendszergazda', 0);
UPDATE szla s JOIN ugyfel u ON u.ugyfel = s.ugyfel SET s.ugyfel_nev = u.ugyfel_nev, s.adoszam = COALESCE(u.adoszam, '')
  WHERE s.szla IN (1610, 1611) AND s.ugyfel_nev = '';

INSERT IGNORE INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod) VALUES
  (1600, 1, 'AF27', 'Sarokcsiszoló 900 W', 2, 'DB', 10000, 27, 1),
  (1600, 2, 'AF05', 'Szakkönyv', 5, 'DB', 1000, 5, 3),
  (1601, 1, 'AF27', 'Sarokcsiszoló 900 W', 1, 'DB', 25000, 27, 1),
  (1601, 2, 'AF00', 'Tanácsadás (adómentes)', 2, 'ÓRA', 15000, 0, 7),
  (1602, 1, 'AF18', 'Tejtermék csomag', 3, 'DB', 40, 18, 2),
  (1603, 1, 'AF00', 'Tanácsadás (adómentes)', 1, 'ÓRA', 15000, 0, 7),
  (1603, 2, 'AF27', 'Sarokcsiszoló 900 W', 1, 'DB', 5000, 27, 1),
  (1604, 1, 'AF05', 'Szakkönyv', 10, 'DB', 800, 5, 3),
  (1610, 1, 'AF27', 'Sarokcsiszoló 900 W', 10, 'DB', 7000, 27, 1),
  (1611, 1, 'AF18', 'Tejtermék csomag', 5, 'DB', 9000, 18, 2);

INSERT IGNORE INTO kifizet (kifizet, szla, datum, osszeg, fizbiz) VALUES
  (1600, 1600, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 3 DAY, 31750, 'KP-AF1'),
  (1602, 1602, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, 50, 'ÁTUT-AF3'),
  (1603, 1603, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 20 DAY, 21350, 'KÁRTYA-AF4'),
  (1610, 1610, LAST_DAY(CURDATE() - INTERVAL 2 MONTH) + INTERVAL 12 DAY, 88900, 'ÁTUT-BE118');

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
  (1600, 1, 'AF27', 'Sarokcsiszoló 900 W', 4, 9500, 10000, 27),
  (1600, 2, 'AF05', 'Szakkönyv', 20, 950, 1000, 5),
  (1601, 1, 'AF18', 'Tejtermék csomag', 6, 11500, 12000, 18),
  (1602, 1, 'AF27', 'Sarokcsiszoló 900 W', 2, 10000, 10000, 27),
  (1602, 2, 'AF18', 'Tejtermék csomag', 1, 12000, 12000, 18),
  (1603, 1, 'AF27', 'Sarokcsiszoló 900 W', 1, 9500, 10000, 27);
INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, kisker_ar, afakulcs)
  SELECT mozgas, sor, cikkszam, cikkszam_nev, db, ar, kisker_ar, afakulcs FROM mozgas_sorok1 WHERE mozgas IN (1602, 1603);

INSERT IGNORE INTO keszlet (keszlet, ugyfel, cikkszam, ar, db) VALUES
  (1600, 5, 'AF27', 10000, 4), (1601, 5, 'AF05', 1000, 0);
