-- Code tables the start-up reads.
CREATE TABLE IF NOT EXISTS fiztip (
  fiztip INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  fiztip_nev VARCHAR(50) NOT NULL,
  torolve CHAR(1) NOT NULL DEFAULT 'N'
);

CREATE TABLE IF NOT EXISTS afakod (
  afakod INT NOT NULL PRIMARY KEY,
  afakod_nev VARCHAR(50) NOT NULL,
  afakulcs DECIMAL(6,2) NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS vat_napi (
  vat VARCHAR(3) NOT NULL,
  datum DATE NOT NULL,
  szorzo DECIMAL(15,4) NOT NULL DEFAULT 1,
  PRIMARY KEY (vat, datum)
);

CREATE TABLE IF NOT EXISTS kategoria (
  kategoria VARCHAR(20) NOT NULL PRIMARY KEY,
  kategoria_nev VARCHAR(100) NOT NULL DEFAULT ''
);

-- Translations of the program's texts: the Hungarian text is the key, nyelv1..nyelv5 its languages.
CREATE TABLE IF NOT EXISTS nyelv (
  nyelv VARCHAR(255) NOT NULL PRIMARY KEY,
  nyelv1 VARCHAR(255) DEFAULT NULL,
  nyelv2 VARCHAR(255) DEFAULT NULL,
  nyelv3 VARCHAR(255) DEFAULT NULL,
  nyelv4 VARCHAR(255) DEFAULT NULL,
  nyelv5 VARCHAR(255) DEFAULT NULL
);
