-- The owner's data that the delivery notes print, and what the demo delivery notes carry.
UPDATE tulajdonos SET bankszamlaszam = '11111111-22222222-33333333', kozadoszam = 'HU12345678'
  WHERE tulajdonos = 'Minta Kereskedelmi Kft.' AND COALESCE(bankszamlaszam, '') = '';
UPDATE tulajdonos SET tirsz = '1097', tvaros = 'Budapest', tcim = 'Raktár utca', thazszam = '12.'
  WHERE tulajdonos = 'Minta Kereskedelmi Kft.' AND COALESCE(tvaros, '') = '';
UPDATE tulajdonos SET telefon = '+36 1 555 0000' WHERE COALESCE(telefon, '') = '';
UPDATE mozgas SET atvevo = 'Kovács Péter', szallmod = 'Saját szállítás', rendszam = 'ABC-123'
  WHERE mozgas = 1 AND COALESCE(atvevo, '') = '';
UPDATE mozgas_sorok SET megjegyzes = 'Két év garanciával' WHERE mozgas = 1 AND sor = 1 AND megjegyzes = '';
-- Kind names of the document languages (English and German).
UPDATE prntip SET prntip_nev1 = 'Delivery note', prntip_nev2 = 'Lieferschein' WHERE prntip = 'S' AND prntip_nev1 = '';
