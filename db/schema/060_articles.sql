-- Counters of the codes the server hands out (customer codes, automatic article codes, article
-- sequence numbers) and the postcode list of the customer card.
CREATE TABLE IF NOT EXISTS kodszamlalo (
  kodszamlalo VARCHAR(30) NOT NULL PRIMARY KEY,
  ertek BIGINT NOT NULL DEFAULT 0
) ENGINE=InnoDB;

-- Every counter row exists before the first code is asked for: the code procedure then only ever
-- locks an existing row.
INSERT IGNORE INTO kodszamlalo (kodszamlalo) VALUES ('ugyfelkod'), ('autocikkszam'),
  ('cikkszam1'), ('cikkszam2'), ('cikkszam3'), ('cikkszam4'), ('cikkszam5'), ('cikkszam6'), ('cikkszam7'),
  ('cikkszam8'), ('cikkszam9'), ('cikkszam10'), ('cikkszam11'), ('cikkszam12'), ('cikkszam13'), ('cikkszam14'),
  ('cikkszam15'), ('cikkszam16'), ('cikkszam17'), ('cikkszam18'), ('cikkszam19'), ('cikkszam20'),
  ('cikkszam21'), ('cikkszam22'), ('cikkszam23'), ('cikkszam24'), ('cikkszam25'), ('cikkszam26'),
  ('cikkszam27'), ('cikkszam28'), ('cikkszam29'), ('cikkszam30');

CREATE TABLE IF NOT EXISTS irsz (
  irsz VARCHAR(10) NOT NULL,
  varos VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (irsz, varos)
) ENGINE=InnoDB;
