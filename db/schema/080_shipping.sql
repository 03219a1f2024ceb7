-- Shipping addresses of customers, shipping methods and vehicles.
CREATE TABLE IF NOT EXISTS ugyfel_cim (
  ugyfel_cim INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ugyfel INT NOT NULL,
  nev VARCHAR(50) DEFAULT '',
  irsz VARCHAR(10) DEFAULT '',
  varos VARCHAR(25) DEFAULT '',
  cim VARCHAR(100) DEFAULT '',
  hazszam VARCHAR(50) DEFAULT '',
  hrsz VARCHAR(50) DEFAULT '',
  orszag VARCHAR(2) DEFAULT 'HU',
  cimkod VARCHAR(15) DEFAULT NULL,
  emil VARCHAR(100) DEFAULT '',
  mukengszam VARCHAR(25) DEFAULT '',
  webuser VARCHAR(50) DEFAULT '',
  webpwd VARCHAR(50) DEFAULT '',
  gln VARCHAR(15) DEFAULT '',
  kapcsolat VARCHAR(100) DEFAULT '',
  telefon VARCHAR(75) DEFAULT '',
  UNIQUE KEY ugyfel (ugyfel, cimkod)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS szallmod (
  szallmod VARCHAR(50) NOT NULL PRIMARY KEY
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS autoadat (
  autoadat INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ugyfel INT NOT NULL DEFAULT -1,
  rendszam VARCHAR(10) DEFAULT '',
  tipus VARCHAR(50) DEFAULT '',
  evjarat VARCHAR(5) DEFAULT '',
  alvazszam VARCHAR(50) DEFAULT '',
  megjegyzes TEXT,
  onsuly DOUBLE DEFAULT 0,
  torolve CHAR(1) NOT NULL DEFAULT 'N',
  KEY ugyfel (ugyfel)
) ENGINE=InnoDB;
