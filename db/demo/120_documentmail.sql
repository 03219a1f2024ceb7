-- A quotation to mail as a proforma, a worksheet job, and a letter that lists the document's lines.
INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, bizonylat, felhasznalo, megjegyzes,
                           vat, afas, ar, brutto, dat_fizhat) VALUES
  (60, 'A', 12, 1, CURDATE(), 'N', 'AJ-12', 'rendszergazda', 'Fizetés átutalással, 8 napon belül.', 'HUF', 'I',
   9720, 12344.40, CURDATE() + INTERVAL 8 DAY),
  (61, 'S', 12, 2, CURDATE(), 'N', 'MUNKA-12', 'rendszergazda', '', 'HUF', 'I', 6000, 7620, NULL);
INSERT IGNORE INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes) VALUES
  (60, 1, 'A003', 'Hosszabbító 5 m', 2, 3500, 27, 'Két év garanciával'),
  (60, 2, 'A010', 'O''Brien csavar 4x40', 200, 13.6, 27, ''),
  (61, 1, 'A011', 'Munkavédelmi kesztyű', 2, 1000, 27, ''),
  (61, 2, 'A001', 'Csavarhúzó készlet', 1, 4000, 27, 'beszerelve');
UPDATE mozgas SET keszulek = 'Fúrógép 750 W (gyári szám: FG-2231)', hiba = 'Nem indul, a kapcsoló szikrázik.',
       munka = 'Kapcsoló cseréje, átvizsgálás.', mmegj = 'Garanciális javítás.'
  WHERE mozgas = 61 AND keszulek = '';

INSERT IGNORE INTO levelszoveg (levelszoveg, levelszoveg_nev, targysor, szoveg, ezhtml) VALUES
  (4, 'Díjbekérő tételekkel', 'Díjbekérő', 'Tisztelt <ugyfel_nev>!\n\nMellékelten küldjük díjbekérőnket a következő tételekről:\n<sorok>\n\nÜdvözlettel:', 'N');
