-- The modifying document (type X) of a finished invoice: made from the invoice, it records the one
-- datum it corrects and carries the correct value in the document's own columns.

-- The document with its buyer as the document itself states it (never the customer card, which
-- may have changed since, and which the datums do not touch).
CREATE OR REPLACE VIEW vw_szlamodosit AS
  SELECT sz.szla, sz.szlastr, COALESCE(NULLIF(sz.eredetistr, ''), e.szlastr, '') AS eredetistr,
         sz.ttulajdonos, sz.tirszvaroscim AS tcimstr, sz.tadoszam, sz.ugyfel_nev,
         COALESCE(fn_cimstr(sz.szla_irsz, sz.szla_varos, sz.szla_kerulet, sz.szla_cim, sz.szla_kozterulet,
                            sz.szla_hazszam, sz.szla_epulet, sz.szla_lepcsohaz, sz.szla_szint, sz.szla_ajto,
                            sz.szla_hrsz), '') AS cimstr,
         sz.adoszam, sz.szlamodadat, sz.szlamodadat_nev, sz.helyesertek,
         COALESCE(st.szlatip_nev, '') AS szlatip_nev, sz.dat_kiadva, sz.kozadoszam,
         sz.dat_szallhat, sz.fiztip, sz.fiztip_nev, sz.dat_fizhat,
         sz.szla_irsz, sz.szla_varos, sz.szla_cim, sz.szla_kozterulet, sz.szla_kerulet, sz.szla_hazszam,
         sz.szla_epulet, sz.szla_lepcsohaz, sz.szla_szint, sz.szla_ajto, sz.szla_hrsz, sz.kesz,
         COALESCE(sz.megjegyzes, '') AS megjegyzes, sz.eredeti
  FROM szla sz
  LEFT JOIN szla e ON e.szla = sz.eredeti
  LEFT JOIN szlatip st ON st.szlatip = sz.szlatip
  WHERE sz.szlatip = 'X';

DELIMITER //
-- A new open modifying document of a finished ordinary invoice, numbered in the invoice's series of
-- kind X; it starts with the invoice's buyer, address, dates, payment type and remark, so that each
-- datum starts on the value the invoice stated. The result row gives its key.
CREATE OR REPLACE PROCEDURE sp_szlamodosit(IN pszla INT, IN pfelh VARCHAR(30))
BEGIN
  DECLARE vtip CHAR(1) DEFAULT NULL;
  DECLARE vkesz CHAR(1);
  DECLARE vbetujel VARCHAR(5);
  DECLARE vszam, vuj INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT szlatip, kesz, betujel INTO vtip, vkesz, vbetujel FROM szla WHERE szla = pszla AND bejovo = 'N' FOR UPDATE;
  IF vtip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen számla.';
  END IF;
  IF vtip <> 'S' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Módosítani csak az eredeti számlát lehet.';
  END IF;
  IF vkesz <> 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lezáratlan számlához nem készíthető módosító okirat.';
  END IF;
  CALL sp_ujszlaszam('X', vbetujel, vszam);
  INSERT INTO szla (szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, dat_fizhat, fiztip,
                    fiztip_nev, netto, brutto, storno, fizetve, kesz, bejovo, felhasznalo, vat, vatszorzo, afas, am,
                    orszag, eredeti, eredetistr, megjegyzes, kapcsolat, ugyfel_nev, adoszam, adoszam2, kozadoszam,
                    maganszemely, szla_irsz, szla_varos, szla_cim, szla_kerulet, szla_kozterulet, szla_hazszam,
                    szla_epulet, szla_lepcsohaz, szla_szint, szla_ajto, szla_hrsz, szlamodadat, szlamodadat_nev,
                    helyesertek)
    SELECT 'X', betujel, vszam, ugyfel, CURDATE(), CURDATE(), dat_szallhat, dat_fizhat, fiztip,
           fiztip_nev, 0, 0, 'N', 'I', 'N', 'N', COALESCE(pfelh, ''), vat, vatszorzo, afas, am,
           orszag, szla, szlastr, megjegyzes, kapcsolat, ugyfel_nev, adoszam, adoszam2, kozadoszam,
           maganszemely, szla_irsz, szla_varos, szla_cim, szla_kerulet, szla_kozterulet, szla_hazszam,
           szla_epulet, szla_lepcsohaz, szla_szint, szla_ajto, szla_hrsz, 0, '', ''
    FROM szla WHERE szla = pszla;
  SET vuj = LAST_INSERT_ID();
  COMMIT;
  SELECT vuj AS szla;
END//

-- Records the datum a modifying document corrects (code, its name, the correct value as shown, cut
-- to the column) and writes the correct value into the code's own columns: text for the name, tax
-- numbers and remark, a date for the dates, and payment type, its name and due date together. The
-- columns an earlier, different datum changed return to the corrected invoice's values first, so
-- the document never states more than it declares. The address (code 4) is written by the caller
-- in the same transaction. Runs inside the caller's transaction; refuses a finished document.
CREATE OR REPLACE PROCEDURE sp_szlamodadat_rogzit(IN pszla INT, IN pkod INT, IN pnev VARCHAR(50), IN pertek TEXT,
                                                  IN pszoveg VARCHAR(1024), IN pdatum DATE, IN pfiztip INT,
                                                  IN pfiztip_nev VARCHAR(15))
