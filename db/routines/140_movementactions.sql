-- Whole-document actions of the stock-document editor: the second VAT rate, the currency and the
-- lines copied from another document. Each works on an unbooked document only, in one transaction
-- under the head's lock, and sets the head totals again from the lines.

DELIMITER //
-- Head totals from the unbooked lines, inside the caller's transaction.
CREATE OR REPLACE PROCEDURE sp_mozgosszeg1(IN pmozgas INT)
BEGIN
  CALL sp_mozgasosszeg(pmozgas);
END//

-- The lines take the first (pmelyik 1) or the second (2) VAT rate of their articles. An article
-- without a second rate keeps its first one.
CREATE OR REPLACE PROCEDURE sp_masikafa(IN pmozgas INT, IN pmelyik INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF pmelyik IS NULL OR pmelyik NOT IN (1, 2) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Érvénytelen áfakulcs választás.';
  END IF;
  START TRANSACTION;
  CALL sp_mozgaszarol(pmozgas);
  UPDATE mozgas_sorok1 l
    JOIN cikkszam c ON c.cikkszam = l.cikkszam
    LEFT JOIN afakod a1 ON a1.afakod = c.afakod
    LEFT JOIN afakod a2 ON a2.afakod = c.afakod2
    SET l.afakulcs = CASE WHEN pmelyik = 2
                          THEN COALESCE(c.afakulcs2, a2.afakulcs, c.afakulcs, a1.afakulcs, l.afakulcs)
                          ELSE COALESCE(c.afakulcs, a1.afakulcs, l.afakulcs) END
    WHERE l.mozgas = pmozgas;
  CALL sp_mozgosszeg1(pmozgas);
  COMMIT;
END//

-- The document's currency and rate (HUF value of one unit); the line prices are converted from the
-- old rate to the new one.
CREATE OR REPLACE PROCEDURE sp_setmozgvat(IN pmozgas INT, IN pvat VARCHAR(3), IN pszorzo DOUBLE)
BEGIN
  DECLARE vregi DOUBLE DEFAULT 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF pszorzo IS NULL OR pszorzo <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Érvénytelen árfolyam';
  END IF;
  IF pvat IS NULL OR NOT EXISTS (SELECT 1 FROM vat WHERE vat = pvat) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ismeretlen devizanem.';
  END IF;
  START TRANSACTION;
  CALL sp_mozgaszarol(pmozgas);
  SELECT IF(COALESCE(vatszorzo, 0) > 0, vatszorzo, 1) INTO vregi FROM mozgas WHERE mozgas = pmozgas;
  UPDATE mozgas_sorok1 SET ar = ar * vregi / pszorzo WHERE mozgas = pmozgas;
  UPDATE mozgas SET vat = pvat, vatszorzo = pszorzo WHERE mozgas = pmozgas;
  CALL sp_mozgosszeg1(pmozgas);
  COMMIT;
END//

-- The source document's lines (from the table that matches its booked state) appended after the
-- target's last line. Serial numbers and fulfilled quantities stay with the source; a source of
-- another currency has its prices converted through the two documents' rates.
CREATE OR REPLACE PROCEDURE sp_mozgmasikbol(IN pforras INT, IN pcel INT)
BEGIN
  DECLARE vkonyvelve CHAR(1) DEFAULT NULL;
  DECLARE vforrasvat VARCHAR(3) DEFAULT 'HUF';
  DECLARE vforrasszorzo DOUBLE DEFAULT 1;
  DECLARE vcelvat VARCHAR(3) DEFAULT 'HUF';
  DECLARE vcelszorzo DOUBLE DEFAULT 1;
  DECLARE vszorzo DOUBLE DEFAULT 1;
  DECLARE vutolso INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_mozgaszarol(pcel);
  SELECT konyvelve, COALESCE(NULLIF(vat, ''), 'HUF'), IF(COALESCE(vatszorzo, 0) > 0, vatszorzo, 1)
    INTO vkonyvelve, vforrasvat, vforrasszorzo FROM mozgas WHERE mozgas = pforras;
  IF vkonyvelve IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nem létező bizonylat';
  END IF;
  SELECT COALESCE(NULLIF(vat, ''), 'HUF'), IF(COALESCE(vatszorzo, 0) > 0, vatszorzo, 1)
    INTO vcelvat, vcelszorzo FROM mozgas WHERE mozgas = pcel;
  IF vforrasvat <> vcelvat THEN
    SET vszorzo = vforrasszorzo / vcelszorzo;
  END IF;
  SELECT COALESCE(MAX(sor), 0) INTO vutolso FROM mozgas_sorok1 WHERE mozgas = pcel;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmp_masikbol LIKE mozgas_sorok1;
  DELETE FROM tmp_masikbol;
  IF vkonyvelve = 'I' THEN
    INSERT INTO tmp_masikbol SELECT * FROM mozgas_sorok WHERE mozgas = pforras;
  ELSE
    INSERT INTO tmp_masikbol SELECT * FROM mozgas_sorok1 WHERE mozgas = pforras;
  END IF;
  INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, meret, db, vkod, ar, kisker_ar, nyilv_ar,
                             afakulcs, termdij, megjegyzes)
    SELECT pcel, vutolso + ROW_NUMBER() OVER (ORDER BY sor), cikkszam, cikkszam_nev, meret, db, vkod,
           ar * vszorzo, kisker_ar, nyilv_ar, afakulcs, termdij, megjegyzes
    FROM tmp_masikbol;
  DELETE FROM tmp_masikbol;
  CALL sp_mozgosszeg1(pcel);
  COMMIT;
END//
DELIMITER ;
