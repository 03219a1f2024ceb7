-- Incoming invoices loaded from the online-invoice service.
-- The authority allows invoice numbers of 50 characters; a shorter column would make the presence
-- check miss such invoices and fetch them again at every load.
ALTER TABLE szla MODIFY COLUMN kulso_szlaszam VARCHAR(50) DEFAULT '';
ALTER TABLE szla ADD INDEX IF NOT EXISTS kulso_szlaszam (kulso_szlaszam);

-- The day up to which incoming invoices were loaded.
ALTER TABLE beallit ADD COLUMN IF NOT EXISTS szlabetoltve DATE DEFAULT NULL;

-- One row that every import locks first, so that two workstations loading one period never both
-- find an invoice missing and import it twice.
CREATE TABLE IF NOT EXISTS szlabetoltes_zar (
  szlabetoltes_zar INT NOT NULL PRIMARY KEY
) ENGINE=InnoDB;
INSERT IGNORE INTO szlabetoltes_zar (szlabetoltes_zar) VALUES (1);
