-- Stocktaking: the pending count of an article is cikkszam.ujdb; NULL means not counted, so a new
-- article must not start as counted 0.
ALTER TABLE cikkszam ALTER COLUMN ujdb SET DEFAULT NULL;

-- Inventory corrections; mozgas equals the row's own sorszam and names its stock-card row of kind 'L'.
CREATE TABLE IF NOT EXISTS leltarkorr (
  sorszam INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  mozgas INT DEFAULT NULL,
  cikkszam VARCHAR(30) NOT NULL,
  datum DATE NOT NULL,
  db DOUBLE NOT NULL DEFAULT 0,
  megjegyzes VARCHAR(512) DEFAULT NULL,
  rogzitve DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  felhasznalo VARCHAR(30) DEFAULT NULL,
  KEY cikkszam (cikkszam, datum),
  KEY datum (datum)
) ENGINE=InnoDB;

-- Load areas of the count file (osszegzo) and the terminal file (leltartmp), shared by every
-- workstation; a load takes the guard row 'osszegzo' of kodszamlalo first, so loads run one by one.
-- sor is the file's line number, for naming the lines whose code matches no article.
CREATE TABLE IF NOT EXISTS osszegzo (
  sor INT NOT NULL DEFAULT 0,
  cikkszam VARCHAR(255) NOT NULL DEFAULT '',
  mennyiseg DOUBLE NOT NULL DEFAULT 0,
  PRIMARY KEY (sor),
  KEY cikkszam (cikkszam)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS leltartmp (
  sor INT NOT NULL DEFAULT 0,
  cikkszam VARCHAR(255) NOT NULL DEFAULT '',
  db DOUBLE NOT NULL DEFAULT 0,
  PRIMARY KEY (sor),
  KEY cikkszam (cikkszam)
) ENGINE=InnoDB;

INSERT IGNORE INTO kodszamlalo (kodszamlalo) VALUES ('osszegzo');
