-- Job numbers of customers' jobs and the files attached to them (only the path is kept).
CREATE TABLE IF NOT EXISTS munkaszam (
  munkaszam VARCHAR(20) NOT NULL PRIMARY KEY,
  munkaszam_nev VARCHAR(50) DEFAULT '',
  megjegyzes TEXT,
  ugyfel INT DEFAULT NULL,
  szerzodes VARCHAR(20) DEFAULT '',
  lezarva CHAR(1) NOT NULL DEFAULT 'N',
  dat_lezar DATE DEFAULT NULL,
  datum DATE DEFAULT NULL,
  dat_tervhatid DATE DEFAULT NULL,
  dat_hatid DATE DEFAULT NULL,
  torolve CHAR(1) NOT NULL DEFAULT 'N',
  rogzitve TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY ugyfel (ugyfel)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS mszam_dok (
  mszam_dok INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  munkaszam VARCHAR(20) NOT NULL,
  doknev VARCHAR(255) DEFAULT '',
  doknev_rovid VARCHAR(75) DEFAULT '',
  datum DATE DEFAULT NULL,
  KEY munkaszam (munkaszam)
) ENGINE=InnoDB;
