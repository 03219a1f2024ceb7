-- VAT summaries, the invoice, order and reservation lists, and the VAT-rate change of the articles.

CREATE OR REPLACE VIEW vw_tmp_szlaafa AS SELECT * FROM tmp_szlaafa;

DELIMITER //
-- Fills the shared work table with the finished outgoing invoices of a period (pre-invoice requests
-- left out), by issue date (basis 'N') or by fulfilment date ('I'): one row an invoice, its lines'
-- net and gross summed per VAT code key 1 to 25. A cancelled invoice and its reversing invoice both
-- count. The customer's name, tax number and payment mode are the invoice's own, else its card's.
-- It locks and updates the guard row first, so a caller that reads the table inside the
-- same transaction reads its own rows; the procedure itself neither starts nor ends a transaction.
CREATE OR REPLACE PROCEDURE sp_tmp_szlaafa(IN pd1 DATE, IN pd2 DATE, IN palap CHAR(1))
BEGIN
  DECLARE k INT DEFAULT 1;
  DECLARE sums TEXT DEFAULT '';
  DECLARE cols TEXT DEFAULT '';
  DECLARE guard BIGINT DEFAULT 0;
  SELECT ertek INTO guard FROM kodszamlalo WHERE kodszamlalo = 'tmp_szlaafa' FOR UPDATE;
  UPDATE kodszamlalo SET ertek = ertek + 1 WHERE kodszamlalo = 'tmp_szlaafa';
  DELETE FROM tmp_szlaafa;
  WHILE k <= 25 DO
    SET cols = CONCAT(cols, ',n', k, ',b', k);
    SET sums = CONCAT(sums, ',COALESCE(SUM(IF(l.afakod=', k, ',l.netto,0)),0)',
                            ',COALESCE(SUM(IF(l.afakod=', k, ',l.brutto,0)),0)');
    SET k = k + 1;
  END WHILE;
  SET @sp_tmp_szlaafa_sql = CONCAT(
    'INSERT INTO tmp_szlaafa (szla,szlastr,dat_kiadva,dat_szallhat,ugyfel_nev,adoszam,fiztip_nev,vat', cols, ') ',
    'SELECT s.szla,LEFT(s.szlastr,50),s.dat_kiadva,s.dat_szallhat,',
    'LEFT(COALESCE(NULLIF(s.ugyfel_nev,''''),u.ugyfel_nev,''''),50),LEFT(COALESCE(NULLIF(s.adoszam,''''),u.adoszam,''''),15),',
    'LEFT(COALESCE(NULLIF(s.fiztip_nev,''''),f.fiztip_nev,''''),50),s.vat', sums,
    ' FROM szla s LEFT JOIN szla_sor l ON l.szla=s.szla',
    ' LEFT JOIN ugyfel u ON u.ugyfel=s.ugyfel LEFT JOIN fiztip f ON f.fiztip=s.fiztip',
    ' WHERE s.szla>0 AND s.bejovo=''N'' AND s.kesz=''I'' AND s.szlatip NOT IN (''B'',''P'') AND s.',
    IF(palap = 'I', 'dat_szallhat', 'dat_kiadva'), ' BETWEEN ? AND ?',
    ' GROUP BY s.szla');
  SET @sp_tmp_szlaafa_d1 = pd1, @sp_tmp_szlaafa_d2 = pd2;
  PREPARE st FROM @sp_tmp_szlaafa_sql;
  EXECUTE st USING @sp_tmp_szlaafa_d1, @sp_tmp_szlaafa_d2;
  DEALLOCATE PREPARE st;
END//
DELIMITER ;

-- Invoices with their customer for the lists: the incoming ones of kind 'B' whatever their stored
-- kind, finished ones only.
CREATE OR REPLACE VIEW vw_szlalista AS
  SELECT s.szla, IF(s.bejovo = 'I', 'B', s.szlatip) AS szlatip, s.storno, s.szlastr, s.dat_kiadva, s.dat_szallhat,
         s.dat_fizhat, s.dat_fizetve, s.ugyfel, COALESCE(NULLIF(s.ugyfel_nev, ''), u.ugyfel_nev, '') AS ugyfel_nev,
         s.fiztip, COALESCE(NULLIF(s.fiztip_nev, ''), f.fiztip_nev, '') AS fiztip_nev, s.fizetve, s.vat,
         CAST(s.netto AS DOUBLE) AS netto, CAST(s.brutto AS DOUBLE) AS brutto
  FROM szla s
  LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel
  LEFT JOIN fiztip f ON f.fiztip = s.fiztip
  WHERE s.kesz = 'I' AND s.szlatip <> 'P';

