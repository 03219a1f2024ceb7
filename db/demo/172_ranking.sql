-- Customer ranking, payments and bonus points: purchases today by three customers (one with a
-- discount, one in price category 3), a return, a cancelled and an unbooked note, two payments of a
-- paid invoice and an article worth two points. Codes well below 5000, no unpaid invoice and no
-- receipt, so the main lists' tests keep their rows.

UPDATE beallit SET vanpont = 'I';

UPDATE cikkszam SET pont = 2 WHERE cikkszam = 'A001';

INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           szla_kozterulet, szla_hazszam, fiztip, orszag, maganszemely, telefon, cim_irsz, cim_varos,
                           cim_cim, kapcsolat, arkat, kedvezmeny, pont, torolve) VALUES
  (7200, 4720, 'Rangsor Első Vásárló Kft.', 'I', 'N', '72000001-2-13', '7200', 'Dombóvár', 'Fő', 'utca', '72.', 2,
   'HU', 'N', '+36 74 555 7200', '7200', 'Dombóvár', 'Fő utca 72.', '', 1, 0, 30, 'N'),
  (7201, 4721, 'Rangsor Kedvezményes Bt.', 'I', 'N', '72000002-2-13', '7201', 'Kaposvár', 'Kossuth', 'utca', '1.', 2,
   'HU', 'N', '+36 82 555 7201', '7201', 'Kaposvár', 'Kossuth utca 1.', '', 1, 12.5, 12, 'N'),
  (7202, 4722, 'Rangsor Kategóriás Zrt.', 'I', 'N', '72000003-2-13', '7202', 'Pécs', 'Rákóczi', 'út', '3.', 2, 'HU',
   'N', '+36 72 555 7202', '7202', 'Pécs', 'Rákóczi út 3.', '', 3, 0, 5, 'N'),
  (7203, 4723, 'Rangsor Törölt Vevő Kft.', 'I', 'N', '72000004-2-13', '7203', 'Szekszárd', 'Béla', 'tér', '4.', 2,
   'HU', 'N', '', '7203', 'Szekszárd', 'Béla tér 4.', '', 1, 0, 99, 'I'),
  (7204, 4724, 'Rangsor Beszállító Kft.', 'N', 'I', '72000005-2-13', '7204', 'Siófok', 'Fő', 'tér', '5.', 2, 'HU',
   'N', '', '7204', 'Siófok', 'Fő tér 5.', '', 1, 0, 0, 'N');

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, storno, teljesult, bizonylat, felhasznalo,
                           vat, vatszorzo, afas, fiztip, ar, brutto, eredeti, szamla) VALUES
  (7200, 'S', 7200, 7200, CURDATE(), 'I', 'N', 'N', 'RANG-7200', 'rendszergazda', 'HUF', 1, 'I', 2, 50000, 63500,
   NULL, NULL),
  (7201, 'S', 7201, 7201, CURDATE(), 'I', 'N', 'N', 'RANG-7201', 'rendszergazda', 'HUF', 1, 'I', 2, 20000, 25400,
   NULL, 7299),
  (7202, 'S', 7202, 7202, CURDATE(), 'I', 'N', 'N', 'RANG-7202', 'rendszergazda', 'HUF', 1, 'I', 2, 10000, 12700,
   NULL, NULL),
  (7203, 'S', 7203, 7202, CURDATE(), 'I', 'N', 'N', 'RANG-7203', 'rendszergazda', 'HUF', 1, 'I', 2, 10000, 12700,
   NULL, NULL),
  (7204, 'V', 7204, 7202, CURDATE(), 'I', 'N', 'N', 'RANG-7204', 'rendszergazda', 'HUF', 1, 'I', 2, 6000, 7620,
   7203, NULL),
  (7205, 'S', 7205, 7201, CURDATE(), 'I', 'I', 'N', 'RANG-7205', 'rendszergazda', 'HUF', 1, 'I', 2, 90000, 114300,
   NULL, NULL),
  (7206, 'S', 7206, 7201, CURDATE(), 'N', 'N', 'N', 'RANG-7206', 'rendszergazda', 'HUF', 1, 'I', 2, 80000, 101600,
   NULL, NULL);

INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (7200, 1, 'A001', 'Csavarhúzó készlet', 25, 25, 2000, 2000, 1000, 27),
  (7201, 1, 'A001', 'Csavarhúzó készlet', 10, 10, 2000, 2000, 1000, 27),
  (7202, 1, 'A001', 'Csavarhúzó készlet', 5, 5, 2000, 2000, 1000, 27),
  (7203, 1, 'A001', 'Csavarhúzó készlet', 5, 5, 2000, 2000, 1000, 27),
  (7204, 1, 'A001', 'Csavarhúzó készlet', 3, 3, 2000, 2000, 1000, 27),
  (7205, 1, 'A001', 'Csavarhúzó készlet', 45, 45, 2000, 2000, 1000, 27);
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (7206, 1, 'A001', 'Csavarhúzó készlet', 40, 40, 2000, 2000, 1000, 27);

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         netto, brutto, storno, fizetve, kesz, vat, vatszorzo, afas, orszag, felhasznalo, dat_fizetve,
                         fizbiz, penzfizetve, mozgas, eredeti) VALUES
  (7299, 'S', 'RS', 7201, 7201, CURDATE(), CURDATE(), CURDATE(), CURDATE(), 2, 20000, 25400, 'N', 'I', 'I', 'HUF', 1,
   'I', 'HU', 'rendszergazda', CURDATE(), 'BANK-7201', 25400, 7201, NULL);

INSERT IGNORE INTO kifizet (kifizet, szla, datum, osszeg, fizbiz) VALUES
  (7200, 7299, CURDATE(), 15400, 'BANK-7200'),
  (7201, 7299, CURDATE(), 10000, 'BANK-7201');
