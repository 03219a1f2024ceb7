-- Stocktaking: a deleted article that still holds stock (a count of it is corrected although the
-- grid does not show it), and two articles counted in the sample files leltar_minta.csv and
-- kody_minta.txt.
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, kategoria, afakod, db, nyilv_ar, kisker_ar, torolve) VALUES
  ('6201', 'Régi fogó (törölt)', 'DB', 'SZERSZ', 1, 3, 900, 1800, 'I'),
  ('6202', 'Menetfúró M6', 'DB', 'SZERSZ', 1, 12, 1100, 2190, 'N'),
  ('6203', 'Kábelsaru 6 mm²', 'DB', 'ELEK', 1, 40, 25, 60, 'N');
