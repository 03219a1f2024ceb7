-- When a payment was recorded, set by the server.
ALTER TABLE kifizet ADD COLUMN IF NOT EXISTS rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP;
