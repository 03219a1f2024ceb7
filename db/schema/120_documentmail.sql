-- PDFs of issued documents and the record of document mails.
CREATE TABLE IF NOT EXISTS szla_pdf (
  szla INT NOT NULL PRIMARY KEY,
  pdf LONGBLOB
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS mozgas_pdf (
  mozgas INT NOT NULL PRIMARY KEY,
  pdf LONGBLOB
) ENGINE=InnoDB;

-- Who sent which stock document to whom and when; mozgas -1: a letter of no stock document.
CREATE TABLE IF NOT EXISTS mozgas_kuldes (
  mozgas_kuldes INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  mozgas INT NOT NULL,
  csv CHAR(1) NOT NULL DEFAULT 'N',
  felhasznalo VARCHAR(30) NOT NULL DEFAULT '',
  cimzett VARCHAR(255) NOT NULL DEFAULT '',
  idopont DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY mozgas (mozgas)
) ENGINE=InnoDB;
