-- Editor demo: price categories, a discount, a foreign-currency buyer, quantity breaks and an
-- unbooked delivery note with lines.
UPDATE prntip SET kellar = 'I' WHERE prntip = 'J';

INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           orszag, vat, arkat, kedvezmeny, afas) VALUES
  (21, 9021, 'Kedvezményes Vevő Kft.', 'I', 'N', '12345676-2-13', '1051', 'Budapest', 'Nádor utca 5.', 'HU',
   'HUF', 3, 10, 'I'),
  (22, 9022, 'Euro Handel GmbH', 'I', 'N', '', '1011', 'Wien', 'Ringstraße 1.', 'AT', 'EUR', 1, 0, 'I');

INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, kategoria, afakod, afakulcs, db, nyilv_ar, ubeszar,
                             kisker_ar, kisker_ar3, kisker_ar5, ark1db, ark1ft, ark2db, ark2ft, ark3db, ark3ft,
                             termekszam) VALUES
  ('M100', 'Mennyiségi kedvezményes csavar', 'DB', '', 1, 27, 500, 600, 700, 1000, 900, 950, 5, 10, 10, 20, 20, 30,
   '5990000001001');

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, felhasznalo, megjegyzes,
                           vat, vatszorzo, arkat, kedvezmeny, afas) VALUES
  (41, 'S', 5, 21, CURDATE(), 'N', 'SZL-41', 'rendszergazda', 'szerkesztés alatt', 'HUF', 1, 3, 10, 'I');
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (41, 1, 'M100', 'Mennyiségi kedvezményes csavar', 3, 3, 810, 1000, 600, 27),
  (41, 2, 'A011', 'Munkavédelmi kesztyű', 1, 1, 990, 990, 450, 27);
UPDATE mozgas SET ar = 3420, brutto = 4343.40 WHERE mozgas = 41 AND ar = 0;
