-- The demo's amounts follow the server's one rule, whichever file wrote them: every invoice line's
-- net and gross from its quantity and price (fn_sornetto, fn_sorbrutto), every head the sum of its
-- lines. Runs last; a second run changes nothing.
UPDATE szla_sor s JOIN szla sz ON sz.szla = s.szla
  SET s.netto = fn_sornetto(s.db, s.ar, fn_tizedes(sz.vat)),
      s.brutto = fn_sorbrutto(fn_sornetto(s.db, s.ar, fn_tizedes(sz.vat)), s.afakulcs, fn_tizedes(sz.vat));
-- a paid amount that was the whole gross stays the whole gross
UPDATE szla sz JOIN (SELECT szla, SUM(netto) AS n, SUM(brutto) AS b FROM szla_sor GROUP BY szla) t ON t.szla = sz.szla
  SET sz.penzfizetve = IF(sz.penzfizetve = sz.brutto, t.b, sz.penzfizetve), sz.netto = t.n, sz.brutto = t.b;

DELIMITER //
BEGIN NOT ATOMIC
  FOR d IN (SELECT mozgas FROM mozgas ORDER BY mozgas) DO
    CALL sp_mozgasosszeg(d.mozgas);
  END FOR;
END//
DELIMITER ;
