-- Booking, taking back and reversing stock documents, booking productions, reversing invoices and
-- copying documents. Every operation is one transaction that locks the head before it reads the
-- head's state, so two workstations can never book or reverse one document twice. The bodies
-- (sp_..._belso) have no transaction statements, so a longer chain can run them in its own.

-- The stock effect of each line of a booked document (lines in mozgas_sorok): qd free stock,
-- qf reserved, qb on consignment, qk the consignee's stock, qc the stock card's quantity
-- (negative for issues).
CREATE OR REPLACE VIEW vw_konyv_hatas AS
  SELECT l.mozgas, l.sor, l.cikkszam, l.meret, l.ar, l.afakulcs, m.prntip, m.ugyfel, m.datum,
         CASE WHEN m.prntip IN ('B', 'V', 'L', 'Y') THEN l.db
              WHEN m.prntip IN ('S', 'T', 'E', 'J', 'F', 'X', 'O') THEN -l.db ELSE 0 END AS qd,
         CASE WHEN m.prntip = 'F' THEN l.db ELSE 0 END AS qf,
         CASE WHEN m.prntip = 'X' THEN l.db WHEN m.prntip IN ('Y', 'Z') THEN -l.db ELSE 0 END AS qb,
         CASE WHEN m.prntip IN ('B', 'V', 'L', 'Y') THEN l.db
              WHEN m.prntip IN ('S', 'T', 'E', 'J', 'F', 'X', 'O', 'Z') THEN -l.db ELSE 0 END AS qc
  FROM mozgas_sorok l JOIN mozgas m ON m.mozgas = l.mozgas;

DELIMITER //
-- Applies (psign 1) or takes back (psign -1) the effect of the rows of tmp_konyv on the articles,
-- sizes and the consignee's stock; a booking also writes the stock-card rows. The stock rows are
-- changed before they are read for the card, so the first statement takes their write locks.
CREATE OR REPLACE PROCEDURE sp_konyv_alkalmaz(IN psign INT, IN pmozgas INT, IN pgyartas INT, IN pprntip CHAR(1),
                                              IN pdatum DATE, IN pugyfel INT)
BEGIN
  UPDATE cikkszam c
    JOIN (SELECT cikkszam, SUM(qd) AS sd, SUM(qf) AS sf, SUM(qb) AS sb FROM tmp_konyv GROUP BY cikkszam) e
      ON e.cikkszam = c.cikkszam
    SET c.db = c.db + psign * e.sd, c.foglalva = c.foglalva + psign * e.sf,
        c.bizomanyban = c.bizomanyban + psign * e.sb;
  INSERT INTO meret (cikkszam, meret, db)
    SELECT cikkszam, LEFT(meret, 15), psign * SUM(qd) FROM tmp_konyv WHERE meret <> '' GROUP BY cikkszam, LEFT(meret, 15)
    ON DUPLICATE KEY UPDATE db = meret.db + VALUES(db);
  IF pugyfel IS NOT NULL THEN
    INSERT INTO keszlet (ugyfel, cikkszam, db)
      SELECT pugyfel, cikkszam, psign * SUM(qk) FROM tmp_konyv WHERE qk <> 0 GROUP BY cikkszam
      ON DUPLICATE KEY UPDATE db = keszlet.db + VALUES(db);
  END IF;
  IF psign = 1 THEN
    INSERT INTO cikkkarton (cikkszam, meret, datum, prntip, mozgas, gyartas, sor, nyito, db, zaro, ar, afakulcs, torol)
      SELECT x.cikkszam, x.meret, pdatum, pprntip, pmozgas, pgyartas, x.sor, x.zaro - x.qd, x.qc, x.zaro, x.ar,
             x.afakulcs, 'N'
      FROM (SELECT t.cikkszam, t.meret, t.sor, t.qd, t.qc, t.ar, t.afakulcs,
                   c.db - SUM(t.qd) OVER (PARTITION BY t.cikkszam)
                        + SUM(t.qd) OVER (PARTITION BY t.cikkszam ORDER BY t.ord ROWS UNBOUNDED PRECEDING) AS zaro
            FROM tmp_konyv t JOIN cikkszam c ON c.cikkszam = t.cikkszam) x;
  END IF;
END//

