-- Recurring items: their lists, the line numbers per customer and the generation of a month; the
-- sales agents' commission ledger, its payout and the recalculation from the bands.

CREATE OR REPLACE VIEW vw_regisztral AS
  SELECT regisztral, cegnev, prg_nev FROM regisztral;

CREATE OR REPLACE VIEW vw_rendszeres AS
  SELECT r.rendszeres, r.sor, r.ugyfel, r.cikkszam, r.netto,
         ROUND(r.netto * (1 + COALESCE(c.afakulcs, 0) / 100), 2) AS brutto,
         r.dat_legutobb, r.legutobb, r.kovetkezo, r.intervallum, r.db, r.megjegyzes, r.sormegj,
         COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, COALESCE(c.cikkszam_nev, '') AS cikkszam_nev, r.adatb,
         r.uzletkoto, COALESCE(k.uzletkoto_nev, '') AS uzletkoto_nev, r.jutalek, r.reszlet, r.reszletmost, r.kesz,
         r.reg
    FROM rendszeres r
    LEFT JOIN ugyfel u ON u.ugyfel = r.ugyfel
    LEFT JOIN cikkszam c ON c.cikkszam = r.cikkszam
    LEFT JOIN uzletkoto k ON k.uzletkoto = r.uzletkoto;

CREATE OR REPLACE VIEW vw_rendszeres_sajat AS
  SELECT v.*, COALESCE(g.cegnev, '') AS cegnev, COALESCE(g.prg_nev, '') AS prg_nev,
         CONCAT_WS(' - ', NULLIF(g.cegnev, ''), NULLIF(g.prg_nev, '')) AS prgstr,
         COALESCE(a.adatb_nev, '') AS adatb_nev
    FROM vw_rendszeres v
    LEFT JOIN regisztral g ON g.regisztral = v.reg
    LEFT JOIN adatb a ON a.adatb = v.adatb;

-- What an agent may be paid now: the marked rows of paid, not cancelled invoices not yet paid out.
CREATE OR REPLACE VIEW vw_uzl_fizetheto AS
  SELECT uzletkoto, SUM(ft_jutalek) AS jutalek
    FROM ugynokfolyo
    WHERE jelolve = 'I' AND fizetve = 'N' AND storno = 'N' AND szlafizetve = 'I'
    GROUP BY uzletkoto;

