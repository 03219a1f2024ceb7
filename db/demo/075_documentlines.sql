-- The demo document lines take their article's name, prices and VAT rate (the rates exist by now).
UPDATE mozgas_sorok s JOIN cikkszam c ON c.cikkszam = s.cikkszam LEFT JOIN afakod a ON a.afakod = c.afakod
  SET s.cikkszam_nev = c.cikkszam_nev, s.afakulcs = COALESCE(a.afakulcs, 0), s.nyilv_ar = c.nyilv_ar,
      s.kisker_ar = c.kisker_ar, s.vkod = ROUND(s.db)
  WHERE s.mozgas <= 13 AND s.cikkszam_nev = '';
UPDATE mozgas_sorok1 s JOIN cikkszam c ON c.cikkszam = s.cikkszam LEFT JOIN afakod a ON a.afakod = c.afakod
  SET s.cikkszam_nev = c.cikkszam_nev, s.afakulcs = COALESCE(a.afakulcs, 0), s.nyilv_ar = c.nyilv_ar,
      s.kisker_ar = c.kisker_ar, s.vkod = ROUND(s.db)
  WHERE s.mozgas <= 13 AND s.cikkszam_nev = '';
