-- What the detail panes under the lists show: warnings, site addresses, payments, and this month's
-- invoices with their lines, so that the VAT balance has a value for the month and the year.
UPDATE cikkszam SET figydat = CURDATE() - INTERVAL 3 DAY, figyszoveg = 'Utolsó darabok, rendelni kell'
  WHERE cikkszam = 'A007' AND figyszoveg IS NULL;
UPDATE cikkszam SET foglalva = 1, rendelve = 4, kisker_ar2 = 23990
  WHERE cikkszam = 'A002' AND rendelve = 0;

UPDATE ugyfel SET cim_irsz = '6724', cim_varos = 'Szeged', cim_cim = 'Pulz utca 8.'
  WHERE ugyfel = 2 AND cim_irsz = '';
UPDATE ugyfel SET cim_irsz = '1051', cim_varos = 'Budapest', cim_cim = 'Nádor utca 12.',
                  figydat = CURDATE() - INTERVAL 20 DAY, figyszoveg = 'Csak előre utalással'
  WHERE ugyfel = 4 AND cim_irsz = '';

UPDATE mozgas SET figydat = CURDATE(), figyszoveg = 'Visszahívni péntekig' WHERE mozgas = 9 AND figyszoveg IS NULL;
UPDATE mozgas SET figyszoveg = 'Hiányos szállítás' WHERE mozgas = 2 AND figyszoveg IS NULL;

UPDATE szla SET kapcsolat = 'Kovács Béla' WHERE szla = 1 AND kapcsolat = '';
UPDATE szla SET dat_fizetve = dat_kiadva, fizbiz = 'KP-0003', penzfizetve = brutto, nyilv_ar = 3600
  WHERE szla = 3 AND dat_fizetve IS NULL;
UPDATE szla SET eredetistr = 'A-1', dat_fizetve = dat_kiadva, penzfizetve = brutto WHERE szla = 4 AND eredetistr = '';
UPDATE szla SET figydat = CURDATE() - INTERVAL 6 DAY, figyszoveg = 'Számla egyeztetés alatt'
  WHERE szla = 6 AND figyszoveg IS NULL;
UPDATE szla SET dat_fizetve = CURDATE() - INTERVAL 1 DAY, fizbiz = 'ÁTUT-77', penzfizetve = brutto
  WHERE szla = 7 AND dat_fizetve IS NULL;

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         netto, brutto, storno, fizetve, kesz, kellnuvec, nav1, nav2, kuldve, figyelmeztet, fa,
                         bejovo, kulso_szlaszam, felhasznalo, dat_fizetve, fizbiz, penzfizetve, nyilv_ar,
                         vat, vatszorzo, kapcsolat) VALUES
  (8, 'S', 'A', 6, 4, CURDATE(), CURDATE(), CURDATE(), CURDATE(), 1, 169760, 215595, 'N', 'I', 'I', 'I', 'OK',
   'DONE', 'N', 'N', 'N', 'N', '', 'rendszergazda', CURDATE(), 'KP-0008', 215595, 94000, 'HUF', 1, 'Kis Péter'),
  (9, 'B', 'B', 3, 7, CURDATE(), CURDATE(), CURDATE(), CURDATE(), 1, 12000, 15240, 'N', 'I', 'I', 'N', '', '',
   'N', 'N', 'N', 'I', 'EI-81/2024', '', CURDATE(), 'KP-B-0009', 15240, 0, 'EUR', 395.5, 'Fehér Ákos');

INSERT IGNORE INTO szla_sor (sor, szla, cikkszam, cikkszam_nev, db, mert, ar, afakulcs) VALUES
  (5, 8, 'A002', 'Fúrógép 750 W', 4, 'DB', 24990, 27), (6, 8, 'A001', 'Csavarhúzó készlet', 20, 'DB', 3490, 27),
  (7, 9, 'A003', 'Hosszabbító 5 m', 12, 'DB', 1000, 27);
