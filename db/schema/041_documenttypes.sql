-- Document kinds, invoice kinds and letter texts.
CREATE TABLE IF NOT EXISTS prntip (
  prntip CHAR(1) NOT NULL PRIMARY KEY,
  prntip_nev VARCHAR(25) NOT NULL DEFAULT '',
  prntip_nev1 VARCHAR(25) NOT NULL DEFAULT '',
  prntip_nev2 VARCHAR(25) NOT NULL DEFAULT '',
  tipus INT NOT NULL DEFAULT 0,
  szorzo INT NOT NULL DEFAULT 0,
  bevet CHAR(1) NOT NULL DEFAULT 'N',
  kiadas CHAR(1) NOT NULL DEFAULT 'N',
  cszorzo DOUBLE NOT NULL DEFAULT 0,
  kellar CHAR(1) NOT NULL DEFAULT 'N',
  mervo CHAR(1) NOT NULL DEFAULT 'N',
  vanemil CHAR(1) NOT NULL DEFAULT 'N',
  emillink VARCHAR(255) NOT NULL DEFAULT '',
  emilszoveg TEXT
) ENGINE=InnoDB;

-- One row per document kind; the system owns them, so a reload never overwrites what users edited.
-- szorzo: stock effect (+1 in, -1 out, 0 none); cszorzo: sign in the customer turnover.
INSERT IGNORE INTO prntip (prntip, prntip_nev, prntip_nev1, prntip_nev2, tipus, szorzo, bevet, kiadas, cszorzo) VALUES
  ('A', 'Árajánlat', 'Quotation', 'Angebot', 0, 0, 'N', 'N', 0),
  ('B', 'Bevét', 'Goods receipt', 'Wareneingang', 1, 1, 'I', 'N', 0),
  ('E', 'Selejtezés', 'Scrapping', 'Verschrottung', 2, -1, 'N', 'I', 0),
  ('F', 'Foglalás', 'Reservation', 'Reservierung', 0, 0, 'N', 'N', 0),
  ('G', 'Gyártás', 'Production', 'Produktion', 3, 1, 'I', 'N', 0),
  ('J', 'Saját felh.', 'Own use', 'Eigenverbrauch', 2, -1, 'N', 'I', 0),
  ('L', 'Leltár korr.', 'Inventory correction', 'Inventurkorrektur', 3, 1, 'I', 'N', 0),
  ('O', 'Összeszerelés', 'Assembly', 'Montage', 3, -1, 'N', 'I', 0),
  ('R', 'Rendelés', 'Order', 'Bestellung', 0, 0, 'N', 'N', 0),
  ('S', 'Szállítólevél', 'Delivery note', 'Lieferschein', 2, -1, 'N', 'I', 1),
  ('T', 'Beton eladás', 'Concrete sale', 'Betonverkauf', 2, -1, 'N', 'I', 1),
  ('V', 'Visszavét', 'Return', 'Rücknahme', 1, 1, 'I', 'N', -1),
  ('X', 'Bizo. kiadás', 'Consignment issue', 'Kommissionsausgabe', 2, -1, 'N', 'I', 0),
  ('Y', 'Bizo. visszavét', 'Consignment return', 'Kommissionsrückgabe', 1, 1, 'I', 'N', 0),
  ('Z', 'Bizo. eladás', 'Consignment sale', 'Kommissionsverkauf', 4, 0, 'N', 'N', 1);

CREATE TABLE IF NOT EXISTS szlatip (
  szlatip CHAR(1) NOT NULL PRIMARY KEY,
  szlatip_nev VARCHAR(40) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

INSERT IGNORE INTO szlatip (szlatip, szlatip_nev) VALUES
  ('S', 'Számla'), ('A', 'Előlegszámla'), ('B', 'Bejövő számla'), ('N', 'Nyugta'), ('P', 'Díjbekérő'),
  ('T', 'Sztornó számla'), ('V', 'Végszámla'), ('X', 'Módosító okirat');

CREATE TABLE IF NOT EXISTS levelszoveg (
  levelszoveg INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  levelszoveg_nev VARCHAR(50) NOT NULL DEFAULT '',
  targysor VARCHAR(50) NOT NULL DEFAULT '',
  szoveg TEXT,
  ezhtml CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB;

-- Document and invoice numbers come from counter rows of kodszamlalo: 'mozgaz<kind>' and
-- 'szlaszam<invoice kind><series>'; they are created on first use.
