-- Job numbers as the list and the printout read them. The status is whether the job is closed;
-- both readers' column names carry the same values.
CREATE OR REPLACE VIEW vw_munkaszam AS
SELECT m.munkaszam, m.munkaszam_nev, m.megjegyzes, m.ugyfel, m.szerzodes, m.lezarva, m.dat_lezar, m.datum,
       m.dat_tervhatid, m.dat_hatid, m.rogzitve,
       COALESCE(u.ugyfel_nev, '') AS ugyfel_nev,
       CAST(IF(m.lezarva = 'I', 2, 1) AS SIGNED) AS munkaszam_statusz,
       CAST(IF(m.lezarva = 'I', 'Lezárt', 'Élő') AS CHAR(50)) AS munkaszam_statusz_nev,
       CAST(IF(m.lezarva = 'I', 2, 1) AS SIGNED) AS statusz,
       CAST(IF(m.lezarva = 'I', 'Lezárt', 'Élő') AS CHAR(50)) AS statusz_nev
FROM munkaszam m LEFT OUTER JOIN ugyfel u ON (u.ugyfel = m.ugyfel)
WHERE m.torolve = 'N';

DELIMITER //
-- A new article made from an existing one: the article row and its sizes under the new code. The
-- sizes' barcodes are not copied, they identify one size of one article. A taken code is refused.
CREATE OR REPLACE PROCEDURE sp_cikkszammasol(IN regi VARCHAR(30), IN uj VARCHAR(30))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF uj IS NULL OR uj = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Az új cikkszám nem lehet üres.';
  END IF;
  START TRANSACTION;
  IF EXISTS (SELECT 1 FROM cikkszam WHERE cikkszam = uj FOR UPDATE) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ez a cikkszám már használatban van.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM cikkszam WHERE cikkszam = regi) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen cikkszám.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_cikkmasol;
  CREATE TEMPORARY TABLE tmp_cikkmasol SELECT * FROM cikkszam WHERE cikkszam = regi;
  -- The copy is a new article: its own automatic number when it is saved, and none of the original's
  -- stock, reservations, orders, warning or product barcode (stock comes only from movements).
  UPDATE tmp_cikkmasol SET cikkszam = uj, autocikkszam = 0, db = 0, foglalva = 0, bizomanyban = 0, rendelve = 0,
    figyelmeztet = 'N', figyszoveg = NULL, figydat = NULL, termekszam = '';
  INSERT INTO cikkszam SELECT * FROM tmp_cikkmasol;
  DROP TEMPORARY TABLE tmp_cikkmasol;
  INSERT INTO meret (cikkszam, meret, vonalkod, db)
    SELECT uj, meret, '', 0 FROM meret WHERE cikkszam = regi;
  COMMIT;
END//
DELIMITER ;
