-- Dated snapshots of the article master's stock and prices; one row per day and article, so a
-- second save on the same day adds only the articles made since.
CREATE TABLE IF NOT EXISTS cikkment (
  datum DATE NOT NULL,
  cikkszam VARCHAR(30) NOT NULL,
  cikkszam_nev VARCHAR(150) NOT NULL DEFAULT '',
  kategoria VARCHAR(20) DEFAULT '',
  mert VARCHAR(25) DEFAULT '',
  kisker_ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  nyilv_ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  afakulcs DOUBLE DEFAULT NULL,
  db DECIMAL(15,4) NOT NULL DEFAULT 0,
  foglalva DECIMAL(15,4) NOT NULL DEFAULT 0,
  bizomanyban DECIMAL(15,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (datum, cikkszam),
  KEY kategoria (datum, kategoria, cikkszam)
) ENGINE=InnoDB;
