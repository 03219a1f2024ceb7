-- Stock cards, bills of materials and the invoice lines' source documents.
CREATE TABLE IF NOT EXISTS cikkkarton (
  cikkkarton INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cikkszam VARCHAR(30) NOT NULL,
  meret VARCHAR(30) NOT NULL DEFAULT '',
  datum DATE DEFAULT NULL,
  prntip CHAR(1) NOT NULL DEFAULT '',
  -- The stock document (or the production) and its line that moved the stock.
  mozgas INT DEFAULT NULL,
  gyartas INT DEFAULT NULL,
  sor INT NOT NULL DEFAULT 0,
  -- Free stock before and after the line; db is negative for issues.
  nyito DECIMAL(15,4) NOT NULL DEFAULT 0,
  db DECIMAL(15,4) NOT NULL DEFAULT 0,
  zaro DECIMAL(15,4) NOT NULL DEFAULT 0,
  ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  afakulcs DECIMAL(6,2) NOT NULL DEFAULT 0,
  -- 'I': the booking was taken back.
  torol CHAR(1) NOT NULL DEFAULT 'N',
  KEY mozgas (mozgas, sor),
  KEY gyartas (gyartas),
  KEY cikkszam (cikkszam, datum)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS termek (
  termek INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cikkszam VARCHAR(15) NOT NULL,
  sor INT NOT NULL DEFAULT 0,
  cikk VARCHAR(15) NOT NULL,
  db DOUBLE NOT NULL DEFAULT 0,
  gyartas_folyamat VARCHAR(2) DEFAULT NULL,
  megjegyzes VARCHAR(128) DEFAULT NULL,
  KEY cikkszam (cikkszam, sor)
) ENGINE=InnoDB;

-- The delivery note an invoice line came from (NULL: typed on the invoice).
ALTER TABLE szla_sor ADD COLUMN IF NOT EXISTS mozgas INT DEFAULT NULL;
ALTER TABLE szla_sor ADD INDEX IF NOT EXISTS mozgas (mozgas);

INSERT IGNORE INTO szlatip (szlatip, szlatip_nev) VALUES ('W', 'Sztornózó számla');
