-- Invoices made of booked delivery notes, returns and consignment sales. Each procedure is one
-- transaction that locks the documents it invoices before it reads their state, so two workstations
-- never invoice one document twice, and numbers the invoice from the series counter inside it.
DELIMITER //

-- Decimals of the amounts of a currency: forints are whole.
CREATE OR REPLACE FUNCTION fn_tizedes(pvat VARCHAR(3)) RETURNS INT DETERMINISTIC
  RETURN IF(COALESCE(pvat, 'HUF') = 'HUF', 0, 2)//

-- The quick-sale customer's document gets the real customer before it is invoiced.
CREATE OR REPLACE PROCEDURE sp_setugyfel(IN pmozgas INT, IN pugyfel INT)
BEGIN
  DECLARE vszamlazva CHAR(1) DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT szamlazva INTO vszamlazva FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vszamlazva IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  IF vszamlazva = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A szállítólevél már számlázva lett.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ugyfel WHERE ugyfel = pugyfel) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen ügyfél.';
  END IF;
  UPDATE mozgas SET ugyfel = pugyfel WHERE mozgas = pmozgas;
  COMMIT;
END//

-- Refuses, inside the caller's transaction, a locked document that may not be invoiced.
CREATE OR REPLACE PROCEDURE sp_szlakeszit_ellenoriz(IN pmozgas INT)
BEGIN
  DECLARE vprntip CHAR(1) DEFAULT NULL;
  DECLARE vkonyvelve, vstorno, vszamlazva CHAR(1);
  DECLARE vbrutto DECIMAL(15,2);
  SELECT prntip, konyvelve, storno, szamlazva, brutto INTO vprntip, vkonyvelve, vstorno, vszamlazva, vbrutto
    FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vprntip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  IF COALESCE(vszamlazva, '') <> 'N' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A szállítólevél már számlázva lett.';
  END IF;
  IF vprntip NOT IN ('S', 'V', 'Z') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Csak szállítólevél számlázható.';
  END IF;
  IF vkonyvelve <> 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A szállítólevél még nincs könyvelve';
  END IF;
  IF vstorno = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sztornó szállítólevél nem számlázható';
  END IF;
END//

-- A new open invoice head of the kind for the customer, with the head data of the document
-- (currency, VAT switch, payment type); the rate is the issue day's; its user is the program's
-- (@tarnix_felhasznalo, SetServerUser), not the database account. Returns the key.
CREATE OR REPLACE PROCEDURE sp_szlafej(IN pmozgas INT, IN pugyfel INT, IN pszlatip CHAR(1), IN pfa CHAR(1),
                                       IN pgyujto CHAR(1), OUT pszla INT)
