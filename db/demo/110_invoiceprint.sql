-- Invoices of their own series D to print: a cash invoice with four VAT rates and cash rounding, a euro invoice with its
-- rate, and a euro invoice to a foreign buyer outside the scope of Hungarian VAT.
UPDATE tulajdonos SET kozadoszam = 'HU12345678', bankszamlaszam = '11111111-22222222-33333333'
  WHERE COALESCE(bankszamlaszam, '') = '';
UPDATE szla sz JOIN tulajdonos t
  SET sz.tkozadoszam = t.kozadoszam, sz.tbank = t.bankszamlaszam
  WHERE sz.tbank = '' AND sz.ttulajdonos = t.tulajdonos;

INSERT IGNORE INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, adoszam, kozadoszam, szla_irsz, szla_varos, szla_cim,
                           szla_kozterulet, szla_hazszam, orszag, vat, afas, nyelv, fiztip, emil, kapcsolat) VALUES
  (120, 120, 'Alpen Handel GmbH', 'I', '', 'ATU12345678', '6020', 'Innsbruck', 'Museumstraße', '', '12', 'AT', 'EUR',
   'N', 2, 2, 'office@alpen.example', 'Hans Berger');

INSERT IGNORE INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                         netto, brutto, fizetve, kesz, vat, vatszorzo, afas, orszag, kapcsolat, megjegyzes,
                         felhasznalo) VALUES
  (20, 'S', 'D', 1, 4, CURDATE(), CURDATE(), CURDATE(), CURDATE(), 1, 37758, 46037.16, 'I', 'I', 'HUF', 1, 'I', 'HU',
   'Kis Péter', 'Köszönjük a vásárlást!', 'rendszergazda'),
  (21, 'S', 'D', 2, 1, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 2, 127, 161.29, 'I', 'I', 'EUR',
   392.40, 'I', 'HU', '', '', 'rendszergazda'),
  (22, 'S', 'D', 3, 120, CURDATE(), CURDATE(), CURDATE(), CURDATE() + INTERVAL 8 DAY, 2, 51, 51, 'I', 'I', 'EUR',
   392.40, 'N', 'AT', '', '', 'rendszergazda');

INSERT IGNORE INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod) VALUES
  (20, 1, 'A002', 'Fúrógép 750 W', 1, 'DB', 24990, 27, 1),
  (20, 2, 'A004', 'Őrölt kávé 250 g', 2, 'DB', 1690, 5, 3),
  (20, 3, 'A009', 'Gyümölcstea 50%', 2, 'DB', 790, 18, 2),
  (20, 4, 'A008', 'Kiszállási díj', 1, 'ÓRA', 8000, 0, 4),
  (20, 5, 'A005', 'Kábel 3x1,5 mm2', 2, 'M', 349, 27, 1),
  (21, 1, 'A002', 'Fúrógép 750 W', 2, 'DB', 63.50, 27, 1),
  (22, 1, 'A003', 'Hosszabbító 5 m', 10, 'DB', 5.10, 0, 4);
