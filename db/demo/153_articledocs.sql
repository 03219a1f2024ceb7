-- An open quotation whose missing articles come from two suppliers: the screwdriver sets from the tool
-- wholesaler, the wall paint from the electrical importer; the coffee has no supplier.
UPDATE cikkszam SET ugyfel = 7 WHERE cikkszam = 'A012' AND ugyfel IS NULL;

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, felhasznalo, megjegyzes,
                           vat, vatszorzo, arkat, kedvezmeny, afas) VALUES
  (5801, 'A', 5801, 41, CURDATE(), 'N', '', 'rendszergazda', 'hiányzó cikkek két beszállítótól', 'HUF', 1, 3, 10,
   'I');
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs) VALUES
  (5801, 1, 'A001', 'Csavarhúzó készlet', 20, 20, 2827, 3490, 1800, 27),
  (5801, 2, 'A012', 'Falfesték fehér (maradék)', 5, 5, 2691, 2990, 1500, 27),
  (5801, 3, 'A004', 'Őrölt kávé 250 g', 2, 2, 1369, 1690, 1100, 27);
