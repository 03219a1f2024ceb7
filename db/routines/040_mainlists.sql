-- The main window's tab lists and its preview procedures.
CREATE OR REPLACE VIEW vw_cikkszam AS
  SELECT c.*, COALESCE(u.ugyfel_nev, '') AS szallito_nev, c.db + c.foglalva + c.bizomanyban AS teljeskeszlet
  FROM cikkszam c LEFT JOIN ugyfel u ON u.ugyfel = c.ugyfel;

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
  LEFT JOIN (SELECT s.ugyfel, SUM(s.brutto - COALESCE(s.penzfizetve, 0)) AS tartozas,
                    SUM(IF(s.dat_fizhat < CURDATE(), s.brutto - COALESCE(s.penzfizetve, 0), 0)) AS lejart
             FROM szla s
             WHERE s.bejovo = 'N' AND s.kesz = 'I' AND s.fizetve = 'N' AND s.storno = 'N'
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
  SELECT m.mozgas, m.prntip,
         CASE m.prntip WHEN 'A' THEN 'Árajánlat' WHEN 'B' THEN 'Bevét' WHEN 'E' THEN 'Selejtezés'
           WHEN 'F' THEN 'Foglalás' WHEN 'G' THEN 'Gyártás' WHEN 'J' THEN 'Saját felh.' WHEN 'L' THEN 'Leltár korr.'
           WHEN 'O' THEN 'Összeszerelés' WHEN 'R' THEN 'Rendelés' WHEN 'S' THEN 'Szállítólevél'
           WHEN 'T' THEN 'Beton eladás' WHEN 'V' THEN 'Visszavét' WHEN 'X' THEN 'Bizo. kiadás'
           WHEN 'Y' THEN 'Bizo. visszavét' WHEN 'Z' THEN 'Bizo. eladás' ELSE m.prntip END AS prntip_nev,
         m.mozgaz, CONCAT(m.prntip, '-', LPAD(m.mozgaz, 6, '0')) AS mozgazstr,
         m.ugyfel, COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, m.datum, m.bizonylat, m.felhasznalo,
         m.szla, COALESCE(CONCAT(s.betujel, '-', s.szlaszam), '') AS szlastr,
         m.konyvelve, m.storno, m.teljesult, m.szamlazva, m.figyelmeztet, m.fizetve, m.kuldve,
         m.ezproforma, m.vanrendelve, m.ekaer, m.ekaer_finalize_ok, m.dat_elszamol, m.adatforras,
         m.netto, m.brutto, m.megjegyzes, m.eredeti, m.figyszoveg, m.figydat
  FROM mozgas m
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
  LEFT JOIN szla s ON s.szla = m.szla;

CREATE OR REPLACE VIEW vw_szla AS
  SELECT s.szla, s.szlatip, s.betujel, s.szlaszam, CONCAT(s.betujel, '-', s.szlaszam) AS szlastr,
         s.ugyfel, COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, s.dat_kiadva, s.dat_telj, s.dat_fizhat,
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
         s.dat_kiadva, s.dat_telj, s.dat_fizhat, s.fiztip, COALESCE(f.fiztip_nev, '') AS fiztip_nev,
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
  SELECT s.mozgas_sorok1 AS sor, s.cikkszam, COALESCE(c.cikkszam_nev, '') AS cikkszam_nev, s.db,
         COALESCE(c.mert, '') AS mert, s.ar, ROUND(s.db * s.ar, 2) AS netto,
         ROUND(s.db * s.ar * (1 + COALESCE(a.afakulcs, 0) / 100), 2) AS brutto
  FROM mozgas_sorok1 s
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
  LEFT JOIN afakod a ON a.afakod = c.afakod
  WHERE s.mozgas = pmozgas
  ORDER BY s.mozgas_sorok1;
END //

-- Lines of an invoice for the preview pane.
CREATE OR REPLACE PROCEDURE sp_sorszla(IN pszla INT)
BEGIN
  SELECT s.szla_sorok AS sor, s.cikkszam, s.cikkszam_nev, s.db, s.mert, s.ar, ROUND(s.db * s.ar, 2) AS netto,
         ROUND(s.db * s.ar * (1 + s.afakulcs / 100), 2) AS brutto
  FROM szla_sorok s
  WHERE s.szla = pszla
  ORDER BY s.szla_sorok;
END //

-- Movements of a period summed by document kind.
CREATE OR REPLACE PROCEDURE sp_osszesitomozg(IN pd1 DATE, IN pd2 DATE)
BEGIN
  SELECT v.prntip, v.prntip_nev, COUNT(*) AS darab, SUM(v.storno = 'I') AS storno,
         SUM(v.netto) AS netto, SUM(v.brutto) AS brutto
  FROM vw_mozgas v
  WHERE v.datum BETWEEN pd1 AND pd2
  GROUP BY v.prntip, v.prntip_nev
  ORDER BY v.prntip;
END //
DELIMITER ;
