-- Quotations, orders and reservations from the main window: fulfilment, cancelling, advances and
-- supplier orders. Each procedure is one transaction under the lock of the document it starts from,
-- so a failure anywhere leaves everything as it was.
DELIMITER //
-- Numbers the lines of an unbooked document 1, 2, 3 ... in their order, in one statement: taken in
-- order, each line gets a number no higher than its own, and the lines before it are done already.
CREATE OR REPLACE PROCEDURE sp_sorszamoz(IN pmozgas INT)
BEGIN
  SET @tarnix_sor = 0;
  UPDATE mozgas_sorok1 SET sor = (@tarnix_sor := @tarnix_sor + 1) WHERE mozgas = pmozgas ORDER BY sor;
END//

-- A quotation fulfilled wholly (ptelj 'N') or by the quantities marked on its lines ('I') as a
-- document of kind pprntip (S, F or T). A whole fulfilment, or a partial one that leaves no line,
-- marks the quotation fulfilled; the lines left are numbered again. The new key is the result.
CREATE OR REPLACE PROCEDURE sp_ajanlatteljesit(IN pmozgas INT, IN pprntip CHAR(1), IN ptelj CHAR(1),
                                               IN pfelh VARCHAR(15))
BEGIN
  DECLARE vprntip, vteljesult, vstorno CHAR(1) DEFAULT NULL;
  DECLARE vuj INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  SELECT prntip, teljesult, storno INTO vprntip, vteljesult, vstorno FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL OR vprntip <> 'A' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen árajánlat.';
  END IF;
  IF vteljesult = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Az árajánlat már teljesült.';
  END IF;
  IF vstorno = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már sztornózva lett!';
  END IF;
  IF COALESCE(pprntip, '') NOT IN ('S', 'F', 'T') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ismeretlen bizonylattípus.';
  END IF;
  IF ptelj = 'I' AND NOT EXISTS (SELECT 1 FROM mozgas_sorok1 WHERE mozgas = pmozgas AND teljdb > 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs teljesült mennyiség megadva.';
  END IF;
  CALL sp_masol_belso(pmozgas, pprntip, pfelh, IF(ptelj = 'I', 'I', 'N'), vuj);
  IF ptelj = 'I' THEN
    CALL sp_sorszamoz(pmozgas);
    UPDATE mozgas SET teljesult = 'I'
      WHERE mozgas = pmozgas AND NOT EXISTS (SELECT 1 FROM mozgas_sorok1 WHERE mozgas = pmozgas);
  ELSE
    UPDATE mozgas SET teljesult = 'I' WHERE mozgas = pmozgas;
    IF pprntip = 'T' THEN
      UPDATE mozgas SET ezbeton = 'I' WHERE mozgas = vuj;
    END IF;
  END IF;
  COMMIT;
  SELECT vuj AS mozgas;
END//

-- An order to a supplier becomes the goods receipt of what arrived: wholly ('N', the order marked
-- fulfilled) or by the marked quantities ('I', the rest stays on the order, numbered again; an
-- order left without lines is fulfilled). The quantities on order are counted again.
CREATE OR REPLACE PROCEDURE sp_rendelesteljesit(IN pmozgas INT, IN ptelj CHAR(1), IN pfelh VARCHAR(15))
BEGIN
  DECLARE vprntip, vteljesult, vstorno CHAR(1) DEFAULT NULL;
  DECLARE vuj INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  SELECT prntip, teljesult, storno INTO vprntip, vteljesult, vstorno FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL OR vprntip <> 'R' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen megrendelés.';
  END IF;
  IF vteljesult = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A megrendelés már teljesült.';
  END IF;
  IF vstorno = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már sztornózva lett!';
  END IF;
  IF ptelj = 'I' AND NOT EXISTS (SELECT 1 FROM mozgas_sorok1 WHERE mozgas = pmozgas AND teljdb > 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs teljesült mennyiség megadva.';
  END IF;
  CALL sp_masol_belso(pmozgas, 'B', pfelh, IF(ptelj = 'I', 'I', 'N'), vuj);
  IF ptelj = 'I' THEN
    CALL sp_sorszamoz(pmozgas);
  END IF;
  UPDATE mozgas SET teljesult = 'I', dat_teljesult = CURDATE(), rendeles = mozgaz
    WHERE mozgas = pmozgas AND (ptelj <> 'I' OR NOT EXISTS (SELECT 1 FROM mozgas_sorok1 WHERE mozgas = pmozgas));
  CALL sp_setrendelve_belso();
  COMMIT;
  SELECT vuj AS mozgas;
END//

-- A reservation becomes a delivery note: its booking taken back, its lines copied, the reservation
-- cancelled. The new key is the result.
CREATE OR REPLACE PROCEDURE sp_foglalasteljesit(IN pmozgas INT, IN pfelh VARCHAR(15))
BEGIN
  DECLARE vprntip, vkonyvelve, vstorno CHAR(1) DEFAULT NULL;
  DECLARE vuj INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  SELECT prntip, konyvelve, storno INTO vprntip, vkonyvelve, vstorno FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL OR vprntip <> 'F' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen foglalás.';
  END IF;
  IF vstorno = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ez a foglalás már törölve lett.';
  END IF;
  IF vkonyvelve = 'I' THEN
    CALL sp_konyveles_belso(pmozgas, 'I');
  END IF;
  CALL sp_masol_belso(pmozgas, 'S', pfelh, 'N', vuj);
  UPDATE mozgas SET storno = 'I' WHERE mozgas = pmozgas;
  COMMIT;
  SELECT vuj AS mozgas;
END//

-- Locks a quotation or order head for cancelling or restoring it; other kinds are reversed by
-- sp_mozgasstorno.
CREATE OR REPLACE PROCEDURE sp_mozgsorzarol(IN pmozgas INT, OUT pkonyvelve CHAR(1), OUT pstorno CHAR(1))
BEGIN
  DECLARE vprntip CHAR(1) DEFAULT NULL;
  SELECT prntip, konyvelve, storno INTO vprntip, pkonyvelve, pstorno FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  IF vprntip NOT IN ('A', 'R') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Csak árajánlat és megrendelés sztornózható így.';
  END IF;
END//

-- Cancels a quotation or order: marked cancelled and its lines moved to the booked line table, in
-- one transaction.
CREATE OR REPLACE PROCEDURE sp_mozgsormasol(IN pmozgas INT)
BEGIN
  DECLARE vkonyvelve, vstorno CHAR(1);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_mozgsorzarol(pmozgas, vkonyvelve, vstorno);
  IF vstorno = 'I' OR vkonyvelve = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már sztornózva lett!';
  END IF;
  UPDATE mozgas SET storno = 'I', konyvelve = 'I' WHERE mozgas = pmozgas;
  INSERT INTO mozgas_sorok SELECT * FROM mozgas_sorok1 WHERE mozgas = pmozgas;
  DELETE FROM mozgas_sorok1 WHERE mozgas = pmozgas;
  COMMIT;
END//

-- Restores a cancelled quotation or order: live again with its lines back among the unbooked ones.
CREATE OR REPLACE PROCEDURE sp_mozgsormasol1(IN pmozgas INT)
BEGIN
  DECLARE vkonyvelve, vstorno CHAR(1);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_mozgsorzarol(pmozgas, vkonyvelve, vstorno);
  IF vstorno <> 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat nincs sztornózva.';
  END IF;
  UPDATE mozgas SET storno = 'N', konyvelve = 'N' WHERE mozgas = pmozgas;
  INSERT INTO mozgas_sorok1 SELECT * FROM mozgas_sorok WHERE mozgas = pmozgas;
  DELETE FROM mozgas_sorok WHERE mozgas = pmozgas;
  COMMIT;
END//

-- An advance taken on a document: a new delivery note for its customer with one line of the
-- settings' advance article at the net amount. The new key is the result.
CREATE OR REPLACE PROCEDURE sp_eloleg(IN pmozgas INT, IN pnetto DECIMAL(15,4), IN pfelh VARCHAR(15))
BEGIN
  DECLARE vcikk VARCHAR(30) DEFAULT '';
  DECLARE vprntip, vstorno CHAR(1) DEFAULT NULL;
  DECLARE vmozgaz, vuj INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT COALESCE(elolegcikk, '') INTO vcikk FROM beallit ORDER BY beallit LIMIT 1;
  IF NOT EXISTS (SELECT 1 FROM cikkszam WHERE cikkszam = vcikk) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs beállítva "Előleg" cikk.';
  END IF;
  IF pnetto IS NULL OR pnetto <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Az előleg összege nullánál nagyobb legyen.';
  END IF;
  SELECT prntip, storno INTO vprntip, vstorno FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  IF vstorno = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már sztornózva lett!';
  END IF;
  CALL sp_ujmozgaz('S', vmozgaz);
  INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, arajanlat, felhasznalo, vat, vatszorzo, fiztip, arkat, afas,
                      ugyfel_cim)
    SELECT 'S', vmozgaz, ugyfel, CURDATE(), IF(prntip = 'A', pmozgas, NULL), COALESCE(pfelh, ''), vat, vatszorzo,
           fiztip, arkat, afas, ugyfel_cim
    FROM mozgas WHERE mozgas = pmozgas;
  SET vuj = LAST_INSERT_ID();
  INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, ar, kisker_ar, nyilv_ar, afakulcs)
    SELECT vuj, 1, cikkszam, cikkszam_nev, 1, pnetto, pnetto, nyilv_ar, COALESCE(afakulcs, 0)
    FROM cikkszam WHERE cikkszam = vcikk;
  CALL sp_mozgasosszeg(vuj);
  COMMIT;
  SELECT vuj AS mozgas;
