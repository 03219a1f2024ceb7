-- Lines of production orders. The order row is locked first, so two workstations adding or
-- removing lines of one order queue on it and the line numbers stay 1, 2, 3 ... without gaps or
-- doubles; a booked order is never changed.
DELIMITER //
-- Locks the order row inside the caller's transaction and raises its version; a missing order or a
-- booked one ends the caller with its message.
CREATE OR REPLACE PROCEDURE sp_gyartaszarol(IN pgyartas INT, IN pkonyvelve_uzenet VARCHAR(128))
BEGIN
  DECLARE vkonyvelve CHAR(1) DEFAULT NULL;
  SELECT konyvelve INTO vkonyvelve FROM gyartas WHERE gyartas = pgyartas FOR UPDATE;
  IF vkonyvelve IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs gyártás kiválasztva';
  END IF;
  IF vkonyvelve = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = pkonyvelve_uzenet;
  END IF;
  -- Written, not only locked: a cluster certifies only rows that are written.
  UPDATE gyartas SET valtozat = valtozat + 1 WHERE gyartas = pgyartas;
END//

CREATE OR REPLACE PROCEDURE sp_gyartsoradd(IN pgyartas INT, IN pcikkszam VARCHAR(30), IN pdb DECIMAL(15,4))
BEGIN
  DECLARE vsor INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_gyartaszarol(pgyartas, 'Már legyártott csomag, nem módosítható');
  IF NOT EXISTS (SELECT 1 FROM cikkszam WHERE cikkszam = pcikkszam) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ismeretlen cikkszám';
  END IF;
  SELECT COALESCE(MAX(sor), 0) + 1 INTO vsor FROM gyartas_sorok WHERE gyartas = pgyartas;
  INSERT INTO gyartas_sorok (gyartas, sor, cikkszam, cikkszam_nev, db)
    SELECT pgyartas, vsor, c.cikkszam, c.cikkszam_nev, pdb FROM cikkszam c WHERE c.cikkszam = pcikkszam;
  COMMIT;
END//

-- Deletes one line (by its key) of an unbooked order and numbers the remaining lines again in
-- their order, all in one transaction.
CREATE OR REPLACE PROCEDURE sp_gyartsortorol(IN pgyartas INT, IN pgyartas_sorok INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_gyartaszarol(pgyartas, 'A gyártás már könyvelve lett.');
  DELETE FROM gyartas_sorok WHERE gyartas = pgyartas AND gyartas_sorok = pgyartas_sorok;
  SET @tarnix_sor = 0;
  UPDATE gyartas_sorok SET sor = (@tarnix_sor := @tarnix_sor + 1)
    WHERE gyartas = pgyartas ORDER BY sor, gyartas_sorok;
  COMMIT;
END//

-- Changes the article and quantity of one line of an unbooked order; the line's article name
-- follows the article.
CREATE OR REPLACE PROCEDURE sp_gyartsormodosit(IN pgyartas INT, IN pgyartas_sorok INT, IN pcikkszam VARCHAR(30),
                                              IN pdb DECIMAL(15,4))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_gyartaszarol(pgyartas, 'Már legyártott csomag, nem módosítható');
  IF NOT EXISTS (SELECT 1 FROM cikkszam WHERE cikkszam = pcikkszam) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ismeretlen cikkszám';
  END IF;
  UPDATE gyartas_sorok s JOIN cikkszam c ON c.cikkszam = pcikkszam
    SET s.cikkszam = c.cikkszam, s.cikkszam_nev = c.cikkszam_nev, s.db = pdb
    WHERE s.gyartas = pgyartas AND s.gyartas_sorok = pgyartas_sorok;
  COMMIT;
END//
DELIMITER ;
