-- Documents started from one article, and supplier orders from the missing quantities of quotations.
DELIMITER //
-- A line without a size, and one with a size; both join an open transaction.
CREATE OR REPLACE PROCEDURE sp_sorhozza(IN pmozgas INT, IN pcikkszam VARCHAR(30), IN pdb DECIMAL(15,4),
                                        IN par DECIMAL(15,4))
BEGIN
  CALL sp_sorhozzamegj(pmozgas, pcikkszam, pdb, par, '', '');
END//

CREATE OR REPLACE PROCEDURE sp_sorhozza2(IN pmozgas INT, IN pcikkszam VARCHAR(30), IN pdb DECIMAL(15,4),
                                         IN par DECIMAL(15,4), IN pmeret VARCHAR(30))
BEGIN
  CALL sp_sorhozzamegj(pmozgas, pcikkszam, pdb, par, '', COALESCE(pmeret, ''));
END//

-- The partner's terms on a head made from one article, inside the caller's transaction: currency
-- (pvat, empty: the partner's own) at the rate the prices were converted with, price category,
-- discount, VAT switch and payment type, as a document opened in the editor for that partner gets them.
CREATE OR REPLACE PROCEDURE sp_mozgasfeltetel(IN pmozgas INT, IN pvat VARCHAR(3), IN pvatszorzo DOUBLE)
BEGIN
  UPDATE mozgas m LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
     SET m.vat = COALESCE(NULLIF(pvat, ''), NULLIF(u.vat, ''), 'HUF'),
         m.vatszorzo = IF(COALESCE(NULLIF(pvat, ''), NULLIF(u.vat, ''), 'HUF') = 'HUF' OR COALESCE(pvatszorzo, 0) <= 0,
                          1, pvatszorzo),
         m.arkat = COALESCE(u.arkat, 1), m.kedvezmeny = COALESCE(u.kedvezmeny, 0), m.afas = COALESCE(u.afas, 'I'),
         m.fiztip = NULLIF(u.fiztip, 0)
   WHERE m.mozgas = pmozgas;
END//

-- What the open quotations lack, per article with a supplier: the quantity on the quotation (kelldb)
-- against the free stock (vandb). pmozgas -1: every open quotation not ordered yet. Rows of one
-- supplier follow each other, so that each supplier gets one order.
CREATE OR REPLACE PROCEDURE sp_arajanl2rendeles(IN pmozgas INT)
BEGIN
  SELECT c.ugyfel, l.cikkszam, SUM(l.db) AS kelldb, GREATEST(c.db, 0) AS vandb, c.nyilv_ar
    FROM mozgas m
    JOIN mozgas_sorok1 l ON l.mozgas = m.mozgas
    JOIN cikkszam c ON c.cikkszam = l.cikkszam
   WHERE m.prntip = 'A' AND m.storno = 'N'
     AND ((pmozgas > 0 AND m.mozgas = pmozgas)
          OR (pmozgas = -1 AND m.teljesult = 'N' AND m.vanrendelve = 'N'))
   GROUP BY c.ugyfel, l.cikkszam, c.db, c.nyilv_ar
   ORDER BY c.ugyfel, l.cikkszam;
END//

-- Inside the transaction that makes the orders: locks the quotation (pmozgas -1: every open one not
-- ordered yet) by writing its row, so that a second user's orders wait for these and then find it
-- ordered. The result row tells whether the one quotation had been ordered already.
CREATE OR REPLACE PROCEDURE sp_arajanlrendelzar(IN pmozgas INT)
BEGIN
  IF pmozgas > 0 THEN
    UPDATE mozgas SET valtozat = valtozat + 1 WHERE mozgas = pmozgas AND prntip = 'A';
    SELECT COALESCE(MAX(vanrendelve = 'I'), 0) AS rendelve FROM mozgas WHERE mozgas = pmozgas;
  ELSE
    UPDATE mozgas SET valtozat = valtozat + 1
     WHERE prntip = 'A' AND teljesult = 'N' AND vanrendelve = 'N';
    SELECT 0 AS rendelve;
  END IF;
END//

-- Marks the quotation (-1: every open one not ordered yet) ordered, with the numbers of its orders.
CREATE OR REPLACE PROCEDURE sp_arajanlrendelve(IN pmozgas INT, IN prendelszamok TEXT)
BEGIN
  IF pmozgas > 0 THEN
    UPDATE mozgas SET rendelszamok = prendelszamok, vanrendelve = 'I' WHERE mozgas = pmozgas;
  ELSE
    UPDATE mozgas SET rendelszamok = prendelszamok, vanrendelve = 'I'
     WHERE prntip = 'A' AND teljesult = 'N' AND vanrendelve = 'N';
  END IF;
END//
DELIMITER ;
