-- Paid invoices for the further layouts: a cheque payment, GLN numbers, a delivery note going to a
-- shipping address, an incoming invoice and a modifying document.
INSERT IGNORE INTO fiztip (fiztip, fiztip_nev, fizetve, fizhat, vanpenztarbiz, kellkerek, csekkes, nuvec) VALUES
  (4, 'Postai csekk', 'N', 8, 'N', 'N', 'I', 'OTHER');
UPDATE tulajdonos SET gln = '5990000000005' WHERE COALESCE(gln, '') = '';
UPDATE ugyfel SET gln = '5990000000104' WHERE ugyfel = 1 AND COALESCE(gln, '') = '';

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         netto, brutto, fizetve, kesz, vat, vatszorzo, afas, orszag, kapcsolat, megjegyzes,
                         felhasznalo, eredeti, szlamodadat, szlamodadat_nev, helyesertek) VALUES
  (23, 'S', 'D', 4, 1, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 2, 50980, 64744.60, 'I', 'I',
   'HUF', 1, 'I', 'HU', '', 'Szállítás a raktárba', 'rendszergazda', NULL, 0, '', ''),
  (24, 'B', 'D', 5, 7, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 2, 3490, 4432.30, 'I', 'I',
   'HUF', 1, 'I', 'HU', '', '', 'rendszergazda', NULL, 0, '', ''),
  (25, 'S', 'D', 6, 4, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 4, 24990, 31737.30, 'I', 'I',
   'HUF', 1, 'I', 'HU', '', '', 'rendszergazda', NULL, 0, '', ''),
  (26, 'X', 'D', 7, 4, CURDATE(), CURDATE(), CURDATE(), CURDATE(), 1, 0, 0, 'I', 'I', 'HUF', 1, 'I', 'HU', '',
   'A vevő címe hibásan szerepelt.', 'rendszergazda', 20, 2, 'Vevő címe', '1138 Budapest, Váci út 12.');

INSERT IGNORE INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod, vtsz, megjegyzes) VALUES
  (23, 1, 'A002', 'Fúrógép 750 W', 2, 'DB', 24990, 27, 1, '8467', 'raktárba'),
  (23, 2, 'A001', 'Csavarhúzó készlet', 1, 'DB', 1000, 27, 1, '', ''),
  (24, 1, 'A005', 'Kábel 3x1,5 mm2', 10, 'M', 349, 27, 1, '', ''),
  (25, 1, 'A002', 'Fúrógép 750 W', 1, 'DB', 24990, 27, 1, '', '');

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, szamla, konyvelve, storno, teljesult, szamlazva,
                           figyelmeztet, fizetve, kuldve, ezproforma, vanrendelve, dat_elszamol, adatforras, bizonylat,
                           felhasznalo, ar, brutto, megjegyzes, ugyfel_cim) VALUES
  (960, 'S', 960, 1, CURDATE(), 23, 'I', 'N', 'I', 'I', 'N', 'N', 'N', 'N', 'N', NULL, '', 'SZL-960', 'rendszergazda',
   50980, 64744.60, '', 1);
-- the delivery note's lines, as invoiced
INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes) VALUES
  (960, 1, 'A002', 'Fúrógép 750 W', 2, 24990, 27, 'raktárba'), (960, 2, 'A001', 'Csavarhúzó készlet', 1, 1000, 27, '');
UPDATE szla_sor SET mozgas = 960, mozgaz = 960 WHERE szla = 23 AND mozgas IS NULL;
