-- Three jobs of Kis Kft., one of them closed, and a file attached to the first.
INSERT IGNORE INTO munkaszam (munkaszam, munkaszam_nev, megjegyzes, ugyfel, szerzodes, lezarva, dat_lezar, datum,
                              dat_tervhatid, dat_hatid) VALUES
  ('KIS-001', 'Irodai hálózat kiépítése', 'Kábelezés és szerelés', 4, 'SZ-2024/11', 'N', NULL, '2024-03-04',
   '2024-04-30', '2024-05-15'),
  ('KIS-002', 'Raktárvilágítás csere', '', 4, 'SZ-2024/12', 'N', NULL, '2024-05-10', '2024-06-30', NULL),
  ('KIS-003', 'Éves karbantartás 2023', '', 4, 'SZ-2023/07', 'I', '2023-12-20', '2023-01-09', NULL, NULL);
INSERT INTO mszam_dok (munkaszam, doknev, doknev_rovid, datum)
  SELECT 'KIS-001', '/home/tarnix/dokumentumok/KIS-001_szerzodes.pdf', 'KIS-001_szerzodes.pdf', '2024-03-04'
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM mszam_dok WHERE munkaszam = 'KIS-001');
