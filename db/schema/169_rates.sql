-- The price-setting worksheet: a copy of the article master's prices, one row per article, with ten
-- price levels (net, gross, markup and achieved profit in percent of the purchase price).
CREATE TABLE IF NOT EXISTS arbeallit (
  cikkszam VARCHAR(30) NOT NULL PRIMARY KEY,
  cikkszam_nev VARCHAR(150) NOT NULL DEFAULT '',
  kategoria VARCHAR(20) DEFAULT '',
  afakulcs DOUBLE DEFAULT NULL,
  nyilv_ar DOUBLE DEFAULT NULL, brutnyilv_ar DOUBLE DEFAULT NULL,
  ubeszar DOUBLE DEFAULT NULL, brutubeszar DOUBLE DEFAULT NULL,
  netto1 DOUBLE DEFAULT NULL, brutto1 DOUBLE DEFAULT NULL, ar1szorzo DOUBLE DEFAULT NULL, haszonszaz1 DOUBLE DEFAULT NULL,
  netto2 DOUBLE DEFAULT NULL, brutto2 DOUBLE DEFAULT NULL, ar2szorzo DOUBLE DEFAULT NULL, haszonszaz2 DOUBLE DEFAULT NULL,
  netto3 DOUBLE DEFAULT NULL, brutto3 DOUBLE DEFAULT NULL, ar3szorzo DOUBLE DEFAULT NULL, haszonszaz3 DOUBLE DEFAULT NULL,
  netto4 DOUBLE DEFAULT NULL, brutto4 DOUBLE DEFAULT NULL, ar4szorzo DOUBLE DEFAULT NULL, haszonszaz4 DOUBLE DEFAULT NULL,
  netto5 DOUBLE DEFAULT NULL, brutto5 DOUBLE DEFAULT NULL, ar5szorzo DOUBLE DEFAULT NULL, haszonszaz5 DOUBLE DEFAULT NULL,
  netto6 DOUBLE DEFAULT NULL, brutto6 DOUBLE DEFAULT NULL, ar6szorzo DOUBLE DEFAULT NULL, haszonszaz6 DOUBLE DEFAULT NULL,
  netto7 DOUBLE DEFAULT NULL, brutto7 DOUBLE DEFAULT NULL, ar7szorzo DOUBLE DEFAULT NULL, haszonszaz7 DOUBLE DEFAULT NULL,
  netto8 DOUBLE DEFAULT NULL, brutto8 DOUBLE DEFAULT NULL, ar8szorzo DOUBLE DEFAULT NULL, haszonszaz8 DOUBLE DEFAULT NULL,
  netto9 DOUBLE DEFAULT NULL, brutto9 DOUBLE DEFAULT NULL, ar9szorzo DOUBLE DEFAULT NULL, haszonszaz9 DOUBLE DEFAULT NULL,
  netto10 DOUBLE DEFAULT NULL, brutto10 DOUBLE DEFAULT NULL, ar10szorzo DOUBLE DEFAULT NULL, haszonszaz10 DOUBLE DEFAULT NULL,
  KEY kategoria (kategoria)
) ENGINE=InnoDB;

-- Articles whose prices the worksheet changed, waiting for their shelf labels.
CREATE TABLE IF NOT EXISTS polccimke (
  cikkszam VARCHAR(30) NOT NULL PRIMARY KEY,
  jelolve DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP
) ENGINE=InnoDB;
