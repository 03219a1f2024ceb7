-- Two products with their bills of materials: a fictitious labour component and a process code.
INSERT IGNORE INTO gyartas_folyamat (gyartas_folyamat, gyartas_folyamat_nev) VALUES ('64', 'Összeszerelés');
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, kategoria, afakod, db, minkeszlet, nyilv_ar, kisker_ar,
                             fiktiv, figyelmeztet, termek, arlistaba) VALUES
  ('6401-SZERSZ', 'Dobozos szerszámkészlet', 'DB', '', 1, 0, 0, 0, 9900, 'N', 'N', 'I', 'N'),
  ('6402-KULCS', 'Kulcskészlet tartóval', 'DB', '', 1, 0, 0, 0, 6900, 'N', 'N', 'I', 'N'),
  ('6403-MUNKA', 'Munkadíj szereléshez', 'ÓRA', '', 1, 0, 0, 2500, 0, 'I', 'N', 'N', 'N');
INSERT IGNORE INTO termek (termek, cikkszam, sor, cikk, db, gyartas_folyamat, megjegyzes) VALUES
  (6401, '6401-SZERSZ', 1, 'A006', 2, NULL, NULL),
  (6402, '6401-SZERSZ', 2, 'A010', 8, NULL, NULL),
  (6403, '6401-SZERSZ', 3, '6403-MUNKA', 0.5, '64', 'dobozba rakva'),
  (6404, '6402-KULCS', 1, 'A006', 3, NULL, NULL),
  (6405, '6402-KULCS', 2, 'A010', 4, NULL, NULL),
  (6406, '6402-KULCS', 3, '6403-MUNKA', 0.25, '64', NULL),
  (6407, '6402-KULCS', 4, 'A010', 2, NULL, 'tartó csavarjai');
-- The booked production was made by an employee for a customer.
UPDATE gyartas SET alkalmazott = 'KJ', ugyfel = 1, szerzodes = 'SZ-2026/64' WHERE gyartas = 1 AND alkalmazott IS NULL;
UPDATE gyartas SET alkalmazott = 'NE' WHERE gyartas = 2 AND alkalmazott IS NULL;
