-- Statuses of quotations and orders.

DELIMITER //
-- Stores the status on the quotation or order; the status must be one of the document's kind.
-- The user is the one who chose it (kept for the callers' signature; no column records it).
CREATE OR REPLACE PROCEDURE sp_setmozgstatusz(IN pmozgas INT, IN pmozgstatusz INT, IN pfelhasznalo VARCHAR(30))
BEGIN
  DECLARE vprntip CHAR(1) DEFAULT NULL;
  DECLARE vstatuszprntip CHAR(1) DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT prntip INTO vprntip FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  SELECT prntip INTO vstatuszprntip FROM mozgstatusz WHERE mozgstatusz = pmozgstatusz;
  IF vstatuszprntip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen státusz.';
  END IF;
  IF vstatuszprntip <> vprntip THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A státusz nem ehhez a bizonylattípushoz tartozik.';
  END IF;
  UPDATE mozgas SET mozgstatusz = pmozgstatusz WHERE mozgas = pmozgas;
  COMMIT;
END//
DELIMITER ;
