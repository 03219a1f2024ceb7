-- The invoice data of the online report, ready for the schema: head (vw_nuvec1), lines
-- (vw_nuvec2), summary by VAT rate (vw_nuvec3) and totals (vw_nuvec4); the pre-upload check and the
-- advance lines still to be matched.
DELIMITER //
-- Whether an invoice's report stands at the authority: processed (DONE), or accepted at upload with a
-- transaction id and not refused in processing. Only such modifications take a place in their chain, and every other
-- invoice to be reported counts as unsent.
CREATE OR REPLACE FUNCTION fn_nuvecbent(pnav1 VARCHAR(20), ptrid VARCHAR(40), pnav2 VARCHAR(20)) RETURNS INT
  DETERMINISTIC
  RETURN COALESCE(pnav1, '') = 'OK'
         AND (COALESCE(pnav2, '') = 'DONE' OR (COALESCE(ptrid, '') <> '' AND COALESCE(pnav2, '') NOT IN ('ERROR', 'ABORTED')))//

-- Lines that a modification chain holds at the authority before this invoice: the original's and
-- those of the other modifications reported. A modification's lines are numbered on after them.
CREATE OR REPLACE FUNCTION fn_nuvecsorelozo(pszla INT) RETURNS INT READS SQL DATA
BEGIN
  DECLARE veredeti INT DEFAULT 0;
  SELECT COALESCE(eredeti, 0) INTO veredeti FROM szla WHERE szla = pszla;
  IF veredeti <= 0 THEN
    RETURN 0;
  END IF;
  RETURN (SELECT COUNT(*) FROM szla_sor z JOIN szla y ON y.szla = z.szla
           WHERE y.szla = veredeti
              OR (y.eredeti = veredeti AND y.szla <> pszla AND y.szlatip NOT IN ('A', 'B', 'P', 'X')
                  AND fn_nuvecbent(y.nav1, y.trid, y.nav2)));
END//

-- The tax number's parts: 1 the 8-digit taxpayer id, 2 the VAT code, 3 the county code.
CREATE OR REPLACE FUNCTION fn_nuvecadoszam(padoszam VARCHAR(40), preszlet INT) RETURNS VARCHAR(8) DETERMINISTIC
BEGIN
  DECLARE d VARCHAR(40) DEFAULT REGEXP_REPLACE(COALESCE(padoszam, ''), '[^0-9]', '');
  IF CHAR_LENGTH(d) < 8 THEN
    RETURN IF(preszlet = 1, d, '');
  END IF;
  RETURN CASE preszlet WHEN 1 THEN LEFT(d, 8) WHEN 2 THEN SUBSTRING(d, 9, 1) ELSE SUBSTRING(d, 10, 2) END;
END//
DELIMITER ;

CREATE OR REPLACE VIEW vw_nuvecszla AS
SELECT s.szla, s.szlatip, s.szlastr, s.dat_kiadva, s.dat_szallhat, s.dat_fizhat, s.eredeti, s.eredetistr,
       IF(COALESCE(s.vat, '') IN ('', 'HUF'), 1, s.vatszorzo) AS arfolyam,
       COALESCE(NULLIF(s.ugyfel_nev, ''), u.ugyfel_nev, '') AS vnev,
       COALESCE(NULLIF(s.szla_irsz, ''), u.szla_irsz, '') AS virsz,
       COALESCE(NULLIF(s.szla_varos, ''), u.szla_varos, '') AS vvaros,
       TRIM(CONCAT_WS(' ', NULLIF(COALESCE(NULLIF(s.szla_cim, ''), u.szla_cim), ''),
                      NULLIF(COALESCE(NULLIF(s.szla_kozterulet, ''), u.szla_kozterulet), ''),
                      NULLIF(COALESCE(NULLIF(s.szla_hazszam, ''), u.szla_hazszam), ''))) AS vutca,
       COALESCE(NULLIF(s.adoszam, ''), u.adoszam, '') AS vadoszam,
       COALESCE(NULLIF(s.adoszam2, ''), u.adoszam2, '') AS vadoszam2,
       COALESCE(NULLIF(s.kozadoszam, ''), u.kozadoszam, '') AS vkozadoszam,
       IF(s.maganszemely = 'I' OR u.maganszemely = 'I', 'I', 'N') AS maganszemely,
       COALESCE(NULLIF(s.orszag, ''), u.orszag, 'HU') AS vorszag
  FROM szla s LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel;

