-- Schema version, installation settings, owner, users and the login log.
CREATE TABLE IF NOT EXISTS verzio (
  verzio VARCHAR(20) NOT NULL PRIMARY KEY
);

CREATE TABLE IF NOT EXISTS beallit (
  beallit INT NOT NULL PRIMARY KEY DEFAULT 1,
  vanbelep CHAR(1) DEFAULT 'N',
  alapfiztip INT DEFAULT 1,
  alapafakod INT DEFAULT 1,
  vat VARCHAR(3) DEFAULT 'HUF',
  letolteslink VARCHAR(255) DEFAULT '',
  letoltesjelszo VARCHAR(100) DEFAULT '',
  vanmlap CHAR(1) DEFAULT 'N',
  lehetnegativ CHAR(1) DEFAULT 'I',
  adoszammaszk VARCHAR(50) DEFAULT '',
  bankmaszk VARCHAR(50) DEFAULT '',
  cikkszammaszk VARCHAR(50) DEFAULT '',
  termekszammaszk VARCHAR(50) DEFAULT '',
  tarolomaszk VARCHAR(50) DEFAULT '',
  m1 VARCHAR(30) DEFAULT 'cikkszam_nev',
  m2 VARCHAR(30) DEFAULT 'db',
  m3 VARCHAR(30) DEFAULT 'mert',
  m4 VARCHAR(30) DEFAULT 'kisker_ar',
  m5 VARCHAR(30) DEFAULT 'kategoria',
  mnevszin VARCHAR(30) DEFAULT 'Szín',
  mnevszinkod VARCHAR(30) DEFAULT 'Színkód',
  vangari CHAR(1) DEFAULT 'N',
  vanmatrix CHAR(1) DEFAULT 'N',
  vancikkcsere CHAR(1) DEFAULT 'N',
  vangyujto CHAR(1) DEFAULT 'N',
  vanberlet CHAR(1) DEFAULT 'N'
);

CREATE TABLE IF NOT EXISTS tulajdonos (
  tulajdonos VARCHAR(150) NOT NULL PRIMARY KEY,
  irsz VARCHAR(10) DEFAULT '',
  varos VARCHAR(50) DEFAULT '',
  cim VARCHAR(100) DEFAULT '',
  adoszam VARCHAR(20) DEFAULT '',
  honlap VARCHAR(100) DEFAULT '',
  emil VARCHAR(100) DEFAULT '',
  nuvec_login VARCHAR(50) DEFAULT '',
  nuvec_pwd VARCHAR(255) DEFAULT '',
  nuvec_xmlsign VARCHAR(255) DEFAULT '',
  nuvec_exchange VARCHAR(255) DEFAULT ''
);

CREATE TABLE IF NOT EXISTS felhasznalo (
  felhasznalo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  felhasznalo_nev VARCHAR(50) NOT NULL,
  jelszo VARCHAR(128) DEFAULT '',
  UNIQUE KEY felhasznalo_nev (felhasznalo_nev)
);

CREATE TABLE IF NOT EXISTS naplo (
  naplo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  felhasznalo VARCHAR(50) NOT NULL,
  datum DATE NOT NULL,
  KEY datum (datum)
);
