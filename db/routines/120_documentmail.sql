-- Worksheet and proforma data, the lines of a document as text for letters, and the record of a sent document.
DELIMITER //
-- Worksheet data: one row per line of the table that matches the head's konyvelve.
CREATE OR REPLACE PROCEDURE sp_rpt_munkalap(IN pmozgas INT)
BEGIN
  SELECT m.mozgas, m.prntip, m.mozgaz, m.konyvelve, m.datum, m.szallhat, m.dat_elszamol, m.storno, m.bizonylat,
         m.pld, m.arajanlat, m.munkaszam, ms.munkaszam_nev, m.megjegyzes, m.keszulek, m.hiba, m.munka, m.mmegj,
         u.ugyfel_nev, COALESCE(u.kedvezmeny, 0) AS kedvezmeny, u.kapcsolat, u.telefon, u.fax, u.ugyfelkod,
         CONCAT(COALESCE(u.cim_irsz, ''), ', ', COALESCE(u.cim_varos, '')) AS irszvaros, u.cim_cim,
         CONCAT(COALESCE(u.szla_irsz, ''), ', ', COALESCE(u.szla_varos, '')) AS szlavaros, u.szla_cim,
         p.prntip_nev, p.prntip_nev1, p.prntip_nev2,
         s.sor, s.cikkszam, s.cikkszam_nev, s.megjegyzes AS sormegj, c.mert, s.db, s.ar, s.afakulcs, c.termekszam,
         c.vtsz, k.kategoria_nev, sz.szarmazas_nev,
         ROUND(s.ar * s.db, 2) AS netto, ROUND(s.ar * s.db * s.afakulcs / 100, 2) AS afa,
         ROUND(s.ar * s.db, 2) + ROUND(s.ar * s.db * s.afakulcs / 100, 2) AS brutto,
         ROUND(s.ar + s.ar * s.afakulcs / 100, 2) AS bear, COALESCE(c.suly, 0) * s.db AS suly
  FROM mozgas m
  JOIN (SELECT 'I' AS tabla, mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes
          FROM mozgas_sorok WHERE mozgas = pmozgas
        UNION ALL
        SELECT 'N', mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes
          FROM mozgas_sorok1 WHERE mozgas = pmozgas) s
    ON s.mozgas = m.mozgas AND s.tabla = IF(m.konyvelve = 'I', 'I', 'N')
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
  LEFT JOIN prntip p ON p.prntip = m.prntip
  LEFT JOIN munkaszam ms ON ms.munkaszam = m.munkaszam
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
  LEFT JOIN kategoria k ON k.kategoria = c.kategoria
  LEFT JOIN szarmazas sz ON sz.szarmazas = c.szarmazas
  WHERE m.mozgas = pmozgas
  ORDER BY m.mozgas, s.sor;
END//

