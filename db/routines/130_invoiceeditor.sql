DELIMITER //
-- Totals of one invoice from its lines.
CREATE OR REPLACE PROCEDURE sp_szlaosszar(IN pszla INT)
BEGIN
  SELECT pszla AS szla, COALESCE(SUM(netto), 0) AS netto, COALESCE(SUM(brutto - netto), 0) AS afa,
         COALESCE(SUM(brutto), 0) AS brutto, COUNT(*) AS tetel
    FROM szla_sor WHERE szla = pszla;
END//
DELIMITER ;
