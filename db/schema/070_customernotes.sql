-- Dated notes about a customer.
CREATE TABLE IF NOT EXISTS ugyfel_megjegyzes (
  ugyfel_megjegyzes INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ugyfel INT NOT NULL,
  rovid VARCHAR(50) DEFAULT '',
  megjegyzes TEXT DEFAULT NULL,
  datum DATE DEFAULT NULL,
  felhasznalo VARCHAR(15) DEFAULT '',
  -- When the note was recorded, by the server's clock.
  rogzitve DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY ugyfel (ugyfel, datum)
) ENGINE=InnoDB;
