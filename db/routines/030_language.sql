-- The translation table in the two asked languages (1..5): the Hungarian text, the program language
-- as nyelv1 and the print language as nyelv2; language 0 or an unknown number gives NULL.
DELIMITER //
CREATE OR REPLACE PROCEDURE sp_nyelv(IN pnyelv1 INT, IN pnyelv2 INT)
BEGIN
  SELECT nyelv,
         CASE pnyelv1 WHEN 1 THEN nyelv1 WHEN 2 THEN nyelv2 WHEN 3 THEN nyelv3 WHEN 4 THEN nyelv4
                      WHEN 5 THEN nyelv5 END AS nyelv1,
         CASE pnyelv2 WHEN 1 THEN nyelv1 WHEN 2 THEN nyelv2 WHEN 3 THEN nyelv3 WHEN 4 THEN nyelv4
                      WHEN 5 THEN nyelv5 END AS nyelv2
  FROM nyelv;
END //
DELIMITER ;
