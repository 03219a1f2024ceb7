-- The customer of the sample movement-import files (mozgasimport.txt, mozgasimport_hibas.txt).
INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           szla_kozterulet, szla_hazszam, fiztip, orszag, maganszemely) VALUES
  (6101, 62, 'Rendelésfelvevő Kereskedő Kft.', 'I', 'N', '61016101-2-08', '9021', 'Győr', 'Árpád', 'út', '61.', 2,
   'HU', 'N');
