-- Invoices of delivery notes: booked, uninvoiced notes of an ordinary customer (two VAT rates, one
-- note in euros), a quick-sale note, a return.
INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           szla_kozterulet, szla_hazszam, fiztip, orszag, maganszemely, kapcsolat) VALUES
  (600, 600, 'Számlázó Vevő Kft.', 'I', 'N', '24681357-2-13', '2030', 'Érd', 'Szabadság', 'út', '12.', 2, 'HU',
   'N', 'Fekete Péter');

INSERT IGNORE INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, konyvelve, storno, szamlazva, vat, vatszorzo, afas,
                           fiztip, ar, brutto) VALUES
  (600, 'S', 600, 600, CURDATE(), 'I', 'N', 'N', 'HUF', 1, 'I', 2, 4000, 4640),
  (601, 'S', 601, 600, CURDATE(), 'I', 'N', 'N', 'EUR', 400, 'I', 2, 37.5, 47.63),
  (602, 'S', 602, 2, CURDATE(), 'I', 'N', 'N', 'HUF', 1, 'I', 1, 2000, 2540),
  (603, 'V', 603, 600, CURDATE(), 'I', 'N', 'N', 'HUF', 1, 'I', 2, -1000, -1270),
  (604, 'S', 604, 600, CURDATE(), 'I', 'N', 'N', 'HUF', 1, 'I', 2, 3000, 3810);

INSERT IGNORE INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) VALUES
  (600, 1, 'A001', 'Csavarhúzó készlet', 2, 1000, 27),
  (600, 2, 'A004', 'Őrölt kávé 250 g', 4, 500, 5),
  (601, 1, 'A001', 'Csavarhúzó készlet', 3, 12.5, 27),
  (602, 1, 'A003', 'Hosszabbító 5 m', 1, 2000, 27),
  (603, 1, 'A001', 'Csavarhúzó készlet', 1, -1000, 27),
  (604, 1, 'A007', 'Izzó E27 60 W', 1, 3000, 27);
