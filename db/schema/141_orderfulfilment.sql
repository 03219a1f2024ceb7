-- Orders to suppliers: when an order was fulfilled and the number of the order its receipt answers.
ALTER TABLE mozgas ADD COLUMN IF NOT EXISTS dat_teljesult DATE DEFAULT NULL;
ALTER TABLE mozgas ADD COLUMN IF NOT EXISTS rendeles INT DEFAULT NULL;