CREATE OR REPLACE PROCEDURE sp_konyv_tmp()
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS tmp_konyv (
    ord INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    cikkszam VARCHAR(30) NOT NULL, meret VARCHAR(30) NOT NULL DEFAULT '', sor INT NOT NULL DEFAULT 0,
    qd DECIMAL(15,4) NOT NULL DEFAULT 0, qf DECIMAL(15,4) NOT NULL DEFAULT 0, qb DECIMAL(15,4) NOT NULL DEFAULT 0,
    qk DECIMAL(15,4) NOT NULL DEFAULT 0, qc DECIMAL(15,4) NOT NULL DEFAULT 0,
    ar DECIMAL(15,4) NOT NULL DEFAULT 0, afakulcs DECIMAL(6,2) NOT NULL DEFAULT 0) ENGINE=MEMORY;
  DELETE FROM tmp_konyv;
END//

-- The effect of a booked document's lines (and of an assembly's product) applied with the sign.
CREATE OR REPLACE PROCEDURE sp_konyv_hatas(IN pmozgas INT, IN psign INT)
BEGIN
  DECLARE vprntip CHAR(1);
  DECLARE vugyfel INT;
  DECLARE vdatum DATE;
  SELECT prntip, ugyfel, COALESCE(datum, CURDATE()) INTO vprntip, vugyfel, vdatum FROM mozgas WHERE mozgas = pmozgas;
  CALL sp_konyv_tmp();
  INSERT INTO tmp_konyv (cikkszam, meret, sor, qd, qf, qb, qk, qc, ar, afakulcs)
    SELECT cikkszam, meret, sor, qd, qf, qb, qb, qc, ar, afakulcs FROM vw_konyv_hatas WHERE mozgas = pmozgas ORDER BY sor;
  IF vprntip = 'O' THEN
    INSERT INTO tmp_konyv (cikkszam, sor, qd, qc)
      SELECT termek, 0, db, db FROM mozgas WHERE mozgas = pmozgas;
  END IF;
  CALL sp_konyv_alkalmaz(psign, pmozgas, NULL, vprntip, vdatum, IF(vprntip IN ('X', 'Y', 'Z'), vugyfel, NULL));
  IF psign = -1 THEN
    UPDATE cikkkarton SET torol = 'I' WHERE mozgas = pmozgas AND torol = 'N';
  END IF;
END//

CREATE OR REPLACE PROCEDURE sp_konyv_osszeg(IN pmozgas INT)
BEGIN
  CALL sp_mozgasosszeg(pmozgas);
END//

-- Takes the write locks of the document's articles first, in code order, so that workstations
-- booking documents of the same articles queue instead of locking each other out.
CREATE OR REPLACE PROCEDURE sp_konyv_zarol(IN pmozgas INT, IN ptabla VARCHAR(20), IN ptermek VARCHAR(30))
BEGIN
  IF ptabla = 'mozgas_sorok1' THEN
    UPDATE cikkszam SET db = db
      WHERE cikkszam IN (SELECT cikkszam FROM mozgas_sorok1 WHERE mozgas = pmozgas) OR cikkszam = ptermek
      ORDER BY cikkszam;
  ELSE
    UPDATE cikkszam SET db = db
      WHERE cikkszam IN (SELECT cikkszam FROM mozgas_sorok WHERE mozgas = pmozgas) OR cikkszam = ptermek
      ORDER BY cikkszam;
  END IF;
END//

-- Without negative stock (and with the stock check of issues on) an issue that would take an
-- article's free stock below nothing is refused whole, naming the articles. Called after
-- sp_konyv_zarol: the article rows are locked, so no other booking changes them before the commit.
CREATE OR REPLACE PROCEDURE sp_konyv_keszletell(IN pmozgas INT, IN pprntip CHAR(1))
BEGIN
  DECLARE vnegativ, vellenor CHAR(1) DEFAULT 'I';
  DECLARE vmod INT DEFAULT 0;
  DECLARE vhiany TEXT DEFAULT NULL;
  SELECT COALESCE(lehetnegativ, 'I'), COALESCE(vankltellenor, 'N') INTO vnegativ, vellenor
    FROM beallit ORDER BY beallit LIMIT 1;
  SELECT COALESCE(keszletmod, 0) INTO vmod FROM modul ORDER BY modul LIMIT 1;
  IF (vnegativ <> 'I' OR vmod = 1) AND vellenor = 'I'
     AND pprntip NOT IN ('A', 'B', 'F', 'G', 'L', 'M', 'O', 'P', 'R', 'V', 'Y', 'Z') THEN
    SELECT GROUP_CONCAT(CONCAT('"', l.cikkszam, '"') ORDER BY l.cikkszam SEPARATOR ', ') INTO vhiany
      FROM (SELECT cikkszam, SUM(db) AS kelldb FROM mozgas_sorok1 WHERE mozgas = pmozgas GROUP BY cikkszam) l
      JOIN cikkszam c ON c.cikkszam = l.cikkszam
      WHERE c.fiktiv <> 'I' AND l.kelldb > c.db;
    IF vhiany IS NOT NULL THEN
      SET @tarnix_hiba = LEFT(CONCAT('Nincs elegendő készlet: ', vhiany), 500);
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @tarnix_hiba;
    END IF;
  END IF;
