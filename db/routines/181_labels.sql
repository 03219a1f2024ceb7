-- Label rows of the A4 sheet and the articles of one document for the label window.
DELIMITER //
-- Every live article with a label count, the count in vkod. Mode and flag do not change the rows.
CREATE OR REPLACE PROCEDURE sp_dymo(IN pmode INT, IN pflag INT)
BEGIN
  SELECT cikkszam, cikkszam_nev, termekszam, szarmazas, mert, vkod,
         ROUND(kisker_ar * (1 + COALESCE(afakulcs, 0) / 100)) AS brutto, mert2,
         mertvalt * kisker_ar * (1 + COALESCE(afakulcs, 0) / 100) AS mert2ar
    FROM cikkszam
   WHERE vkod > 0 AND torolve = 'N'
   ORDER BY cikkszam;
END//

-- The article codes of a document's lines (open or booked), after the four characters "cik:", one a
-- line: the label window keeps the rows of these codes. Counts are left as they are.
CREATE OR REPLACE FUNCTION fn_dymomozg(pmozgas INT) RETURNS TEXT
READS SQL DATA
BEGIN
  DECLARE codes TEXT;
  SELECT GROUP_CONCAT(DISTINCT s.cikkszam ORDER BY s.cikkszam SEPARATOR '\n') INTO codes
    FROM (SELECT cikkszam FROM mozgas_sorok1 WHERE mozgas = pmozgas
          UNION SELECT cikkszam FROM mozgas_sorok WHERE mozgas = pmozgas) s;
  RETURN CONCAT('cik:', COALESCE(codes, ''));
END//
DELIMITER ;
