-- Code tables of the demo shop. Articles, partners and settings refer to the payment types 1..3,
-- the VAT codes 1..3 and the 0 % codes of the online report, the categories and units below.
INSERT IGNORE INTO fiztip (fiztip, fiztip_nev, fizetve, fizhat, vanpenztarbiz, kellkerek, nuvec) VALUES
  (1, 'Készpénz', 'I', 0, 'I', 'I', 'CASH'), (2, 'Átutalás', 'N', 8, 'N', 'N', 'TRANSFER'),
  (3, 'Bankkártya', 'I', 0, 'N', 'N', 'CARD');

INSERT IGNORE INTO afakod (afakod, afakod_nev, afakulcs, tm, valaszthato, nuvec, nuvec_nev, pgepafa) VALUES
  (1, '27%', 27, 'N', 'I', '', '', 3), (2, '18%', 18, 'N', 'I', '', '', 2), (3, '5%', 5, 'N', 'I', '', '', 1),
  (7, 'AAM', 0, 'I', 'I', 'AAM', 'Áfa tv. 193. §', 5);

INSERT IGNORE INTO kategoria (kat, kategoria, kategoria_nev, szulo) VALUES
  (1, 'ELEK', 'Elektromos cikkek', 0), (2, 'SZERSZ', 'Szerszámok', 0), (3, 'ÉLELM', 'Élelmiszer', 0);
CALL sp_kategoria_nev();

INSERT IGNORE INTO mert (mert, csakegesz, navmert) VALUES
  ('DB', 'I', 'PIECE'), ('M', 'N', 'METER'), ('KG', 'N', 'KILOGRAM'), ('L', 'N', 'LITER');

INSERT IGNORE INTO deviza (deviza, deviza_nev) VALUES
  ('HUF', 'Magyar forint'), ('EUR', 'Euró'), ('USD', 'Amerikai dollár'), ('GBP', 'Angol font'),
  ('CHF', 'Svájci frank'), ('CZK', 'Cseh korona'), ('PLN', 'Lengyel zloty'), ('RON', 'Román lej');

INSERT IGNORE INTO vat (vat, vat_nev, bankszamlaszam, jel, vatszorzo, tizedesjegy) VALUES
  ('HUF', 'Magyar forint', '11111111-22222222', 'Ft', 1, 0),
  ('EUR', 'Euró', '11111111-22222222-33333333', 'EUR', 1, 2);

INSERT IGNORE INTO orszag (orszag, orszag_nev, unios) VALUES
  ('HU', 'Magyarország', 'I'), ('AT', 'Ausztria', 'I'), ('DE', 'Németország', 'I'),
  ('SK', 'Szlovákia', 'I'), ('RO', 'Románia', 'I'), ('RS', 'Szerbia', 'N'), ('GB', 'Egyesült Királyság', 'N');

INSERT IGNORE INTO uzletkoto (uzletkoto, uzletkoto_nev, jutalek) VALUES
  (1, 'Kiss Péter', 5), (2, 'Szabó Anna', 3.5);

INSERT IGNORE INTO vtsz (vtsz, vtsz_nev, vtsz_mert) VALUES
  ('82054000', 'Csavarhúzók', 'p/st'), ('84672110', 'Fúrógépek, elektromos', 'p/st'),
  ('09012100', 'Pörkölt kávé', 'kg');
INSERT IGNORE INTO szj (szj, szj_nev, szj_tipus) VALUES
  ('45.21', 'Általános építési szolgáltatás', 'SZ'), ('71.12', 'Mérnöki szolgáltatás', 'SZ');

INSERT IGNORE INTO csomtipus (csomtipus, csomtipus_nev, szorzo) VALUES
  (1, 'Karton', 12), (2, 'Raklap', 480);

INSERT IGNORE INTO ugyfkateg1 (ugyfkateg1, ugyfkateg1_nev) VALUES (1, 'Viszonteladó'), (2, 'Kiskereskedő');
INSERT IGNORE INTO ugyfkateg2 (ugyfkateg2, ugyfkateg2_nev) VALUES (1, 'Budapest'), (2, 'Vidék');
INSERT IGNORE INTO gktipus (gktipus, gktipus_nev) VALUES (1, 'Személygépkocsi'), (2, 'Tehergépkocsi');
INSERT IGNORE INTO alkalmazott (alkalmazott, alkalmazott_nev) VALUES ('KJ', 'Kovács János'), ('NE', 'Nagy Erika');
INSERT IGNORE INTO szarmazas (szarmazas, szarmazas_nev) VALUES ('HU', 'Magyar'), ('CN', 'Kínai');
INSERT IGNORE INTO marka (marka, marka_nev) VALUES ('BOSCH', 'Bosch'), ('MAKITA', 'Makita');
INSERT IGNORE INTO fuvaroka (fuvaroka, fuvaroka_nev) VALUES ('ELAD', 'Eladás'), ('JAV', 'Javítás');
INSERT IGNORE INTO termdijatvallal (termdijatvallal, termdijatvallal_nev) VALUES
  ('1', 'A termékdíjat a vevő átvállalta'), ('2', 'A termékdíjat az eladó fizeti');
