-- The invoice editor's demo: an open invoice of a Hungarian business customer who takes documents
-- through the document store, stored remarks with placeholders, clause texts and the store's
-- settings pointing at this machine.
INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           szla_kozterulet, fiztip, emil, kapcsolat, telefon, maganszemely, kellmervo) VALUES
  (80, 80, 'Dokutár Kft.', 'I', 'N', '12345676-2-41', '6720', 'Szeged', 'Kárász', 'utca', 2,
   'szamla@dokutar.example', 'Szabó Éva', '+36 1 555 0808', 'N', 'I');

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat,
                         fiztip, fiztip_nev, netto, brutto, storno, fizetve, kesz, kellnuvec, bejovo, felhasznalo,
                         vat, vatszorzo, ugyfel_nev, orszag, szla_irsz, szla_varos, szla_cim, szla_kozterulet,
                         szla_hazszam, adoszam, maganszemely, kapcsstr) VALUES
  (80, 'S', 'E', 1, 80, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 2, 'Átutalás', 20000, 25400,
   'N', 'N', 'N', 'N', 'N', 'rendszergazda', 'HUF', 1, 'Dokutár Kft.', 'HU', '6720', 'Szeged', 'Kárász', 'utca',
   '12.', '12345676-2-41', 'N', 'Szabó Éva: +36 1 555 0808');
INSERT IGNORE INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, netto, brutto) VALUES
  (80, 1, 'A001', 'Demo cikk', 2, 'db', 6000, 27, 12000, 15240),
  (80, 2, 'A003', 'Demo cikk 2', 4, 'db', 2000, 27, 8000, 10160);

INSERT IGNORE INTO szlamegj (szlamegj, rovid, szlamegj_nev) VALUES
  (80, 'Átutalás', 'Kérjük, a számla összegét (<brutto> Ft) <dat_fizhat> napig utalja át.'),
  (81, 'Rendelés', 'Rendelésszám: <rendelesszam>, kapcsolattartó: <kapcsstr>'),
  (82, 'Köszönet', 'Köszönjük, hogy nálunk vásárolt!');

INSERT IGNORE INTO zaradek (zaradek, zaradek_szoveg) VALUES
  ('penzforgelsz', 'Pénzforgalmi elszámolás'),
  ('onszamla', 'Önszámlázás'),
  ('termekdij_szlas_atvallalas', 'A termékdíj-kötelezettség a vevőt terheli (számlás átvállalás).'),
  ('fa', 'Fordított adózás');

INSERT IGNORE INTO mervo_beallit (mervo_beallit, ftp_host, ftp_username, ftp_password, ftp_mappa, betoltphp, torolphp)
  VALUES (80, '127.0.0.1', 'mervo', 'demo-jelszo', 'szamlak', 'http://127.0.0.1/mervo/betoltes.php',
          'http://127.0.0.1/mervo/torles.php');