END//

-- Books a document (pvissza 'N') or takes its booking back ('I'), inside the caller's transaction.
CREATE OR REPLACE PROCEDURE sp_konyveles_belso(IN pmozgas INT, IN pvissza CHAR(1))
BEGIN
  DECLARE vprntip CHAR(1) DEFAULT NULL;
  DECLARE vkonyvelve, vstorno CHAR(1);
  DECLARE vtermek VARCHAR(30);
  SELECT prntip, konyvelve, storno, termek INTO vprntip, vkonyvelve, vstorno, vtermek
    FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  IF pvissza = 'N' THEN
    IF vprntip IN ('A', 'R') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Árajánlat és rendelés nem könyvelhető.';
    END IF;
    IF vkonyvelve = 'I' OR vstorno = 'I' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már könyvelve lett.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM mozgas_sorok1 WHERE mozgas = pmozgas) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincsenek a mozgásnak tételei.';
    END IF;
    IF vprntip = 'O' AND COALESCE(vtermek, '') = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Termék megadása kötelező';
    END IF;
    CALL sp_konyv_zarol(pmozgas, 'mozgas_sorok1', vtermek);
    CALL sp_konyv_keszletell(pmozgas, vprntip);
    INSERT INTO mozgas_sorok SELECT * FROM mozgas_sorok1 WHERE mozgas = pmozgas;
    DELETE FROM mozgas_sorok1 WHERE mozgas = pmozgas;
    CALL sp_konyv_hatas(pmozgas, 1);
    UPDATE mozgas SET konyvelve = 'I' WHERE mozgas = pmozgas;
    CALL sp_konyv_osszeg(pmozgas);
  ELSEIF pvissza = 'I' THEN
    IF vstorno = 'I' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már sztornózva lett';
    END IF;
    IF vkonyvelve <> 'I' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat nincs könyvelve, a könyvelés nem vonható vissza.';
    END IF;
    CALL sp_konyv_zarol(pmozgas, 'mozgas_sorok', vtermek);
    CALL sp_konyv_hatas(pmozgas, -1);
    INSERT INTO mozgas_sorok1 SELECT * FROM mozgas_sorok WHERE mozgas = pmozgas;
    DELETE FROM mozgas_sorok WHERE mozgas = pmozgas;
    UPDATE mozgas SET konyvelve = 'N' WHERE mozgas = pmozgas;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Érvénytelen könyvelési kapcsoló.';
  END IF;
END//

-- Books a document or takes its booking back: inside a transaction that is open (the caller commits
-- or rolls back), otherwise in one of its own.
CREATE OR REPLACE PROCEDURE sp_konyveles(IN pmozgas INT, IN pvissza CHAR(1))
BEGIN
  IF @@in_transaction = 1 THEN
    CALL sp_konyveles_belso(pmozgas, pvissza);
  ELSE
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        RESIGNAL;
      END;
      SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
      START TRANSACTION;
      CALL sp_konyveles_belso(pmozgas, pvissza);
      COMMIT;
    END;
  END IF;
END//

