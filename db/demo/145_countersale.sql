-- Counter sale: articles with barcodes (termekszam), one sold by weight, a size barcode,
-- two cashiers with PINs 1111 and 2222 (stored as SHA-256 digests), today's EUR rate.
INSERT IGNORE INTO cikkszam (cikkszam, cikkszam_nev, termekszam, mert, kategoria, afakod, afakulcs, db, nyilv_ar,
                             kisker_ar, kisker_ar2, ubeszar, vanmeret) VALUES
  ('S950', 'Kenyér 1 kg', '5990000009500', 'DB', 'ÉLELM', 3, 5, 40, 400, 600, 550, 420, 'N'),
  ('S951', 'Alma (lédig)', '5990000009517', 'KG', 'ÉLELM', 3, 5, 120.5, 250, 400, 380, 260, 'N'),
  ('S952', 'Ásványvíz 1,5 l', '5990000009524', 'DB', 'ÉLELM', 1, 27, 200, 90, 150, 140, 100, 'N'),
  ('S953', 'Póló pamut', 'PL-953', 'DB', 'RUHA', 1, 27, 10, 1500, 2990, 2800, 1000, 'I');
INSERT IGNORE INTO meret (cikkszam, meret, vonalkod, db) VALUES
  ('S953', 'M', '5990000009531', 5), ('S953', 'XL', '5990000009548', 5);

INSERT IGNORE INTO felhasznalo (felhasznalo, felhasznalo_nev, jelszomd5, rendszergazda, iras, irasvedett,
    arbemodosit, arkimodosit, lehetcikkszerk, bejovotlathat, lehetS, olvasas, pin) VALUES
  ('penztaros1', 'Pénztáros Anna', '0e478884215d28e9e70bc904dc194728', 'N', 'I', 'N', 'N', 'N', 'N', 'N', 'I', 'N',
   '0ffe1abd1a08215353c233d6e009613e95eec4253832a761af28ff37ac5a150c'),
  ('penztaros2', 'Pénztáros Béla', '0e478884215d28e9e70bc904dc194728', 'N', 'I', 'N', 'N', 'N', 'N', 'N', 'I', 'N',
   'edee29f882543b956620b26d0ee0e7e950399b1c4222f5de05e06425b4c995e9');

INSERT IGNORE INTO vat_napi (vat, datum, szorzo) VALUES ('EUR', CURDATE(), 400);
