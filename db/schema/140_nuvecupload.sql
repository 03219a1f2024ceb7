-- Online-invoice reporting at close: advance lines of invoice lines and the texts of the
-- pre-upload checks.
ALTER TABLE szla_sor
  ADD COLUMN IF NOT EXISTS eloleg CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS elolegszla INT DEFAULT NULL;


CREATE TABLE IF NOT EXISTS nuvechiba (
  nuvechiba INT NOT NULL PRIMARY KEY,
  nuvechiba_nev VARCHAR(200) NOT NULL DEFAULT ''
) ENGINE=InnoDB;

INSERT IGNORE INTO nuvechiba (nuvechiba, nuvechiba_nev) VALUES
  (1, 'A számla nem található.'),
  (2, 'A számlának nincs tétele.'),
  (3, 'Hiányzik a vevő neve.'),
  (4, 'Hiányos a vevő címe (ország, település vagy utca).'),
  (5, 'Belföldi adóalany vevőnél hiányzik vagy hibás az adószám.'),
  (6, 'Hiányzik vagy hibás a saját (eladó) adószám.'),
  (7, 'Hiányos az eladó címe a tulajdonos adatai között.'),
  (8, 'Nulla százalékos tételnél a NAV online számlához nem megfelelő ÁFA kód.'),
  (9, 'Devizás számlán hiányzik az árfolyam.'),
  (10, 'Módosító vagy sztornó számlán hiányzik az eredeti számla száma.'),
  (11, 'Hiányzik a számla kelte vagy teljesítési dátuma.'),
  (12, 'Hiányzik a fizetési határidő.'),
  (13, 'Áfacsoport tag vevőnél hiányzik a csoport adószáma.'),
  (26, 'Az előleg elszámoló tételhez nincs kiválasztva az eredeti előlegszámla.');

-- The report's case of a 0 % VAT code takes up to 32 characters (SECOND_HAND and the like).
ALTER TABLE afakod MODIFY COLUMN nuvec VARCHAR(32) DEFAULT NULL;
