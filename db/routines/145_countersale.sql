DELIMITER //
-- Head of a till sale; the customer's name comes from the customer row.
CREATE OR REPLACE PROCEDURE sp_selmozgas(IN pmozgas INT)
BEGIN
  SELECT m.mozgas, LPAD(m.mozgaz, 8, '0') AS mozgazstr, m.ugyfel, COALESCE(u.ugyfel_nev, '') AS ugyfel_nev,
         m.arkat, m.kedvezmeny, m.ar AS netto, m.brutto, m.datum, m.mozgaz
    FROM mozgas m LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
   WHERE m.mozgas = pmozgas;
END//

-- Rows of the till's line grid: the lines ('a') in line order, an empty row and the total ('b').
-- Booked sales show their lines from mozgas_sorok.
CREATE OR REPLACE PROCEDURE sp_selmozgsor2(IN pmozgas INT)
BEGIN
  DECLARE vkonyvelve CHAR(1) DEFAULT 'N';
  SELECT konyvelve INTO vkonyvelve FROM mozgas WHERE mozgas = pmozgas;
  SELECT sortipus, sor, cikkszam_nev, cikkszam_nev2, adatok, pgepgyujto, cikkszam, db, earnetto, netto,
         earbrutto, brutto
    FROM (
      SELECT 1 AS rend, s.sor AS rsor, CAST('a' AS CHAR(1)) AS sortipus, s.sor,
             s.cikkszam_nev, c.cikkszam_nev2,
             CAST(LEFT(CONCAT_WS(' / ', s.cikkszam, NULLIF(s.meret, ''), c.mert, NULLIF(s.megjegyzes, '')), 129)
                  AS CHAR(129)) AS adatok,
             CAST('' AS CHAR(1)) AS pgepgyujto, s.cikkszam, s.db, s.ar AS earnetto,
             ROUND(s.db * s.ar, 2) AS netto, ROUND(s.ar * (1 + s.afakulcs / 100), 2) AS earbrutto,
             ROUND(s.db * s.ar * (1 + s.afakulcs / 100), 2) AS brutto
        FROM mozgas_sorok1 s LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
       WHERE s.mozgas = pmozgas AND vkonyvelve <> 'I'
      UNION ALL
      SELECT 1, s.sor, 'a', s.sor, s.cikkszam_nev, c.cikkszam_nev2,
             LEFT(CONCAT_WS(' / ', s.cikkszam, NULLIF(s.meret, ''), c.mert, NULLIF(s.megjegyzes, '')), 129),
             '', s.cikkszam, s.db, s.ar, ROUND(s.db * s.ar, 2), ROUND(s.ar * (1 + s.afakulcs / 100), 2),
             ROUND(s.db * s.ar * (1 + s.afakulcs / 100), 2)
        FROM mozgas_sorok s LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
       WHERE s.mozgas = pmozgas AND vkonyvelve = 'I'
      UNION ALL
      SELECT 2, 0, 'c', NULL, NULL, NULL, '', '', NULL, NULL, NULL, NULL, NULL, NULL
        FROM mozgas WHERE mozgas = pmozgas
      UNION ALL
      SELECT 3, 0, 'b', NULL, 'Összesen', NULL, '', '', NULL, NULL, NULL, ar, NULL, brutto
        FROM mozgas WHERE mozgas = pmozgas
    ) t
   ORDER BY rend, rsor;
END//

-- A scanned code, barcode or size barcode becomes one line of the open sale, priced by the price
-- category (1 to 10) and the discount percent. Answers the article; cikkszam is NULL when none matches.
CREATE OR REPLACE PROCEDURE sp_sorbelcikk(IN pmozgas INT, IN pcikkszam VARCHAR(30), IN pkedv DOUBLE,
                                          IN parkat INT, IN pdb DOUBLE)
BEGIN
  DECLARE vcikk VARCHAR(30) DEFAULT NULL;
  DECLARE vmeret VARCHAR(30) DEFAULT '';
  DECLARE var DOUBLE DEFAULT 0;
  SELECT cikkszam INTO vcikk FROM cikkszam WHERE cikkszam = pcikkszam AND torolve = 'N' LIMIT 1;
  IF vcikk IS NULL AND COALESCE(pcikkszam, '') <> '' THEN
    SELECT cikkszam INTO vcikk FROM cikkszam WHERE termekszam = pcikkszam AND torolve = 'N'
      ORDER BY cikkszam LIMIT 1;
  END IF;
  IF vcikk IS NULL AND COALESCE(pcikkszam, '') <> '' THEN
    SELECT m.cikkszam, m.meret INTO vcikk, vmeret FROM meret m JOIN cikkszam c ON c.cikkszam = m.cikkszam
     WHERE m.vonalkod = pcikkszam AND c.torolve = 'N' ORDER BY m.cikkszam LIMIT 1;
  END IF;
  IF vcikk IS NULL THEN
    SELECT CAST(NULL AS CHAR(30)) AS cikkszam, CAST(NULL AS CHAR(150)) AS cikkszam_nev;
  ELSE
    SELECT CASE COALESCE(parkat, 1)
             WHEN 2 THEN kisker_ar2 WHEN 3 THEN kisker_ar3 WHEN 4 THEN kisker_ar4 WHEN 5 THEN kisker_ar5
             WHEN 6 THEN kisker_ar6 WHEN 7 THEN kisker_ar7 WHEN 8 THEN kisker_ar8 WHEN 9 THEN kisker_ar9
             WHEN 10 THEN kisker_ar10 ELSE kisker_ar END
      INTO var FROM cikkszam WHERE cikkszam = vcikk;
    SET var = ROUND(COALESCE(var, 0) * (1 - COALESCE(pkedv, 0) / 100), 4);
    CALL sp_sorhozzamegj(pmozgas, vcikk, pdb, var, '', vmeret);
    SELECT cikkszam, cikkszam_nev FROM cikkszam WHERE cikkszam = vcikk;
  END IF;
END//

-- The till's recalculation of a document's totals.
CREATE OR REPLACE PROCEDURE sp_mozgarbeallit1(IN pmozgas INT)
BEGIN
  CALL sp_mozgarbeallit(pmozgas);
END//

-- Deletes one line of an unbooked sale, numbers the rest 1, 2, ... in their order and sets the
-- totals again, all or nothing.
CREATE OR REPLACE PROCEDURE sp_sorbelsortorol(IN pmozgas INT, IN psor INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_mozgaszarol(pmozgas);
  DELETE FROM mozgas_sorok1 WHERE mozgas = pmozgas AND sor = psor;
  UPDATE mozgas_sorok1 SET sor = -sor WHERE mozgas = pmozgas;
  UPDATE mozgas_sorok1 s
    JOIN (SELECT sor, ROW_NUMBER() OVER (ORDER BY sor DESC) AS n FROM mozgas_sorok1 WHERE mozgas = pmozgas) t
      ON t.sor = s.sor
     SET s.sor = t.n
   WHERE s.mozgas = pmozgas;
  CALL sp_mozgasosszeg(pmozgas);
  COMMIT;
END//

-- Discards an unbooked sale: head and lines go together or not at all; a booked one is refused.
CREATE OR REPLACE PROCEDURE sp_sorbeleldob(IN pmozgas INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_mozgaszarol(pmozgas);
  DELETE FROM mozgas WHERE mozgas = pmozgas;
  DELETE FROM mozgas_sorok WHERE mozgas = pmozgas;
  DELETE FROM mozgas_sorok1 WHERE mozgas = pmozgas;
  COMMIT;
END//
DELIMITER ;
