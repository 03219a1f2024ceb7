-- Shipping addresses, shipping methods and vehicles to try the delivery side on.
INSERT IGNORE INTO ugyfel_cim (ugyfel_cim, ugyfel, nev, irsz, varos, cim, hazszam, cimkod, emil) VALUES
  (1, 1, 'Kovács és Társa Bt. raktár', '1138', 'Budapest', 'Váci út', '12.', '1', 'raktar@kovacs.example'),
  (2, 1, 'Kovács és Társa Bt. bolt', '7621', 'Pécs', 'Király utca', '5.', '2', '');

INSERT IGNORE INTO szallmod (szallmod) VALUES ('Személyes átvétel'), ('Posta'), ('Saját szállítás');

INSERT IGNORE INTO autoadat (autoadat, ugyfel, rendszam, tipus, evjarat, onsuly) VALUES
  (1, -1, 'ABC-123', 'Ford Transit', '2018', 2100),
  (2, 1, 'KLM-456', 'Iveco Daily', '2020', 3200);
