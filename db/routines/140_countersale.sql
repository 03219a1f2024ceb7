-- Today's gross of each cashier's booked counter sales; the sale head names the cashier who started it.
CREATE OR REPLACE VIEW vw_sorbel_maibevetel AS
  SELECT felhasznalo, SUM(brutto) AS arbevetel
  FROM mozgas
  WHERE prntip = 'S' AND konyvelve = 'I' AND storno = 'N' AND datum = CURDATE()
  GROUP BY felhasznalo;
