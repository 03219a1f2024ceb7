-- Label counts of the articles (shared by every workstation) and the A4 label sheet layouts.
ALTER TABLE cikkszam ADD COLUMN IF NOT EXISTS vkod INT NOT NULL DEFAULT 0 CHECK (vkod >= 0);

CREATE TABLE IF NOT EXISTS cimke (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cimke VARCHAR(25) NOT NULL DEFAULT '',
  felsomargo DOUBLE NOT NULL DEFAULT 0,
  szelsomargo DOUBLE NOT NULL DEFAULT 0,
  cimkemagas DOUBLE NOT NULL DEFAULT 0,
  oszlop INT NOT NULL DEFAULT 0
) ENGINE=InnoDB;
