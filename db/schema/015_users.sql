-- Users with their rights, and the login log.
CREATE TABLE IF NOT EXISTS felhasznalo (
  felhasznalo VARCHAR(15) NOT NULL PRIMARY KEY,
  felhasznalo_nev VARCHAR(50) DEFAULT NULL,
  jelszomd5 CHAR(32) DEFAULT NULL,
  rendszergazda CHAR(1) DEFAULT NULL,
  iras CHAR(1) DEFAULT NULL,
  irasvedett CHAR(1) DEFAULT NULL,
  arbemodosit CHAR(1) DEFAULT NULL,
  arkimodosit CHAR(1) DEFAULT NULL,
  lehetcikkszerk CHAR(1) DEFAULT NULL,
  bejovotlathat CHAR(1) DEFAULT NULL,
  lehetZ CHAR(1) DEFAULT NULL,
  lehetY CHAR(1) DEFAULT NULL,
  lehetX CHAR(1) DEFAULT NULL,
  lehetS CHAR(1) DEFAULT NULL,
  lehetV CHAR(1) DEFAULT NULL,
  lehetR CHAR(1) DEFAULT NULL,
  lehetO CHAR(1) DEFAULT NULL,
  lehetM CHAR(1) DEFAULT NULL,
  lehetL CHAR(1) DEFAULT NULL,
  lehetJ CHAR(1) DEFAULT NULL,
  lehetG CHAR(1) DEFAULT NULL,
  lehetF CHAR(1) DEFAULT NULL,
  lehetE CHAR(1) DEFAULT NULL,
  lehetB CHAR(1) DEFAULT NULL,
  lehetA CHAR(1) DEFAULT NULL,
  olvasas CHAR(1) DEFAULT NULL,
  -- an empty code cannot be logged in with; refuse it like a missing one
  CONSTRAINT felhasznalo_kod CHECK (felhasznalo <> '')
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS naplo (
  naplo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  felhasznalo VARCHAR(15) DEFAULT NULL,
  datum DATE DEFAULT NULL,
  sikeres CHAR(1) DEFAULT 'I',
  rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
  host VARCHAR(64) DEFAULT NULL,
  KEY datum (datum)
) ENGINE=InnoDB;

-- The workstation the attempt came from, as the server sees the client.
CREATE OR REPLACE TRIGGER naplo_host BEFORE INSERT ON naplo FOR EACH ROW
  SET NEW.host = LEFT(SUBSTRING_INDEX(USER(), '@', -1), 64);

-- The installation's initial password of new users and of password resets, kept only as its MD5
-- digest (one row).
CREATE TABLE IF NOT EXISTS indulojelszo (
  indulojelszo INT NOT NULL PRIMARY KEY DEFAULT 1,
  jelszomd5 CHAR(32) DEFAULT NULL
) ENGINE=InnoDB;
