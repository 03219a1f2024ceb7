-- The stock card of an article, its purchase lines still in stock, a goods receipt passed on as a
-- delivery note, stock moved between two articles, and the cancelling of a reservation.

-- One row per stock-card entry, with the document's number text and partner; a production's
-- entries have no document.
CREATE OR REPLACE VIEW vw_cikkkarton AS
  SELECT k.cikkkarton, k.cikkszam, k.meret, k.datum, k.prntip, k.mozgas, k.gyartas, k.sor,
         COALESCE(fn_szamszoveg(m.prntip, m.mozgaz), CONCAT('Gyártás ', k.gyartas), '') AS mozgazstr,
         COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, k.ar, ROUND(k.ar * (1 + k.afakulcs / 100), 2) AS brutto,
         k.afakulcs, k.nyito, k.db, k.zaro, k.torol
  FROM cikkkarton k
    LEFT JOIN mozgas m ON m.mozgas = k.mozgas
    LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel;

DELIMITER //
-- The goods receipts of an article newest first, each with the part of it that the free stock
-- still holds when the oldest pieces went out first (fifodb), and that stock (keszlet).
CREATE OR REPLACE PROCEDURE sp_kisfifo(IN pcikkszam VARCHAR(15))
BEGIN
  DECLARE vkeszlet DECIMAL(15,4) DEFAULT 0;
  SELECT COALESCE(MAX(db), 0) INTO vkeszlet FROM cikkszam WHERE cikkszam = pcikkszam;
  SELECT x.cikkkarton, x.mozgas, x.mozgazstr, x.datum, x.ugyfel_nev, x.db,
         GREATEST(0, LEAST(x.db, vkeszlet - x.elotte)) AS fifodb, vkeszlet AS keszlet,
         x.ar AS netto, x.brutto
  FROM (SELECT k.cikkkarton, k.mozgas, k.mozgazstr, k.datum, k.ugyfel_nev, k.db, k.ar, k.brutto,
               COALESCE(SUM(k.db) OVER (ORDER BY k.cikkkarton DESC ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING),
                        0) AS elotte
        FROM vw_cikkkarton k
        WHERE k.cikkszam = pcikkszam AND k.prntip = 'B' AND k.torol = 'N' AND k.db > 0) x
  ORDER BY x.cikkkarton DESC;
END//

-- A new unbooked delivery note for the customer with the lines of the goods receipt (booked or
-- not) at the articles' list prices; its key. The whole runs inside the calling statement, so a
-- failure leaves nothing behind.
CREATE OR REPLACE FUNCTION fn_b2s(pmozgas INT, pugyfel INT) RETURNS INT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE vprntip CHAR(1) DEFAULT NULL;
  DECLARE vkonyvelve CHAR(1);
  DECLARE vmozgaz, vszam, vuj INT;
  SELECT prntip, konyvelve, mozgaz INTO vprntip, vkonyvelve, vszam FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL OR vprntip <> 'B' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Csak bevétjegy másolható szállítólevélbe.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ugyfel WHERE ugyfel = pugyfel) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen ügyfél.';
  END IF;
  CALL sp_ujmozgaz('S', vmozgaz);
  INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, bizonylat, fiztip)
    SELECT 'S', vmozgaz, pugyfel, CURDATE(), fn_szamszoveg('B', vszam), fiztip FROM ugyfel WHERE ugyfel = pugyfel;
  SET vuj = LAST_INSERT_ID();
  INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, meret, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs,
                             termdij, megjegyzes, gari)
    SELECT vuj, ROW_NUMBER() OVER (ORDER BY l.sor), l.cikkszam, l.cikkszam_nev, l.meret, l.db, l.vkod,
           COALESCE(c.kisker_ar, l.kisker_ar), COALESCE(c.kisker_ar, l.kisker_ar), COALESCE(c.nyilv_ar, l.nyilv_ar),
           l.afakulcs, l.termdij, l.megjegyzes, l.gari
    FROM (SELECT * FROM mozgas_sorok WHERE mozgas = pmozgas AND vkonyvelve = 'I'
          UNION ALL
          SELECT * FROM mozgas_sorok1 WHERE mozgas = pmozgas AND vkonyvelve <> 'I') l
      LEFT JOIN cikkszam c ON c.cikkszam = l.cikkszam;
  CALL sp_mozgasosszeg(vuj);
  RETURN vuj;
END//

-- Moves a quantity of free stock from one article to another as a booked inventory correction:
-- one document with the source's line taking it out and the target's line putting it in, both on
-- the stock card.
CREATE OR REPLACE PROCEDURE sp_atsorol(IN pforras VARCHAR(30), IN pcel VARCHAR(30), IN pdb DECIMAL(15,4),
                                       IN pfelh VARCHAR(15))
