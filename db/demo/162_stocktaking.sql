-- Stocktaking: a deleted article that still holds stock; a count of it is corrected by "Módosít"
-- although the grid does not show it. The sample files leltar_minta.csv and kody_minta.txt count
-- demo articles (and one unknown code each).
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, kategoria, afakod, db, nyilv_ar, kisker_ar, torolve) VALUES
  ('6201', 'Fogó, régi (törölt)', 'DB', 'SZERSZ', 1, 3, 900, 1800, 'I');
