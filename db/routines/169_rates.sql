-- The price-setting worksheet's server side.
DELIMITER //

-- Refills the worksheet from the undeleted articles: names, categories, VAT rates and prices are
-- read anew, the markups typed earlier are kept (a new article's markup is its present profit);
-- articles deleted since leave the worksheet.
DROP PROCEDURE IF EXISTS sp_arbeallit_be//
CREATE PROCEDURE sp_arbeallit_be()
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  DELETE w FROM arbeallit w LEFT JOIN cikkszam c ON c.cikkszam = w.cikkszam AND c.torolve = 'N'
   WHERE c.cikkszam IS NULL;
  INSERT INTO arbeallit (cikkszam, cikkszam_nev, kategoria, afakulcs, nyilv_ar, brutnyilv_ar, ubeszar, brutubeszar, netto1, brutto1, ar1szorzo, haszonszaz1, netto2, brutto2, ar2szorzo, haszonszaz2, netto3, brutto3, ar3szorzo, haszonszaz3, netto4, brutto4, ar4szorzo, haszonszaz4, netto5, brutto5, ar5szorzo, haszonszaz5, netto6, brutto6, ar6szorzo, haszonszaz6, netto7, brutto7, ar7szorzo, haszonszaz7, netto8, brutto8, ar8szorzo, haszonszaz8, netto9, brutto9, ar9szorzo, haszonszaz9, netto10, brutto10, ar10szorzo, haszonszaz10)
  SELECT c.cikkszam, c.cikkszam_nev, c.kategoria, COALESCE(c.afakulcs, a.afakulcs),
    c.nyilv_ar, c.nyilv_ar * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100),
    c.ubeszar, c.ubeszar * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100),
    c.kisker_ar, c.kisker_ar * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar - c.ubeszar) / c.ubeszar * 100),
    c.kisker_ar2, c.kisker_ar2 * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar2 - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar2 - c.ubeszar) / c.ubeszar * 100),
    c.kisker_ar3, c.kisker_ar3 * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar3 - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar3 - c.ubeszar) / c.ubeszar * 100),
    c.kisker_ar4, c.kisker_ar4 * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar4 - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar4 - c.ubeszar) / c.ubeszar * 100),
    c.kisker_ar5, c.kisker_ar5 * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar5 - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar5 - c.ubeszar) / c.ubeszar * 100),
    c.kisker_ar6, c.kisker_ar6 * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar6 - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar6 - c.ubeszar) / c.ubeszar * 100),
    c.kisker_ar7, c.kisker_ar7 * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar7 - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar7 - c.ubeszar) / c.ubeszar * 100),
    c.kisker_ar8, c.kisker_ar8 * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar8 - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar8 - c.ubeszar) / c.ubeszar * 100),
    c.kisker_ar9, c.kisker_ar9 * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar9 - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar9 - c.ubeszar) / c.ubeszar * 100),
    c.kisker_ar10, c.kisker_ar10 * (1 + COALESCE(c.afakulcs, a.afakulcs) / 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar10 - c.ubeszar) / c.ubeszar * 100), IF(COALESCE(c.ubeszar, 0) = 0, 100, (c.kisker_ar10 - c.ubeszar) / c.ubeszar * 100)
  FROM cikkszam c LEFT JOIN afakod a ON a.afakod = c.afakod
  WHERE c.torolve = 'N'
  ON DUPLICATE KEY UPDATE
    nyilv_ar = VALUES(nyilv_ar), brutnyilv_ar = VALUES(brutnyilv_ar), ubeszar = VALUES(ubeszar), brutubeszar = VALUES(brutubeszar),
    cikkszam_nev = VALUES(cikkszam_nev), kategoria = VALUES(kategoria), afakulcs = VALUES(afakulcs),
    netto1 = VALUES(netto1), brutto1 = VALUES(brutto1), haszonszaz1 = VALUES(haszonszaz1),
    netto2 = VALUES(netto2), brutto2 = VALUES(brutto2), haszonszaz2 = VALUES(haszonszaz2),
    netto3 = VALUES(netto3), brutto3 = VALUES(brutto3), haszonszaz3 = VALUES(haszonszaz3),
    netto4 = VALUES(netto4), brutto4 = VALUES(brutto4), haszonszaz4 = VALUES(haszonszaz4),
    netto5 = VALUES(netto5), brutto5 = VALUES(brutto5), haszonszaz5 = VALUES(haszonszaz5),
    netto6 = VALUES(netto6), brutto6 = VALUES(brutto6), haszonszaz6 = VALUES(haszonszaz6),
    netto7 = VALUES(netto7), brutto7 = VALUES(brutto7), haszonszaz7 = VALUES(haszonszaz7),
    netto8 = VALUES(netto8), brutto8 = VALUES(brutto8), haszonszaz8 = VALUES(haszonszaz8),
    netto9 = VALUES(netto9), brutto9 = VALUES(brutto9), haszonszaz9 = VALUES(haszonszaz9),
    netto10 = VALUES(netto10), brutto10 = VALUES(brutto10), haszonszaz10 = VALUES(haszonszaz10);
  COMMIT;
