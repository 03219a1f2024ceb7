-- The mark of the delivery notes to be invoiced together, shared by every workstation; only the
-- printed lists of the marked notes read it.
ALTER TABLE mozgas ADD COLUMN IF NOT EXISTS jelolve CHAR(1) NOT NULL DEFAULT 'N';
ALTER TABLE mozgas ADD CONSTRAINT IF NOT EXISTS jelolve_in CHECK (jelolve IN ('I', 'N'));
ALTER TABLE mozgas ADD INDEX IF NOT EXISTS jelolve (jelolve);
