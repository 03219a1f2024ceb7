-- Translation table in the two asked languages (1..3); unknown columns give NULL.
DELIMITER //
CREATE OR REPLACE PROCEDURE sp_nyelv(IN pnyelv1 INT, IN pnyelv2 INT)
BEGIN
  SELECT nyelv,
         CASE pnyelv1 WHEN 1 THEN nyelv1 WHEN 2 THEN nyelv2 WHEN 3 THEN nyelv3 END AS nyelv1,
         CASE pnyelv2 WHEN 1 THEN nyelv1 WHEN 2 THEN nyelv2 WHEN 3 THEN nyelv3 END AS nyelv2
  FROM nyelv;
END //
DELIMITER ;
