-- Stock documents and invoices.
CREATE TABLE IF NOT EXISTS szla (
  szla INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szlatip CHAR(1) NOT NULL DEFAULT 'S',
  betujel VARCHAR(5) NOT NULL DEFAULT 'A',
  szlaszam INT NOT NULL DEFAULT 0,
  ugyfel INT DEFAULT NULL,
  datum DATE DEFAULT NULL,
  gyujtoszla CHAR(1) NOT NULL DEFAULT 'N',
  nyomtatva INT NOT NULL DEFAULT 0,
  bejovo CHAR(1) NOT NULL DEFAULT 'N',
  kulso_szlaszam VARCHAR(40) DEFAULT '',
  dat_kiadva DATE DEFAULT NULL,
  dat_szallhat DATE DEFAULT NULL,
  dat_fizhat DATE DEFAULT NULL,
  fiztip INT DEFAULT NULL,
  netto DECIMAL(15,2) NOT NULL DEFAULT 0,
  brutto DECIMAL(15,2) NOT NULL DEFAULT 0,
  storno CHAR(1) NOT NULL DEFAULT 'N',
  fizetve CHAR(1) NOT NULL DEFAULT 'N',
  kesz CHAR(1) NOT NULL DEFAULT 'I',
  kellnuvec CHAR(1) NOT NULL DEFAULT 'N',
  nav1 VARCHAR(20) DEFAULT '',
  nav2 VARCHAR(20) DEFAULT '',
  kuldve CHAR(1) NOT NULL DEFAULT 'N',
  figyelmeztet CHAR(1) NOT NULL DEFAULT 'N',
  fa CHAR(1) NOT NULL DEFAULT 'N',
  felhasznalo VARCHAR(30) DEFAULT '',
  -- The stock document the invoice was made from.
  mozgas INT DEFAULT NULL,
  dat_fizetve DATE DEFAULT NULL,
  fizbiz VARCHAR(25) DEFAULT '',
  penzfizetve DECIMAL(15,2) DEFAULT 0,
  -- The cash receipt voucher's number (NULL or 0: none yet), handed out by sp_penztarbiz.
  penztarbiz INT DEFAULT NULL,
  -- The sales agent the account statement groups by.
  uzletkoto INT DEFAULT NULL,
  nyilv_ar DECIMAL(15,2) NOT NULL DEFAULT 0,
  vat VARCHAR(3) NOT NULL DEFAULT 'HUF',
  vatszorzo DOUBLE NOT NULL DEFAULT 1,
  eredetistr VARCHAR(30) DEFAULT '',
  kapcsolat VARCHAR(100) DEFAULT '',
  figyszoveg VARCHAR(128) DEFAULT NULL,
  figydat DATE DEFAULT NULL,
  afas CHAR(1) NOT NULL DEFAULT 'I',
  orszag VARCHAR(3) NOT NULL DEFAULT 'HU',
  -- The invoice an amending or cancelling invoice refers to.
  eredeti INT DEFAULT NULL,
  -- The number text, kept by the triggers of fn_szamszoveg so that it can be searched by index.
  szlastr VARCHAR(40) NOT NULL DEFAULT '',
  -- Printed notes, the product-fee texts switch and the issuer as it stood when the invoice was
  -- made (filled by tr_szla_kibocsato_i), so a reprint shows what the first copy showed.
  megjegyzes VARCHAR(1024) DEFAULT '',
  termdijas CHAR(1) NOT NULL DEFAULT 'N',
  am CHAR(1) NOT NULL DEFAULT 'N',
  ttulajdonos VARCHAR(150) NOT NULL DEFAULT '',
  tirszvaroscim VARCHAR(200) NOT NULL DEFAULT '',
  tadoszam VARCHAR(20) NOT NULL DEFAULT '',
  tkozadoszam VARCHAR(30) NOT NULL DEFAULT '',
  tbank VARCHAR(40) NOT NULL DEFAULT '',
  tvallig VARCHAR(30) NOT NULL DEFAULT '',
  teng_szam VARCHAR(25) NOT NULL DEFAULT '',
  tkata CHAR(1) NOT NULL DEFAULT 'N',
  tegyeni CHAR(1) NOT NULL DEFAULT 'N',
  -- The VAT month ('yyyy-mm', by the fulfilment date) kept by the server, so that the monthly VAT
  -- balance reads one month's invoices through the index. Hidden from SELECT *.
  afahonap CHAR(7) AS (LEFT(COALESCE(dat_szallhat, dat_kiadva), 7)) STORED INVISIBLE,
  -- The number of an outgoing invoice, NULL for an incoming or unnumbered one: the unique key below
  -- refuses a second invoice with the same type, series and number. Hidden from SELECT *.
  egyedi_szlaszam INT AS (IF(bejovo = 'N' AND szlaszam > 0, szlaszam, NULL)) STORED INVISIBLE,
  KEY dat_kiadva (dat_kiadva),
  KEY ugyfel (ugyfel),
  KEY nemfizetett (fizetve, storno, dat_fizhat),
  KEY szlastr (szlastr),
  -- The largest number of a series is read from here while its counter is locked.
  KEY sorozat (szlatip, betujel, bejovo, szlaszam),
  UNIQUE KEY egyedi_szam (szlatip, betujel, egyedi_szlaszam),
  KEY afahonap (afahonap, kesz, bejovo, netto, brutto)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS mozgas (
  mozgas INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  prntip CHAR(1) NOT NULL,
  mozgaz INT NOT NULL DEFAULT 0,
  ugyfel INT DEFAULT NULL,
  datum DATE DEFAULT NULL,
  -- The invoice made from the document.
  szamla INT DEFAULT NULL,
  -- The quotation the document was made from.
  arajanlat INT DEFAULT NULL,
  konyvelve CHAR(1) NOT NULL DEFAULT 'N',
  storno CHAR(1) NOT NULL DEFAULT 'N',
  ezproforma CHAR(1) NOT NULL DEFAULT 'N',
  pld INT NOT NULL DEFAULT 0,
  bizonylat VARCHAR(50) DEFAULT '',
  felhasznalo VARCHAR(30) DEFAULT '',
  teljesult CHAR(1) NOT NULL DEFAULT 'N',
  szamlazva CHAR(1) NOT NULL DEFAULT 'N',
  figyelmeztet CHAR(1) NOT NULL DEFAULT 'N',
  fizetve CHAR(1) NOT NULL DEFAULT 'N',
  kuldve CHAR(1) NOT NULL DEFAULT 'N',
  vanrendelve CHAR(1) NOT NULL DEFAULT 'N',
  -- The supplier orders made from a quotation ("R0012; R0013; ").
  rendelszamok TEXT DEFAULT NULL,
  ekaer VARCHAR(20) DEFAULT '',
  ekaer_finalize_ok CHAR(1) NOT NULL DEFAULT 'N',
  dat_elszamol DATE DEFAULT NULL,
  adatforras VARCHAR(10) NOT NULL DEFAULT '',
  -- Net and gross totals of the lines, kept by sp_mozgarbeallit.
  ar DECIMAL(15,2) NOT NULL DEFAULT 0,
  brutto DECIMAL(15,2) NOT NULL DEFAULT 0,
  megjegyzes VARCHAR(1024) DEFAULT '',
  -- A return: the delivery note it takes back.
  eredeti INT DEFAULT NULL,
  figyszoveg VARCHAR(128) DEFAULT NULL,
  figydat DATE DEFAULT NULL,
  -- The status of a quotation or order (table mozgstatusz), set by sp_setmozgstatusz.
  mozgstatusz INT DEFAULT NULL,
  -- The editor's head pages: terms, shipping, worksheet and concrete-mixer data.
  alkalmazott VARCHAR(10) DEFAULT NULL,
  munkaszam VARCHAR(20) DEFAULT NULL,
  szallhat DATE DEFAULT NULL,
  kedvezmeny DOUBLE DEFAULT 0,
  vat VARCHAR(3) DEFAULT 'HUF',
  vatszorzo DOUBLE DEFAULT 1,
  fiztip INT DEFAULT NULL,
  arkat INT DEFAULT 1,
  afas CHAR(1) DEFAULT 'I',
  ezbeton CHAR(1) NOT NULL DEFAULT 'N',
  ido TIME DEFAULT NULL,
  termek VARCHAR(30) DEFAULT NULL,
  ugyfel_cim INT DEFAULT NULL,
  atvevo VARCHAR(25) DEFAULT '',
  szallmod VARCHAR(25) DEFAULT '',
  rendszam VARCHAR(10) DEFAULT '',
  autoadat INT DEFAULT NULL,
  db DOUBLE DEFAULT 0,
  hiba TEXT DEFAULT NULL,
  munka TEXT DEFAULT NULL,
  mmegj TEXT DEFAULT NULL,
  keszulek VARCHAR(128) DEFAULT '',
  betelment TIME DEFAULT NULL,
  beterkezes TIME DEFAULT NULL,
  beturitkezd TIME DEFAULT NULL,
  beturitvege TIME DEFAULT NULL,
  betuzbevissza TIME DEFAULT NULL,
  betbedolgozhato TIME DEFAULT NULL,
  betviz DOUBLE DEFAULT 0,
  fuvaroka VARCHAR(1) DEFAULT '',
  bet1622 CHAR(1) NOT NULL DEFAULT 'N',
  betejjel CHAR(1) NOT NULL DEFAULT 'N',
  betteli CHAR(1) NOT NULL DEFAULT 'N',
  betallas CHAR(1) NOT NULL DEFAULT 'N',
  betvissza CHAR(1) NOT NULL DEFAULT 'N',
  -- The number of a numbered document, NULL while it has none (0): the unique key below refuses a
  -- second document of one kind with the same number. Hidden from SELECT *.
  egyedi_mozgaz INT AS (IF(mozgaz > 0, mozgaz, NULL)) STORED INVISIBLE,
  -- Raised by every change of the lines under the head's lock (sp_mozgaszarol): a cluster
  -- certifies only rows that are written, so this is what makes a line added on one node conflict
  -- with the booking of the document on another.
  valtozat BIGINT NOT NULL DEFAULT 0 INVISIBLE,
  KEY szamla (szamla),
  KEY datum (datum),
  KEY mozgaz (prntip, mozgaz),
  UNIQUE KEY egyedi_szam (prntip, egyedi_mozgaz),
  KEY prntip (prntip, datum),
  KEY ugyfel (ugyfel)
) ENGINE=InnoDB;

-- Lines: unbooked documents keep them in mozgas_sorok1, booking moves them to mozgas_sorok.
CREATE TABLE IF NOT EXISTS mozgas_sorok1 (
  mozgas INT NOT NULL,
  sor INT NOT NULL,
  cikkszam VARCHAR(30) NOT NULL,
  cikkszam_nev VARCHAR(150) NOT NULL DEFAULT '',
  meret VARCHAR(30) NOT NULL DEFAULT '',
  db DECIMAL(15,4) NOT NULL DEFAULT 0,
  teljdb DECIMAL(15,4) NOT NULL DEFAULT 0,
  vkod INT NOT NULL DEFAULT 0,
  ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  kisker_ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  nyilv_ar DECIMAL(15,4) NOT NULL DEFAULT 0,
  afakulcs DECIMAL(6,2) NOT NULL DEFAULT 0,
  termdij CHAR(1) NOT NULL DEFAULT 'N',
  megjegyzes VARCHAR(255) NOT NULL DEFAULT '',
  hianydb DECIMAL(15,4) NOT NULL DEFAULT 0,
  serultdb DECIMAL(15,4) NOT NULL DEFAULT 0,
  ujbeszar DECIMAL(15,4) NOT NULL DEFAULT 0,
  gari VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (mozgas, sor),
  KEY cikkszam (cikkszam)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS mozgas_sorok LIKE mozgas_sorok1;