CREATE OR REPLACE VIEW vw_nuvec1 AS
SELECT s.szla, s.szlatip, s.szlastr AS invoiceNumber, s.dat_kiadva AS invoiceIssueDate,
       COALESCE(e.szlastr, NULLIF(s.eredetistr, ''), '') AS originalInvoiceNumber,
       IF(COALESCE(s.eredeti, 0) > 0, 'N', 'I') AS modifyWithoutMaster,
       IF(s.szlatip IN ('S', 'E', ''), NULL,
          1 + (SELECT COUNT(*) FROM szla y WHERE COALESCE(s.eredeti, 0) > 0 AND y.eredeti = s.eredeti
                  AND y.szla <> s.szla AND y.szlatip NOT IN ('A', 'B', 'P') AND fn_nuvecbent(y.nav1, y.trid, y.nav2)))
         AS modificationIndex,
       fn_nuvecadoszam(COALESCE(NULLIF(s.tadoszam, ''), t.adoszam), 1) AS taxpayerId,
       fn_nuvecadoszam(COALESCE(NULLIF(s.tadoszam, ''), t.adoszam), 2) AS vatCode,
       fn_nuvecadoszam(COALESCE(NULLIF(s.tadoszam, ''), t.adoszam), 3) AS countyCode,
       COALESCE(NULLIF(s.ttulajdonos, ''), t.tulajdonos) AS supplierName,
       'HU' AS countryCode, t.irsz AS postalCode, t.varos AS city,
       TRIM(CONCAT_WS(' ', NULLIF(t.cim, ''), NULLIF(t.kozterulet, ''), NULLIF(t.hazszam, ''))) AS tstreetName,
       COALESCE(NULLIF(s.tbank, ''), t.bankszamlaszam, '') AS supplierBankAccountNumber,
       CASE WHEN v.maganszemely = 'I' THEN 'PRIVATE_PERSON'
            WHEN v.vorszag = 'HU' AND CHAR_LENGTH(fn_nuvecadoszam(v.vadoszam, 1)) = 8 THEN 'DOMESTIC'
            ELSE 'OTHER' END AS customerVatStatus,
       IF(v.vorszag <> 'HU' AND COALESCE(o.unios, 'N') = 'I', 'I', 'N') AS unios,
       REPLACE(v.vkozadoszam, ' ', '') AS communityVatNumber,
       fn_nuvecadoszam(v.vadoszam, 1) AS vtaxpayerId, fn_nuvecadoszam(v.vadoszam, 2) AS vvatCode,
       fn_nuvecadoszam(v.vadoszam, 3) AS vcountyCode,
       fn_nuvecadoszam(v.vadoszam2, 1) AS vtaxpayerId2, fn_nuvecadoszam(v.vadoszam2, 2) AS vvatCode2,
       fn_nuvecadoszam(v.vadoszam2, 3) AS vcountyCode2,
       v.vnev AS customerName, v.vorszag AS vcountryCode, v.virsz AS vpostalCode, v.vvaros AS vcity,
       v.vutca AS vstreetName,
       'NORMAL' AS invoiceCategory, COALESCE(s.dat_szallhat, s.dat_kiadva) AS invoiceDeliveryDate,
       IF(s.idoszak_tol IS NULL OR s.idoszak_ig IS NULL, '', DATE_FORMAT(s.idoszak_tol, '%Y-%m-%d'))
         AS invoiceDeliveryPeriodStart,
       IF(s.idoszak_tol IS NULL OR s.idoszak_ig IS NULL, '', DATE_FORMAT(s.idoszak_ig, '%Y-%m-%d'))
         AS invoiceDeliveryPeriodEnd,
       NULL AS invoiceAccountingDeliveryDate, s.idoszakoselszamolas AS periodicalSettlement,
       s.tkata AS smallBusinessIndicator, IF(COALESCE(s.vat, '') = '', 'HUF', s.vat) AS currencyCode,
       v.arfolyam AS exchangeRate, NULLIF(f.nuvec, '') AS paymentMethod, s.dat_fizhat AS paymentDate,
       s.penzforgelsz AS cashAccountingIndicator, 'PAPER' AS invoiceAppearance,
       IF(s.rendelesszam <> '' OR s.szerzodesszam <> '', 1, 0) AS vankiegadat,
       s.rendelesszam AS orderNumber, s.szerzodesszam AS contractNumber, '' AS ekaerId,
       'A00001_MEGJEGYZES' AS dataName, 'Megjegyzés' AS dataDescription, s.megjegyzes AS dataValue,
       CASE WHEN s.szlatip IN ('W', 'T') THEN 'STORNO' WHEN s.szlatip IN ('S', 'E', '') THEN 'CREATE'
            ELSE 'MODIFY' END AS operation
  FROM szla s
  JOIN vw_nuvecszla v ON v.szla = s.szla
  LEFT JOIN szla e ON e.szla = s.eredeti
  LEFT JOIN fiztip f ON f.fiztip = s.fiztip
  LEFT JOIN orszag o ON o.orszag = v.vorszag
  LEFT JOIN tulajdonos t ON t.tulajdonos = (SELECT MIN(tulajdonos) FROM tulajdonos);

