-- The shipping address a document goes to; the invoice printout asks whether any delivery note of an
-- invoice has one.
ALTER TABLE mozgas ADD COLUMN IF NOT EXISTS ugyfel_cim INT DEFAULT NULL;
