-- Articles and partners.
CREATE TABLE IF NOT EXISTS cikkszam (
  cikkszam VARCHAR(30) NOT NULL PRIMARY KEY,
  cikkszam_nev VARCHAR(150) NOT NULL DEFAULT '',
  termekszam VARCHAR(30) DEFAULT '',
  tarolo VARCHAR(30) DEFAULT '',
  mert VARCHAR(10) DEFAULT 'DB',
  kategoria VARCHAR(20) DEFAULT '',
  afakod INT DEFAULT 1,
  db DECIMAL(15,4) NOT NULL DEFAULT 0,
  foglalva DECIMAL(15,4) NOT NULL DEFAULT 0,
  bizomanyban DECIMAL(15,4) NOT NULL DEFAULT 0,
  nyilv_ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  kisker_ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  szin VARCHAR(30) DEFAULT '',
  szinkod VARCHAR(30) DEFAULT '',
  ezelofizetes CHAR(1) NOT NULL DEFAULT 'N',
  torolve CHAR(1) NOT NULL DEFAULT 'N',
  KEY cikkszam_nev (cikkszam_nev)
);

CREATE TABLE IF NOT EXISTS ugyfel (
  ugyfel INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ugyfelkod INT DEFAULT NULL,
  ugyfel_nev VARCHAR(150) NOT NULL DEFAULT '',
  vevo CHAR(1) NOT NULL DEFAULT 'I',
  adoszam VARCHAR(20) DEFAULT '',
  bankszamla VARCHAR(40) DEFAULT '',
  szla_irsz VARCHAR(10) DEFAULT '',
  szla_varos VARCHAR(50) DEFAULT '',
  szla_cim VARCHAR(100) DEFAULT '',
  szla_kozterulet VARCHAR(30) DEFAULT '',
  fiztip INT DEFAULT NULL,
  torolve CHAR(1) NOT NULL DEFAULT 'N',
  KEY ugyfel_nev (ugyfel_nev)
);