END//

-- A new order to the supplier for its articles whose stock, with what is on order already, is
-- under their minimum: each for the quantity missing, at its last purchase price. The new key is
-- the result.
CREATE OR REPLACE PROCEDURE sp_rendgen(IN pszallito INT)
BEGIN
  DECLARE vugyfel, vmozgaz, vuj INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  -- One supplier's orders are made one at a time.
  SELECT ugyfel INTO vugyfel FROM ugyfel WHERE ugyfel = pszallito FOR UPDATE;
  IF vugyfel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen beszállító.';
  END IF;
  CALL sp_setrendelve_belso();
  IF NOT EXISTS (SELECT 1 FROM cikkszam
                 WHERE ugyfel = pszallito AND torolve = 'N' AND fiktiv <> 'I' AND db + rendelve < minkeszlet) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A beszállítónak nincs minimumkészlet alatti cikke.';
  END IF;
  CALL sp_ujmozgaz('R', vmozgaz);
  INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum) VALUES ('R', vmozgaz, pszallito, CURDATE());
  SET vuj = LAST_INSERT_ID();
  INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, ar, kisker_ar, nyilv_ar, afakulcs)
    SELECT vuj, ROW_NUMBER() OVER (ORDER BY cikkszam), cikkszam, cikkszam_nev, minkeszlet - db - rendelve,
           COALESCE(ubeszar, 0), kisker_ar, nyilv_ar, COALESCE(afakulcs, 0)
    FROM cikkszam
    WHERE ugyfel = pszallito AND torolve = 'N' AND fiktiv <> 'I' AND db + rendelve < minkeszlet;
  CALL sp_mozgasosszeg(vuj);
  CALL sp_setrendelve_belso();
  COMMIT;
  SELECT vuj AS mozgas;
END//
DELIMITER ;
