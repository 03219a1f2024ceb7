-- Warranty and the other stock-document layouts: a booked delivery note of articles with a warranty
-- period, a purchase from a private person and a concrete delivery whose article has a recipe.
UPDATE beallit SET vangari = 'I', vanvetelijegy = 'I';
UPDATE cikkszam SET gariido = '2 év' WHERE cikkszam = 'A002' AND gariido IS NULL;
UPDATE cikkszam SET gariido = '1 év' WHERE cikkszam = 'A003' AND gariido IS NULL;
UPDATE ugyfel SET szigszam = '123456AB', adoazon = '8412345678' WHERE ugyfel = 2 AND COALESCE(szigszam, '') = '';

INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, termekszam, tarolo, mert, kategoria, afakod, db, minkeszlet,
                             nyilv_ar, kisker_ar, fiktiv, figyelmeztet) VALUES
  ('BET-C16', 'Beton C16/20 (transzport)', '', '', 'M3', '', 1, 0, 0, 18000, 32000, 'N', 'N'),
  ('CEM-42', 'Cement CEM II 42,5', '', 'T1', 'KG', '', 1, 20000, 0, 45, 60, 'N', 'N'),
  ('HOMOK-04', 'Homok 0/4', '', 'T2', 'T', '', 1, 500, 0, 3500, 5000, 'N', 'N'),
  ('SZIV-1', 'Betonszivattyúzás', '', '', 'ÓRA', '', 1, 0, 0, 0, 25000, 'I', 'N');
-- the concrete plant's articles stay off the price lists
UPDATE cikkszam SET arlistaba = 'N' WHERE cikkszam IN ('BET-C16', 'CEM-42', 'HOMOK-04', 'SZIV-1');
INSERT IGNORE INTO termek (termek, cikkszam, sor, cikk, db) VALUES
  (650, 'BET-C16', 1, 'CEM-42', 300), (651, 'BET-C16', 2, 'HOMOK-04', 1.8);

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, felhasznalo, vat, vatszorzo,
                           afas, ar, brutto, megjegyzes) VALUES
  (650, 'S', 650, 1, CURDATE(), 'I', 'GAR-650', 'rendszergazda', 'HUF', 1, 'I', 32000, 40640, 'garanciális áru'),
  (651, 'B', 651, 2, CURDATE(), 'I', 'VJ-651', 'rendszergazda', 'HUF', 1, 'I', 6000, 7620, 'vétel magánszemélytől'),
  (652, 'S', 652, 1, CURDATE(), 'I', 'BET-652', 'rendszergazda', 'HUF', 1, 'I', 281000, 356870, '');
UPDATE mozgas SET ezbeton = 'I', rendszam = 'BET-001', betelment = '07:30', beterkezes = '08:10',
                  beturitkezd = '08:15', beturitvege = '08:40', betuzbevissza = '09:20', betviz = 50,
                  betbedolgozhato = '09:45', onsuly = 12000
  WHERE mozgas = 652 AND ezbeton = 'N';
INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (650, 1, 'A002', 'Fúrógép 750 W', 3, 3, 10000, 10000, 6000, 27),
  (650, 2, 'A003', 'Hosszabbító 5 m', 1, 1, 2000, 2000, 1200, 27),
  (651, 1, 'A002', 'Fúrógép 750 W', 1, 1, 6000, 10000, 6000, 27),
  (652, 1, 'BET-C16', 'Beton C16/20 (transzport)', 8, 8, 32000, 32000, 18000, 27),
  (652, 2, 'SZIV-1', 'Betonszivattyúzás', 1, 1, 25000, 25000, 0, 27);
INSERT IGNORE INTO mozgas_sorok_gyszam (mozgas, sor, gyszam) VALUES (650, 2, 'HB-0001');
