-- Shipping addresses: the list's view and the address number given by the server.
CREATE OR REPLACE VIEW vw_ugyfel_cim AS
SELECT ugyfel_cim.*,
       CAST(CONCAT_WS(' ', NULLIF(TRIM(CONCAT_WS(' ', NULLIF(ugyfel_cim.irsz, ''), NULLIF(ugyfel_cim.varos, ''))), ''),
                      NULLIF(TRIM(CONCAT_WS(' ', NULLIF(ugyfel_cim.cim, ''), NULLIF(ugyfel_cim.hazszam, ''))), ''))
            AS CHAR(200)) AS cimstr,
       CAST(ugyfel.ugyfel_nev AS CHAR(50)) AS ugyfel_nev
FROM ugyfel_cim LEFT JOIN ugyfel ON (ugyfel.ugyfel = ugyfel_cim.ugyfel);

DELIMITER //
-- A new address without a number gets the customer's largest number plus one. The customer's row
-- is written first (its address version raised), so two workstations adding to one customer wait
-- for each other, and on a cluster the two transactions conflict instead of both taking a number;
-- the unique key of customer and number stays behind it.
CREATE OR REPLACE TRIGGER tr_ugyfel_cim_bi BEFORE INSERT ON ugyfel_cim FOR EACH ROW
BEGIN
  DECLARE vmax INT DEFAULT NULL;
  IF NEW.cimkod IS NULL OR NEW.cimkod = '' THEN
    UPDATE ugyfel SET cimvaltozat = cimvaltozat + 1 WHERE ugyfel = NEW.ugyfel;
    SELECT MAX(CAST(cimkod AS SIGNED)) INTO vmax FROM ugyfel_cim WHERE ugyfel = NEW.ugyfel LOCK IN SHARE MODE;
    SET NEW.cimkod = CAST(IFNULL(vmax, 0) + 1 AS CHAR);
  END IF;
END//

-- Copies the customer's billing address as a new shipping address. The street takes the
-- public-place category only when there is one. The values are read first so that only the
-- trigger's lock on the customer is taken.
CREATE OR REPLACE PROCEDURE sp_ugyfel_cim_kozpont(IN pugyfel INT)
BEGIN
  DECLARE vfound INT DEFAULT 0;
  DECLARE vnev, virsz, vvaros, vcim, vhazszam VARCHAR(200) DEFAULT '';
  SELECT 1, LEFT(ugyfel_nev, 50), LEFT(IFNULL(szla_irsz, ''), 10), LEFT(IFNULL(szla_varos, ''), 25),
         LEFT(IF(IFNULL(szla_kozterulet, '') = '', IFNULL(szla_cim, ''),
                 CONCAT(IFNULL(szla_cim, ''), ' ', szla_kozterulet)), 100),
         IFNULL(szla_hazszam, '')
    INTO vfound, vnev, virsz, vvaros, vcim, vhazszam
    FROM ugyfel WHERE ugyfel = pugyfel;
  IF vfound = 1 THEN
    INSERT INTO ugyfel_cim (ugyfel, nev, irsz, varos, cim, hazszam)
      VALUES (pugyfel, vnev, virsz, vvaros, vcim, vhazszam);
  END IF;
END//
DELIMITER ;
