-- Till receipts: a booked cash sale whose total ends in 2 (the receipt shows the rounding) and one
-- paid by card.
INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, felhasznalo, vat, vatszorzo,
                           afas, fiztip, ar, brutto) VALUES
  (940, 'S', 940, 41, CURDATE(), 'I', '', 'rendszergazda', 'HUF', 1, 'I', 1, 970.08, 1232),
  (941, 'S', 941, 41, CURDATE(), 'I', '', 'rendszergazda', 'HUF', 1, 'I', 3, 1180, 1239);
-- booked: the lines stand in the booked table
INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (940, 1, 'A011', 'Munkavédelmi kesztyű', 1, 1, 970.0787, 990, 450, 27),
  (941, 1, 'A004', 'Őrölt kávé 250 g', 2, 2, 590, 590, 400, 5);