-- Invoice value at registry price: the margin of each finished outgoing invoice.
CREATE OR REPLACE VIEW vw_qrszlanyilvar AS
  SELECT s.szla, s.szlastr, s.dat_kiadva, s.dat_szallhat, COALESCE(NULLIF(s.ugyfel_nev, ''), u.ugyfel_nev, '') AS ugyfel_nev,
         s.fizetve, s.vat, CAST(s.netto AS DOUBLE) AS netto, CAST(s.nyilv_ar AS DOUBLE) AS nyilv_ar,
         CAST(s.netto - s.nyilv_ar AS DOUBLE) AS haszon
  FROM szla s
  LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel
  WHERE s.kesz = 'I' AND s.bejovo = 'N' AND s.szlatip NOT IN ('B', 'P');

-- Consignment stock per consignee and article, valued at the price it was issued at.
CREATE OR REPLACE VIEW vw_bizoban AS
  SELECT k.ugyfel, u.ugyfel_nev, TRIM(CONCAT_WS(' ', NULLIF(u.telefon, ''), NULLIF(u.mobil, ''))) AS telmobil,
         u.emil, TRIM(CONCAT_WS(' ', NULLIF(u.cim_irsz, ''), NULLIF(u.cim_varos, ''), NULLIF(u.cim_cim, ''))) AS kozpont,
         k.cikkszam, c.cikkszam_nev, c.mert, CAST(k.db AS DOUBLE) AS db, CAST(k.ar AS DOUBLE) AS kisker_ar,
         CAST(ROUND(k.ar * (1 + COALESCE(c.afakulcs, 0) / 100), 2) AS DOUBLE) AS brutto,
         CAST(k.db * k.ar AS DOUBLE) AS netossz,
         CAST(k.db * ROUND(k.ar * (1 + COALESCE(c.afakulcs, 0) / 100), 2) AS DOUBLE) AS brutossz
  FROM keszlet k
  JOIN ugyfel u ON u.ugyfel = k.ugyfel
  JOIN cikkszam c ON c.cikkszam = k.cikkszam;

DELIMITER //
-- Finished outgoing invoices of a period per customer (pugyfel -1: every customer), by issue date
-- (pkiad 'I') or by fulfilment date ('N').
CREATE OR REPLACE PROCEDURE sp_rpt_szlavevovesz(IN pd1 DATE, IN pd2 DATE, IN pugyfel INT, IN pkiad CHAR(1))
BEGIN
  SELECT s.szla, s.ugyfel, COALESCE(u.adoszam, s.adoszam, '') AS adoszam,
         COALESCE(NULLIF(s.ugyfel_nev, ''), u.ugyfel_nev, '') AS ugyfel_nev, COALESCE(u.kapcsolat, '') AS kapcsolat,
         TRIM(CONCAT_WS(' ', NULLIF(u.szla_irsz, ''), NULLIF(u.szla_varos, ''), NULLIF(u.szla_cim, ''))) AS irszvaroscim,
         s.dat_kiadva, s.szlastr, s.dat_szallhat, COALESCE(NULLIF(s.fiztip_nev, ''), f.fiztip_nev, '') AS fiztip_nev, s.vat,
         CAST(s.netto AS DOUBLE) AS netto,
         CAST(s.brutto - s.netto AS DOUBLE) AS afa, CAST(s.brutto AS DOUBLE) AS brutto
  FROM szla s
  LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel
  LEFT JOIN fiztip f ON f.fiztip = s.fiztip
  WHERE s.kesz = 'I' AND s.bejovo = 'N' AND s.szlatip NOT IN ('B', 'P')
    AND (pugyfel = -1 OR s.ugyfel = pugyfel)
    AND IF(pkiad = 'I', s.dat_kiadva, s.dat_szallhat) BETWEEN pd1 AND pd2
  ORDER BY ugyfel_nev, s.ugyfel, s.dat_kiadva, s.szla;