-- One invoice line with its amounts; lines stored without amounts are computed from quantity,
-- price and rate. The VAT code is the line's own: a 0 % line without one is refused by the check
-- before the report, never reported under a code of the same rate.
CREATE OR REPLACE VIEW vw_nuvecsor AS
SELECT ss.szla, ss.sor, s.szlatip, ss.eloleg, ss.elolegszla, ss.vtsz, ss.cikkszam_nev, ss.db, ss.mert, ss.ar,
       ss.afakulcs, ss.afakod,
       IF(COALESCE(s.vat, '') IN ('', 'HUF'), 1, s.vatszorzo) AS arfolyam,
       IF(ss.netto = 0 AND ss.brutto = 0, ROUND(ss.db * ss.ar, 2), ss.netto) AS netto,
       IF(ss.netto = 0 AND ss.brutto = 0, ROUND(ss.db * ss.ar * (1 + ss.afakulcs / 100), 2), ss.brutto) AS brutto
  FROM szla_sor ss JOIN szla s ON s.szla = ss.szla;

CREATE OR REPLACE VIEW vw_nuvec2 AS
SELECT l.szla, l.sor,
       IF(l.szlatip IN ('S', 'E', ''), 0, fn_nuvecsorelozo(l.szla))
         + ROW_NUMBER() OVER (PARTITION BY l.szla ORDER BY l.sor) AS lineNumber,
       l.eloleg AS advanceIndicator, COALESCE(e.szlastr, '') AS advanceOriginalInvoice,
       COALESCE(e.dat_szallhat, e.dat_kiadva) AS advancePaymentDate,
       IF(e.szla IS NULL, NULL, IF(COALESCE(e.vat, '') IN ('', 'HUF'), 1, e.vatszorzo)) AS advanceExchangeRate,
       IF(COALESCE(l.vtsz, '') = '', '', 'VTSZ') AS productCodeCategory, l.vtsz AS productCodeValue,
       'I' AS lineExpressionIndicator, l.cikkszam_nev AS lineDescription, l.db AS quantity,
       m.navmert AS unitOfMeasure, l.mert AS unitOfMeasureOwn, l.ar AS unitPrice,
       ROUND(l.ar * l.arfolyam, 7) AS unitPriceHUF,
       l.netto AS lineNetAmount, ROUND(l.netto * l.arfolyam, 2) AS lineNetAmountHUF,
       ROUND(l.afakulcs / 100, 2) AS vatPercentage, l.afakod, a.nuvec AS vatExemption,
       a.nuvec_nev AS vatExemption_reason, a.nuvec AS marginSchemeIndicator,
       l.brutto - l.netto AS lineVatAmount, ROUND((l.brutto - l.netto) * l.arfolyam, 2) AS lineVatAmountHUF,
       l.brutto AS lineGrossAmountNormal, ROUND(l.brutto * l.arfolyam, 2) AS lineGrossAmountNormalHUF,
       'N' AS intermediatedService, 'N' AS depositIndicator, 'N' AS netaDeclaration
  FROM vw_nuvecsor l
  LEFT JOIN szla e ON e.szla = l.elolegszla AND l.eloleg = 'I'
  LEFT JOIN mert m ON m.mert = l.mert
  LEFT JOIN afakod a ON a.afakod = l.afakod;

