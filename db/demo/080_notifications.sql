-- An unread message of the owner and a booked web reservation waiting for acknowledgement.
INSERT IGNORE INTO uzenet (uzenet, olvasva, csakegyszer, szoveg, link) VALUES
  (1, 'N', 'N', 'Kedves Kollégák! Pénteken leltár lesz, kérem a raktárt előtte rendbe tenni.',
   'https://www.example.com/leltar');

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, szamla, konyvelve, storno, teljesult, szamlazva,
                           figyelmeztet, fizetve, kuldve, ezproforma, vanrendelve, dat_elszamol, adatforras, bizonylat,
                           felhasznalo, ar, brutto, megjegyzes, jelezve) VALUES
  (301, 'F', 3, 4, CURDATE(), NULL, 'I', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', CURDATE() + INTERVAL 3 DAY, 'web',
   'WEB-1', 'webshop', 2500, 3175, 'webes foglalás', 'N');

INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs)
  SELECT 301, 1, 'A001', cikkszam_nev, 1, 2500, 27 FROM cikkszam WHERE cikkszam = 'A001';
