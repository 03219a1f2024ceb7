-- Cash invoices already paid, one with its voucher, and unpaid invoices overdue, due today and due
-- later, some sold by an agent, on two customers of their own.
INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito, adoszam, szla_irsz, szla_varos, szla_cim,
                           orszag, vat, telefon, emil) VALUES
  (60, 60, 'Halasztott Fizetés Bt.', 'I', 'N', '', '7621', 'Pécs', 'Király utca 12.', 'HU', 'HUF', '+36 72 555 010',
   'penzugy@halasztott.example'),
  (61, 61, 'Késedelmes Kft.', 'I', 'N', '', '9021', 'Győr', 'Baross út 3.', 'HU', 'HUF', '+36 96 555 020',
   'iroda@kesedelmes.example');
INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         netto, brutto, fizetve, kesz, vat, vatszorzo, afas, orszag, felhasznalo, dat_fizetve, fizbiz,
                         penzfizetve, penztarbiz, uzletkoto) VALUES
  (60, 'S', 'K', 1, 4, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY,
   CURDATE() - INTERVAL 2 DAY, 1, 9722.05, 12347, 'I', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda',
   CURDATE() - INTERVAL 2 DAY, 'KP-60', 12347, NULL, NULL),
  (61, 'S', 'K', 2, 1, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY,
   CURDATE() - INTERVAL 1 DAY, 1, 3937.01, 5000, 'I', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda',
   CURDATE() - INTERVAL 1 DAY, 'KP-61', 5000, 1, 1),
  (62, 'S', 'K', 3, 61, CURDATE() - INTERVAL 20 DAY, CURDATE() - INTERVAL 20 DAY, CURDATE() - INTERVAL 20 DAY,
   CURDATE() - INTERVAL 12 DAY, 1, 19676.38, 24989, 'N', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda',
   NULL, '', 0, NULL, 1),
  (63, 'S', 'K', 4, 60, CURDATE() - INTERVAL 8 DAY, CURDATE() - INTERVAL 8 DAY, CURDATE() - INTERVAL 8 DAY,
   CURDATE(), 2, 7874.02, 10000, 'N', 'I', 'HUF', 1, 'I', 'HU', 'rendszergazda', NULL, 'ÁTUT-63', 4000, NULL, 2),
  (64, 'S', 'K', 5, 60, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 2, 2748.03, 3490, 'N', 'I', 'HUF',
   1, 'I', 'HU', 'rendszergazda', NULL, '', 0, NULL, NULL);

INSERT IGNORE INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod) VALUES
  (60, 1, 'A001', 'Csavarhúzó készlet', 1, 'DB', 9722.05, 27, 1),
  (61, 1, 'A003', 'Hosszabbító 5 m', 1, 'DB', 3937.01, 27, 1),
  (62, 1, 'A002', 'Fúrógép 750 W', 1, 'DB', 19676.38, 27, 1),
  (63, 1, 'A003', 'Hosszabbító 5 m', 2, 'DB', 3937.01, 27, 1),
  (64, 1, 'A001', 'Csavarhúzó készlet', 1, 'DB', 2748.03, 27, 1);
