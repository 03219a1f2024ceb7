-- Stocktaking: loading counts, booking the differences as inventory corrections.

-- Stock-card rows of kind 'L' carry the key of an inventory correction, not of a stock document:
-- they must never be joined to the document that happens to have the same key.
CREATE OR REPLACE VIEW vw_cikkkarton AS
  SELECT k.cikkkarton, k.cikkszam, k.meret, k.datum, k.prntip, k.mozgas, k.gyartas, k.sor,
         IF(k.prntip = 'L', CONCAT('Leltárkorrekció ', k.mozgas),
            COALESCE(fn_szamszoveg(m.prntip, m.mozgaz), CONCAT('Gyártás ', k.gyartas), '')) AS mozgazstr,
         COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, k.ar, ROUND(k.ar * (1 + k.afakulcs / 100), 2) AS brutto,
         k.afakulcs, k.nyito, k.db, k.zaro, k.torol
  FROM cikkkarton k
    LEFT JOIN mozgas m ON m.mozgas = k.mozgas AND k.prntip <> 'L'
    LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel;

DELIMITER //
-- Carries the loaded count file (osszegzo) into the counts: the lines of one code are summed, so a
-- scanner file may list a code once for every piece. Returns one row per line whose code matches no
-- article, as "<line>. sor: <code>". Runs inside the caller's transaction.
CREATE OR REPLACE PROCEDURE sp_leltarbetolt()
BEGIN
  UPDATE cikkszam c
    JOIN (SELECT cikkszam, SUM(mennyiseg) AS mennyiseg FROM osszegzo GROUP BY cikkszam) o
      ON o.cikkszam = c.cikkszam
  SET c.ujdb = o.mennyiseg;
  SELECT CONCAT(o.sor, '. sor: ', o.cikkszam) AS hiba
  FROM osszegzo o LEFT JOIN cikkszam c ON c.cikkszam = o.cikkszam
  WHERE c.cikkszam IS NULL
  ORDER BY o.sor;
END//

-- The same for the terminal file (leltartmp).
CREATE OR REPLACE PROCEDURE sp_leltartmpbetolt()
BEGIN
  UPDATE cikkszam c
    JOIN (SELECT cikkszam, SUM(db) AS db FROM leltartmp GROUP BY cikkszam) o ON o.cikkszam = c.cikkszam
  SET c.ujdb = o.db;
  SELECT CONCAT(o.sor, '. sor: ', o.cikkszam) AS hiba
  FROM leltartmp o LEFT JOIN cikkszam c ON c.cikkszam = o.cikkszam
  WHERE c.cikkszam IS NULL
  ORDER BY o.sor;
END//

-- Brings one article's stock to its count: the correction row, its stock-card row of kind 'L' and
-- the new stock. Neither starts nor ends a transaction, so it joins the caller's. An article that is
-- not counted, has no stock recorded or whose count equals its stock is left alone.
CREATE OR REPLACE PROCEDURE sp_leltarkorr(IN pcikkszam VARCHAR(30), IN pfelh VARCHAR(30))
BEGIN
  DECLARE vdb, vujdb DOUBLE DEFAULT NULL;
  DECLARE vsor INT;
  SELECT db, ujdb INTO vdb, vujdb FROM cikkszam WHERE cikkszam = pcikkszam FOR UPDATE;
  IF vdb IS NOT NULL AND vujdb IS NOT NULL AND vujdb <> vdb THEN
    INSERT INTO leltarkorr (cikkszam, datum, db, megjegyzes, felhasznalo)
      VALUES (pcikkszam, CURDATE(), vujdb - vdb, 'Leltár', pfelh);
    SET vsor = LAST_INSERT_ID();
    UPDATE leltarkorr SET mozgas = vsor WHERE sorszam = vsor;
    INSERT INTO cikkkarton (cikkszam, datum, prntip, mozgas, nyito, db, zaro)
      VALUES (pcikkszam, CURDATE(), 'L', vsor, vdb, vujdb - vdb, vujdb);
    UPDATE cikkszam SET db = vujdb WHERE cikkszam = pcikkszam;
  END IF;
END//

-- "Módosít": books every differing count, then sets missing stocks to 0 and clears every count, all
-- in one transaction, so a count typed elsewhere meanwhile either gets its correction or stays.
-- Returns the number of corrections.
CREATE OR REPLACE PROCEDURE sp_leltarmodosit(IN pfelh VARCHAR(30))
BEGIN
  DECLARE vkod VARCHAR(30);
  DECLARE vvege INT DEFAULT 0;
  DECLARE vdarab INT DEFAULT 0;
  DECLARE cur CURSOR FOR
    SELECT cikkszam FROM cikkszam WHERE (ujdb <> db) AND (ujdb IS NOT NULL) ORDER BY cikkszam FOR UPDATE;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vvege = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  -- Every count is locked until the end, so none can change between its correction and the clearing.
  SELECT COUNT(*) INTO vdarab FROM cikkszam WHERE ujdb IS NOT NULL FOR UPDATE;
  SET vdarab = 0;
  OPEN cur;
  lp: LOOP
    FETCH cur INTO vkod;
    IF vvege THEN LEAVE lp; END IF;
    CALL sp_leltarkorr(vkod, pfelh);
    SET vdarab = vdarab + 1;
  END LOOP;
  CLOSE cur;
  UPDATE cikkszam SET db = 0 WHERE db IS NULL;
  UPDATE cikkszam SET ujdb = NULL WHERE ujdb IS NOT NULL;
  COMMIT;
  SELECT vdarab AS darab;
END//
DELIMITER ;