-- Reverses a stock document in one step: a booked one is taken back, an unbooked one only marked;
-- its lines stay readable in mozgas_sorok. Inside the caller's transaction.
CREATE OR REPLACE PROCEDURE sp_mozgasstorno_belso(IN pmozgas INT)
BEGIN
  DECLARE vkonyvelve CHAR(1) DEFAULT NULL;
  DECLARE vstorno CHAR(1);
  SELECT konyvelve, storno INTO vkonyvelve, vstorno FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vkonyvelve IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  IF vstorno = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már sztornózva lett';
  END IF;
  IF vkonyvelve = 'I' THEN
    CALL sp_konyv_zarol(pmozgas, 'mozgas_sorok', (SELECT termek FROM mozgas WHERE mozgas = pmozgas));
    CALL sp_konyv_hatas(pmozgas, -1);
  ELSE
    INSERT INTO mozgas_sorok SELECT * FROM mozgas_sorok1 WHERE mozgas = pmozgas;
    DELETE FROM mozgas_sorok1 WHERE mozgas = pmozgas;
  END IF;
  UPDATE mozgas SET storno = 'I', konyvelve = 'I' WHERE mozgas = pmozgas;
END//

CREATE OR REPLACE PROCEDURE sp_mozgasstorno(IN pmozgas INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  CALL sp_mozgasstorno_belso(pmozgas);
  COMMIT;
END//

-- A goods receipt re-prices its articles: the book purchase price from the last line of each
-- article, in forints.
CREATE OR REPLACE PROCEDURE sp_ujar(IN pmozgas INT)
BEGIN
  DECLARE vszorzo DOUBLE DEFAULT 1;
  DECLARE vkonyvelve CHAR(1) DEFAULT 'N';
  SELECT COALESCE(NULLIF(vatszorzo, 0), 1), konyvelve INTO vszorzo, vkonyvelve FROM mozgas WHERE mozgas = pmozgas;
  IF vkonyvelve = 'I' THEN
    UPDATE cikkszam c JOIN mozgas_sorok l ON l.cikkszam = c.cikkszam AND l.mozgas = pmozgas
      AND l.sor = (SELECT MAX(l2.sor) FROM mozgas_sorok l2 WHERE l2.mozgas = pmozgas AND l2.cikkszam = l.cikkszam)
      SET c.ubeszar = ROUND(l.ar * vszorzo, 4);
  ELSE
    UPDATE cikkszam c JOIN mozgas_sorok1 l ON l.cikkszam = c.cikkszam AND l.mozgas = pmozgas
      AND l.sor = (SELECT MAX(l2.sor) FROM mozgas_sorok1 l2 WHERE l2.mozgas = pmozgas AND l2.cikkszam = l.cikkszam)
      SET c.ubeszar = ROUND(l.ar * vszorzo, 4);
  END IF;
END//

-- The number of lines of a document, from the table that matches its state.
CREATE OR REPLACE PROCEDURE sp_ezuj(IN pmozgas INT)
BEGIN
  SELECT IF((SELECT konyvelve FROM mozgas WHERE mozgas = pmozgas) = 'I',
            (SELECT COUNT(*) FROM mozgas_sorok WHERE mozgas = pmozgas),
            (SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas = pmozgas)) AS van;
END//

-- Needed and free quantity of each stocked article of an unbooked document.
CREATE OR REPLACE PROCEDURE sp_vaneleg(IN pmozgas INT)
BEGIN
  SELECT l.cikkszam, SUM(l.db) AS kelldb, c.db AS vandb
  FROM mozgas_sorok1 l JOIN cikkszam c ON c.cikkszam = l.cikkszam
  WHERE l.mozgas = pmozgas AND c.fiktiv <> 'I'
  GROUP BY l.cikkszam, c.db
  ORDER BY l.cikkszam;
END//

-- The components a production lacks: needed by the bill of materials beyond the free stock.
CREATE OR REPLACE PROCEDURE sp_gyvanklt(IN pgyartas INT)
BEGIN
  SELECT t.cikk AS cikkszam, c.cikkszam_nev, SUM(g.db * t.db) AS kelldb, c.db AS vandb
  FROM gyartas_sorok g JOIN termek t ON t.cikkszam = g.cikkszam JOIN cikkszam c ON c.cikkszam = t.cikk
  WHERE g.gyartas = pgyartas AND c.fiktiv <> 'I'
  GROUP BY t.cikk, c.cikkszam_nev, c.db
  HAVING SUM(g.db * t.db) > c.db
  ORDER BY t.cikk;
END//

-- Books a production: its products in, their components by the bill of materials out. Inside the
-- caller's transaction.
CREATE OR REPLACE PROCEDURE sp_gyartaskonyvel_belso(IN pgyartas INT, IN pvissza CHAR(1))
BEGIN
  DECLARE vdatum DATE;
  CALL sp_gyartaszarol(pgyartas, 'A bizonylat már könyvelve lett.');
  IF COALESCE(pvissza, '') <> 'N' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A gyártás könyvelése nem vonható vissza.';
  END IF;
  SELECT COALESCE(datum, CURDATE()) INTO vdatum FROM gyartas WHERE gyartas = pgyartas;
  CALL sp_konyv_tmp();
  INSERT INTO tmp_konyv (cikkszam, sor, qd, qc)
    SELECT cikkszam, sor, db, db FROM gyartas_sorok WHERE gyartas = pgyartas ORDER BY sor;
  INSERT INTO tmp_konyv (cikkszam, sor, qd, qc)
    SELECT t.cikk, g.sor, -g.db * t.db, -g.db * t.db
    FROM gyartas_sorok g JOIN termek t ON t.cikkszam = g.cikkszam
    WHERE g.gyartas = pgyartas ORDER BY g.sor, t.sor;
  CALL sp_konyv_alkalmaz(1, NULL, pgyartas, '', vdatum, NULL);
  UPDATE gyartas SET konyvelve = 'I' WHERE gyartas = pgyartas;
END//

CREATE OR REPLACE PROCEDURE sp_gyartaskonyvel(IN pgyartas INT, IN pvissza CHAR(1))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  CALL sp_gyartaskonyvel_belso(pgyartas, pvissza);
  COMMIT;
END//

-- Reverses an invoice by a W invoice of the same series: the original's lines with negated
-- quantities and amounts at their own rates. The original is marked reversed under its lock.
CREATE OR REPLACE PROCEDURE sp_szlasztorno(IN pszla INT, IN pszoveg VARCHAR(255), IN pfelh VARCHAR(15))
BEGIN
  DECLARE vstorno CHAR(1) DEFAULT NULL;
  DECLARE vbetujel VARCHAR(5);
  DECLARE vszam, vuj INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_szla, tmp_szla_sor;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT storno, betujel INTO vstorno, vbetujel FROM szla WHERE szla = pszla FOR UPDATE;
  IF vstorno IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen számla.';
  END IF;
  IF vstorno = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A számla már sztornózva lett.';
  END IF;
  CALL sp_ujszlaszam('W', vbetujel, vszam);
  DROP TEMPORARY TABLE IF EXISTS tmp_szla, tmp_szla_sor;
  CREATE TEMPORARY TABLE tmp_szla SELECT * FROM szla WHERE szla = pszla;
  UPDATE tmp_szla
    SET eredeti = szla, eredetistr = szlastr, szla = 0, szlatip = 'W', szlaszam = vszam, datum = CURDATE(),
        dat_kiadva = CURDATE(), netto = -netto, brutto = -brutto, nyilv_ar = -nyilv_ar, storno = 'N', kesz = 'N',
        nyomtatva = 0, kuldve = 'N', nav1 = '', nav2 = '', penztarbiz = NULL, felhasznalo = COALESCE(pfelh, ''),
        megjegyzes = IF(COALESCE(pszoveg, '') = '', megjegyzes, pszoveg);
  INSERT INTO szla SELECT * FROM tmp_szla;
  SET vuj = LAST_INSERT_ID();
  UPDATE szla SET kellnuvec = fn_kellnuvec(vuj) WHERE szla = vuj;
  CREATE TEMPORARY TABLE tmp_szla_sor SELECT * FROM szla_sor WHERE szla = pszla;
  -- lines stored without a code get the one their invoice implies
  UPDATE tmp_szla_sor SET szla = vuj, db = -db, netto = -netto, brutto = -brutto,
    afakod = COALESCE(afakod, fn_szlasorafakod(vuj, cikkszam, afakulcs));
  INSERT INTO szla_sor SELECT * FROM tmp_szla_sor;
  UPDATE szla SET storno = 'I' WHERE szla = pszla;
  DROP TEMPORARY TABLE tmp_szla, tmp_szla_sor;
  COMMIT;
  SELECT vuj AS szla;
END//

-- A new unbooked, numbered document of the kind with the source's customer and lines; with
-- ptelj 'I' only the quantities marked for delivery (teljdb), lines without one left out. Inside the
-- caller's transaction.
CREATE OR REPLACE PROCEDURE sp_masol_belso(IN pregi INT, IN pprntip CHAR(1), IN pfelh VARCHAR(15), IN ptelj CHAR(1),
                                           OUT puj INT)
BEGIN
  DECLARE vkonyvelve CHAR(1) DEFAULT NULL;
  DECLARE vregitip CHAR(1);
  DECLARE vmozgaz INT;
  SELECT konyvelve, prntip INTO vkonyvelve, vregitip FROM mozgas WHERE mozgas = pregi FOR UPDATE;
  IF vkonyvelve IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  CALL sp_ujmozgaz(pprntip, vmozgaz);
  INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, arajanlat, felhasznalo, vat, vatszorzo, fiztip, arkat, afas,
                      kedvezmeny, ugyfel_cim, megjegyzes)
    SELECT pprntip, vmozgaz, ugyfel, CURDATE(), IF(vregitip = 'A', pregi, NULL), COALESCE(pfelh, ''), vat, vatszorzo,
           fiztip, arkat, afas, kedvezmeny, ugyfel_cim, megjegyzes
    FROM mozgas WHERE mozgas = pregi;
  SET puj = LAST_INSERT_ID();
  IF vkonyvelve = 'I' THEN
    INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, meret, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs,
                               termdij, megjegyzes, ujbeszar, gari)
      SELECT puj, ROW_NUMBER() OVER (ORDER BY sor), cikkszam, cikkszam_nev, meret, IF(ptelj = 'I', teljdb, db), vkod,
             ar, kisker_ar, nyilv_ar, afakulcs, termdij, megjegyzes, ujbeszar, gari
      FROM mozgas_sorok WHERE mozgas = pregi AND (ptelj <> 'I' OR teljdb <> 0);
  ELSE
    INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, meret, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs,
                               termdij, megjegyzes, ujbeszar, gari)
      SELECT puj, ROW_NUMBER() OVER (ORDER BY sor), cikkszam, cikkszam_nev, meret, IF(ptelj = 'I', teljdb, db), vkod,
             ar, kisker_ar, nyilv_ar, afakulcs, termdij, megjegyzes, ujbeszar, gari
      FROM mozgas_sorok1 WHERE mozgas = pregi AND (ptelj <> 'I' OR teljdb > 0);
    -- A partial fulfilment leaves on the source only what is still to be delivered.
    IF ptelj = 'I' THEN
      UPDATE mozgas_sorok1 SET db = db - GREATEST(teljdb, 0), teljdb = 0 WHERE mozgas = pregi;
      DELETE FROM mozgas_sorok1 WHERE mozgas = pregi AND db <= 0;
    END IF;
  END IF;
  CALL sp_mozgasosszeg(puj);
  IF ptelj = 'I' AND vkonyvelve <> 'I' THEN
    CALL sp_mozgasosszeg(pregi);
  END IF;
