-- Production headers carry the employee, the customer, the contract and the job number.
ALTER TABLE gyartas ADD COLUMN IF NOT EXISTS alkalmazott VARCHAR(20) DEFAULT NULL;
ALTER TABLE gyartas ADD COLUMN IF NOT EXISTS ugyfel INT DEFAULT NULL;
ALTER TABLE gyartas ADD COLUMN IF NOT EXISTS szerzodes VARCHAR(50) DEFAULT '';
ALTER TABLE gyartas ADD COLUMN IF NOT EXISTS munkaszam VARCHAR(20) DEFAULT NULL;

-- A product's bill-of-materials lines are numbered 1..n once each.
ALTER TABLE termek ADD UNIQUE KEY IF NOT EXISTS termek_sor (cikkszam, sor);
ALTER TABLE termek DROP INDEX IF EXISTS cikkszam;
ALTER TABLE termek ADD INDEX IF NOT EXISTS cikk (cikk);

-- Raised by every change of a product's bill-of-materials lines, so that writers on different cluster
-- nodes conflict on the product's article row and numbering stays gap-free.
ALTER TABLE cikkszam ADD COLUMN IF NOT EXISTS termekvaltozat BIGINT NOT NULL DEFAULT 0 INVISIBLE;
