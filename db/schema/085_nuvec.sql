-- The online-invoice exchange log: every answer of the tax authority and every built invoice document.
-- The text keeps every character the authority sent (typographic quotes and dashes, names in any
-- script), which the database's own character set cannot hold.
CREATE TABLE IF NOT EXISTS szla_nuvec (
  szla_nuvec INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szla INT NOT NULL DEFAULT -1,
  tipus INT NOT NULL DEFAULT 0,
  xmltext LONGTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_hungarian_ci,
  rogzitve DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY szla (szla)
) ENGINE=InnoDB;

-- curlindit: the curl command line of a request (empty: the built-in one); nuvecdomain: the service's
-- domain in that built-in line.
ALTER TABLE beallit
  ADD COLUMN IF NOT EXISTS curlindit TEXT DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS nuvecdomain VARCHAR(100) NOT NULL DEFAULT 'onlineszamla.nav.gov.hu';

ALTER TABLE szla
  ADD COLUMN IF NOT EXISTS nav1 VARCHAR(20) DEFAULT '',
  ADD COLUMN IF NOT EXISTS nav2 VARCHAR(20) DEFAULT '',
  ADD COLUMN IF NOT EXISTS trid VARCHAR(40) NOT NULL DEFAULT '';