BEGIN
  DECLARE vnegativ CHAR(1) DEFAULT 'I';
  DECLARE vmod INT DEFAULT 0;
  DECLARE vvan DECIMAL(15,4) DEFAULT NULL;
  DECLARE vmozgaz, vuj INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF pdb IS NULL OR pdb <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Az átsorolt mennyiség 0-nál nagyobb legyen.';
  END IF;
  IF pforras = pcel THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ugyanarra a cikkszámra nem lehet átsorolni.';
  END IF;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  -- both articles' write locks in code order, as the bookings take them
  UPDATE cikkszam SET db = db WHERE cikkszam IN (pforras, pcel) ORDER BY cikkszam;
  IF (SELECT COUNT(*) FROM cikkszam WHERE cikkszam IN (pforras, pcel)) < 2 THEN
    SET @tarnix_hiba = CONCAT('Ismeretlen cikkszám: ',
                              IF(EXISTS (SELECT 1 FROM cikkszam WHERE cikkszam = pforras), COALESCE(pcel, ''),
                                 COALESCE(pforras, '')));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @tarnix_hiba;
  END IF;
  SELECT COALESCE(lehetnegativ, 'I') INTO vnegativ FROM beallit ORDER BY beallit LIMIT 1;
  SELECT COALESCE(keszletmod, 0) INTO vmod FROM modul ORDER BY modul LIMIT 1;
  SELECT db INTO vvan FROM cikkszam WHERE cikkszam = pforras;
  IF (vnegativ <> 'I' OR vmod = 1) AND pdb > vvan THEN
    SET @tarnix_hiba = LEFT(CONCAT('Nincs elegendő készlet: "', pforras, '"'), 500);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @tarnix_hiba;
  END IF;
  CALL sp_ujmozgaz('L', vmozgaz);
  INSERT INTO mozgas (prntip, mozgaz, datum, felhasznalo, konyvelve, megjegyzes)
    VALUES ('L', vmozgaz, CURDATE(), COALESCE(pfelh, ''), 'I', LEFT(CONCAT('Átsorolás: ', pforras, ' -> ', pcel), 1024));
  SET vuj = LAST_INSERT_ID();
  INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar, kisker_ar, nyilv_ar, afakulcs)
    SELECT vuj, IF(c.cikkszam = pforras, 1, 2), c.cikkszam, c.cikkszam_nev, IF(c.cikkszam = pforras, -pdb, pdb),
           c.nyilv_ar, c.kisker_ar, c.nyilv_ar, COALESCE(c.afakulcs, a.afakulcs, 0)
    FROM cikkszam c LEFT JOIN afakod a ON a.afakod = c.afakod
    WHERE c.cikkszam IN (pforras, pcel);
  CALL sp_konyv_tmp();
  INSERT INTO tmp_konyv (cikkszam, meret, sor, qd, qc, ar, afakulcs)
    SELECT cikkszam, '', sor, db, db, ar, afakulcs FROM mozgas_sorok WHERE mozgas = vuj ORDER BY sor;
  CALL sp_konyv_alkalmaz(1, vuj, NULL, 'L', CURDATE(), NULL);
  CALL sp_mozgasosszeg(vuj);
  COMMIT;
END//

-- Cancels a reservation: a booked one has its booking taken back first; both in one step.
CREATE OR REPLACE PROCEDURE sp_foglalastorol(IN pmozgas INT)
BEGIN
  DECLARE vprntip CHAR(1) DEFAULT NULL;
  DECLARE vkonyvelve, vstorno CHAR(1);
  DECLARE vtermek VARCHAR(30);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  SELECT prntip, konyvelve, storno, termek INTO vprntip, vkonyvelve, vstorno, vtermek
    FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL OR vprntip <> 'F' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen foglalás.';
  END IF;
  IF vstorno = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ez a foglalás már törölve lett.';
  END IF;
  IF vkonyvelve = 'I' THEN
    CALL sp_konyv_zarol(pmozgas, 'mozgas_sorok', vtermek);
    CALL sp_konyv_hatas(pmozgas, -1);
    INSERT INTO mozgas_sorok1 SELECT * FROM mozgas_sorok WHERE mozgas = pmozgas;
    DELETE FROM mozgas_sorok WHERE mozgas = pmozgas;
  END IF;
  UPDATE mozgas SET konyvelve = 'N', storno = 'I' WHERE mozgas = pmozgas;
  COMMIT;
END//
DELIMITER ;
