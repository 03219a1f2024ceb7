-- Messages of the owner to the staff, web-shop messages, the acknowledgement of web orders and
-- the online-invoice status columns the status timer reads.
CREATE TABLE IF NOT EXISTS uzenet (
  uzenet INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  olvasva CHAR(1) NOT NULL DEFAULT 'N',
  dat_olvasva DATETIME DEFAULT NULL,
  -- 'N': the message offers "többet ne figyelmeztessen"; otherwise it stays unread.
  csakegyszer CHAR(1) NOT NULL DEFAULT 'N',
  szoveg TEXT,
  link VARCHAR(255) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS webuzenet (
  webuzenet INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  datum DATETIME DEFAULT CURRENT_TIMESTAMP,
  nev VARCHAR(100) NOT NULL DEFAULT '',
  email VARCHAR(100) NOT NULL DEFAULT '',
  szoveg TEXT,
  jelezve CHAR(1) NOT NULL DEFAULT 'N',
  nyugtazva DATETIME DEFAULT NULL,
  felh_nyugtazva VARCHAR(30) DEFAULT NULL,
  KEY jelezve (jelezve)
) ENGINE=InnoDB;

ALTER TABLE mozgas
  ADD COLUMN IF NOT EXISTS jelezve CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS nyugtazva DATETIME DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS felh_nyugtazva VARCHAR(30) DEFAULT NULL,
  ADD INDEX IF NOT EXISTS webjelez (adatforras, jelezve);

ALTER TABLE szla
  ADD COLUMN IF NOT EXISTS trid VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nuvecido DATETIME DEFAULT NULL,
  ADD INDEX IF NOT EXISTS nuvec (nav1, nav2, trid);

-- NOT NULL: a dismissal writes "WHERE hirelfogadva < n", which NULL would never satisfy.
ALTER TABLE beallit
  ADD COLUMN IF NOT EXISTS verzioelfogadva VARCHAR(20) DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS hirelfogadva INT NOT NULL DEFAULT 0;
