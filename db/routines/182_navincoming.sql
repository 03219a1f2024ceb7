-- Incoming invoices from the online-invoice service: head, lines and totals of one imported invoice.
-- The caller runs the three in one transaction.
DELIMITER //
-- A new invoice head: pbejovo 'I' an incoming invoice (type 'B', the supplier's number in
-- kulso_szlaszam), 'N' an own one (type 'K'). The payment type is the one whose online code is
-- pfizmod, the default one when none has it. Returns the new key as column szla.
CREATE OR REPLACE PROCEDURE sp_szlafejb(
  IN pbejovo CHAR(1), IN pugyfel INT, IN pszlaszam VARCHAR(255), IN pkelt DATE, IN pteljesites DATE,
  IN pfizhat DATE, IN pvat VARCHAR(10), IN parfolyam DOUBLE, IN pnetto DECIMAL(15,2), IN pafa DECIMAL(15,2),
  IN pbrutto DECIMAL(15,2), IN pnev VARCHAR(255), IN pirsz VARCHAR(255), IN pvaros VARCHAR(255),
  IN putca VARCHAR(255), IN padoszam VARCHAR(255), IN pures VARCHAR(255), IN pkozterulet VARCHAR(255),
  IN phazszam VARCHAR(255), IN pepulet VARCHAR(255), IN plepcsohaz VARCHAR(255), IN pszint VARCHAR(255),
  IN pajto VARCHAR(255), IN phrsz VARCHAR(255), IN pkisadozo CHAR(1), IN pfizmod VARCHAR(255),
  IN pforditott CHAR(1))
BEGIN
  DECLARE vfiztip INT DEFAULT NULL;
  IF pbejovo IS NULL OR pbejovo NOT IN ('I', 'N') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hibás számla irány.';
  END IF;
  IF pszlaszam IS NULL OR TRIM(pszlaszam) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hiányzó számlaszám.';
  END IF;
  SET vfiztip = (SELECT MIN(fiztip) FROM fiztip WHERE nuvec = pfizmod AND pfizmod <> '' AND torolve = 'N');
  IF vfiztip IS NULL THEN
    SET vfiztip = (SELECT alapfiztip FROM beallit ORDER BY beallit LIMIT 1);
  END IF;
  INSERT INTO szla (szlatip, bejovo, szlaszam, ugyfel, kulso_szlaszam, datum, dat_kiadva, dat_szallhat, dat_fizhat,
                    vat, vatszorzo, netto, brutto, fiztip, fiztip_nev, kesz, kellnuvec, fa,
                    ugyfel_nev, szla_irsz, szla_varos, szla_cim, adoszam, szla_kozterulet, szla_hazszam,
                    szla_epulet, szla_lepcsohaz, szla_szint, szla_ajto, szla_hrsz, felhasznalo)
  VALUES (IF(pbejovo = 'I', 'B', 'K'), pbejovo, 0, pugyfel, LEFT(pszlaszam, 50), pkelt, pkelt, pteljesites,
          IF(pfizhat < '1900-01-01', NULL, pfizhat),
          COALESCE(NULLIF(LEFT(pvat, 3), ''), 'HUF'), IF(COALESCE(parfolyam, 0) > 0, parfolyam, 1),
          COALESCE(pnetto, 0), COALESCE(pbrutto, 0), vfiztip,
          COALESCE(LEFT((SELECT fiztip_nev FROM fiztip WHERE fiztip = vfiztip), 15), ''), 'I', 'N',
          IF(pforditott = 'I', 'I', 'N'),
          LEFT(COALESCE(pnev, ''), 150), LEFT(COALESCE(pirsz, ''), 10), LEFT(COALESCE(pvaros, ''), 50),
          LEFT(COALESCE(putca, ''), 100), LEFT(COALESCE(padoszam, ''), 20), LEFT(COALESCE(pkozterulet, ''), 50),
          LEFT(COALESCE(phazszam, ''), 15), LEFT(COALESCE(pepulet, ''), 15), LEFT(COALESCE(plepcsohaz, ''), 15),
          LEFT(COALESCE(pszint, ''), 15), LEFT(COALESCE(pajto, ''), 15), LEFT(COALESCE(phrsz, ''), 30),
          LEFT(COALESCE(SUBSTRING_INDEX(USER(), '@', 1), ''), 30));
  SELECT LAST_INSERT_ID() AS szla;
END//

-- One line of an imported invoice; the VAT rate comes as a fraction (0.27). A line number the
-- invoice already has goes after its last line.
CREATE OR REPLACE PROCEDURE sp_szlasorb(
  IN pszla INT, IN psor INT, IN pnev VARCHAR(255), IN pkod VARCHAR(255), IN pmert VARCHAR(255),
  IN pdb DOUBLE, IN pafakulcs DOUBLE, IN par DOUBLE, IN peloleg CHAR(1), IN pkozvetitett CHAR(1),
  IN pkulonbozeti INT, IN pneta CHAR(1), IN pkodtipus VARCHAR(255))
