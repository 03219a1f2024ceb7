-- Bill-of-materials lines and the production printouts' data.

CREATE OR REPLACE VIEW vw_termek AS
  SELECT t.termek, t.cikkszam, t.sor, t.cikk, t.db,
         p.cikkszam_nev AS cikkszam_nev, p.cikkszam_nev2 AS cikkszam_nev2,
         c.cikkszam_nev AS cikk_nev, c.cikkszam_nev2 AS cikk_nev2,
         c.nyilv_ar, c.kisker_ar, COALESCE(c.fiktiv, 'N') AS fiktiv,
         t.gyartas_folyamat, f.gyartas_folyamat_nev, t.megjegyzes
  FROM termek t
    LEFT JOIN cikkszam p ON p.cikkszam = t.cikkszam
    LEFT JOIN cikkszam c ON c.cikkszam = t.cikk
    LEFT JOIN gyartas_folyamat f ON f.gyartas_folyamat = t.gyartas_folyamat;

-- The cost of one piece of a product: its components at their book price.
CREATE OR REPLACE VIEW vw_termekossz AS
  SELECT t.cikkszam, COALESCE(SUM(t.db * c.nyilv_ar), 0) AS bekerul
  FROM termek t LEFT JOIN cikkszam c ON c.cikkszam = t.cikk
  GROUP BY t.cikkszam;

CREATE OR REPLACE VIEW vw_termekleiras AS
  SELECT t.cikkszam, p.cikkszam_nev, p.cikkszam_nev2,
         t.sor AS tsor, t.cikk AS tcikkszam, c.cikkszam_nev AS tcikkszam_nev, c.cikkszam_nev2 AS tcikkszam_nev2,
         c.kategoria AS tkategoria, c.mert AS tmert, t.db AS tdb
  FROM termek t
    JOIN cikkszam p ON p.cikkszam = t.cikkszam
    LEFT JOIN cikkszam c ON c.cikkszam = t.cikk;

DELIMITER //
-- Locks the product's article row inside the caller's transaction (written, so a cluster
-- certifies it); an unknown product ends the caller.
CREATE OR REPLACE PROCEDURE sp_termekzarol(IN pcikkszam VARCHAR(30))
BEGIN
  UPDATE cikkszam SET termekvaltozat = termekvaltozat + 1 WHERE cikkszam = pcikkszam;
  IF ROW_COUNT() = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ismeretlen cikkszám';
  END IF;
END//

-- Numbers one product's lines 1..n again in their present order.
CREATE OR REPLACE PROCEDURE sp_termekujrasor(IN pcikkszam VARCHAR(30))
BEGIN
  SET @tarnix_tsor = 0;
  UPDATE termek SET sor = (@tarnix_tsor := @tarnix_tsor + 1)
    WHERE cikkszam = pcikkszam ORDER BY sor, termek;
END//

-- Deletes one line of a product and closes the gap, in one transaction.
CREATE OR REPLACE PROCEDURE sp_termeksortorol(IN pcikkszam VARCHAR(30), IN psor INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_termekzarol(pcikkszam);
  DELETE FROM termek WHERE cikkszam = pcikkszam AND sor = psor;
  CALL sp_termekujrasor(pcikkszam);
  COMMIT;
END//

-- Swaps lines n and m of a product through the spare number 9999, in one transaction.
CREATE OR REPLACE PROCEDURE sp_termeksorcsere(IN pcikkszam VARCHAR(30), IN pn INT, IN pm INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_termekzarol(pcikkszam);
  IF EXISTS (SELECT 1 FROM termek WHERE cikkszam = pcikkszam AND sor = pm) THEN
    UPDATE termek SET sor = 9999 WHERE sor = pm AND cikkszam = pcikkszam;
    UPDATE termek SET sor = pm WHERE sor = pn AND cikkszam = pcikkszam;
    UPDATE termek SET sor = pn WHERE sor = 9999 AND cikkszam = pcikkszam;
  END IF;
  COMMIT;
END//

-- Materials one production uses: its products exploded through their bills of materials.
CREATE OR REPLACE PROCEDURE sp_rpt_anyagigeny(IN pgyartas INT)
BEGIN
  SELECT g.gyartas, g.datum, g.alkalmazott, a.alkalmazott_nev,
         t.cikk AS cikkszam, c.cikkszam_nev, c.cikkszam_nev2,
         SUM(s.db * t.db) AS osszdb, SUM(s.db * t.db * COALESCE(c.nyilv_ar, 0)) AS osszft
  FROM gyartas g
    JOIN gyartas_sorok s ON s.gyartas = g.gyartas
    JOIN termek t ON t.cikkszam = s.cikkszam
    LEFT JOIN cikkszam c ON c.cikkszam = t.cikk
    LEFT JOIN alkalmazott a ON a.alkalmazott = g.alkalmazott
  WHERE g.gyartas = pgyartas
  GROUP BY g.gyartas, g.datum, g.alkalmazott, a.alkalmazott_nev, t.cikk, c.cikkszam_nev, c.cikkszam_nev2
  ORDER BY t.cikk;
END//

-- Materials one production needs against the stock on hand; the shortage is never negative.
CREATE OR REPLACE PROCEDURE sp_rpt_tervigeny(IN pgyartas INT)
BEGIN
  SELECT pgyartas AS gyartas, t.cikk AS cikkszam, c.cikkszam_nev, c.cikkszam_nev2, c.kategoria, c.mert,
         c.szarmazas, COALESCE(c.db, 0) AS klt_van, SUM(s.db * t.db) AS klt_kell,
         GREATEST(SUM(s.db * t.db) - COALESCE(c.db, 0), 0) AS hiany
  FROM gyartas_sorok s
    JOIN termek t ON t.cikkszam = s.cikkszam
    LEFT JOIN cikkszam c ON c.cikkszam = t.cikk
  WHERE s.gyartas = pgyartas
  GROUP BY t.cikk, c.cikkszam_nev, c.cikkszam_nev2, c.kategoria, c.mert, c.szarmazas, c.db
  ORDER BY t.cikk;
END//
DELIMITER ;