-- A modifying document (X) has no lines: its summary is one 0 % row of zero amounts.
CREATE OR REPLACE VIEW vw_nuvec3 AS
SELECT l.szla, l.szlatip, ROUND(l.afakulcs / 100, 2) AS vatPercentage, MIN(l.afakod) AS afakod,
       MIN(a.nuvec) AS vatExemption, MIN(a.nuvec_nev) AS vatExemption_reason, MIN(a.nuvec) AS marginSchemeIndicator,
       SUM(l.netto) AS vatRateNetAmount, SUM(ROUND(l.netto * l.arfolyam, 2)) AS vatRateNetAmountHUF,
       SUM(l.brutto - l.netto) AS vatRateVatAmount,
       SUM(ROUND((l.brutto - l.netto) * l.arfolyam, 2)) AS vatRateVatAmountHUF,
       SUM(l.brutto) AS vatRateGrossAmount, SUM(ROUND(l.brutto * l.arfolyam, 2)) AS vatRateGrossAmountHUF
  FROM vw_nuvecsor l LEFT JOIN afakod a ON a.afakod = l.afakod
 WHERE l.szlatip <> 'X'
 GROUP BY l.szla, l.szlatip, l.afakulcs, IF(l.afakulcs > 0, 0, l.afakod)
UNION ALL
SELECT s.szla, s.szlatip, 0, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0
  FROM szla s WHERE s.szlatip = 'X';

CREATE OR REPLACE VIEW vw_nuvec4 AS
SELECT s.szla, COALESCE(SUM(l.netto), 0) AS invoiceNetAmount,
       COALESCE(SUM(ROUND(l.netto * l.arfolyam, 2)), 0) AS invoiceNetAmountHUF,
       COALESCE(SUM(l.brutto - l.netto), 0) AS invoiceVatAmount,
       COALESCE(SUM(ROUND((l.brutto - l.netto) * l.arfolyam, 2)), 0) AS invoiceVatAmountHUF,
       COALESCE(SUM(l.brutto), 0) AS invoiceGrossAmount,
       COALESCE(SUM(ROUND(l.brutto * l.arfolyam, 2)), 0) AS invoiceGrossAmountHUF
  FROM szla s LEFT JOIN vw_nuvecsor l ON l.szla = s.szla AND s.szlatip <> 'X'
 GROUP BY s.szla;

-- Lines settling an advance (advance lines with a negative amount) whose advance invoice is not
-- chosen yet.
CREATE OR REPLACE VIEW vw_nuveceloleg AS
SELECT ss.szla, s.ugyfel, ss.sor, ss.eloleg, ss.elolegszla, LEFT(ss.cikkszam_nev, 50) AS cikkszam_nev, ss.db,
       ss.ar AS egysar
  FROM szla_sor ss JOIN szla s ON s.szla = ss.szla
 WHERE ss.eloleg = 'I' AND ss.db * ss.ar < 0 AND COALESCE(ss.elolegszla, 0) = 0;

