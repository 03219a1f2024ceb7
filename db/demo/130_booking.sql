-- Booking demo: unbooked documents of the stock-moving kinds with lines, an assembly recipe and a
-- finished invoice with two VAT rates to reverse.
INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, felhasznalo, vat, vatszorzo,
                           afas) VALUES
  (70, 'B', 70, 41, CURDATE(), 'N', 'BEV-70', 'rendszergazda', 'HUF', 1, 'I'),
  (71, 'S', 71, 41, CURDATE(), 'N', 'SZL-71', 'rendszergazda', 'HUF', 1, 'I'),
  (72, 'F', 72, 41, CURDATE(), 'N', '', 'rendszergazda', 'HUF', 1, 'I'),
  (73, 'X', 73, 41, CURDATE(), 'N', '', 'rendszergazda', 'HUF', 1, 'I'),
  (74, 'Z', 74, 41, CURDATE(), 'N', '', 'rendszergazda', 'HUF', 1, 'I');
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (70, 1, 'A011', 'Munkavédelmi kesztyű', 20, 20, 450, 990, 450, 27),
  (71, 1, 'A011', 'Munkavédelmi kesztyű', 2, 2, 990, 990, 450, 27),
  (72, 1, 'A011', 'Munkavédelmi kesztyű', 1, 1, 990, 990, 450, 27),
  (73, 1, 'A011', 'Munkavédelmi kesztyű', 3, 3, 990, 990, 450, 27),
  (74, 1, 'A011', 'Munkavédelmi kesztyű', 1, 1, 990, 990, 450, 27);
UPDATE mozgas SET ar = 9000, brutto = 11430 WHERE mozgas = 70 AND ar = 0;
UPDATE mozgas SET ar = 1980, brutto = 2514.60 WHERE mozgas = 71 AND ar = 0;
UPDATE mozgas SET ar = 990, brutto = 1257.30 WHERE mozgas IN (72, 74) AND ar = 0;
UPDATE mozgas SET ar = 2970, brutto = 3771.90 WHERE mozgas = 73 AND ar = 0;

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         netto, brutto, fizetve, kesz, vat, vatszorzo, afas, orszag, felhasznalo) VALUES
  (70, 'S', 'D', 70, 41, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 1, 2570, 3134.10, 'I', 'I',
   'HUF', 1, 'I', 'HU', 'rendszergazda');
INSERT IGNORE INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod, netto, brutto) VALUES
  (70, 1, 'A011', 'Munkavédelmi kesztyű', 2, 'DB', 990, 27, 1, 1980, 2514.60),
  (70, 2, 'A004', 'Őrölt kávé 250 g', 1, 'DB', 590, 5, 3, 590, 619.50);
