-- Fulfilling quotations: the stock check of their lines and the lines left on them.
DELIMITER //
-- Per stocked article of an unbooked document: its quantity, the quantity delivered now and the
-- free stock.
CREATE OR REPLACE PROCEDURE sp_teljesulhet(IN pmozgas INT)
BEGIN
  SELECT l.cikkszam, SUM(l.db) AS mozgdb, SUM(l.teljdb) AS teljdb, c.db AS kltdb
  FROM mozgas_sorok1 l JOIN cikkszam c ON c.cikkszam = l.cikkszam
  WHERE l.mozgas = pmozgas AND c.fiktiv <> 'I'
  GROUP BY l.cikkszam, c.db
  ORDER BY l.cikkszam;
END//

-- The line numbers of an unbooked document, in order.
CREATE OR REPLACE PROCEDURE sp_ms(IN pmozgas INT)
BEGIN
  SELECT sor FROM mozgas_sorok1 WHERE mozgas = pmozgas ORDER BY sor;
END//
DELIMITER ;

DELIMITER //
-- The quantity on order of each article: the lines of open orders (not fulfilled, not reversed).
-- Inside the caller's transaction.
CREATE OR REPLACE PROCEDURE sp_setrendelve_belso()
BEGIN
  UPDATE cikkszam c
    LEFT JOIN (SELECT l.cikkszam, SUM(l.db) AS db
               FROM mozgas m JOIN mozgas_sorok1 l ON l.mozgas = m.mozgas
               WHERE m.prntip = 'R' AND m.teljesult <> 'I' AND m.storno <> 'I'
               GROUP BY l.cikkszam) r ON r.cikkszam = c.cikkszam
    SET c.rendelve = COALESCE(r.db, 0)
    WHERE c.rendelve <> COALESCE(r.db, 0);
END//

CREATE OR REPLACE PROCEDURE sp_setrendelve()
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_setrendelve_belso();
  COMMIT;
END//
DELIMITER ;
