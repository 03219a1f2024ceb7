-- Serial numbers of document lines, the warranty certificate and the serial-number search.

DELIMITER //
-- A postal address from its parts: "<postal code> <city>, <the rest>", empty parts left out; a
-- land-registry lot number (the eleventh part) closes it as "hrsz. <number>".
CREATE OR REPLACE FUNCTION fn_cimstr(pirsz VARCHAR(20), pvaros VARCHAR(100), pkerulet VARCHAR(50),
    pcim VARCHAR(100), pkozterulet VARCHAR(50), phazszam VARCHAR(50), pepulet VARCHAR(50),
    plepcsohaz VARCHAR(50), pszint VARCHAR(50), pajto VARCHAR(50), phrsz VARCHAR(50))
    RETURNS VARCHAR(660) DETERMINISTIC
BEGIN
  DECLARE vvaros VARCHAR(200) DEFAULT TRIM(CONCAT_WS(' ', NULLIF(TRIM(pirsz), ''), NULLIF(TRIM(pvaros), '')));
  DECLARE vutca VARCHAR(400) DEFAULT TRIM(CONCAT_WS(' ', NULLIF(TRIM(pkerulet), ''), NULLIF(TRIM(pcim), ''),
      NULLIF(TRIM(pkozterulet), ''), NULLIF(TRIM(phazszam), ''), NULLIF(TRIM(pepulet), ''),
      NULLIF(TRIM(plepcsohaz), ''), NULLIF(TRIM(pszint), ''), NULLIF(TRIM(pajto), '')));
  RETURN CONCAT_WS(', ', NULLIF(vvaros, ''), NULLIF(vutca, ''),
                   IF(TRIM(COALESCE(phrsz, '')) = '', NULL, CONCAT('hrsz. ', TRIM(phrsz))));
END//

CREATE OR REPLACE PROCEDURE sp_gyszam_add(IN pmozgas INT, IN psor INT, IN pgyszam VARCHAR(60))
BEGIN
  DECLARE vgyszam VARCHAR(60) DEFAULT TRIM(COALESCE(pgyszam, ''));
  IF vgyszam = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Üres gyártási szám.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM mozgas_sorok WHERE mozgas = pmozgas AND sor = psor) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen könyvelt bizonylatsor.';
  END IF;
  IF EXISTS (SELECT 1 FROM mozgas_sorok_gyszam WHERE mozgas = pmozgas AND sor = psor AND gyszam = vgyszam) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ez a gyártási szám már szerepel a tételnél.';
  END IF;
  INSERT INTO mozgas_sorok_gyszam (mozgas, sor, gyszam) VALUES (pmozgas, psor, vgyszam);
END//

CREATE OR REPLACE PROCEDURE sp_gyszam_del(IN pmozgas INT, IN psor INT, IN pgyszam VARCHAR(60))
BEGIN
  DELETE FROM mozgas_sorok_gyszam WHERE mozgas = pmozgas AND sor = psor AND gyszam = pgyszam;
END//
DELIMITER ;

-- One row per line of a booked document with the count of its serial numbers.
CREATE OR REPLACE VIEW vw_garivkod AS
  SELECT s.mozgas, s.sor, CONCAT(s.cikkszam, ' ', s.cikkszam_nev) AS cikkszam_nev, s.db,
         (SELECT COUNT(*) FROM mozgas_sorok_gyszam g WHERE g.mozgas = s.mozgas AND g.sor = s.sor) AS vandb
  FROM mozgas_sorok s;

-- One row per serial number with what a label may print.
CREATE OR REPLACE VIEW vw_gariprint AS
  SELECT g.mozgas, g.sor, g.gyszam, s.cikkszam, s.cikkszam_nev, c.mert,
         COALESCE(NULLIF(s.gari, ''), c.gariido, '') AS gariido, m.datum,
         fn_szamszoveg(m.prntip, m.mozgaz) AS mozgazstr, u.ugyfel_nev
  FROM mozgas_sorok_gyszam g
  JOIN mozgas_sorok s ON s.mozgas = g.mozgas AND s.sor = g.sor
  JOIN mozgas m ON m.mozgas = g.mozgas
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel;

-- One row per line of the warranty certificate.
CREATE OR REPLACE VIEW vw_gari AS
  SELECT m.mozgas, m.szamla, m.prntip, m.datum, fn_szamszoveg(m.prntip, m.mozgaz) AS mozgazstr,
         COALESCE(sz.szlastr, '') AS szlastr, u.ugyfel_nev,
         COALESCE(NULLIF(fn_cimstr(u.cim_irsz, u.cim_varos, u.cim_kerulet, u.cim_cim, u.cim_kozterulet,
                   u.cim_hazszam, u.cim_epulet, u.cim_lepcsohaz, u.cim_szint, u.cim_ajto, ''), ''),
                  fn_cimstr(u.szla_irsz, u.szla_varos, u.szla_kerulet, u.szla_cim, u.szla_kozterulet,
                   u.szla_hazszam, u.szla_epulet, u.szla_lepcsohaz, u.szla_szint, u.szla_ajto, '')) AS ugyfelcim,
         u.telefon, s.sor, s.cikkszam, s.cikkszam_nev,
         COALESCE(NULLIF(s.gari, ''), c.gariido, '') AS gariido, s.db
  FROM mozgas m
  JOIN mozgas_sorok s ON s.mozgas = m.mozgas
  LEFT JOIN szla sz ON sz.szla = m.szamla
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam;

-- One row per serial number for the search.
CREATE OR REPLACE VIEW vw_garikeres AS
  SELECT g.gyszam, m.datum, g.mozgas, fn_szamszoveg(m.prntip, m.mozgaz) AS mozgazstr, u.ugyfel_nev, g.sor,
         s.cikkszam, s.cikkszam_nev, COALESCE(NULLIF(s.gari, ''), c.gariido, '') AS gariido
  FROM mozgas_sorok_gyszam g
  JOIN mozgas_sorok s ON s.mozgas = g.mozgas AND s.sor = g.sor
  JOIN mozgas m ON m.mozgas = g.mozgas
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam;
