-- Stock-document heads and lines, and the numbers of documents and invoices.
DELIMITER //
-- Number texts: kind letters and the number padded to at least six digits; a longer number is kept
-- whole, so two documents never share a text or a PDF name.
CREATE OR REPLACE FUNCTION fn_szamszoveg(pbetuk VARCHAR(10), pszam INT) RETURNS VARCHAR(40) DETERMINISTIC
  RETURN CONCAT(pbetuk, LPAD(pszam, GREATEST(6, CHAR_LENGTH(pszam)), '0'))//

CREATE OR REPLACE TRIGGER tr_szla_szlastr_i BEFORE INSERT ON szla FOR EACH ROW
  SET NEW.szlastr = fn_szamszoveg(CONCAT(NEW.szlatip, NEW.betujel), NEW.szlaszam)//
CREATE OR REPLACE TRIGGER tr_szla_szlastr_u BEFORE UPDATE ON szla FOR EACH ROW
  SET NEW.szlastr = fn_szamszoveg(CONCAT(NEW.szlatip, NEW.betujel), NEW.szlaszam)//

-- The next number of a document kind. Inside the caller's transaction the counter row stays locked
-- until the head is written, so two workstations never get one number; the counter never falls
-- below the largest number stored (rows loaded by imports).
CREATE OR REPLACE PROCEDURE sp_ujmozgaz(IN pprntip CHAR(1), OUT pmozgaz INT)
BEGIN
  DECLARE stored INT DEFAULT 0;
  DECLARE nev VARCHAR(30) DEFAULT CONCAT('mozgaz', pprntip);
  IF NOT EXISTS (SELECT 1 FROM prntip WHERE prntip = BINARY pprntip) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ismeretlen bizonylattípus.';
  END IF;
  INSERT INTO kodszamlalo (kodszamlalo, ertek) VALUES (nev, 0) ON DUPLICATE KEY UPDATE ertek = ertek;
  SELECT COALESCE(MAX(mozgaz), 0) INTO stored FROM mozgas WHERE prntip = pprntip;
  UPDATE kodszamlalo SET ertek = LAST_INSERT_ID(GREATEST(ertek, stored) + 1) WHERE kodszamlalo = nev;
  SET pmozgaz = LAST_INSERT_ID();
END//

-- The next number of an invoice series (invoice kind and series letter). A new series starts at the
-- settings' first number. Called inside the transaction that writes the invoice: a rolled-back
-- invoice gives its number back, so a series has no gaps.
CREATE OR REPLACE PROCEDURE sp_ujszlaszam(IN pszlatip CHAR(1), IN pbetujel VARCHAR(5), OUT pszlaszam INT)
BEGIN
  DECLARE stored INT DEFAULT 0;
  DECLARE indul INT DEFAULT 1;
  DECLARE nev VARCHAR(30) DEFAULT CONCAT('szlaszam', pszlatip, pbetujel);
  IF pszlatip IS NULL OR pszlatip = '' OR pbetujel IS NULL OR pbetujel = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hiányzó számlatípus vagy betűjel.';
  END IF;
  INSERT INTO kodszamlalo (kodszamlalo, ertek) VALUES (nev, 0) ON DUPLICATE KEY UPDATE ertek = ertek;
  SELECT COALESCE(MAX(szlaszam), 0) INTO stored FROM szla
    WHERE szlatip = pszlatip AND betujel = pbetujel AND bejovo = 'N';
  SELECT COALESCE(MAX(szlaindul), 1) INTO indul FROM beallit;
  UPDATE kodszamlalo SET ertek = LAST_INSERT_ID(GREATEST(ertek, stored, indul - 1) + 1) WHERE kodszamlalo = nev;
  SET pszlaszam = LAST_INSERT_ID();
END//

-- A new numbered head of the kind, dated today, inside the caller's transaction.
CREATE OR REPLACE PROCEDURE sp_mozgasfejkeszit_belso(IN pprntip CHAR(1), IN pugyfel INT, IN parajanlat INT,
                                                     IN pbizonylat VARCHAR(50), OUT pmozgas INT, OUT pmozgaz INT)
BEGIN
  CALL sp_ujmozgaz(pprntip, pmozgaz);
  INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, arajanlat, bizonylat, felhasznalo)
    VALUES (pprntip, pmozgaz, IF(pugyfel > 0, pugyfel, NULL), CURDATE(), IF(parajanlat > 0, parajanlat, NULL),
            COALESCE(pbizonylat, ''), LEFT(SUBSTRING_INDEX(USER(), '@', 1), 30));
  SET pmozgas = LAST_INSERT_ID();
END//

-- The same as one call; the result row gives the key and number. Called while a transaction is open
-- it joins it (the caller commits or rolls back), otherwise it is a transaction of its own.
CREATE OR REPLACE PROCEDURE sp_mozgasfejkeszit(IN pprntip CHAR(1), IN pugyfel INT, IN parajanlat INT,
                                               IN pbizonylat VARCHAR(50))