BEGIN
  DECLARE vsor INT DEFAULT COALESCE(psor, 0);
  DECLARE vkulcs DECIMAL(6,2) DEFAULT ROUND(COALESCE(pafakulcs, 0) * 100, 2);
  DECLARE vtiz INT DEFAULT 0;
  IF NOT EXISTS (SELECT 1 FROM szla WHERE szla = pszla) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A számla nem található.';
  END IF;
  SELECT IF(COALESCE(NULLIF(vat, ''), 'HUF') = 'HUF', 0, 2) INTO vtiz FROM szla WHERE szla = pszla;
  IF vsor <= 0 OR EXISTS (SELECT 1 FROM szla_sor WHERE szla = pszla AND sor = vsor) THEN
    SET vsor = (SELECT COALESCE(MAX(sor), 0) + 1 FROM szla_sor WHERE szla = pszla);
  END IF;
  INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, netto, brutto, vtsz, eloleg)
  VALUES (pszla, vsor, LEFT(COALESCE(pkod, ''), 30), LEFT(COALESCE(pnev, ''), 150), COALESCE(pdb, 0),
          LEFT(COALESCE(pmert, ''), 25), COALESCE(par, 0), vkulcs,
          fn_sornetto(COALESCE(pdb, 0), COALESCE(par, 0), vtiz),
          fn_sorbrutto(fn_sornetto(COALESCE(pdb, 0), COALESCE(par, 0), vtiz), vkulcs, vtiz),
          IF(pkodtipus IN ('VTSZ', 'SZJ', 'KN'), LEFT(COALESCE(pkod, ''), 25), ''), IF(peloleg = 'I', 'I', 'N'));
  UPDATE szla_sor SET afakod = fn_szlasorafakod(pszla, cikkszam, afakulcs) WHERE szla = pszla AND sor = vsor;
END//

-- The totals of an imported invoice. The head holds the document's summary; line amounts rounded
-- one by one may differ from it by their rounding. The VAT of each rate is the rounded VAT of its net
-- sum, as the summary counts it: the difference goes onto the largest line of the rate; what is
-- still left within rounding goes onto the largest line, so the lines add up to the document. A
-- larger difference is left as it is: the head keeps the document's totals.
CREATE OR REPLACE PROCEDURE sp_szlaosszbeallit(IN pszla INT)
BEGIN
  DECLARE vtiz INT DEFAULT 0;
  DECLARE vdb INT DEFAULT 0;
  DECLARE vnetto DECIMAL(17,2) DEFAULT 0;
  DECLARE vbrutto DECIMAL(17,2) DEFAULT 0;
  DECLARE vfnetto DECIMAL(17,2) DEFAULT 0;
  DECLARE vfbrutto DECIMAL(17,2) DEFAULT 0;
  DECLARE vkerekit DECIMAL(17,2) DEFAULT 0;
  DECLARE vsor INT DEFAULT NULL;
  SELECT IF(COALESCE(NULLIF(vat, ''), 'HUF') = 'HUF', 0, 2), netto, brutto INTO vtiz, vfnetto, vfbrutto
    FROM szla WHERE szla = pszla;
  SELECT COUNT(*), COALESCE(SUM(netto), 0), COALESCE(SUM(brutto), 0) INTO vdb, vnetto, vbrutto
    FROM szla_sor WHERE szla = pszla;
  -- A document without a summary of a kind (a simplified invoice has no net total) takes the lines'.
  IF vdb > 0 AND vfnetto = 0 AND vnetto <> 0 THEN
    SET vfnetto = vnetto;
  END IF;
  IF vdb > 0 AND vfbrutto = 0 AND vbrutto <> 0 THEN
    SET vfbrutto = vbrutto;
  END IF;
  UPDATE szla SET netto = vfnetto, brutto = vfbrutto WHERE szla = pszla;
  IF vdb > 0 AND (vnetto <> vfnetto OR vbrutto <> vfbrutto)
     AND ABS(vfnetto - vnetto) <= vdb * POW(10, -vtiz) AND ABS(vfbrutto - vbrutto) <= 2 * vdb * POW(10, -vtiz) THEN
    SELECT COALESCE(SUM(d), 0) INTO vkerekit
      FROM (SELECT ROUND(SUM(netto) * afakulcs / 100, vtiz) - SUM(brutto - netto) AS d
              FROM szla_sor WHERE szla = pszla GROUP BY afakulcs) g;
    IF vkerekit <> 0 AND vbrutto + vkerekit + (vfnetto - vnetto) = vfbrutto THEN
      UPDATE szla_sor s
        JOIN (SELECT sor, ROW_NUMBER() OVER (PARTITION BY afakulcs ORDER BY ABS(brutto) DESC, sor) AS rn,
                     ROUND(SUM(netto) OVER (PARTITION BY afakulcs) * afakulcs / 100, vtiz)
                       - SUM(brutto - netto) OVER (PARTITION BY afakulcs) AS d
                FROM szla_sor WHERE szla = pszla) x ON x.sor = s.sor AND x.rn = 1
        SET s.brutto = s.brutto + x.d
        WHERE s.szla = pszla;
      SELECT COALESCE(SUM(brutto), 0) INTO vbrutto FROM szla_sor WHERE szla = pszla;
    END IF;
    SET vsor = (SELECT sor FROM szla_sor WHERE szla = pszla ORDER BY ABS(brutto) DESC, sor LIMIT 1);
    UPDATE szla_sor SET netto = netto + (vfnetto - vnetto), brutto = brutto + (vfbrutto - vbrutto)
      WHERE szla = pszla AND sor = vsor;
  END IF;
END//
DELIMITER ;
