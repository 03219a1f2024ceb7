-- Statuses of quotations and orders, the mechanics and the repair work sheets of a workshop.

-- A status belongs to one document kind: quotations (A) or orders (R), the only kinds that are
-- given a status; a row of any other kind would be listed by no picker.
CREATE TABLE IF NOT EXISTS mozgstatusz (
  mozgstatusz INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  prntip CHAR(1) NOT NULL,
  sorrend INT NOT NULL DEFAULT 0,
  mozgstatusz_nev VARCHAR(50) NOT NULL DEFAULT '',
  prntip_nev VARCHAR(50) NOT NULL DEFAULT '',
  prntip_nev2 VARCHAR(50) NOT NULL DEFAULT '',
  prntip_nev3 VARCHAR(50) NOT NULL DEFAULT '',
  KEY prntip (prntip, sorrend),
  CONSTRAINT mozgstatusz_prntip CHECK (prntip IN ('A', 'R'))
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS szerelo (
  szerelo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szerelo_kod VARCHAR(15) NOT NULL,
  szerelo_nev VARCHAR(25) NOT NULL DEFAULT '',
  telefon VARCHAR(50) NOT NULL DEFAULT '',
  -- The password's MD5 digest in hexadecimal, computed by the program; NULL: no password.
  jelszomd5 CHAR(32) DEFAULT NULL,
  rogzitve DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE KEY szerelo_kod (szerelo_kod),
  CONSTRAINT szerelo_jelszomd5 CHECK (jelszomd5 IS NULL OR jelszomd5 REGEXP '^[0-9a-f]{32}$')
) ENGINE=InnoDB;

-- The key is the sheet's number ("ML" and five digits on paper).
CREATE TABLE IF NOT EXISTS munkalap (
  munkalap INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ugyfel INT DEFAULT NULL,
  szerelo INT DEFAULT NULL,
  datum DATE DEFAULT NULL,
  cikkszam VARCHAR(30) DEFAULT NULL,
  hibaleir VARCHAR(512) NOT NULL DEFAULT '',
  elvmunka VARCHAR(512) NOT NULL DEFAULT '',
  megjegyzes VARCHAR(512) NOT NULL DEFAULT '',
  dat_kesz DATE DEFAULT NULL,
  kesz CHAR(1) NOT NULL DEFAULT 'N',
  gktipus INT DEFAULT NULL,
  rendszam VARCHAR(15) NOT NULL DEFAULT '',
  kmora INT NOT NULL DEFAULT 0,
  KEY kesz (kesz),
  CONSTRAINT munkalap_kesz CHECK (kesz IN ('I', 'N'))
) ENGINE=InnoDB;
