-- The unpaid invoice of the ledger is the demo's invoice 62.
-- Recurring items due this month for two customers (one item of a soft-deleted article, one item in
-- two instalments), registrations, the commission ledger of two agents over paid, unpaid and
-- cancelled invoices, and three commission bands.
INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           orszag, vat, fiztip) VALUES
  (165, 165, 'Előfizető Kft.', 'I', 'N', '', '3300', 'Eger', 'Széchenyi utca 8.', 'HU', 'HUF', 2),
  (166, 166, 'Részletfizető Bt.', 'I', 'N', '', '8000', 'Székesfehérvár', 'Fő utca 3.', 'HU', 'HUF', 2);

-- Subscription fees, kept off the price lists.
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, afakod, afakulcs, kisker_ar, fiktiv, torolve, sormegj,
                             arlistaba) VALUES
  ('R165A', 'Karbantartási díj (havi)', 'DB', 1, 27, 15000, 'I', 'N', 'Havi karbantartás', 'N'),
  ('R165B', 'Bérelt szoftver (régi)', 'DB', 1, 27, 8000, 'I', 'I', '', 'N'),
  ('R165C', 'Oktatás díja', 'DB', 1, 27, 40000, 'I', 'N', 'Részletfizetéssel', 'N');

INSERT IGNORE INTO regisztral (regisztral, cegnev, prg_nev) VALUES
  (165, 'Előfizető Kft.', 'Tarnix'), (166, 'Részletfizető Bt.', 'Sorbel');
INSERT IGNORE INTO adatb (adatb, adatb_nev) VALUES (165, 'Központi adatbázis'), (166, 'Telephely adatbázis');

INSERT IGNORE INTO rendszeres (rendszeres, ugyfel, cikkszam, netto, db, intervallum, kovetkezo, reszlet, megjegyzes,
                               sormegj, adatb, reg, uzletkoto, jutalek) VALUES
  (165, 165, 'R165A', 15000, 1, 1, DATE_FORMAT(CURDATE(), '%Y%m'), 0, 'Havi díj', 'Havi karbantartás', 165, 165, 1,
   1500),
  (166, 165, 'R165B', 8000, 1, 1, DATE_FORMAT(CURDATE(), '%Y%m'), 0, 'Kivezetett termék', '', 0, 0, NULL, 0),
  (167, 166, 'R165C', 40000, 1, 1, DATE_FORMAT(CURDATE(), '%Y%m'), 2, 'Két részletben', 'Részletfizetéssel', 166,
   166, 2, 2000);

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         netto, brutto, fizetve, storno, kesz, vat, vatszorzo, afas, orszag, felhasznalo, dat_fizetve,
                         uzletkoto) VALUES
  (1651, 'S', 'JT', 1, 165, CURDATE() - INTERVAL 9 DAY, CURDATE() - INTERVAL 9 DAY, CURDATE() - INTERVAL 9 DAY,
   CURDATE() - INTERVAL 1 DAY, 2, 100000, 127000, 'I', 'N', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda',
   CURDATE() - INTERVAL 2 DAY, 1),
  (1653, 'S', 'JT', 3, 166, CURDATE() - INTERVAL 5 DAY, CURDATE() - INTERVAL 5 DAY, CURDATE() - INTERVAL 5 DAY,
   CURDATE() + INTERVAL 3 DAY, 2, 200000, 254000, 'I', 'N', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda',
   CURDATE() - INTERVAL 1 DAY, 2),
  (1654, 'S', 'JT', 4, 165, CURDATE() - INTERVAL 4 DAY, CURDATE() - INTERVAL 4 DAY, CURDATE() - INTERVAL 4 DAY,
   CURDATE() + INTERVAL 4 DAY, 2, 20000, 25400, 'I', 'I', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', NULL, 2);

INSERT IGNORE INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod) VALUES
  (1651, 1, 'R165A', 'Karbantartási díj (havi)', 1, 'DB', 100000, 27, 1),
  (1653, 1, 'R165C', 'Oktatás díja', 5, 'DB', 40000, 27, 1),
  (1654, 1, 'R165A', 'Karbantartási díj (havi)', 1, 'DB', 20000, 27, 1);

-- The paid flags as the invoices had them before they were paid: the window copies them at opening.
INSERT IGNORE INTO ugynokfolyo (ugynokfolyo, uzletkoto, szla, ugyfel, dat_kiadva, ft_teljes, jutszaz, ft_jutalek,
                                szlafizetve, storno, fizetve, mozgbizonylat) VALUES
  (1651, 1, 1651, 165, CURDATE() - INTERVAL 9 DAY, 127000, 5, 6350, 'N', 'N', 'N', 'SZ-2026/118'),
  (1652, 1, 62, 61, CURDATE() - INTERVAL 6 DAY, 50800, 5, 2540, 'N', 'N', 'N', 'SZ-2026/121'),
  (1653, 2, 1653, 166, CURDATE() - INTERVAL 5 DAY, 254000, 3.5, 8890, 'N', 'N', 'N', 'SZ-2026/124'),
  (1654, 2, 1654, 165, CURDATE() - INTERVAL 4 DAY, 25400, 3.5, 889, 'N', 'I', 'N', 'SZ-2026/125');

INSERT IGNORE INTO jutsavok (jutsavok, osszeg, jutalek) VALUES (1, 0, 3), (2, 100000, 5), (3, 500000, 8);