BEGIN
  DECLARE vmozgaz INT DEFAULT 0;
  DECLARE vmozgas INT DEFAULT 0;
  IF @@in_transaction = 1 THEN
    CALL sp_mozgasfejkeszit_belso(pprntip, pugyfel, parajanlat, pbizonylat, vmozgas, vmozgaz);
  ELSE
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        RESIGNAL;
      END;
      START TRANSACTION;
      CALL sp_mozgasfejkeszit_belso(pprntip, pugyfel, parajanlat, pbizonylat, vmozgas, vmozgaz);
      COMMIT;
    END;
  END IF;
  SELECT vmozgas AS mozgas, vmozgaz AS mozgaz;
END//

-- The one rule for the amounts of a line, on documents and invoices alike: the net is quantity times
-- price rounded to the currency's decimals (ptiz: forints whole), the gross adds the VAT of that net,
-- rounded the same way. Head totals are the sums of these line amounts.
CREATE OR REPLACE FUNCTION fn_sornetto(pdb DECIMAL(15,4), par DECIMAL(15,4), ptiz INT) RETURNS DECIMAL(17,2)
  DETERMINISTIC
  RETURN ROUND(pdb * par, ptiz)//
CREATE OR REPLACE FUNCTION fn_sorbrutto(pnetto DECIMAL(17,2), pafakulcs DECIMAL(6,2), ptiz INT) RETURNS DECIMAL(17,2)
  DETERMINISTIC
  RETURN pnetto + ROUND(pnetto * pafakulcs / 100, ptiz)//

-- Sets a document's head totals from the lines of its state (booked or reversed: mozgas_sorok, open:
-- mozgas_sorok1), inside the caller's transaction.
CREATE OR REPLACE PROCEDURE sp_mozgasosszeg(IN pmozgas INT)
BEGIN
  DECLARE vtiz INT DEFAULT 0;
  DECLARE vkonyvelve CHAR(1) DEFAULT 'N';
  SELECT IF(COALESCE(NULLIF(vat, ''), 'HUF') = 'HUF', 0, 2), konyvelve INTO vtiz, vkonyvelve
    FROM mozgas WHERE mozgas = pmozgas;
  UPDATE mozgas m,
         (SELECT COALESCE(SUM(n), 0) AS n, COALESCE(SUM(fn_sorbrutto(n, afakulcs, vtiz)), 0) AS b
            FROM (SELECT fn_sornetto(db, ar, vtiz) AS n, afakulcs FROM mozgas_sorok
                    WHERE mozgas = pmozgas AND vkonyvelve = 'I'
                  UNION ALL
                  SELECT fn_sornetto(db, ar, vtiz), afakulcs FROM mozgas_sorok1
                    WHERE mozgas = pmozgas AND vkonyvelve <> 'I') l) t
    SET m.ar = t.n, m.brutto = t.b WHERE m.mozgas = pmozgas;
END//

-- Locks an unbooked head inside the caller's transaction; a missing or booked one ends the caller.
-- The head row is written (its version raised), so that on a cluster the caller's transaction and a
-- booking of the same document on another node cannot both commit.
CREATE OR REPLACE PROCEDURE sp_mozgaszarol(IN pmozgas INT)
BEGIN
  DECLARE vkonyvelve CHAR(1) DEFAULT NULL;
  SELECT konyvelve INTO vkonyvelve FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vkonyvelve IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  IF vkonyvelve = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már könyvelve lett, nem módosítható.';
  END IF;
  UPDATE mozgas SET valtozat = valtozat + 1 WHERE mozgas = pmozgas;
END//

-- Appends a line to an unbooked document inside the caller's transaction: the next line number under
-- the head's lock, the article's name, VAT rate, list and book price and fee switch; the typed price
-- is kept. The head totals grow by the line's values.
CREATE OR REPLACE PROCEDURE sp_sorhozzamegj_belso(IN pmozgas INT, IN pcikkszam VARCHAR(30), IN pdb DECIMAL(15,4),
                                                  IN par DECIMAL(15,4), IN pmegjegyzes VARCHAR(255),
                                                  IN pmeret VARCHAR(30))
