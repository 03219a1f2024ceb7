-- Live payment types (deleted ones are kept with torolve = 'I' but no longer offered).
CREATE OR REPLACE VIEW vw_fiztip AS
  SELECT fiztip, fiztip_nev, fizetve, fizhat, vanpenztarbiz, kellkerek, csekkes, ptgszlah, nuvec,
         csakmaganszemely, torolve
  FROM fiztip
  WHERE torolve = 'N';

-- Categories with their tree path, parent's name and article counts (all, and not deleted).
CREATE OR REPLACE VIEW vw_kategoria AS
  SELECT k.*,
         COALESCE(p.kategoria_nev, '') AS szulo_nev,
         (SELECT COUNT(*) FROM cikkszam c WHERE c.kategoria = k.kategoria) AS darab,
         (SELECT COUNT(*) FROM cikkszam c WHERE c.kategoria = k.kategoria AND c.torolve = 'N') AS darab2
  FROM kategoria k
  LEFT JOIN kategoria p ON p.kat = k.szulo;

-- Rebuilds the tree paths (hnev) of every category: "Parent / Child / ...". Bounded depth, so a
-- parent loop typed in by hand cannot make it run forever.
DELIMITER //
CREATE OR REPLACE PROCEDURE sp_kategoria_nev()
BEGIN
  DECLARE i INT DEFAULT 0;
  UPDATE kategoria SET hnev = kategoria_nev;
  WHILE i < 20 DO
    UPDATE kategoria k JOIN kategoria p ON p.kat = k.szulo AND p.kat <> k.kat
      SET k.hnev = LEFT(CONCAT(p.hnev, ' / ', k.kategoria_nev), 255);
    SET i = i + 1;
  END WHILE;
END //
DELIMITER ;
