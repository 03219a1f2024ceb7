-- Invoices made of delivery notes: the mark of a document chosen for a combined invoice.
ALTER TABLE mozgas ADD COLUMN IF NOT EXISTS szamlazni CHAR(1) DEFAULT 'N';
ALTER TABLE mozgas ADD INDEX IF NOT EXISTS szamlazando (ugyfel, szamlazva, szamlazni);
