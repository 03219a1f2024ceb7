-- Customer ranking, customer payments and customer printouts.

-- One row per purchase document: booked, not cancelled documents of buyers whose kind has a customer
-- sign; a return counts against the customer.
CREATE OR REPLACE VIEW vw_ugyfelsor AS
  SELECT m.mozgas, m.datum, m.ugyfel, u.ugyfel_nev, COALESCE(u.arkat, 1) AS arkat,
         COALESCE(u.kedvezmeny, 0) AS kedvezmeny,
         m.ar * p.cszorzo AS netto, m.brutto * p.cszorzo AS brutto
  FROM mozgas m
  JOIN prntip p ON p.prntip = m.prntip
  JOIN ugyfel u ON u.ugyfel = m.ugyfel
  WHERE m.konyvelve = 'I' AND m.storno = 'N' AND u.vevo = 'I' AND p.cszorzo <> 0;

-- The payments booked on issued invoices with what is still owed, as the account statement counts it.
CREATE OR REPLACE VIEW vw_kiflista AS
  SELECT k.kifizet, k.szla, s.szlastr, k.datum, k.osszeg, k.fizbiz, s.brutto,
         s.brutto - COALESCE(s.penzfizetve, 0) AS hatralek, s.fizetve, s.ugyfel,
         COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, k.rogzitve, COALESCE(s.penzfizetve, 0) AS penzfizetve
  FROM kifizet k
  JOIN szla s ON s.szla = k.szla
  LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel;

-- An envelope's addressee and sender.
CREATE OR REPLACE VIEW vw_boritek AS
  SELECT u.ugyfel, u.ugyfel_nev, COALESCE(u.kapcsolat, '') AS kapcsolat2, COALESCE(u.cim_irsz, '') AS cim_irsz,
         COALESCE(u.cim_varos, '') AS cim_varos, COALESCE(u.cim_cim, '') AS cimstr,
         COALESCE(t.tulajdonos, '') AS tulajdonos, COALESCE(t.irsz, '') AS irsz,
         TRIM(CONCAT(COALESCE(t.varos, ''), IF(COALESCE(t.cim, '') = '', '', CONCAT(', ', t.cim)))) AS tcimstr
  FROM ugyfel u
  LEFT JOIN (SELECT * FROM tulajdonos LIMIT 1) t ON 1 = 1;
