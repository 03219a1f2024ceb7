-- Cash receipt vouchers and invoice payments.
CREATE OR REPLACE VIEW vw_penztarbiz AS
  SELECT s.szla, s.szlaszam, s.szlatip, s.brutto, s.dat_fizetve, s.penztarbiz,
         COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, s.szlastr, COALESCE(NULLIF(s.vat, ''), 'HUF') AS vat
  FROM szla s
  LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel;

DELIMITER //
-- The voucher number of an invoice: the one it has, else the next of the counter, which never falls
-- below the largest number stored. The invoice row is locked first, so two workstations printing
-- the same invoice get one number, and the counter row serialises the rest. 0 for no invoice.
CREATE OR REPLACE PROCEDURE sp_penztarbiz(IN pszla INT, OUT ppenztarbiz INT)
BEGIN
  DECLARE vbiz INT DEFAULT NULL;
  DECLARE vvan INT DEFAULT 0;
  DECLARE stored INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT 1, COALESCE(penztarbiz, 0) INTO vvan, vbiz FROM szla WHERE szla = pszla FOR UPDATE;
  IF vvan = 0 THEN
    SET ppenztarbiz = 0;
  ELSEIF vbiz > 0 THEN
    SET ppenztarbiz = vbiz;
  ELSE
    INSERT INTO kodszamlalo (kodszamlalo, ertek) VALUES ('penztarbiz', 0) ON DUPLICATE KEY UPDATE ertek = ertek;
    SELECT COALESCE(MAX(penztarbiz), 0) INTO stored FROM szla;
    UPDATE kodszamlalo SET ertek = LAST_INSERT_ID(GREATEST(ertek, stored) + 1) WHERE kodszamlalo = 'penztarbiz';
    SET ppenztarbiz = LAST_INSERT_ID();
    UPDATE szla SET penztarbiz = ppenztarbiz WHERE szla = pszla;
  END IF;
  COMMIT;
END//

-- Books the whole outstanding amount of an unpaid invoice: the invoice becomes paid and the
-- payment gets its row, both or neither.
CREATE OR REPLACE PROCEDURE sp_kifizet(IN pszla INT, IN pdatum DATE, IN pfizbiz VARCHAR(25))
BEGIN
  DECLARE vfizetve CHAR(1) DEFAULT NULL;
  DECLARE vhatralek DECIMAL(15,2) DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT fizetve, brutto - COALESCE(penzfizetve, 0) INTO vfizetve, vhatralek
    FROM szla WHERE szla = pszla FOR UPDATE;
  IF vfizetve IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen számla.';
  END IF;
  IF vfizetve <> 'N' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A számla már ki lett fizetve.';
  END IF;
  IF pdatum IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hiányzó fizetési dátum.';
  END IF;
  UPDATE szla SET dat_fizetve = pdatum, penzfizetve = brutto, fizetve = 'I', fizbiz = COALESCE(pfizbiz, '')
    WHERE szla = pszla;
  INSERT INTO kifizet (szla, datum, osszeg, fizbiz) VALUES (pszla, pdatum, vhatralek, COALESCE(pfizbiz, ''));
  COMMIT;
END//
DELIMITER ;
