-- Counter sale: articles with barcodes (termekszam), one sold by weight, a size barcode,
-- PINs for the demo users (stored as SHA-256 digests), today's EUR rate. The till's articles stay off
-- the price lists.
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, termekszam, mert, kategoria, afakod, afakulcs, db, nyilv_ar,
                             kisker_ar, kisker_ar2, ubeszar, vanmeret) VALUES
  ('S950', 'Kenyér 1 kg', '5990000009500', 'DB', 'ÉLELM', 3, 5, 40, 400, 600, 550, 420, 'N'),
  ('S951', 'Alma (lédig)', '5990000009517', 'KG', 'ÉLELM', 3, 5, 120.5, 250, 400, 380, 260, 'N'),
  ('S952', 'Ásványvíz 1,5 l', '5990000009524', 'DB', 'ÉLELM', 1, 27, 200, 90, 150, 140, 100, 'N'),
  ('S953', 'Ing pamut', 'PL-953', 'DB', 'RUHA', 1, 27, 10, 1500, 2990, 2800, 1000, 'I');
INSERT IGNORE INTO meret (cikkszam, meret, vonalkod, db) VALUES
  ('S953', 'M', '5990000009531', 5), ('S953', 'XL', '5990000009548', 5);
UPDATE cikkszam SET arlistaba = 'N' WHERE cikkszam IN ('S950', 'S951', 'S952', 'S953');

-- The demo users take the till's PINs: admin 1111, olvaso 2222 (a bare SHA-256 of an earlier demo is
-- replaced; a PIN set by hand stays).
UPDATE felhasznalo
   SET pin = 'pbkdf2-sha256$200000$5b1e0c2a9d4f46e8a3c7b2d19e8f0a61$41d0fb2cedaa7844b49d8d88259933c3bf6088cedbabcb67e6267305fc572a62'
 WHERE felhasznalo = 'admin' AND (pin IS NULL OR pin = '0ffe1abd1a08215353c233d6e009613e95eec4253832a761af28ff37ac5a150c');
UPDATE felhasznalo
   SET pin = 'pbkdf2-sha256$200000$c3a8f7e21b0d4c5996e2a4b7d8f10e3c$dedf34ae75662af682af5649fc8d6573311cab70b9dec011db003d5b4c1fe955'
 WHERE felhasznalo = 'olvaso' AND (pin IS NULL OR pin = 'edee29f882543b956620b26d0ee0e7e950399b1c4222f5de05e06425b4c995e9');

INSERT IGNORE INTO vat_napi (vat, datum, szorzo) VALUES ('EUR', CURDATE(), 400);
