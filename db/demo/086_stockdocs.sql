-- Editor demo: price categories, a discount, a foreign-currency buyer, quantity breaks and an
-- unbooked delivery note with lines.
UPDATE prntip SET kellar = 'I' WHERE prntip = 'J';

INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           orszag, vat, arkat, kedvezmeny, afas) VALUES
  (41, 41, 'Kedvezményes Vevő Kft.', 'I', 'N', '12345676-2-13', '6720', 'Szeged', 'Kárász utca 5.', 'HU',
   'HUF', 3, 10, 'I'),
  (42, 42, 'Euro Handel GmbH', 'I', 'N', '', '1010', 'Wien', 'Ringstraße 1.', 'AT', 'EUR', 1, 0, 'I');

-- Screws get cheaper from 100, 500 and 1000 bought at once.
UPDATE cikkszam SET ark1db = 100, ark1ft = 1, ark2db = 500, ark2ft = 2, ark3db = 1000, ark3ft = 3
  WHERE cikkszam = 'A010' AND ark1db = 0;

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, felhasznalo, megjegyzes,
                           vat, vatszorzo, arkat, kedvezmeny, afas) VALUES
  (41, 'S', 5, 41, CURDATE(), 'N', 'SZL-41', 'rendszergazda', 'szerkesztés alatt', 'HUF', 1, 3, 10, 'I');
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (41, 1, 'A010', 'O''Brien csavar 4x40', 300, 300, 13.5, 15, 8, 27),
  (41, 2, 'A011', 'Munkavédelmi kesztyű', 1, 1, 990, 990, 450, 27);
UPDATE mozgas SET ar = 5040, brutto = 6400.80 WHERE mozgas = 41 AND ar = 0;