BEGIN
  DECLARE vkesz CHAR(1) DEFAULT NULL;
  DECLARE vtip CHAR(1);
  DECLARE vregi INT;
  SELECT kesz, szlatip, szlamodadat INTO vkesz, vtip, vregi FROM szla WHERE szla = pszla FOR UPDATE;
  IF vkesz IS NULL OR vtip <> 'X' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen módosító okirat.';
  END IF;
  IF vkesz <> 'N' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már le van zárva, nem módosítható.';
  END IF;
  IF pkod IS NULL OR pkod <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hiányzó módosítandó adat.';
  END IF;
  IF (pkod IN (5, 6, 7) AND pdatum IS NULL) OR (pkod = 6 AND COALESCE(pfiztip, 0) <= 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Érvénytelen, vagy hiányos adat megadás';
  END IF;
  IF vregi > 0 AND vregi <> pkod THEN
    UPDATE szla d JOIN szla e ON e.szla = d.eredeti
       SET d.ugyfel_nev = IF(vregi = 1, e.ugyfel_nev, d.ugyfel_nev),
           d.adoszam = IF(vregi = 2, e.adoszam, d.adoszam),
           d.kozadoszam = IF(vregi = 3, e.kozadoszam, d.kozadoszam),
           d.szla_irsz = IF(vregi = 4, e.szla_irsz, d.szla_irsz),
           d.szla_varos = IF(vregi = 4, e.szla_varos, d.szla_varos),
           d.szla_cim = IF(vregi = 4, e.szla_cim, d.szla_cim),
           d.szla_kerulet = IF(vregi = 4, e.szla_kerulet, d.szla_kerulet),
           d.szla_kozterulet = IF(vregi = 4, e.szla_kozterulet, d.szla_kozterulet),
           d.szla_hazszam = IF(vregi = 4, e.szla_hazszam, d.szla_hazszam),
           d.szla_epulet = IF(vregi = 4, e.szla_epulet, d.szla_epulet),
           d.szla_lepcsohaz = IF(vregi = 4, e.szla_lepcsohaz, d.szla_lepcsohaz),
           d.szla_szint = IF(vregi = 4, e.szla_szint, d.szla_szint),
           d.szla_ajto = IF(vregi = 4, e.szla_ajto, d.szla_ajto),
           d.szla_hrsz = IF(vregi = 4, e.szla_hrsz, d.szla_hrsz),
           d.dat_szallhat = IF(vregi = 5, e.dat_szallhat, d.dat_szallhat),
           d.fiztip = IF(vregi = 6, e.fiztip, d.fiztip),
           d.fiztip_nev = IF(vregi = 6, e.fiztip_nev, d.fiztip_nev),
           d.dat_fizhat = IF(vregi IN (6, 7), e.dat_fizhat, d.dat_fizhat),
           d.megjegyzes = IF(vregi = 8, e.megjegyzes, d.megjegyzes)
     WHERE d.szla = pszla;
  END IF;
  UPDATE szla SET szlamodadat = pkod, szlamodadat_nev = COALESCE(pnev, ''),
                  helyesertek = LEFT(COALESCE(pertek, ''), 99)
    WHERE szla = pszla;
  IF pkod = 1 THEN
    UPDATE szla SET ugyfel_nev = COALESCE(pszoveg, '') WHERE szla = pszla;
  ELSEIF pkod = 2 THEN
    UPDATE szla SET adoszam = COALESCE(pszoveg, '') WHERE szla = pszla;
  ELSEIF pkod = 3 THEN
    UPDATE szla SET kozadoszam = COALESCE(pszoveg, '') WHERE szla = pszla;
  ELSEIF pkod = 5 THEN
    UPDATE szla SET dat_szallhat = pdatum WHERE szla = pszla;
  ELSEIF pkod = 6 THEN
    UPDATE szla SET fiztip = pfiztip, fiztip_nev = COALESCE(pfiztip_nev, ''), dat_fizhat = pdatum
      WHERE szla = pszla;
  ELSEIF pkod = 7 THEN
    UPDATE szla SET dat_fizhat = pdatum WHERE szla = pszla;
  ELSEIF pkod = 8 THEN
    UPDATE szla SET megjegyzes = COALESCE(pszoveg, '') WHERE szla = pszla;
  END IF;
END//

-- The same as one transaction of its own.
CREATE OR REPLACE PROCEDURE sp_szlamodadat(IN pszla INT, IN pkod INT, IN pnev VARCHAR(50), IN pertek TEXT,
                                           IN pszoveg VARCHAR(1024), IN pdatum DATE, IN pfiztip INT,
                                           IN pfiztip_nev VARCHAR(15))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_szlamodadat_rogzit(pszla, pkod, pnev, pertek, pszoveg, pdatum, pfiztip, pfiztip_nev);
  COMMIT;
END//
DELIMITER ;
