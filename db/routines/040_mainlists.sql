-- The main window's tab lists and its preview procedures.
-- Deleted articles are left out, as the customer and supplier lists leave out deleted partners,
-- whatever filter the list runs with.
CREATE OR REPLACE VIEW vw_cikkszam AS
  SELECT c.*, COALESCE(u.ugyfel_nev, '') AS szallito_nev, c.db + c.foglalva + c.bizomanyban AS teljeskeszlet
  FROM cikkszam c LEFT JOIN ugyfel u ON u.ugyfel = c.ugyfel
  WHERE c.torolve = 'N';

CREATE OR REPLACE VIEW vw_vevo AS
  SELECT u.ugyfel, u.ugyfel_nev, u.ugyfelkod, u.telefon, u.emil, u.kapcsolat, u.adoszam, u.dat_karb,
         CONCAT_WS(' ', NULLIF(u.szla_irsz, ''), NULLIF(u.szla_varos, ''), NULLIF(u.szla_cim, ''),
                   NULLIF(u.szla_kozterulet, '')) AS szla_teljescim,
         u.fizetokepes, u.maganszemely, u.figyelmeztet, u.bizomanyos, u.vevo, u.szallito,
         u.szla_irsz, u.szla_varos, u.szla_cim, u.szla_kozterulet, u.cim_irsz, u.cim_varos, u.cim_cim,
         u.bankszamla, u.fiztip, u.torolve, u.figyszoveg, u.figydat,
         COALESCE(d.tartozas, 0) AS tartozas, COALESCE(d.lejart, 0) AS lejart
  FROM ugyfel u
  -- Open debt: what is still unpaid of the finished, not cancelled invoices; overdue past the due date.
  -- A cancelling invoice goes with the original it cancels: counting it alone made the debt negative.
  LEFT JOIN (SELECT s.ugyfel, SUM(s.brutto - COALESCE(s.penzfizetve, 0)) AS tartozas,
                    SUM(IF(s.dat_fizhat < CURDATE(), s.brutto - COALESCE(s.penzfizetve, 0), 0)) AS lejart
             FROM szla s
             WHERE s.bejovo = 'N' AND s.kesz = 'I' AND s.fizetve = 'N' AND s.storno = 'N' AND s.szlatip <> 'W'
             GROUP BY s.ugyfel) d ON d.ugyfel = u.ugyfel
  WHERE u.torolve = 'N' AND u.vevo = 'I';

CREATE OR REPLACE VIEW vw_szallito AS
  SELECT u.ugyfel, u.ugyfel_nev, u.ugyfelkod, u.telefon, u.emil, u.kapcsolat, u.adoszam, u.dat_karb,
         CONCAT_WS(' ', NULLIF(u.szla_irsz, ''), NULLIF(u.szla_varos, ''), NULLIF(u.szla_cim, ''),
                   NULLIF(u.szla_kozterulet, '')) AS szla_teljescim,
         u.figyelmeztet, u.szla_varos, u.szla_cim, u.cim_varos, u.cim_cim, u.bankszamla, u.torolve
  FROM ugyfel u
  WHERE u.torolve = 'N' AND u.vevo = 'N';

CREATE OR REPLACE VIEW vw_mozgas AS
  SELECT m.mozgas, m.prntip, COALESCE(p.prntip_nev, m.prntip) AS prntip_nev,
         m.mozgaz, CONCAT(m.prntip, LPAD(m.mozgaz, GREATEST(6, CHAR_LENGTH(m.mozgaz)), '0')) AS mozgazstr,
         m.ugyfel, COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, m.datum, m.bizonylat, m.felhasznalo,
         m.szamla, COALESCE(s.szlastr, '') AS szlastr, m.arajanlat,
         m.konyvelve, m.storno, m.teljesult, m.szamlazva, m.figyelmeztet, m.fizetve, m.kuldve,
         m.ezproforma, m.vanrendelve, m.ekaer, m.ekaer_finalize_ok, m.dat_elszamol, m.adatforras,
         m.ar, m.brutto, m.megjegyzes, m.eredeti, m.figyszoveg, m.figydat
  FROM mozgas m
  LEFT JOIN prntip p ON p.prntip = m.prntip
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
  LEFT JOIN szla s ON s.szla = m.szamla;

