-- Customer and size lists, the numeric value of a code and the server-side code counters.
CREATE OR REPLACE VIEW vw_ugyfel AS
  SELECT u.*,
         CONCAT_WS(' ', NULLIF(u.szla_irsz, ''), NULLIF(u.szla_varos, ''),
                   NULLIF(CONCAT_WS(' ', NULLIF(u.szla_cim, ''), NULLIF(u.szla_kozterulet, ''),
                                    NULLIF(u.szla_hazszam, '')), '')) AS cimstr,
         COALESCE((SELECT SUM(s.brutto) FROM szla s
                   WHERE s.ugyfel = u.ugyfel AND s.fizetve = 'N' AND s.storno = 'N' AND s.bejovo = 'N'), 0) AS tartozas,
         COALESCE((SELECT SUM(s.brutto) FROM szla s
                   WHERE s.ugyfel = u.ugyfel AND s.fizetve = 'N' AND s.storno = 'N' AND s.bejovo = 'N'
                     AND s.dat_fizhat < CURDATE()), 0) AS lejart,
         COALESCE(k.uzletkoto_nev, '') AS uzletkoto_nev,
         COALESCE(f.fiztip_nev, '') AS fiztip_nev
  FROM ugyfel u
  LEFT JOIN uzletkoto k ON k.uzletkoto = u.uzletkoto
  LEFT JOIN fiztip f ON f.fiztip = u.fiztip
  WHERE u.torolve = 'N';

CREATE OR REPLACE VIEW vw_meret AS
  SELECT m.cikkszam, m.meret, m.vonalkod, m.db, COALESCE(c.cikkszam_nev, '') AS cikkszam_nev
  FROM meret m LEFT JOIN cikkszam c ON c.cikkszam = m.cikkszam;

DELIMITER //
CREATE OR REPLACE FUNCTION fn_csakszam(pkod VARCHAR(100)) RETURNS BIGINT
  DETERMINISTIC NO SQL
BEGIN
  DECLARE i INT DEFAULT 1;
  DECLARE digits VARCHAR(100) DEFAULT '';
  DECLARE ch CHAR(1);
  IF pkod IS NULL THEN
    RETURN 0;
  END IF;
  WHILE i <= CHAR_LENGTH(pkod) DO
    SET ch = SUBSTRING(pkod, i, 1);
    IF ch BETWEEN '0' AND '9' AND CHAR_LENGTH(digits) < 18 THEN
      SET digits = CONCAT(digits, ch);
    END IF;
    SET i = i + 1;
  END WHILE;
  IF digits = '' THEN
    RETURN 0;
  END IF;
  RETURN CAST(digits AS UNSIGNED);
END//

-- The next code of a counter. The counter row is locked by the UPDATE, so two workstations never
-- get the same code; it never goes below the largest code already stored (rows loaded by imports).
-- pnev: 'ugyfelkod', 'autocikkszam' or 'cikkszam<length>' (automatic article codes of that length).
CREATE OR REPLACE PROCEDURE sp_ujkod(IN pnev VARCHAR(30), OUT pkod BIGINT)
BEGIN
  DECLARE stored BIGINT DEFAULT 0;
  INSERT IGNORE INTO kodszamlalo (kodszamlalo, ertek) VALUES (pnev, 0);
  IF pnev = 'ugyfelkod' THEN
    SELECT COALESCE(MAX(ugyfelkod), 0) INTO stored FROM ugyfel;
  ELSEIF pnev = 'autocikkszam' THEN
    SELECT COALESCE(MAX(autocikkszam), 0) INTO stored FROM cikkszam;
  ELSEIF pnev LIKE 'cikkszam%' THEN
    SELECT COALESCE(MAX(fn_csakszam(cikkszam)), 0) INTO stored FROM cikkszam
      WHERE CHAR_LENGTH(cikkszam) = CAST(SUBSTRING(pnev, 9) AS UNSIGNED);
  END IF;
  UPDATE kodszamlalo SET ertek = LAST_INSERT_ID(GREATEST(ertek, stored) + 1) WHERE kodszamlalo = pnev;
  SET pkod = LAST_INSERT_ID();
END//
DELIMITER ;
