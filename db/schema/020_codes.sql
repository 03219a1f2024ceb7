-- Daily exchange rates and the translation table.
CREATE TABLE IF NOT EXISTS vat_napi (
  vat VARCHAR(3) NOT NULL,
  datum DATE NOT NULL,
  szorzo DECIMAL(15,4) NOT NULL DEFAULT 1,
  PRIMARY KEY (vat, datum)
) ENGINE=InnoDB;

-- Translations of the program's texts: the Hungarian text is the key, nyelv1..nyelv5 its languages.
CREATE TABLE IF NOT EXISTS nyelv (
  nyelv VARCHAR(255) NOT NULL PRIMARY KEY,
  nyelv1 VARCHAR(255) DEFAULT NULL,
  nyelv2 VARCHAR(255) DEFAULT NULL,
  nyelv3 VARCHAR(255) DEFAULT NULL,
  nyelv4 VARCHAR(255) DEFAULT NULL,
  nyelv5 VARCHAR(255) DEFAULT NULL
) ENGINE=InnoDB;
