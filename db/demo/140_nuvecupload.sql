-- Online reporting at close: the 0 % VAT codes with their report case and reason, open invoices of
-- a domestic business buyer (HUF and EUR) and a settling invoice with two advance lines of a customer
-- who has two reported advance invoices.
INSERT IGNORE INTO afakod (afakod, afakod_nev, afakulcs, tm, valaszthato, nuvec, nuvec_nev) VALUES
  (6, 'TAM', 0, 'N', 'I', 'TAM', 'Áfa tv. 85. § (1) e)'),
  (13, 'EU adómentes', 0, 'N', 'I', 'KBAET', 'Áfa tv. 89. §'),
  (17, 'Tárgyi hatályon kívül', 0, 'N', 'I', 'ATK', 'Áfa tv. 2-3. §'),
  (19, 'Export adómentes', 0, 'N', 'I', 'EUE', 'Áfa tv. 98. §'),
  (20, 'EU-n kívüli szolgáltatás', 0, 'N', 'I', 'HO', 'Áfa tv. 37. §'),
  (21, 'Fordított adózás', 0, 'N', 'I', 'FAD', 'Áfa tv. 142. §');
-- The 0 % "AAM" code is key 7, as the report reads the codes; rows written with its old key follow it.
UPDATE szla_sor SET afakod = 7 WHERE afakod = 4;
UPDATE cikkszam SET afakod = 7 WHERE afakod = 4;
UPDATE cikkszam SET afakod2 = 7 WHERE afakod2 = 4;
UPDATE afakod SET nuvec = 'SECOND_HAND', nuvec_nev = 'Használt cikk' WHERE afakod = 18 AND COALESCE(nuvec, '') = '';

INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           szla_kozterulet, szla_hazszam, fiztip, maganszemely, orszag) VALUES
  (720, 720, 'Online Vevő Kft.', 'I', 'N', '24681357-2-13', '5000', 'Szolnok', 'Szabadság', 'út', '7.', 2, 'N', 'HU'),
  (721, 721, 'Előleg Építő Zrt.', 'I', 'N', '13572468-2-42', '9021', 'Győr', 'Baross', 'út', '99.', 2, 'N', 'HU');

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         fiztip_nev, netto, brutto, storno, fizetve, kesz, kellnuvec, nav1, nav2, bejovo, felhasznalo,
                         vat, vatszorzo, ugyfel_nev, orszag, szla_irsz, szla_varos, szla_cim, szla_kozterulet,
                         szla_hazszam, adoszam, maganszemely) VALUES
  (720, 'S', 'N', 720, 720, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 2, 'Átutalás', 30000, 38100,
   'N', 'N', 'N', 'N', '', '', 'N', 'rendszergazda', 'HUF', 1, 'Online Vevő Kft.', 'HU', '5000', 'Szolnok',
   'Szabadság', 'út', '7.', '24681357-2-13', 'N'),
  (721, 'S', 'N', 721, 720, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 2, 'Átutalás', 100, 127,
   'N', 'N', 'N', 'N', '', '', 'N', 'rendszergazda', 'EUR', 395.5, 'Online Vevő Kft.', 'HU', '5000', 'Szolnok',
   'Szabadság', 'út', '7.', '24681357-2-13', 'N'),
  (722, 'S', 'N', 722, 721, CURDATE() - INTERVAL 40 DAY, CURDATE() - INTERVAL 40 DAY, CURDATE() - INTERVAL 40 DAY,
   CURDATE() - INTERVAL 32 DAY, 2, 'Átutalás', 100000, 127000, 'N', 'I', 'I', 'I', 'OK', 'DONE', 'N', 'rendszergazda',
   'HUF', 1, 'Előleg Építő Zrt.', 'HU', '9021', 'Győr', 'Baross', 'út', '99.', '13572468-2-42', 'N'),
  (723, 'S', 'N', 723, 721, CURDATE() - INTERVAL 20 DAY, CURDATE() - INTERVAL 20 DAY, CURDATE() - INTERVAL 20 DAY,
   CURDATE() - INTERVAL 12 DAY, 2, 'Átutalás', 50000, 63500, 'N', 'I', 'I', 'I', 'OK', 'DONE', 'N', 'rendszergazda',
   'HUF', 1, 'Előleg Építő Zrt.', 'HU', '9021', 'Győr', 'Baross', 'út', '99.', '13572468-2-42', 'N'),
  (724, 'S', 'N', 724, 721, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 2, 'Átutalás', 150000, 190500,
   'N', 'N', 'N', 'N', '', '', 'N', 'rendszergazda', 'HUF', 1, 'Előleg Építő Zrt.', 'HU', '9021', 'Győr', 'Baross',
   'út', '99.', '13572468-2-42', 'N');

INSERT IGNORE INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod, netto, brutto, vtsz,
                             eloleg) VALUES
  (720, 1, 'A002', 'Fúrógép 750 W', 1, 'DB', 20000, 27, 1, 20000, 25400, '84672110', 'N'),
  (720, 2, 'A003', 'Hosszabbító 5 m', 5, 'DB', 2000, 27, 1, 10000, 12700, '', 'N'),
  (721, 1, 'A001', 'Csavarhúzó készlet', 10, 'DB', 10, 27, 1, 100, 127, '', 'N'),
  (722, 1, 'A008', 'Előleg a tetőfelújításra', 1, 'DB', 100000, 27, 1, 100000, 127000, '', 'I'),
  (723, 1, 'A008', 'Előleg a homlokzatra', 1, 'DB', 50000, 27, 1, 50000, 63500, '', 'I'),
  (724, 1, 'A002', 'Tetőfelújítás és homlokzat', 1, 'DB', 300000, 27, 1, 300000, 381000, '', 'N'),
  (724, 2, 'A008', 'Előleg levonása: tető', -1, 'DB', 100000, 27, 1, -100000, -127000, '', 'I'),
  (724, 3, 'A008', 'Előleg levonása: homlokzat', -1, 'DB', 50000, 27, 1, -50000, -63500, '', 'I');

-- Demo invoice lines written without a VAT code take the one their invoice implies.
UPDATE szla_sor SET afakod = fn_szlasorafakod(szla, cikkszam, afakulcs) WHERE afakod IS NULL;
