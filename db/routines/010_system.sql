-- The installed schema version; the programs refuse any other.
INSERT IGNORE INTO verzio (verzio) VALUES ('24.0.0.999');
-- The one settings row always exists.
INSERT IGNORE INTO beallit (beallit) VALUES (1);
