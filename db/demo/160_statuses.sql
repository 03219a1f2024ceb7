-- Statuses of quotations and orders, two mechanics and two work sheets (the first one done).
INSERT IGNORE INTO mozgstatusz (mozgstatusz, prntip, sorrend, mozgstatusz_nev, prntip_nev, prntip_nev2, prntip_nev3) VALUES
  (1, 'A', 1, 'Elküldve', 'Árajánlat', 'Quotation', 'Angebot'),
  (2, 'A', 2, 'Tárgyalás alatt', 'Árajánlat', 'Quotation', 'Angebot'),
  (3, 'A', 3, 'Elfogadva', 'Elfogadott árajánlat', 'Accepted quotation', 'Angenommenes Angebot'),
  (4, 'R', 1, 'Visszaigazolva', 'Rendelés visszaigazolás', 'Order confirmation', 'Auftragsbestätigung'),
  (5, 'R', 2, 'Beérkezett', 'Rendelés', 'Order', 'Bestellung');

-- The second mechanic has the demo's initial password.
INSERT IGNORE INTO szerelo (szerelo, szerelo_kod, szerelo_nev, telefon, jelszomd5) VALUES
  (1, 'KOVACSG', 'Kovács Gábor', '+36 30 555 0111', NULL),
  (2, 'SZABOP', 'Szabó Péter', '+36 20 555 0222', '0e478884215d28e9e70bc904dc194728');

INSERT IGNORE INTO munkalap (munkalap, ugyfel, szerelo, datum, hibaleir, elvmunka, megjegyzes, dat_kesz, kesz, gktipus,
                             rendszam, kmora) VALUES
  (1, 2, 1, '2026-11-20', 'Elöl csikorog a fék.', 'Első fékbetétek és féktárcsák cseréje.', '', '2026-11-21', 'I', 1,
   'ABC-123', 125400),
  (2, 4, 2, '2026-12-14', 'Hidegben nehezen indul.', '', '', NULL, 'N', 2, 'XYZ-987', 310200);
