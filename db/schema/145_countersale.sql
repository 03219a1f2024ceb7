-- The till's PIN login: a SHA-256 hex digest of the cashier's PIN, made by the program.
ALTER TABLE felhasznalo ADD COLUMN IF NOT EXISTS pin VARCHAR(64) DEFAULT NULL;
ALTER TABLE felhasznalo ADD INDEX IF NOT EXISTS pin (pin);
-- The day a till sale was paid (NULL for payment types not paid at issue).
ALTER TABLE mozgas ADD COLUMN IF NOT EXISTS dat_fizetve DATE DEFAULT NULL;
