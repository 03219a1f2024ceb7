-- The demo modifying document corrects the buyer's address (code 4) of invoice 20; both state the
-- buyer as the customer card gave it when they were made.
INSERT INTO szlamodadat (szlamodadat, szlamodadat_nev) VALUES
  (1, 'Vevő neve'), (2, 'Vevő adószáma'), (3, 'Vevő közösségi adószáma'), (4, 'Vevő címe'),
  (5, 'Teljesítés dátuma'), (6, 'Fizetési mód és fizetési határidő'), (7, 'Fizetési határidő'), (8, 'Megjegyzés')
  ON DUPLICATE KEY UPDATE szlamodadat_nev = VALUES(szlamodadat_nev);
UPDATE szla sz JOIN ugyfel u ON u.ugyfel = sz.ugyfel
   SET sz.ugyfel_nev = u.ugyfel_nev, sz.adoszam = COALESCE(u.adoszam, ''), sz.kozadoszam = COALESCE(u.kozadoszam, ''),
       sz.szla_irsz = COALESCE(u.szla_irsz, ''), sz.szla_varos = COALESCE(u.szla_varos, ''),
       sz.szla_cim = COALESCE(u.szla_cim, ''), sz.szla_kozterulet = COALESCE(u.szla_kozterulet, ''),
       sz.szla_hazszam = COALESCE(u.szla_hazszam, '')
 WHERE sz.szla IN (20, 26) AND sz.ugyfel_nev = '';
UPDATE szla
   SET szlamodadat = 4, szlamodadat_nev = 'Vevő címe', szla_irsz = '1138', szla_varos = 'Budapest', szla_cim = 'Váci',
       szla_kozterulet = 'út', szla_hazszam = '12.'
 WHERE szla = 26 AND szlamodadat = 2;
