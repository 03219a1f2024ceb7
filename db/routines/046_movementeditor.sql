-- Server side of the stock-document editor: new heads, totals, line numbers and the article search views.

-- Articles as the editor's search field finds them; vonalkod is the article's own product barcode.
CREATE OR REPLACE VIEW vw_cikkereso AS
SELECT c.cikkszam, c.cikkszam_nev, c.db, c.kisker_ar, c.kisker_ar2, c.kisker_ar3, c.kisker_ar4, c.kisker_ar5,
       c.kisker_ar6, c.kisker_ar7, c.kisker_ar8, c.kisker_ar9, c.nyilv_ar, COALESCE(c.ubeszar, 0) AS ubeszar,
       COALESCE(c.sormegj, '') AS sormegj, COALESCE(c.afakulcs, a.afakulcs, 0) AS afakulcs,
       CAST('' AS CHAR(15)) AS meret, COALESCE(c.termekszam, '') AS vonalkod, c.fiktiv
FROM cikkszam c LEFT JOIN afakod a ON a.afakod = c.afakod
WHERE c.torolve = 'N';

-- The articles a consignee holds, every price level at the consignment price.
CREATE OR REPLACE VIEW vw_cikkeresobizo AS
SELECT k.ugyfel, c.cikkszam, c.cikkszam_nev, k.db, k.ar AS kisker_ar, k.ar AS kisker_ar2, k.ar AS kisker_ar3,
       k.ar AS kisker_ar4, k.ar AS kisker_ar5, k.ar AS kisker_ar6, k.ar AS kisker_ar7, k.ar AS kisker_ar8,
       k.ar AS kisker_ar9, c.nyilv_ar, COALESCE(c.ubeszar, 0) AS ubeszar, COALESCE(c.sormegj, '') AS sormegj,
       COALESCE(c.afakulcs, a.afakulcs, 0) AS afakulcs, CAST('' AS CHAR(15)) AS meret,
       COALESCE(c.termekszam, '') AS vonalkod, c.fiktiv
FROM keszlet k JOIN cikkszam c ON c.cikkszam = k.cikkszam LEFT JOIN afakod a ON a.afakod = c.afakod
WHERE c.torolve = 'N';

-- Sizes by their barcodes: the stock is the size's own.
CREATE OR REPLACE VIEW vw_cikkeresomeret AS
SELECT c.cikkszam, c.cikkszam_nev, m.db, c.kisker_ar, c.kisker_ar2, c.kisker_ar3, c.kisker_ar4, c.kisker_ar5,
       c.kisker_ar6, c.kisker_ar7, c.kisker_ar8, c.kisker_ar9, c.nyilv_ar, COALESCE(c.ubeszar, 0) AS ubeszar,
       COALESCE(c.sormegj, '') AS sormegj, COALESCE(c.afakulcs, a.afakulcs, 0) AS afakulcs, m.meret,
       m.vonalkod, c.fiktiv
FROM meret m JOIN cikkszam c ON c.cikkszam = m.cikkszam LEFT JOIN afakod a ON a.afakod = c.afakod
WHERE c.torolve = 'N' AND m.vonalkod <> '';

DELIMITER //
-- A new unbooked head of the kind for the customer (-1: none), unnumbered (mozgaz 0) until the editor
-- saves it. The customer's currency, price category, discount, VAT switch and payment type are taken
-- along; the editor fills the user and the time when it first saves. A concrete sale ('T') is a delivery note marked ezbeton. The result row gives the key.
CREATE OR REPLACE PROCEDURE sp_ujmozgas(IN pprntip CHAR(1), IN pugyfel INT)
BEGIN
  DECLARE vtip CHAR(1) DEFAULT pprntip;
  DECLARE vbeton CHAR(1) DEFAULT 'N';
  IF NOT EXISTS (SELECT 1 FROM prntip WHERE prntip = BINARY pprntip) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ismeretlen bizonylattípus.';
  END IF;
  IF pprntip = 'T' THEN
    SET vtip = 'S', vbeton = 'I';
  END IF;
  INSERT INTO mozgas (prntip, mozgaz, ugyfel, datum, konyvelve, ezbeton, vat, vatszorzo, arkat, kedvezmeny, afas,
                      fiztip, felhasznalo, ido)
    SELECT vtip, 0, u.ugyfel, CURDATE(), 'N', vbeton, COALESCE(NULLIF(u.vat, ''), 'HUF'), 1,
           COALESCE(u.arkat, 1), COALESCE(u.kedvezmeny, 0), COALESCE(u.afas, 'I'), NULLIF(u.fiztip, 0), NULL, NULL
    FROM (SELECT 1) one LEFT JOIN ugyfel u ON u.ugyfel = pugyfel AND pugyfel > 0;
  SELECT LAST_INSERT_ID() AS mozgas;
END//

-- Totals of a document from the table that holds its lines; the net and the VAT are the sums of the
-- lines' amounts rounded as the head totals are (sp_mozgasosszeg), and afa is 100 times that VAT:
-- the client divides by 100.
CREATE OR REPLACE PROCEDURE sp_mozgosszar(IN pmozgas INT)
BEGIN
  DECLARE vkonyvelve CHAR(1) DEFAULT 'N';
  DECLARE vafas CHAR(1) DEFAULT 'I';
  DECLARE vtiz INT DEFAULT 0;
  SELECT konyvelve, COALESCE(afas, 'I'), IF(COALESCE(NULLIF(vat, ''), 'HUF') = 'HUF', 0, 2)
    INTO vkonyvelve, vafas, vtiz FROM mozgas WHERE mozgas = pmozgas;
  SELECT pmozgas AS mozgas, vafas AS afas, COALESCE(SUM(n), 0) AS osszar,
         COALESCE(SUM(db * kisker_ar), 0) AS osszkisker_ar, COALESCE(SUM(db * nyilv_ar), 0) AS ossznyilv_ar,
         COALESCE(SUM(fn_sorbrutto(n, afakulcs, vtiz) - n), 0) * 100 AS afa, CAST(0 AS DOUBLE) AS brutto,
         COUNT(*) AS sorok
    FROM (SELECT db, kisker_ar, nyilv_ar, afakulcs, fn_sornetto(db, ar, vtiz) AS n FROM mozgas_sorok
            WHERE mozgas = pmozgas AND vkonyvelve = 'I'
          UNION ALL
          SELECT db, kisker_ar, nyilv_ar, afakulcs, fn_sornetto(db, ar, vtiz) FROM mozgas_sorok1
            WHERE mozgas = pmozgas AND vkonyvelve <> 'I') l;
END//

-- Numbers the unbooked lines 1, 2, 3 ... again in their order. One statement: taken in ascending
-- order every line moves to a number no larger than its own, so no two lines meet on the way.
CREATE OR REPLACE PROCEDURE sp_mozgasujrasor(IN pmozgas INT)
BEGIN
  SET @tarnix_ujsor = 0;
  UPDATE mozgas_sorok1 SET sor = (@tarnix_ujsor := @tarnix_ujsor + 1) WHERE mozgas = pmozgas ORDER BY sor;
END//
DELIMITER ;
