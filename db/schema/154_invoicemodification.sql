-- The data a modifying document can correct. The program asks the correct value by these codes, so
-- they are seeded with the tables; a site may add codes of its own, which record only the text.
INSERT IGNORE INTO szlamodadat (szlamodadat, szlamodadat_nev) VALUES
  (1, 'Vevő neve'), (2, 'Vevő adószáma'), (3, 'Vevő közösségi adószáma'), (4, 'Vevő címe'),
  (5, 'Teljesítés dátuma'), (6, 'Fizetési mód és fizetési határidő'), (7, 'Fizetési határidő'), (8, 'Megjegyzés');