BEGIN
  DECLARE vsor INT DEFAULT 0;
  DECLARE vafa DECIMAL(6,2) DEFAULT NULL;
  CALL sp_mozgaszarol(pmozgas);
  SELECT COALESCE(c.afakulcs, a.afakulcs, 0) INTO vafa
    FROM cikkszam c LEFT JOIN afakod a ON a.afakod = c.afakod WHERE c.cikkszam = pcikkszam;
  IF vafa IS NULL THEN
    SET @tarnix_hiba = CONCAT('Ismeretlen cikkszám: ', COALESCE(pcikkszam, ''));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @tarnix_hiba;
  END IF;
  SELECT COALESCE(MAX(sor), 0) + 1 INTO vsor FROM mozgas_sorok1 WHERE mozgas = pmozgas;
  INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, meret, db, vkod, ar, kisker_ar, nyilv_ar,
                             afakulcs, termdij, megjegyzes)
    SELECT pmozgas, vsor, c.cikkszam, c.cikkszam_nev, COALESCE(pmeret, ''), COALESCE(pdb, 0),
           ROUND(COALESCE(pdb, 0)), COALESCE(par, 0), c.kisker_ar, c.nyilv_ar, vafa, COALESCE(c.termdij, 'N'),
           COALESCE(pmegjegyzes, '')
    FROM cikkszam c WHERE c.cikkszam = pcikkszam;
  -- the new line's amounts by the rule of sp_mozgasosszeg
  UPDATE mozgas
    SET ar = ar + fn_sornetto(COALESCE(pdb, 0), COALESCE(par, 0), IF(COALESCE(NULLIF(vat, ''), 'HUF') = 'HUF', 0, 2)),
        brutto = brutto + fn_sorbrutto(fn_sornetto(COALESCE(pdb, 0), COALESCE(par, 0),
                                                   IF(COALESCE(NULLIF(vat, ''), 'HUF') = 'HUF', 0, 2)),
                                       vafa, IF(COALESCE(NULLIF(vat, ''), 'HUF') = 'HUF', 0, 2))
    WHERE mozgas = pmozgas;
END//

-- The same as one call: joins a transaction that is open (the caller commits or rolls back),
-- otherwise it is a transaction of its own.
CREATE OR REPLACE PROCEDURE sp_sorhozzamegj(IN pmozgas INT, IN pcikkszam VARCHAR(30), IN pdb DECIMAL(15,4),
                                            IN par DECIMAL(15,4), IN pmegjegyzes VARCHAR(255), IN pmeret VARCHAR(30))
BEGIN
  IF @@in_transaction = 1 THEN
    CALL sp_sorhozzamegj_belso(pmozgas, pcikkszam, pdb, par, pmegjegyzes, pmeret);
  ELSE
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        RESIGNAL;
      END;
      START TRANSACTION;
      CALL sp_sorhozzamegj_belso(pmozgas, pcikkszam, pdb, par, pmegjegyzes, pmeret);
      COMMIT;
    END;
  END IF;
END//

-- Sets the head totals again from the lines (booked ones from mozgas_sorok); line prices stay as typed.
-- Joins a transaction that is open (the caller commits or rolls back), otherwise one of its own.
CREATE OR REPLACE PROCEDURE sp_mozgarbeallit_belso(IN pmozgas INT)
BEGIN
  DECLARE vkonyvelve CHAR(1) DEFAULT NULL;
  SELECT konyvelve INTO vkonyvelve FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF vkonyvelve IS NOT NULL THEN
    CALL sp_mozgasosszeg(pmozgas);
  END IF;
END//

CREATE OR REPLACE PROCEDURE sp_mozgarbeallit(IN pmozgas INT)
BEGIN
  IF @@in_transaction = 1 THEN
    CALL sp_mozgarbeallit_belso(pmozgas);
  ELSE
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        RESIGNAL;
      END;
      START TRANSACTION;
      CALL sp_mozgarbeallit_belso(pmozgas);
      COMMIT;
    END;
  END IF;
END//

-- Marks an invoice finished.
CREATE OR REPLACE PROCEDURE sp_szlakesz(IN pszla INT)
BEGIN
  UPDATE szla SET kesz = 'I' WHERE szla = pszla;
END//

-- Whether a finished invoice must go to the tax authority's online invoice system: outgoing, not
-- an advance, incoming or proforma document, not accepted yet, with VAT at least the set minimum (or
-- marked to be reported), and only where the installation reports (work folder or relay).
CREATE OR REPLACE FUNCTION fn_kellnuvec(pszla INT) RETURNS CHAR(1) READS SQL DATA
BEGIN
  DECLARE beallitva INT DEFAULT 0;
  DECLARE vmin DECIMAL(15,4) DEFAULT 0;
  SELECT COUNT(*), COALESCE(MAX(nuvecminafa), 0) INTO beallitva, vmin FROM beallit
    WHERE COALESCE(nuvecutvonal, '') <> '' OR nuvecserver = 'I';
  IF beallitva = 0 OR NOT EXISTS (
       SELECT 1 FROM szla
        WHERE szla = pszla AND kesz = 'I' AND bejovo = 'N' AND szlatip NOT IN ('A', 'B', 'P')
          AND COALESCE(nav1, '') <> 'OK'
          AND (kellnuvec = 'I'
               OR ABS((brutto - netto) * IF(COALESCE(vat, '') IN ('', 'HUF'), 1, vatszorzo)) >= vmin)) THEN
    RETURN 'N';
  END IF;
  RETURN 'I';
END//
DELIMITER ;

-- Finished state of the invoices before the online report.
-- kesz 'I': the invoice is finished; closing it again reports nothing.
CREATE OR REPLACE VIEW vw_nuvecell AS
  SELECT szla, kesz, kellnuvec, nav1 FROM szla;