BEGIN
  DECLARE vbetujel VARCHAR(5) DEFAULT 'A';
  DECLARE vszam INT;
  DECLARE vvat VARCHAR(3) DEFAULT 'HUF';
  DECLARE vszorzo DOUBLE DEFAULT 1;
  SELECT COALESCE(NULLIF(szlabetu, ''), 'A') INTO vbetujel FROM beallit ORDER BY beallit LIMIT 1;
  SELECT COALESCE(NULLIF(vat, ''), 'HUF') INTO vvat FROM mozgas WHERE mozgas = pmozgas;
  IF vvat <> 'HUF' THEN
    SET vszorzo = COALESCE((SELECT szorzo FROM vat_napi WHERE vat = vvat AND datum = CURDATE()), 0);
  END IF;
  CALL sp_ujszlaszam(pszlatip, vbetujel, vszam);
  INSERT INTO szla (szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, gyujtoszla,
                    fiztip, fiztip_nev, storno, fizetve, dat_fizetve, kesz, bejovo, felhasznalo, mozgas, uzletkoto,
                    vat, vatszorzo, afas, fa, orszag, ugyfel_nev, szla_irsz, szla_varos, szla_cim, szla_kerulet,
                    szla_kozterulet, szla_hazszam, szla_epulet, szla_lepcsohaz, szla_szint, szla_ajto, szla_hrsz,
                    adoszam, adoszam2, kozadoszam, maganszemely, kapcsolat)
    SELECT pszlatip, vbetujel, vszam, u.ugyfel, CURDATE(), CURDATE(), CURDATE(),
           CURDATE() + INTERVAL IF(f.fizetve = 'I', 0, COALESCE(f.fizhat, 0)) DAY, pgyujto,
           f.fiztip, COALESCE(f.fiztip_nev, ''), 'N', IF(f.fizetve = 'I', 'I', 'N'),
           IF(f.fizetve = 'I', CURDATE(), NULL), 'N', 'N',
           LEFT(COALESCE(NULLIF(@tarnix_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 30),
           IF(pgyujto = 'I', NULL, pmozgas), u.uzletkoto, vvat, vszorzo, IF(m.afas = 'N', 'N', 'I'), pfa,
           COALESCE(NULLIF(u.orszag, ''), 'HU'), u.ugyfel_nev, COALESCE(u.szla_irsz, ''),
           COALESCE(u.szla_varos, ''), COALESCE(u.szla_cim, ''), COALESCE(u.szla_kerulet, ''),
           COALESCE(u.szla_kozterulet, ''), COALESCE(u.szla_hazszam, ''), COALESCE(u.szla_epulet, ''),
           COALESCE(u.szla_lepcsohaz, ''), COALESCE(u.szla_szint, ''), COALESCE(u.szla_ajto, ''),
           COALESCE(u.szla_hrsz, ''), COALESCE(u.adoszam, ''), COALESCE(u.adoszam2, ''),
           COALESCE(u.kozadoszam, ''), IF(u.maganszemely = 'I', 'I', 'N'), COALESCE(u.kapcsolat, '')
    FROM mozgas m
    JOIN ugyfel u ON u.ugyfel = pugyfel
    LEFT JOIN fiztip f ON f.fiztip = COALESCE(m.fiztip, u.fiztip)
    WHERE m.mozgas = pmozgas;
  SET pszla = LAST_INSERT_ID();
END//

-- The VAT code of an invoice line as the invoice's VAT kind implies it: every line of a
-- reverse-charge invoice is reverse charge (21); otherwise the article's own code of the line's rate,
-- else the code of that rate, and a 0 % line of a subject-exempt seller (setting am) is AAM. NULL
-- when nothing says which 0 % code applies: the report's check refuses such a line, nothing guesses.
CREATE OR REPLACE FUNCTION fn_szlasorafakod(pszla INT, pcikkszam VARCHAR(30), pafakulcs DECIMAL(6,2))
  RETURNS INT READS SQL DATA
BEGIN
  DECLARE vkod INT DEFAULT NULL;
  IF (SELECT fa FROM szla WHERE szla = pszla) = 'I' THEN
    RETURN 21;
  END IF;
  SET vkod = (SELECT a.afakod FROM cikkszam c JOIN afakod a ON a.afakod IN (c.afakod, c.afakod2)
               WHERE c.cikkszam = pcikkszam AND a.afakulcs = pafakulcs
               ORDER BY a.afakod = c.afakod DESC LIMIT 1);
  IF vkod IS NULL AND pafakulcs <> 0 THEN
    SET vkod = (SELECT MIN(afakod) FROM afakod WHERE afakulcs = pafakulcs AND torolve = 'N');
  END IF;
  IF vkod IS NULL AND (SELECT am FROM beallit ORDER BY beallit LIMIT 1) = 'I' THEN
    SET vkod = (SELECT MIN(afakod) FROM afakod WHERE afakulcs = 0 AND nuvec = 'AAM' AND torolve = 'N');
  END IF;
  RETURN vkod;
END//

-- The booked lines of a document appended to an invoice, numbered on from its last line; the VAT
-- rate is 0 on a document without VAT and on a reverse-charge invoice.
CREATE OR REPLACE PROCEDURE sp_szlasorok(IN pszla INT, IN pmozgas INT)
BEGIN
  DECLARE vtiz INT;
  DECLARE vnullafa CHAR(1);
  DECLARE vsor INT;
  SELECT fn_tizedes(vat), IF(fa = 'I', 'I', 'N') INTO vtiz, vnullafa FROM szla WHERE szla = pszla;
  IF (SELECT afas FROM mozgas WHERE mozgas = pmozgas) = 'N' THEN
    SET vnullafa = 'I';
  END IF;
  SELECT COALESCE(MAX(sor), 0) INTO vsor FROM szla_sor WHERE szla = pszla;
  -- eloleg: an advance-payment article makes an advance line, which the online report marks as such
  INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod, mozgas, mozgaz, netto,
                        brutto, vtsz, megjegyzes, eloleg)
    SELECT pszla, vsor + ROW_NUMBER() OVER (ORDER BY l.sor), l.cikkszam, l.cikkszam_nev, l.db, COALESCE(c.mert, ''),
           l.ar, x.kulcs, fn_szlasorafakod(pszla, l.cikkszam, x.kulcs), pmozgas, m.mozgaz, x.netto,
           fn_sorbrutto(x.netto, x.kulcs, vtiz), COALESCE(c.vtsz, ''), l.megjegyzes, IF(c.eloleg = 'I', 'I', 'N')
    FROM mozgas_sorok l
    JOIN mozgas m ON m.mozgas = l.mozgas
    JOIN (SELECT sor, fn_sornetto(db, ar, vtiz) AS netto, IF(vnullafa = 'I', 0, afakulcs) AS kulcs
            FROM mozgas_sorok WHERE mozgas = pmozgas) x ON x.sor = l.sor
    LEFT JOIN cikkszam c ON c.cikkszam = l.cikkszam
    WHERE l.mozgas = pmozgas;
END//

-- Head totals as sums of the lines.
CREATE OR REPLACE PROCEDURE sp_szlafejosszeg(IN pszla INT)
BEGIN
  UPDATE szla sz,
         (SELECT COALESCE(SUM(netto), 0) AS n, COALESCE(SUM(brutto), 0) AS b FROM szla_sor WHERE szla = pszla) t
    SET sz.netto = t.n, sz.brutto = t.b, sz.penzfizetve = IF(sz.fizetve = 'I', t.b, 0),
        sz.kellnuvec = fn_kellnuvec(pszla)
    WHERE sz.szla = pszla;
END//

-- An invoice of one booked delivery note (S), return (V) or consignment sale (Z); pfa 'I': a
-- reverse-charge invoice. Returns the new key as szla.
CREATE OR REPLACE PROCEDURE sp_szlakeszit(IN pmozgas INT, IN pfa CHAR(1))
BEGIN
  DECLARE vprntip CHAR(1);
  DECLARE vugyfel INT;
  DECLARE vbrutto DECIMAL(15,2);
  DECLARE vszla INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF COALESCE(pfa, '') NOT IN ('I', 'N') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Érvénytelen fordított adózás kapcsoló.';
  END IF;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  CALL sp_szlakeszit_ellenoriz(pmozgas);
  SELECT prntip, ugyfel, brutto INTO vprntip, vugyfel, vbrutto FROM mozgas WHERE mozgas = pmozgas;
  IF vprntip = 'S' AND vbrutto < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Eredeti számla nettó összege nem lehet negatív.';
  END IF;
  IF vugyfel IS NULL OR NOT EXISTS (SELECT 1 FROM ugyfel WHERE ugyfel = vugyfel) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylatnak nincs ügyfele.';
  END IF;
  CALL sp_szlafej(pmozgas, vugyfel, IF(vprntip = 'V', 'V', 'S'), pfa, 'N', vszla);
  CALL sp_szlasorok(vszla, pmozgas);
  CALL sp_szlafejosszeg(vszla);
  -- a mark for a combined invoice stays, so that one being made refuses the document
  UPDATE mozgas SET szamlazva = 'I', szamla = vszla WHERE mozgas = pmozgas;
  COMMIT;
  SELECT vszla AS szla;
END//

-- The customer's documents that may go on a combined invoice. Marks left on documents invoiced
-- one by one meanwhile are dropped here.
CREATE OR REPLACE PROCEDURE sp_osszevontszla(IN pugyfel INT)
BEGIN
  UPDATE mozgas SET szamlazni = 'N' WHERE ugyfel = pugyfel AND szamlazni = 'I' AND szamlazva = 'I';
  SELECT fn_szamszoveg(m.prntip, m.mozgaz) AS mozgazstr, m.mozgas, m.mozgaz, m.prntip, m.datum, m.ar, m.brutto,
         COALESCE(m.szamlazni, 'N') AS szamlazni, m.ugyfel
  FROM mozgas m
  WHERE m.ugyfel = pugyfel AND m.prntip IN ('S', 'V', 'Z') AND m.konyvelve = 'I' AND m.storno = 'N'
    AND m.szamlazva = 'N'
  ORDER BY m.datum, m.mozgas;
END//

-- Their totals: what may be invoiced and what is marked.
CREATE OR REPLACE PROCEDURE sp_osszevontszlaossz(IN pugyfel INT)
BEGIN
  SELECT COALESCE(SUM(m.ar), 0) AS lehetnetto, COALESCE(SUM(m.brutto), 0) AS lehetbrutto,
         COALESCE(SUM(IF(m.szamlazni = 'I', m.ar, 0)), 0) AS netto,
         COALESCE(SUM(IF(m.szamlazni = 'I', m.brutto, 0)), 0) AS brutto,
         COALESCE(SUM(m.szamlazni = 'I'), 0) AS jelolve
  FROM mozgas m
  WHERE m.ugyfel = pugyfel AND m.prntip IN ('S', 'V', 'Z') AND m.konyvelve = 'I' AND m.storno = 'N'
    AND m.szamlazva = 'N';
END//

-- One combined invoice of the customer's marked documents; each is marked invoiced and unmarked.
-- Returns the new key as szla.
CREATE OR REPLACE PROCEDURE sp_szlakeszit2(IN pugyfel INT, IN pezgyujto CHAR(1))
BEGIN
  DECLARE vmozgas INT;
  DECLARE vszla INT DEFAULT NULL;
  DECLARE vdarab INT DEFAULT 0;
  DECLARE vnetto DECIMAL(15,2) DEFAULT 0;
  DECLARE vpenznem INT DEFAULT 0;
  DECLARE vkesz INT DEFAULT 0;
  DECLARE c CURSOR FOR SELECT mozgas FROM tmp_osszevont ORDER BY mozgas;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vkesz = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_osszevont;
    RESIGNAL;
  END;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  DROP TEMPORARY TABLE IF EXISTS tmp_osszevont;
  CREATE TEMPORARY TABLE tmp_osszevont (mozgas INT NOT NULL PRIMARY KEY) ENGINE=MEMORY;
  -- the marked documents locked in key order, so that two workstations queue
  INSERT INTO tmp_osszevont (mozgas)
    SELECT mozgas FROM mozgas WHERE ugyfel = pugyfel AND szamlazni = 'I' ORDER BY mozgas FOR UPDATE;
  SELECT COUNT(*) INTO vdarab FROM tmp_osszevont;
  IF vdarab = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs tétel jelölve.';
  END IF;
  OPEN c;
  ellenoriz: LOOP
    FETCH c INTO vmozgas;
    IF vkesz = 1 THEN
      LEAVE ellenoriz;
    END IF;
    CALL sp_szlakeszit_ellenoriz(vmozgas);
  END LOOP;
  CLOSE c;
  SELECT COALESCE(SUM(m.ar), 0), COUNT(DISTINCT COALESCE(NULLIF(m.vat, ''), 'HUF')) INTO vnetto, vpenznem
    FROM mozgas m JOIN tmp_osszevont t ON t.mozgas = m.mozgas;
  IF vnetto < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Negatív összegű számla nem generálható.';
  END IF;
  IF vpenznem > 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A jelölt bizonylatok pénzneme eltér.';
  END IF;
  SELECT MIN(mozgas) INTO vmozgas FROM tmp_osszevont;
  CALL sp_szlafej(vmozgas, pugyfel, 'S', 'N', 'I', vszla);
  SET vkesz = 0;
  OPEN c;
  sorok: LOOP
    FETCH c INTO vmozgas;
    IF vkesz = 1 THEN
      LEAVE sorok;
    END IF;
    CALL sp_szlasorok(vszla, vmozgas);
  END LOOP;
  CLOSE c;
  CALL sp_szlafejosszeg(vszla);
  UPDATE mozgas m JOIN tmp_osszevont t ON t.mozgas = m.mozgas
    SET m.szamlazva = 'I', m.szamla = vszla, m.szamlazni = 'N';
  DROP TEMPORARY TABLE tmp_osszevont;
  COMMIT;
  SELECT vszla AS szla;
END//
DELIMITER ;