END//

CREATE OR REPLACE PROCEDURE sp_masol(IN pregi INT, IN pprntip CHAR(1), IN pfelh VARCHAR(15), IN ptelj CHAR(1),
                                     OUT puj INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_masol_belso(pregi, pprntip, pfelh, ptelj, puj);
  COMMIT;
END//

CREATE OR REPLACE PROCEDURE sp_masolajanl(IN pregimozgas INT, IN pprntip CHAR(1), IN pfelh VARCHAR(15),
                                          IN ptelj CHAR(1), OUT pujmozg INT)
BEGIN
  CALL sp_masol(pregimozgas, pprntip, pfelh, ptelj, pujmozg);
END//

-- An order to a supplier becomes the goods receipt of what arrived.
CREATE OR REPLACE PROCEDURE sp_masolrendel(IN pregimozgas INT, IN pfelh VARCHAR(15), IN ptelj CHAR(1),
                                           OUT pujmozg INT)
BEGIN
  CALL sp_masol(pregimozgas, 'B', pfelh, ptelj, pujmozg);
END//

CREATE OR REPLACE PROCEDURE sp_masolmozgas(IN pregimozgas INT, IN pfelh VARCHAR(15), IN pprntip CHAR(1),
                                           OUT pujmozgas INT)
BEGIN
  CALL sp_masol(pregimozgas, pprntip, pfelh, 'N', pujmozgas);
END//
DELIMITER ;
