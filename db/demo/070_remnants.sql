-- A paint remnant of less than a litre (sold off, not on the price list), and the invoice made from
-- the first delivery note.
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, kategoria, afakod, afakulcs, db, nyilv_ar, kisker_ar,
                             arlistaba) VALUES
  ('A012', 'Falfesték fehér (maradék)', 'L', 'ELEK', 1, 27, 0.6, 1500, 2990, 'N');
UPDATE szla SET mozgas = 1 WHERE szla = 1 AND mozgas IS NULL;
