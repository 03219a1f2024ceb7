-- Customer turnover, customer history and customer notes.

-- The lines of booked, not cancelled documents of a partner that count in its turnover, with their
-- sign: a customer's documents by the kind's customer sign (a return lowers the turnover), a
-- supplier's receipts and issues by their stock sign. Kinds whose sign is 0 do not count.
CREATE OR REPLACE VIEW vw_ugyfelforg AS
  SELECT m.mozgas, s.sor, m.prntip, m.mozgaz, fn_szamszoveg(m.prntip, m.mozgaz) AS mozgazstr, m.datum,
         m.ugyfel, u.ugyfel_nev, s.cikkszam, s.cikkszam_nev, m.vat,
         IF(u.vevo = 'I', p.cszorzo, IF(p.tipus IN (1, 2), p.szorzo, 0)) AS cszorzo,
         s.db * IF(u.vevo = 'I', p.cszorzo, IF(p.tipus IN (1, 2), p.szorzo, 0)) AS osszdb,
         ROUND(s.db * s.ar, 2) * IF(u.vevo = 'I', p.cszorzo, IF(p.tipus IN (1, 2), p.szorzo, 0)) AS netto,
         ROUND(s.db * s.ar * (1 + s.afakulcs / 100), 2)
           * IF(u.vevo = 'I', p.cszorzo, IF(p.tipus IN (1, 2), p.szorzo, 0)) AS brutto
  FROM mozgas m
  JOIN prntip p ON p.prntip = m.prntip
  JOIN ugyfel u ON u.ugyfel = m.ugyfel
  JOIN mozgas_sorok s ON s.mozgas = m.mozgas
  WHERE m.konyvelve = 'I' AND m.storno = 'N' AND p.tipus <> 0
    AND IF(u.vevo = 'I', p.cszorzo, IF(p.tipus IN (1, 2), p.szorzo, 0)) <> 0;

DELIMITER //
-- The turnover summary of a partner in a period: per document kind and article, signed.
CREATE OR REPLACE PROCEDURE sp_rpt_ugyfelforg(IN pd1 DATE, IN pd2 DATE, IN pugyfel INT)
BEGIN
  SELECT f.ugyfel, f.ugyfel_nev, f.prntip, f.cikkszam, MAX(f.cikkszam_nev) AS cikkszam_nev, MAX(f.vat) AS vat,
         SUM(f.osszdb) AS osszdb, SUM(f.netto) AS osszar, SUM(f.brutto) AS brutto
  FROM vw_ugyfelforg f
  WHERE f.datum BETWEEN pd1 AND pd2 AND f.ugyfel = pugyfel
  GROUP BY f.ugyfel, f.ugyfel_nev, f.prntip, f.cikkszam
  ORDER BY f.cikkszam, f.prntip;
END//
DELIMITER ;

-- A partner's documents, cancelled ones left out; ar1 and brutto1 are what a booked document
-- brought in (a return counts against it).
CREATE OR REPLACE VIEW vw_ugyfeltortenet AS
  SELECT m.mozgas, m.prntip, COALESCE(p.prntip_nev, m.prntip) AS prntip_nev, m.mozgaz,
         fn_szamszoveg(m.prntip, m.mozgaz) AS mozgazstr, m.datum, m.ugyfel, COALESCE(u.ugyfel_nev, '') AS ugyfel_nev,
         m.ar, m.brutto, m.konyvelve,
         IF(m.konyvelve = 'I', m.ar * COALESCE(p.cszorzo, 0), 0) AS ar1,
         IF(m.konyvelve = 'I', m.brutto * COALESCE(p.cszorzo, 0), 0) AS brutto1
  FROM mozgas m
  LEFT JOIN prntip p ON p.prntip = m.prntip
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
  WHERE m.storno = 'N';

-- A customer's issued invoices.
CREATE OR REPLACE VIEW vw_ugyfeltortenet1 AS
  SELECT s.szla, s.szlatip, COALESCE(t.szlatip_nev, s.szlatip) AS szlatip_nev, s.szlaszam, s.szlastr, s.ugyfel,
         COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, s.dat_kiadva, s.vat, COALESCE(f.fiztip_nev, '') AS fiztip_nev,
         s.dat_fizetve, s.netto, s.brutto, s.fizetve, s.fizbiz, s.penzfizetve, s.fa, s.storno, s.kesz
  FROM szla s
  LEFT JOIN szlatip t ON t.szlatip = s.szlatip
  LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel
  LEFT JOIN fiztip f ON f.fiztip = s.fiztip
  WHERE s.bejovo = 'N';

-- Customer notes with the customer's name, address and telephone.
CREATE OR REPLACE VIEW vw_ugyfel_megjegyzes AS
  SELECT n.ugyfel_megjegyzes, n.ugyfel, n.rovid, n.megjegyzes, n.datum, n.felhasznalo, n.rogzitve,
         COALESCE(u.ugyfel_nev, '') AS ugyfel_nev,
         CONCAT_WS(' ', NULLIF(u.szla_irsz, ''), NULLIF(u.szla_varos, ''),
                   NULLIF(CONCAT_WS(' ', NULLIF(u.szla_cim, ''), NULLIF(u.szla_kozterulet, ''),
                                    NULLIF(u.szla_hazszam, '')), '')) AS cimstr,
         COALESCE(u.telefon, '') AS telefon
  FROM ugyfel_megjegyzes n
  LEFT JOIN ugyfel u ON u.ugyfel = n.ugyfel;