-- Commissions earned on generated recurring items, with the invoice their document went on (none
-- yet: empty number, the document's date).
CREATE OR REPLACE VIEW vw_uzletkotoegyenleg AS
  SELECT g.uzletkoto, COALESCE(k.uzletkoto_nev, '') AS uzletkoto_nev, s.szla, COALESCE(s.szlastr, '') AS szlastr,
         COALESCE(s.dat_kiadva, m.datum) AS dat_kiadva, COALESCE(u.ugyfel_nev, '') AS ugyfel_nev,
         ROUND(g.db * g.netto, 2) AS netto, g.jutalek, COALESCE(c.cikkszam_nev, '') AS cikkszam_nev, g.megjegyzes
    FROM rendszeres_gen g
    JOIN mozgas m ON m.mozgas = g.mozgas AND m.storno = 'N'
    LEFT JOIN szla s ON s.szla = m.szamla AND s.storno = 'N'
    LEFT JOIN uzletkoto k ON k.uzletkoto = g.uzletkoto
    LEFT JOIN ugyfel u ON u.ugyfel = g.ugyfel
    LEFT JOIN cikkszam c ON c.cikkszam = g.cikkszam
    WHERE g.uzletkoto IS NOT NULL AND g.uzletkoto > 0;

DELIMITER //
-- The next line number of the customer, read under a lock on the customer's row, so that two
-- workstations adding items at once wait for each other; the unique key refuses what slips past.
CREATE OR REPLACE PROCEDURE sp_rendszeres_sor(IN pugyfel INT, OUT psor INT)
BEGIN
  DECLARE vugyfel INT DEFAULT NULL;
  SELECT ugyfel INTO vugyfel FROM ugyfel WHERE ugyfel = pugyfel FOR UPDATE;
  IF vugyfel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen ügyfél.';
  END IF;
  -- read after the lock is granted: what the other workstation wrote is committed by then
  SELECT COALESCE(MAX(sor), 0) + 1 INTO psor FROM rendszeres WHERE ugyfel = pugyfel;
END//

-- A new item without a number (0) gets the next one; a given number (a restored backup) is kept, and
-- the unique key refuses a taken one.
CREATE OR REPLACE TRIGGER tr_rendszeres_i BEFORE INSERT ON rendszeres FOR EACH ROW
BEGIN
  DECLARE vsor INT DEFAULT 0;
  IF COALESCE(NEW.sor, 0) = 0 THEN
    CALL sp_rendszeres_sor(NEW.ugyfel, vsor);
    SET NEW.sor = vsor;
  END IF;
END//

-- An item moved to another customer takes that customer's next number.
CREATE OR REPLACE TRIGGER tr_rendszeres_u BEFORE UPDATE ON rendszeres FOR EACH ROW
BEGIN
  DECLARE vsor INT DEFAULT 0;
  IF NEW.ugyfel <> OLD.ugyfel THEN
    CALL sp_rendszeres_sor(NEW.ugyfel, vsor);
    SET NEW.sor = vsor;
  END IF;
END//

-- One customer's document of the kind from its items due in the period of plast (its last day),
-- and the items moved on by their interval; an item whose last instalment this was is finished.
-- Items of soft-deleted articles stay as they are. The due items are locked (and written) first, so
-- a second run of the same period, here or on another node, finds nothing due.
CREATE OR REPLACE PROCEDURE sp_genrendszeres(IN pugyfel INT, IN pprntip CHAR(1), IN plast DATE)
BEGIN
  DECLARE vidoszak CHAR(6) DEFAULT DATE_FORMAT(plast, '%Y%m');
  DECLARE vdb INT DEFAULT 0;
  DECLARE vmozgaz INT DEFAULT 0;
  DECLARE vmozgas INT DEFAULT 0;
  -- a concrete sale is a delivery note marked as such, as sp_ujmozgas makes it
  DECLARE vtip CHAR(1) DEFAULT IF(pprntip = 'T', 'S', pprntip);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF plast IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hibás időszak.';
  END IF;
  START TRANSACTION;
  SELECT COUNT(*) INTO vdb FROM rendszeres
    WHERE ugyfel = pugyfel AND kesz = 'N' AND kovetkezo = vidoszak FOR UPDATE;
  SELECT COUNT(*) INTO vdb FROM rendszeres r JOIN cikkszam c ON c.cikkszam = r.cikkszam AND c.torolve = 'N'
    WHERE r.ugyfel = pugyfel AND r.kesz = 'N' AND r.kovetkezo = vidoszak;
  IF vdb > 0 THEN
    CALL sp_ujmozgaz(vtip, vmozgaz);
    INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, szallhat, konyvelve, ezbeton, vat, vatszorzo, arkat, kedvezmeny,
                        afas, fiztip, felhasznalo, megjegyzes)
      SELECT vtip, vmozgaz, u.ugyfel, CURDATE(), plast, 'N', IF(pprntip = 'T', 'I', 'N'),
             COALESCE(NULLIF(u.vat, ''), 'HUF'), 1, COALESCE(u.arkat, 1), COALESCE(u.kedvezmeny, 0), COALESCE(u.afas, 'I'), NULLIF(u.fiztip, 0),
             LEFT(COALESCE(NULLIF(@tarnix_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 30),
             CONCAT('Rendszeres tételek: ', vidoszak)
        FROM ugyfel u WHERE u.ugyfel = pugyfel;
    SET vmozgas = LAST_INSERT_ID();
    INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, vkod, ar, kisker_ar, nyilv_ar, afakulcs,
                               termdij, megjegyzes)
      SELECT vmozgas, ROW_NUMBER() OVER (ORDER BY r.sor, r.rendszeres), c.cikkszam, c.cikkszam_nev, r.db,
             ROUND(r.db), r.netto, c.kisker_ar, c.nyilv_ar, COALESCE(c.afakulcs, a.afakulcs, 0),
             COALESCE(c.termdij, 'N'), LEFT(r.sormegj, 255)
        FROM rendszeres r JOIN cikkszam c ON c.cikkszam = r.cikkszam AND c.torolve = 'N'
        LEFT JOIN afakod a ON a.afakod = c.afakod
        WHERE r.ugyfel = pugyfel AND r.kesz = 'N' AND r.kovetkezo = vidoszak;
    INSERT INTO rendszeres_gen (rendszeres, idoszak, mozgas, ugyfel, cikkszam, db, netto, megjegyzes, uzletkoto,
                                jutalek)
      SELECT r.rendszeres, vidoszak, vmozgas, r.ugyfel, r.cikkszam, r.db, r.netto, r.megjegyzes, r.uzletkoto,
             r.jutalek
        FROM rendszeres r JOIN cikkszam c ON c.cikkszam = r.cikkszam AND c.torolve = 'N'
        WHERE r.ugyfel = pugyfel AND r.kesz = 'N' AND r.kovetkezo = vidoszak;
    CALL sp_mozgasosszeg(vmozgas);
    -- kesz before reszletmost: the assignments run from left to right
    UPDATE rendszeres
      SET kesz = IF(reszlet > 0 AND reszletmost + 1 >= reszlet, 'I', 'N'),
          reszletmost = reszletmost + 1,
          legutobb = vidoszak,
          dat_legutobb = CURDATE(),
          kovetkezo = DATE_FORMAT(STR_TO_DATE(CONCAT(vidoszak, '01'), '%Y%m%d') + INTERVAL intervallum MONTH, '%Y%m')
      WHERE ugyfel = pugyfel AND kesz = 'N' AND kovetkezo = vidoszak
        AND cikkszam IN (SELECT cikkszam FROM cikkszam WHERE torolve = 'N');
  END IF;
  COMMIT;
  SELECT vmozgas AS mozgas, vmozgaz AS mozgaz;
END//

-- The payout of the agent's marked rows, inside the caller's transaction: the agent's row is locked
-- and written first (its guard), then the marked, paid, not cancelled rows not yet paid out are paid.
-- A second call finds no marked row and pays nothing.
CREATE OR REPLACE PROCEDURE sp_uzl_kifizet_sorok(IN puzletkoto INT, IN pdatum DATE, IN pbizonylat VARCHAR(50))
BEGIN
  UPDATE uzletkoto SET valtozat = valtozat + 1 WHERE uzletkoto = puzletkoto;
  UPDATE ugynokfolyo
    SET fizetve = 'I', dat_fizetve = COALESCE(pdatum, CURDATE()), kifizetbizonylat = COALESCE(pbizonylat, ''),
        jelolve = 'N'
    WHERE uzletkoto = puzletkoto AND jelolve = 'I' AND fizetve = 'N' AND storno = 'N' AND szlafizetve = 'I';
  UPDATE ugynokfolyo SET jelolve = 'N' WHERE uzletkoto = puzletkoto AND jelolve = 'I';
END//

CREATE OR REPLACE PROCEDURE sp_uzl_kifizet(IN puzletkoto INT, IN pdatum DATE, IN pbizonylat VARCHAR(50))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_uzl_kifizet_sorok(puzletkoto, pdatum, pbizonylat);
  COMMIT;
END//

-- The percentages and amounts of the ledger rows issued in the period and not yet paid out: each
-- agent's gross total of the period picks the band with the largest lower bound not above it.
CREATE OR REPLACE PROCEDURE sp_jutalekszazalek(IN pd1 DATE, IN pd2 DATE)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  UPDATE ugynokfolyo f
    JOIN (SELECT t.uzletkoto,
                 COALESCE((SELECT j.jutalek FROM jutsavok j WHERE j.osszeg <= t.ossz
                            ORDER BY j.osszeg DESC, j.jutsavok LIMIT 1), 0) AS szaz
            FROM (SELECT uzletkoto, SUM(ft_teljes) AS ossz FROM ugynokfolyo
                    WHERE storno = 'N' AND dat_kiadva BETWEEN pd1 AND pd2 GROUP BY uzletkoto) t) b
      ON b.uzletkoto = f.uzletkoto
    SET f.jutszaz = b.szaz, f.ft_jutalek = ROUND(f.ft_teljes * b.szaz / 100, 2)
    WHERE f.fizetve = 'N' AND f.storno = 'N' AND f.dat_kiadva BETWEEN pd1 AND pd2;
  COMMIT;
END//
-- The ledger: an outgoing ordinary invoice with a sales agent gets its row when it is finished (invoices
-- are made unfinished, so rows loaded by a restore make none), at the agent's percentage; the row of a
-- cancelled invoice is marked cancelled.
CREATE OR REPLACE TRIGGER tr_szla_ugynokfolyo_u AFTER UPDATE ON szla FOR EACH ROW
BEGIN
  IF NEW.kesz = 'I' AND OLD.kesz <> 'I' AND NEW.uzletkoto IS NOT NULL AND NEW.bejovo = 'N' AND NEW.szlatip = 'S' THEN
    INSERT IGNORE INTO ugynokfolyo (uzletkoto, szla, ugyfel, dat_kiadva, ft_teljes, jutszaz, ft_jutalek, szlafizetve,
                                    storno, mozgbizonylat)
      SELECT k.uzletkoto, NEW.szla, NEW.ugyfel, NEW.dat_kiadva, NEW.brutto, k.jutalek,
             ROUND(NEW.brutto * k.jutalek / 100, 2), NEW.fizetve, NEW.storno, COALESCE(m.bizonylat, '')
        FROM uzletkoto k LEFT JOIN mozgas m ON m.mozgas = NEW.mozgas
        WHERE k.uzletkoto = NEW.uzletkoto AND NEW.ugyfel IS NOT NULL;
  END IF;
  IF NEW.storno = 'I' AND OLD.storno <> 'I' THEN
    UPDATE ugynokfolyo SET storno = 'I' WHERE szla = NEW.szla;
  END IF;
END//
DELIMITER ;
