-- Article rates, sizes with barcodes, postcodes and the margin-scheme VAT code of the demo shop.
INSERT IGNORE INTO afakod (afakod, afakod_nev, afakulcs, tm, valaszthato) VALUES
  (18, 'Különbözeti adózás', 0, 'N', 'I');

UPDATE cikkszam c JOIN afakod a ON a.afakod = c.afakod
  SET c.afakulcs = a.afakulcs, c.afakod2 = c.afakod, c.afakulcs2 = a.afakulcs
  WHERE c.afakulcs IS NULL;
UPDATE cikkszam SET ubeszar = nyilv_ar WHERE ubeszar = 0 AND nyilv_ar > 0;
UPDATE cikkszam SET vanmeret = 'I' WHERE cikkszam IN ('A006', 'A009', 'A011');

INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, mert, mert2, kategoria, afakod, afakulcs, afakod2, afakulcs2,
                             db, nyilv_ar, ubeszar, kisker_ar, vanmeret, szin, marka, vtsz, kodtipus) VALUES
  ('A011', 'Munkavédelmi kesztyű', 'PÁR', 'PÁR', 'SZERSZ', 1, 27, 1, 27, 30, 450, 450, 990, 'I', 'Kék', 'BOSCH',
   '82054000', 'VTSZ');

INSERT IGNORE INTO meret (cikkszam, meret, vonalkod, db) VALUES
  ('A011', 'M', '5990000000011', 10), ('A011', 'L', '5990000000028', 15), ('A011', 'XL', '5990000000035', 5);

INSERT IGNORE INTO irsz (irsz, varos) VALUES
  ('1011', 'Budapest'), ('1051', 'Budapest'), ('1111', 'Budapest'), ('1138', 'Budapest'),
  ('2000', 'Szentendre'), ('4025', 'Debrecen'), ('6720', 'Szeged'), ('7621', 'Pécs'), ('9021', 'Győr');

UPDATE ugyfel SET orszag = 'HU' WHERE orszag IS NULL OR orszag = '';
UPDATE ugyfel SET maganszemely = 'I' WHERE ugyfel = 2 AND adoszam = '';