-- Advance lines of finished outgoing invoices that a settling line can name.
CREATE OR REPLACE VIEW vw_nuvecelolegkeres AS
SELECT s.szla, s.ugyfel, LEFT(s.szlastr, 25) AS szlastr, s.dat_kiadva, ss.sor, ss.eloleg,
       LEFT(ss.cikkszam_nev, 50) AS cikkszam_nev, ss.db, ss.ar AS egysar
  FROM szla s JOIN szla_sor ss ON ss.szla = s.szla
 WHERE ss.eloleg = 'I' AND ss.db * ss.ar > 0 AND s.kesz = 'I' AND s.bejovo = 'N' AND s.storno = 'N'
   AND s.szlatip NOT IN ('B', 'P')
 ORDER BY 1, 2;

DELIMITER //
-- The check before an invoice is finished and reported: nuvechiba -1 when it may go, otherwise the
-- first error found with its text.
CREATE OR REPLACE PROCEDURE sp_nuvecell(IN pszla INT)
BEGIN
  DECLARE vhiba INT DEFAULT -1;
  DECLARE vtip CHAR(1);
  DECLARE vnulla INT DEFAULT 0;
  DECLARE vjelent INT DEFAULT 0;
  SELECT szlatip INTO vtip FROM szla WHERE szla = pszla;
  -- Only an installation that reports checks the data of the report.
  SELECT COUNT(*) INTO vjelent FROM beallit WHERE COALESCE(nuvecutvonal, '') <> '' OR nuvecserver = 'I';
  IF vjelent = 0 THEN
    SET vhiba = -1;
  ELSEIF vtip IS NULL THEN
    SET vhiba = 1;
  ELSEIF vtip NOT IN ('A', 'B', 'P') THEN
    SELECT COUNT(*) INTO vnulla FROM vw_nuvec2 WHERE szla = pszla AND vatPercentage = 0
       AND COALESCE(afakod, 0) NOT IN (6, 7, 13, 17, 18, 19, 20, 21);
    SELECT CASE
             WHEN vtip <> 'X' AND NOT EXISTS (SELECT 1 FROM szla_sor WHERE szla = pszla) THEN 2
             WHEN h.invoiceIssueDate IS NULL OR h.invoiceDeliveryDate IS NULL THEN 11
             WHEN CHAR_LENGTH(h.taxpayerId) <> 8 THEN 6
             WHEN TRIM(COALESCE(h.city, '')) = '' OR TRIM(COALESCE(h.tstreetName, '')) = '' THEN 7
             WHEN h.customerVatStatus <> 'PRIVATE_PERSON' AND TRIM(h.customerName) = '' THEN 3
             WHEN h.customerVatStatus <> 'PRIVATE_PERSON'
                  AND (TRIM(h.vcountryCode) = '' OR TRIM(h.vcity) = '' OR TRIM(h.vstreetName) = '') THEN 4
             WHEN h.customerVatStatus = 'DOMESTIC' AND h.vvatCode = '4' AND h.vtaxpayerId2 = '' THEN 13
             WHEN h.operation <> 'CREATE' AND h.originalInvoiceNumber = '' THEN 10
             WHEN h.currencyCode <> 'HUF' AND COALESCE(h.exchangeRate, 0) <= 0 THEN 9
             WHEN h.paymentDate IS NULL THEN 12
             WHEN vnulla > 0 THEN 8
             WHEN EXISTS (SELECT 1 FROM vw_nuveceloleg WHERE szla = pszla) THEN 26
             ELSE -1 END INTO vhiba
      FROM vw_nuvec1 h WHERE h.szla = pszla;
  END IF;
  SELECT vhiba AS nuvechiba, COALESCE((SELECT nuvechiba_nev FROM nuvechiba WHERE nuvechiba = vhiba), '')
           AS nuvechiba_nev;
END//
DELIMITER ;
