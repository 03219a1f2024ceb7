-- Label counts on a few articles and two A4 label sheet layouts.
UPDATE cikkszam SET vkod = 2 WHERE cikkszam = 'A001';
UPDATE cikkszam SET vkod = 1 WHERE cikkszam = 'A003';
UPDATE cikkszam SET sormegj = 'Akciós termék' WHERE cikkszam = 'A003' AND sormegj IS NULL;
UPDATE cikkszam SET szarmazas = 'HU' WHERE cikkszam IN ('A001', 'A003', 'A004') AND szarmazas IS NULL;

INSERT IGNORE INTO cimke (id, cimke, felsomargo, szelsomargo, cimkemagas, oszlop) VALUES
  (8101, 'A4 3x8 (70 x 37)', 0, 0, 37.125, 3),
  (8102, 'A4 4x11 (48,5 x 25,4)', 8.8, 8, 25.4, 4);
