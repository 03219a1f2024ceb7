-- Counters of the codes the server hands out (customer codes, automatic article codes, article
-- sequence numbers) and the postcode list of the customer card.
CREATE TABLE IF NOT EXISTS kodszamlalo (
  kodszamlalo VARCHAR(30) NOT NULL PRIMARY KEY,
  ertek BIGINT NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS irsz (
  irsz VARCHAR(10) NOT NULL,
  varos VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (irsz, varos)
);
