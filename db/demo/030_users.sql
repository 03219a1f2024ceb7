-- Two users to try the login with (logins are on when beallit.vanbelep = 'I'):
-- the administrator "admin" and the read-only "olvaso".
INSERT IGNORE INTO felhasznalo (felhasznalo, felhasznalo_nev, jelszomd5, rendszergazda, iras, irasvedett,
    arbemodosit, arkimodosit, lehetcikkszerk, bejovotlathat, lehetZ, lehetY, lehetX, lehetS, lehetV, lehetR,
    lehetO, lehetM, lehetL, lehetJ, lehetG, lehetF, lehetE, lehetB, lehetA, olvasas) VALUES
  ('admin', 'Rendszergazda', 'f7ae41ca949cf172e715d61586301546', 'I', 'I', 'N',
    'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'N'),
  ('olvaso', 'Csak olvasó', '9faa8e5c5221dea5834c31259c60264b', 'N', 'N', 'I',
    'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');

-- New users and password resets get "Kezdo123".
INSERT IGNORE INTO indulojelszo (indulojelszo, jelszomd5) VALUES (1, '0e478884215d28e9e70bc904dc194728');
