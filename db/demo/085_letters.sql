-- Letter texts of the document mails and the euro rates of the last few days.
INSERT IGNORE INTO levelszoveg (levelszoveg, levelszoveg_nev, targysor, szoveg, ezhtml) VALUES
  (1, 'Számla küldése', 'Számla', 'Tisztelt Partnerünk!\n\nMellékelten küldjük számlánkat.\n\nÜdvözlettel:', 'N'),
  (2, 'Árajánlat küldése', 'Árajánlat', 'Tisztelt Partnerünk!\n\nMellékelten küldjük árajánlatunkat.\n\nÜdvözlettel:', 'N'),
  (3, 'Szállítólevél küldése', 'Szállítólevél', 'Tisztelt Partnerünk!\n\nMellékelten küldjük a szállítólevelet.', 'N');

INSERT IGNORE INTO vat_napi (vat, datum, szorzo) VALUES
  ('EUR', CURDATE() - INTERVAL 4 DAY, 392.15), ('EUR', CURDATE() - INTERVAL 3 DAY, 391.80),
  ('EUR', CURDATE() - INTERVAL 2 DAY, 393.05), ('EUR', CURDATE() - INTERVAL 1 DAY, 392.60),
  ('EUR', CURDATE(), 392.40);
