-- Recurring items (subscriptions), their registrations, and the sales agents' commission ledger.

-- 'N': the ordinary recurring-items list, otherwise the own one (registrations and databases).
ALTER TABLE beallit ADD COLUMN IF NOT EXISTS ezj CHAR(1) NOT NULL DEFAULT 'N';

-- Raised by every payout of the agent: on a cluster only written rows conflict, so this is what keeps
-- two payouts of one agent on two nodes from both committing. Hidden from SELECT *.
ALTER TABLE uzletkoto ADD COLUMN IF NOT EXISTS valtozat BIGINT NOT NULL DEFAULT 0 INVISIBLE;

CREATE TABLE IF NOT EXISTS regisztral (
  regisztral INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cegnev VARCHAR(100) NOT NULL DEFAULT '',
  prg_nev VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

-- One article line a customer receives every few months. sor is given by the server (tr_rendszeres_*).
CREATE TABLE IF NOT EXISTS rendszeres (
  rendszeres INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sor INT NOT NULL DEFAULT 0,
  ugyfel INT NOT NULL,
  cikkszam VARCHAR(30) NOT NULL,
  netto DOUBLE NOT NULL DEFAULT 0,
  db DOUBLE NOT NULL DEFAULT 1,
  intervallum INT NOT NULL DEFAULT 1,
  kovetkezo CHAR(6) NOT NULL,
  legutobb CHAR(6) NOT NULL DEFAULT '',
  dat_legutobb DATE DEFAULT NULL,
  reszlet INT NOT NULL DEFAULT 0,
  reszletmost INT NOT NULL DEFAULT 0,
  -- 'I' once the last instalment was generated; written only by sp_genrendszeres.
  kesz CHAR(1) NOT NULL DEFAULT 'N',
  megjegyzes VARCHAR(255) NOT NULL DEFAULT '',
  sormegj VARCHAR(100) NOT NULL DEFAULT '',
  adatb INT NOT NULL DEFAULT 0,
  reg INT NOT NULL DEFAULT 0,
  uzletkoto INT DEFAULT NULL,
  jutalek DOUBLE NOT NULL DEFAULT 0,
  UNIQUE KEY ugyfel_sor (ugyfel, sor),
  KEY esedekes (kesz, kovetkezo, ugyfel),
  KEY cikkszam (cikkszam),
  CONSTRAINT rendszeres_intervallum CHECK (intervallum BETWEEN 1 AND 120),
  CONSTRAINT rendszeres_reszlet CHECK (reszlet >= 0 AND reszletmost >= 0),
  CONSTRAINT rendszeres_kovetkezo CHECK (kovetkezo REGEXP '^[0-9]{4}(0[1-9]|1[0-2])$')
) ENGINE=InnoDB;

-- What each generation made of an item: one row per item and period, so an item is never generated
-- twice for one period; the commissions of recurring items are read from here.
CREATE TABLE IF NOT EXISTS rendszeres_gen (
  rendszeres_gen INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  rendszeres INT NOT NULL,
  idoszak CHAR(6) NOT NULL,
  mozgas INT NOT NULL,
  ugyfel INT NOT NULL,
  cikkszam VARCHAR(30) NOT NULL,
  db DOUBLE NOT NULL DEFAULT 0,
  netto DOUBLE NOT NULL DEFAULT 0,
  megjegyzes VARCHAR(255) NOT NULL DEFAULT '',
  uzletkoto INT DEFAULT NULL,
  jutalek DOUBLE NOT NULL DEFAULT 0,
  UNIQUE KEY tetel_idoszak (rendszeres, idoszak),
  KEY mozgas (mozgas),
  KEY uzletkoto (uzletkoto)
) ENGINE=InnoDB;

-- The commission ledger: one row per invoice and agent.
CREATE TABLE IF NOT EXISTS ugynokfolyo (
  ugynokfolyo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  uzletkoto INT NOT NULL,
  szla INT NOT NULL,
  ugyfel INT NOT NULL,
  dat_kiadva DATE DEFAULT NULL,
  ft_teljes DOUBLE NOT NULL DEFAULT 0,
  jutszaz DOUBLE NOT NULL DEFAULT 0,
  ft_jutalek DOUBLE NOT NULL DEFAULT 0,
  szlafizetve CHAR(1) NOT NULL DEFAULT 'N',
  storno CHAR(1) NOT NULL DEFAULT 'N',
  fizetve CHAR(1) NOT NULL DEFAULT 'N',
  dat_fizetve DATE DEFAULT NULL,
  kifizetbizonylat VARCHAR(50) NOT NULL DEFAULT '',
  jelolve CHAR(1) NOT NULL DEFAULT 'N',
  mozgbizonylat VARCHAR(50) NOT NULL DEFAULT '',
  UNIQUE KEY szla_uzletkoto (szla, uzletkoto),
  KEY uzletkoto (uzletkoto, dat_kiadva),
  CONSTRAINT ugynokfolyo_kapcsolok CHECK (szlafizetve IN ('I', 'N') AND storno IN ('I', 'N') AND
                                          fizetve IN ('I', 'N') AND jelolve IN ('I', 'N'))
) ENGINE=InnoDB;

-- Commission bands: from the amount osszeg on, the percentage jutalek.
CREATE TABLE IF NOT EXISTS jutsavok (
  jutsavok INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  osszeg DOUBLE NOT NULL DEFAULT 0,
  jutalek DOUBLE NOT NULL DEFAULT 0,
  CONSTRAINT jutsavok_ertek CHECK (osszeg >= 0 AND jutalek BETWEEN 0 AND 100)
) ENGINE=InnoDB;
