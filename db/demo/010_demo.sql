-- A small shop to try the programs on.
INSERT IGNORE INTO tulajdonos (tulajdonos, irsz, varos, cim, adoszam, honlap, emil)
  VALUES ('Minta Kereskedelmi Kft.', '1111', 'Budapest', 'Fő utca 1.', '12345678-2-41',
          'https://minta.example', 'info@minta.example');

INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, kategoria, afakod, db, nyilv_ar, kisker_ar) VALUES
  ('A001', 'Csavarhúzó készlet', 'DB', 'SZERSZ', 1, 12, 1800, 3490),
  ('A002', 'Fúrógép 750 W', 'DB', 'ELEK', 1, 4, 14500, 24990),
  ('A003', 'Hosszabbító 5 m', 'DB', 'ELEK', 1, 30, 990, 1990),
  ('A004', 'Őrölt kávé 250 g', 'DB', 'ÉLELM', 3, 48, 1100, 1690),
  ('A005', 'Kábel 3x1,5 mm2', 'M', 'ELEK', 1, 250.5, 180, 349);

INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, adoszam, szla_irsz, szla_varos, szla_cim, szla_kozterulet, fiztip) VALUES
  (1, 1, 'Kovács és Társa Bt.', 'I', '23456789-2-13', '2000', 'Szentendre', 'Duna', 'utca', 2),
  (2, 2, 'Nagy Éva', 'I', '', '6720', 'Szeged', 'Kárász', 'utca', 1),
  (3, 3, 'Szerszám Nagyker Zrt.', 'N', '34567890-2-44', '4025', 'Debrecen', 'Piac', 'utca', 2);
