-- Partners' open balances and payments spread over several invoices.

-- What each partner still owes, or is owed: a buyer's unpaid part of its finished, not cancelled
-- outgoing invoices (the rule of the customer list's debt), a supplier's the same over its incoming
-- invoices. One row per partner that has such an invoice.
CREATE OR REPLACE VIEW vw_ossztartozas AS
  SELECT s.ugyfel, SUM(s.brutto - COALESCE(s.penzfizetve, 0)) AS tartozas
  FROM szla s
  JOIN ugyfel u ON u.ugyfel = s.ugyfel
  WHERE s.bejovo = IF(u.vevo = 'I', 'N', 'I') AND s.kesz = 'I' AND s.fizetve = 'N' AND s.storno = 'N'
    AND s.szlatip <> 'W'
  GROUP BY s.ugyfel;

DELIMITER //
-- Spreads one payment of a partner over its open invoices, the oldest due first: each invoice the
-- amount covers is paid as a single payment pays it, the last one covered in part keeps its unpaid
-- mark with the paid part raised; every share gets its payment row. The partner's open invoices stay
-- locked until the end, so a payment recorded meanwhile on another workstation cannot be paid twice;
-- an amount above the debt is refused, never left unbooked.
CREATE OR REPLACE PROCEDURE sp_reszkifizet(IN pugyfel INT, IN posszeg DECIMAL(15,2), IN pfizbiz VARCHAR(25))
BEGIN
  DECLARE vbejovo CHAR(1) DEFAULT NULL;
  DECLARE vtartozas, vmarad, vhatralek DECIMAL(15,2) DEFAULT 0;
  DECLARE vszla INT;
  DECLARE vvege INT DEFAULT 0;
  DECLARE nyitott CURSOR FOR
    SELECT szla, brutto - COALESCE(penzfizetve, 0) FROM szla
    WHERE ugyfel = pugyfel AND bejovo = vbejovo AND kesz = 'I' AND fizetve = 'N' AND storno = 'N'
      AND brutto - COALESCE(penzfizetve, 0) > 0
    ORDER BY dat_fizhat IS NULL, dat_fizhat, szla;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vvege = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF posszeg IS NULL OR posszeg <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A kifizetett összegnek nullánál nagyobbnak kell lennie.';
  END IF;
  START TRANSACTION;
  SELECT IF(vevo = 'I', 'N', 'I') INTO vbejovo FROM ugyfel WHERE ugyfel = pugyfel;
  IF vbejovo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen ügyfél.';
  END IF;
  SELECT COALESCE(SUM(brutto - COALESCE(penzfizetve, 0)), 0) INTO vtartozas FROM szla
    WHERE ugyfel = pugyfel AND bejovo = vbejovo AND kesz = 'I' AND fizetve = 'N' AND storno = 'N'
    FOR UPDATE;
  IF posszeg > vtartozas THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A kifizetett összeg több, mint a tartozás.';
  END IF;
  SET vmarad = posszeg;
  OPEN nyitott;
  fedez: LOOP
    FETCH nyitott INTO vszla, vhatralek;
    IF vvege = 1 OR vmarad <= 0 THEN
      LEAVE fedez;
    END IF;
    IF vmarad >= vhatralek THEN
      UPDATE szla SET dat_fizetve = CURDATE(), penzfizetve = brutto, fizetve = 'I', fizbiz = COALESCE(pfizbiz, '')
        WHERE szla = vszla;
      INSERT INTO kifizet (szla, datum, osszeg, fizbiz) VALUES (vszla, CURDATE(), vhatralek, COALESCE(pfizbiz, ''));
      SET vmarad = vmarad - vhatralek;
    ELSE
      UPDATE szla SET penzfizetve = COALESCE(penzfizetve, 0) + vmarad WHERE szla = vszla;
      INSERT INTO kifizet (szla, datum, osszeg, fizbiz) VALUES (vszla, CURDATE(), vmarad, COALESCE(pfizbiz, ''));
      SET vmarad = 0;
    END IF;
  END LOOP;
  CLOSE nyitott;
  COMMIT;
END//
DELIMITER ;
