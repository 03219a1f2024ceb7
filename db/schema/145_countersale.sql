-- The till's PIN login: the cashier's PIN through PBKDF2-HMAC-SHA256 with a salt of the user's own
-- ("pbkdf2-sha256$<rounds>$<salt hex>$<key hex>"); the program compares, the server only keeps it.
ALTER TABLE felhasznalo ADD COLUMN IF NOT EXISTS pin VARCHAR(160) DEFAULT NULL;
ALTER TABLE felhasznalo MODIFY COLUMN pin VARCHAR(160) DEFAULT NULL;
ALTER TABLE felhasznalo DROP INDEX IF EXISTS pin;
-- The day a till sale was paid (NULL for payment types not paid at issue).
ALTER TABLE mozgas ADD COLUMN IF NOT EXISTS dat_fizetve DATE DEFAULT NULL;
