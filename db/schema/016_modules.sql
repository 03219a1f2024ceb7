-- The installation's module configuration: at most one row. No row, or NULL in a column, means the
-- module or feature is present; 'N' switches it off.
CREATE TABLE IF NOT EXISTS modul (
  modul INT NOT NULL PRIMARY KEY DEFAULT 1,
  arajanlat CHAR(1) DEFAULT NULL,
  rendeles CHAR(1) DEFAULT NULL,
  szamlazas CHAR(1) DEFAULT NULL,
  foglalas CHAR(1) DEFAULT NULL,
  ekaer CHAR(1) DEFAULT NULL,
  bizomany CHAR(1) DEFAULT NULL,
  gyartas CHAR(1) DEFAULT NULL,
  gyartaseloiras CHAR(1) DEFAULT NULL,
  uzletkoto CHAR(1) DEFAULT NULL,
  hirlevel CHAR(1) DEFAULT NULL,
  valuta CHAR(1) DEFAULT NULL,
  gepjarmu CHAR(1) DEFAULT NULL,
  kifizetes CHAR(1) DEFAULT NULL,
  ugyfelkedvezmeny CHAR(1) DEFAULT NULL,
  arkategoria CHAR(1) DEFAULT NULL,
  mennyisegikedvezmeny CHAR(1) DEFAULT NULL,
  keszletmod INT DEFAULT 0
) ENGINE=InnoDB;
