-- Buyers whose tax numbers the local fake tax authority knows: a valid company (with an address
-- older than its registered one), a number it reports invalid, and a VAT group's own number.
INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, adoszam, szla_irsz, szla_varos, szla_cim,
  szla_kozterulet, fiztip) VALUES
  (750, 750, 'Demo Építő & Szerelő Kft', 'I', '24681357-2-41', '6000', 'Kecskemét', 'Rákóczi', 'út', 2),
  (751, 751, 'Megszűnt Kereskedő Bt.', 'I', '11223344-2-41', '3525', 'Miskolc', 'Széchenyi', 'utca', 2),
  (752, 752, 'Délibáb Áfacsoport', 'I', '17781234-5-44', '9021', 'Győr', 'Baross', 'út', 2);
