-- A second foreign currency for the daily rates, and articles with purchase prices at two VAT rates
-- in two categories for the price worksheet and the price grid (kept out of the printed price lists).
INSERT IGNORE INTO vat (vat, vat_nev, bankszamlaszam, jel, vatszorzo, tizedesjegy) VALUES
  ('USD', 'Amerikai dollár', '11111111-22222222-44444444', 'USD', 1, 2);

INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, kategoria, afakod, afakulcs, db, nyilv_ar, ubeszar,
                             kisker_ar, kisker_ar2, kisker_ar3, arlistaba) VALUES
  ('A6901', 'Csavarhúzó készlet 6 részes', 'DB', 'SZERSZ', 1, 27, 12, 2400, 2400, 3500, 3300, 3100, 'N'),
  ('A6902', 'Kombinált fogó 180 mm', 'DB', 'SZERSZ', 1, 27, 8, 1850, 1850, 2790, 2590, 2490, 'N'),
  ('A6903', 'LED izzó E27 9 W', 'DB', 'ELEK', 1, 27, 40, 620, 620, 990, 940, 890, 'N'),
  ('A6904', 'Kakaós keksz 200 g', 'DB', 'ÉLELM', 3, 5, 60, 310, 310, 450, 430, 410, 'N'),
  ('A6905', 'Mézes zabpehely 500 g', 'DB', 'ÉLELM', 3, 5, 35, 540, 540, 790, 760, 730, 'N');