END//

-- Finished invoices of a period per currency and payment type (pfiztip -1: every type), outgoing
-- ('S') or incoming ('B'), by fulfilment date (ptelj 'I') or issue date ('N'); dat_kiadva holds the
-- date of the basis and haszon the margin at registry price. pezmozgas is taken for the callers and changes nothing.
CREATE OR REPLACE PROCEDURE sp_rpt_szlalistafiz(IN pd1 DATE, IN pd2 DATE, IN pfiztip INT, IN ptelj CHAR(1),
                                                IN pszlatip CHAR(1), IN pezmozgas CHAR(1))
BEGIN
  SELECT s.szla, COALESCE(NULLIF(s.ugyfel_nev, ''), u.ugyfel_nev, '') AS ugyfel_nev, s.szlastr,
         IF(ptelj = 'I', s.dat_szallhat, s.dat_kiadva) AS dat_kiadva, s.dat_fizetve, s.vat,
         COALESCE(s.fiztip, 0) AS fiztip, COALESCE(NULLIF(s.fiztip_nev, ''), f.fiztip_nev, '') AS fiztip_nev,
         CAST(s.netto AS DOUBLE) AS netto, CAST(s.brutto AS DOUBLE) AS brutto,
         CAST(COALESCE(s.penzfizetve, 0) AS DOUBLE) AS penzfizetve,
         CAST(s.brutto - COALESCE(s.penzfizetve, 0) AS DOUBLE) AS hatralek, CAST(s.nyilv_ar AS DOUBLE) AS nyilv_ar,
         CAST(s.netto - s.nyilv_ar AS DOUBLE) AS haszon
  FROM szla s
  LEFT JOIN ugyfel u ON u.ugyfel = s.ugyfel
  LEFT JOIN fiztip f ON f.fiztip = s.fiztip
  WHERE s.kesz = 'I' AND s.szlatip <> 'P' AND s.bejovo = IF(pszlatip = 'B', 'I', 'N')
    AND (pfiztip = -1 OR s.fiztip = pfiztip)
    AND IF(ptelj = 'I', s.dat_szallhat, s.dat_kiadva) BETWEEN pd1 AND pd2
  ORDER BY s.vat, fiztip_nev, fiztip, dat_kiadva, s.szla;
END//

-- Moves every article of a VAT rate (deleted ones too) to another rate keeping its gross prices:
-- the net prices of the ten price levels are worked back from them, to four decimals. One
-- statement, so all articles move or none.
CREATE OR REPLACE PROCEDURE sp_afabeallit(IN pregi DOUBLE, IN puj DOUBLE)
BEGIN
  UPDATE cikkszam
    SET kisker_ar = ROUND(kisker_ar * (100 + pregi) / (100 + puj), 4),
        kisker_ar2 = ROUND(kisker_ar2 * (100 + pregi) / (100 + puj), 4),
        kisker_ar3 = ROUND(kisker_ar3 * (100 + pregi) / (100 + puj), 4),
        kisker_ar4 = ROUND(kisker_ar4 * (100 + pregi) / (100 + puj), 4),
        kisker_ar5 = ROUND(kisker_ar5 * (100 + pregi) / (100 + puj), 4),
        kisker_ar6 = ROUND(kisker_ar6 * (100 + pregi) / (100 + puj), 4),
        kisker_ar7 = ROUND(kisker_ar7 * (100 + pregi) / (100 + puj), 4),
        kisker_ar8 = ROUND(kisker_ar8 * (100 + pregi) / (100 + puj), 4),
        kisker_ar9 = ROUND(kisker_ar9 * (100 + pregi) / (100 + puj), 4),
        kisker_ar10 = ROUND(kisker_ar10 * (100 + pregi) / (100 + puj), 4),
        afakulcs = puj
    WHERE afakulcs = pregi AND pregi <> puj;
END//
DELIMITER ;