-- Proforma data: one row per line with the head and the document's totals; brutto, afa, szlastr and
-- am are the printout's per-row values.
CREATE OR REPLACE PROCEDURE sp_rpt_proforma(IN pmozgas INT)
BEGIN
  DECLARE vnet, vvat DECIMAL(15,2) DEFAULT 0;
  -- the lines of the table that matches the head's konyvelve
  DROP TEMPORARY TABLE IF EXISTS tmp_proforma_sor;
  CREATE TEMPORARY TABLE tmp_proforma_sor ENGINE=MEMORY AS
    SELECT s.sor, s.cikkszam, s.cikkszam_nev, s.db, s.ar, s.afakulcs, s.megjegyzes
      FROM mozgas_sorok s JOIN mozgas m ON m.mozgas = s.mozgas
     WHERE s.mozgas = pmozgas AND m.konyvelve = 'I'
    UNION ALL
    SELECT s.sor, s.cikkszam, s.cikkszam_nev, s.db, s.ar, s.afakulcs, s.megjegyzes
      FROM mozgas_sorok1 s JOIN mozgas m ON m.mozgas = s.mozgas
     WHERE s.mozgas = pmozgas AND m.konyvelve <> 'I';
  SELECT COALESCE(SUM(ROUND(db * ar, 2)), 0), COALESCE(SUM(ROUND(db * ar * afakulcs / 100, 2)), 0)
    INTO vnet, vvat FROM tmp_proforma_sor;
  SELECT m.mozgas AS szla, m.datum AS dat_kiadva, m.szallhat AS dat_szallhat, m.dat_fizhat,
         u.ugyfel_nev, u.adoszam, u.kozadoszam, u.bankszamla, u.ugyfelkod,
         TRIM(CONCAT_WS(' ', NULLIF(u.szla_irsz, ''), NULLIF(u.szla_varos, ''), NULLIF(u.szla_cim, ''),
                        NULLIF(u.szla_kozterulet, ''), NULLIF(u.szla_hazszam, ''))) AS kozpont,
         COALESCE(m.kedvezmeny, u.kedvezmeny, 0) AS kedvezmeny, f.fiztip_nev,
         'P' AS szlatip, 'Díjbekérő' AS szlatip_nev, m.mozgaz AS szlaszam, m.storno, m.mozgaz, m.vat, m.afas,
         m.megjegyzes, (SELECT bankszamlaszam FROM vw_tulajdonos LIMIT 1) AS tbank,
         s.sor, s.cikkszam, s.cikkszam_nev, c.vtsz, c.mert, s.db, s.afakulcs, s.ar AS egysar,
         ROUND(s.db * s.ar, 2) AS netto, s.megjegyzes AS sormegj,
         ROUND(s.db * s.ar, 2) * (1 + s.afakulcs / 100) AS brutto,
         ROUND(s.db * s.ar, 2) * TRUNCATE(s.afakulcs, 0) / 100 AS afa,
         CONCAT('P', LPAD(m.mozgaz, 5, '0')) AS szlastr, 'AM' AS am,
         vnet AS netossz, vvat AS afaossz, vnet + vvat AS brutossz
  FROM mozgas m
  JOIN tmp_proforma_sor s
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
  LEFT JOIN fiztip f ON f.fiztip = COALESCE(m.fiztip, u.fiztip)
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
  WHERE m.mozgas = pmozgas
  ORDER BY s.sor;
  DROP TEMPORARY TABLE IF EXISTS tmp_proforma_sor;
END//

-- One record of a sent document; the key and user come from the program, the time from the server.
CREATE OR REPLACE PROCEDURE sp_mozgas_kuldve(IN pmozgas INT, IN pcsv CHAR(1), IN pfelhasznalo VARCHAR(30),
                                             IN pcimzett VARCHAR(255))
BEGIN
  INSERT INTO mozgas_kuldes (mozgas, csv, felhasznalo, cimzett)
  VALUES (pmozgas, COALESCE(pcsv, 'N'), COALESCE(pfelhasznalo, ''), COALESCE(pcimzett, ''));
  IF pmozgas > 0 THEN
    UPDATE mozgas SET kuldve = 'I' WHERE mozgas = pmozgas;
  END IF;
END//
DELIMITER ;

-- A text line (sor) per document line for letters, numbered by sorszam: vw_sorexp the booked lines,
-- vw_sorexp1 the lines of unbooked documents.
CREATE OR REPLACE VIEW vw_sorexp AS
  SELECT s.mozgas, s.sor AS sorszam,
         CONCAT(s.cikkszam, '  ', s.cikkszam_nev, '  ', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM s.db)), ' ',
                COALESCE(c.mert, '')) AS sor
    FROM mozgas_sorok s LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam;

CREATE OR REPLACE VIEW vw_sorexp1 AS
  SELECT s.mozgas, s.sor AS sorszam,
         CONCAT(s.cikkszam, '  ', s.cikkszam_nev, '  ', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM s.db)), ' ',
                COALESCE(c.mert, '')) AS sor
    FROM mozgas_sorok1 s LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam;