END//

-- Writes the worksheet into the article master in one transaction: level 1 into kisker_ar, level N
-- into kisker_arN, the list and purchase prices as they are. With 'I' the articles whose prices
-- change are marked for shelf labels first.
DROP PROCEDURE IF EXISTS sp_arbeallit_ment//
CREATE PROCEDURE sp_arbeallit_ment(IN p_polccimke CHAR(1))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  START TRANSACTION;
  IF p_polccimke = 'I' THEN
    INSERT INTO polccimke (cikkszam)
    SELECT c.cikkszam FROM cikkszam c JOIN arbeallit w ON w.cikkszam = c.cikkszam
     WHERE c.torolve = 'N' AND (NOT (c.kisker_ar <=> COALESCE(w.netto1, 0))
       OR NOT (c.kisker_ar2 <=> COALESCE(w.netto2, 0))
       OR NOT (c.kisker_ar3 <=> COALESCE(w.netto3, 0))
       OR NOT (c.kisker_ar4 <=> COALESCE(w.netto4, 0))
       OR NOT (c.kisker_ar5 <=> COALESCE(w.netto5, 0))
       OR NOT (c.kisker_ar6 <=> COALESCE(w.netto6, 0))
       OR NOT (c.kisker_ar7 <=> COALESCE(w.netto7, 0))
       OR NOT (c.kisker_ar8 <=> COALESCE(w.netto8, 0))
       OR NOT (c.kisker_ar9 <=> COALESCE(w.netto9, 0))
       OR NOT (c.kisker_ar10 <=> COALESCE(w.netto10, 0))
       OR NOT (c.nyilv_ar <=> COALESCE(w.nyilv_ar, 0))
       OR NOT (c.ubeszar <=> COALESCE(w.ubeszar, 0)))
    ON DUPLICATE KEY UPDATE jelolve = CURRENT_TIMESTAMP;
  END IF;
  UPDATE cikkszam c JOIN arbeallit w ON w.cikkszam = c.cikkszam SET
    c.kisker_ar = COALESCE(w.netto1, 0),
    c.kisker_ar2 = COALESCE(w.netto2, 0),
    c.kisker_ar3 = COALESCE(w.netto3, 0),
    c.kisker_ar4 = COALESCE(w.netto4, 0),
    c.kisker_ar5 = COALESCE(w.netto5, 0),
    c.kisker_ar6 = COALESCE(w.netto6, 0),
    c.kisker_ar7 = COALESCE(w.netto7, 0),
    c.kisker_ar8 = COALESCE(w.netto8, 0),
    c.kisker_ar9 = COALESCE(w.netto9, 0),
    c.kisker_ar10 = COALESCE(w.netto10, 0),
    c.nyilv_ar = COALESCE(w.nyilv_ar, 0),
    c.ubeszar = COALESCE(w.ubeszar, 0)
  WHERE c.torolve = 'N';
  COMMIT;
END//

DELIMITER ;
