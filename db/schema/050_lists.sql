-- Stock by partner (consignment), sizes with their barcodes, production orders and invoice lines.
CREATE TABLE IF NOT EXISTS keszlet (
  keszlet INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ugyfel INT NOT NULL,
  cikkszam VARCHAR(30) NOT NULL,
  ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  db DECIMAL(15,4) NOT NULL DEFAULT 0,
  UNIQUE KEY ugyfel_cikkszam (ugyfel, cikkszam)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS meret (
  cikkszam VARCHAR(30) NOT NULL,
  meret VARCHAR(15) NOT NULL,
  vonalkod VARCHAR(15) DEFAULT '',
  db DOUBLE NOT NULL DEFAULT 0,
  PRIMARY KEY (cikkszam, meret),
  KEY vonalkod (vonalkod)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS gyartas (
  gyartas INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  datum DATE DEFAULT NULL,
  cikkszam VARCHAR(30) DEFAULT '',
  db DECIMAL(15,4) NOT NULL DEFAULT 0,
  konyvelve CHAR(1) NOT NULL DEFAULT 'N',
  megjegyzes VARCHAR(255) DEFAULT '',
  -- Raised by every change of the lines under the order's lock (sp_gyartaszarol), so that a line
  -- changed on one cluster node conflicts with the booking on another.
  valtozat BIGINT NOT NULL DEFAULT 0 INVISIBLE
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS gyartas_sorok (
  gyartas_sorok INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  gyartas INT NOT NULL,
  sor INT NOT NULL DEFAULT 0,
  cikkszam VARCHAR(30) NOT NULL,
  cikkszam_nev VARCHAR(150) DEFAULT '',
  db DECIMAL(15,4) NOT NULL DEFAULT 0,
  UNIQUE KEY gyartas (gyartas, sor)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS szla_sor (
  szla INT NOT NULL,
  sor INT NOT NULL,
  cikkszam VARCHAR(30) NOT NULL,
  cikkszam_nev VARCHAR(150) DEFAULT '',
  db DECIMAL(15,4) NOT NULL DEFAULT 0,
  mert VARCHAR(25) DEFAULT '',
  ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  afakulcs DECIMAL(6,2) NOT NULL DEFAULT 27,
  mozgaz INT NOT NULL DEFAULT 0,
  netto DECIMAL(15,2) NOT NULL DEFAULT 0,
  brutto DECIMAL(15,2) NOT NULL DEFAULT 0,
  -- VAT code of the line, the one its invoice implies (fn_szlasorafakod); NULL: none known.
  afakod INT DEFAULT NULL,
  vtsz VARCHAR(25) DEFAULT '',
  megjegyzes VARCHAR(255) DEFAULT '',
  PRIMARY KEY (szla, sor)
) ENGINE=InnoDB;
