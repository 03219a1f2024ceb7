-- The till's PIN login: a SHA-256 hex digest of the cashier's PIN, made by the program.
ALTER TABLE felhasznalo ADD COLUMN IF NOT EXISTS pin VARCHAR(64) DEFAULT NULL;
ALTER TABLE felhasznalo ADD INDEX IF NOT EXISTS pin (pin);