CREATE OR REPLACE VIEW vw_szla AS
  SELECT s.szla, s.szlatip, s.betujel, s.szlaszam, s.szlastr,
         s.ugyfel, COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, s.dat_kiadva, s.dat_szallhat, s.dat_fizhat,
         s.fiztip, COALESCE(f.fiztip_nev, '') AS fiztip_nev, s.netto, s.brutto, s.storno, s.fizetve,
         s.kesz, s.kellnuvec, s.nav1, s.nav2, s.kuldve, s.figyelmeztet, s.fa, s.gyujtoszla, s.felhasznalo, s.mozgas,
         s.dat_fizetve, s.fizbiz, s.penzfizetve, s.nyilv_ar, s.vat, s.vatszorzo, s.eredetistr, s.kapcsolat,
         s.figyszoveg, s.figydat
  FROM szla s
  LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel
  LEFT JOIN fiztip f ON f.fiztip = s.fiztip
  WHERE s.bejovo = 'N';

CREATE OR REPLACE VIEW vw_szlab AS
  SELECT s.szla, s.szlatip, s.kulso_szlaszam AS szlastr, s.ugyfel, COALESCE(u.ugyfel_nev, '') AS ugyfel_nev,
         s.dat_kiadva, s.dat_szallhat, s.dat_fizhat, s.fiztip, COALESCE(f.fiztip_nev, '') AS fiztip_nev,
         s.netto, s.brutto, s.storno, s.fizetve, s.figyelmeztet, s.fa, s.dat_fizetve, s.fizbiz, s.vat,
         s.vatszorzo, s.eredetistr, s.kapcsolat, s.figyszoveg, s.figydat
  FROM szla s
  LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel
  LEFT JOIN fiztip f ON f.fiztip = s.fiztip
  WHERE s.bejovo = 'I';

CREATE OR REPLACE VIEW vw_gyartas AS
  SELECT g.gyartas, g.datum, g.cikkszam, COALESCE(c.cikkszam_nev, '') AS cikkszam_nev, g.db, g.konyvelve,
         g.megjegyzes
  FROM gyartas g LEFT JOIN cikkszam c ON c.cikkszam = g.cikkszam;

-- Article codes by barcode: the size barcodes of table meret.
CREATE OR REPLACE VIEW vw_cikkeresomeret AS
  SELECT vonalkod, cikkszam FROM meret WHERE vonalkod <> '';

DELIMITER //
-- Lines of a stock document for the preview pane.
CREATE OR REPLACE PROCEDURE sp_sor(IN pmozgas INT)
BEGIN
  DECLARE vtiz INT DEFAULT 0;
  SELECT IF(COALESCE(NULLIF(vat, ''), 'HUF') = 'HUF', 0, 2) INTO vtiz FROM mozgas WHERE mozgas = pmozgas;
  -- line amounts by the rule the head totals are the sums of
  SELECT s.sor, s.cikkszam, COALESCE(NULLIF(s.cikkszam_nev, ''), c.cikkszam_nev, '') AS cikkszam_nev, s.db,
         COALESCE(c.mert, '') AS mert, s.ar, fn_sornetto(s.db, s.ar, vtiz) AS netto,
         fn_sorbrutto(fn_sornetto(s.db, s.ar, vtiz), s.afakulcs, vtiz) AS brutto
  FROM (SELECT * FROM mozgas_sorok1 WHERE mozgas = pmozgas
        UNION ALL SELECT * FROM mozgas_sorok WHERE mozgas = pmozgas) s
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
  ORDER BY s.sor;
END //

-- Lines of an invoice for the preview pane.
CREATE OR REPLACE PROCEDURE sp_sorszla(IN pszla INT)
BEGIN
  SELECT s.sor, s.cikkszam, s.cikkszam_nev, s.db, s.mert, s.ar, ROUND(s.db * s.ar, 2) AS netto,
         ROUND(s.db * s.ar * (1 + s.afakulcs / 100), 2) AS brutto
  FROM szla_sor s
  WHERE s.szla = pszla
  ORDER BY s.sor;
END //

-- Movements of a period summed by document kind.
CREATE OR REPLACE PROCEDURE sp_osszesitomozg(IN pd1 DATE, IN pd2 DATE)
BEGIN
  SELECT v.prntip, v.prntip_nev, COUNT(*) AS darab, SUM(v.storno = 'I') AS storno,
         SUM(v.ar) AS netto, SUM(v.brutto) AS brutto
  FROM vw_mozgas v
  WHERE v.datum BETWEEN pd1 AND pd2
  GROUP BY v.prntip, v.prntip_nev
  ORDER BY v.prntip;
END //
DELIMITER ;
