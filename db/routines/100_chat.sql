-- Messages with the display names of sender and recipient.
CREATE OR REPLACE VIEW vw_chat AS
SELECT c.chat, c.felh1, c.felh2, c.szoveg, c.olvasva, c.rogzitve,
       f1.felhasznalo_nev AS felhnev1, f2.felhasznalo_nev AS felhnev2
FROM chat c
LEFT JOIN felhasznalo f1 ON f1.felhasznalo = c.felh1
LEFT JOIN felhasznalo f2 ON f2.felhasznalo = c.felh2;
