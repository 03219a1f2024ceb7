-- One row per payment booked on an outgoing invoice.
CREATE TABLE IF NOT EXISTS kifizet (
  kifizet INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szla INT NOT NULL,
  datum DATE DEFAULT NULL,
  osszeg DECIMAL(15,2) NOT NULL DEFAULT 0,
  fizbiz VARCHAR(25) DEFAULT '',
  KEY szla (szla)
) ENGINE=InnoDB;

-- The voucher counter exists before the first voucher, so the procedure only locks an existing row.
INSERT IGNORE INTO kodszamlalo (kodszamlalo) VALUES ('penztarbiz');
