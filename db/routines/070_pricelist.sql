-- Views of the printouts: the owner's block of the page headers and the articles of the price list.

-- The owner's row as the report headers print it; the online-invoice credentials stay out of it.
CREATE OR REPLACE VIEW vw_tulajdonos AS
  SELECT t.tulajdonos, t.telefon, t.irsz, t.varos, t.cim, t.adoszam, t.honlap, t.emil,
         TRIM(CONCAT(COALESCE(t.irsz, ''), ' ', COALESCE(t.varos, ''))) AS irszvaros,
         TRIM(CONCAT(COALESCE(t.irsz, ''), ' ', COALESCE(t.varos, ''),
                     IF(COALESCE(t.cim, '') = '', '', CONCAT(', ', t.cim)))) AS irszvaroscim,
         -- the stock-document printouts: bank, tax and licence data, the site and phone with e-mail
         t.bankszamlaszam, t.kozadoszam, t.vallig, t.engszam,
         COALESCE(NULLIF(TRIM(CONCAT_WS(' ', NULLIF(t.tirsz, ''), NULLIF(t.tvaros, ''),
                                        NULLIF(CONCAT_WS(' ', NULLIF(t.tcim, ''), NULLIF(t.thazszam, '')), ''))), ''),
                  TRIM(CONCAT(COALESCE(t.irsz, ''), ' ', COALESCE(t.varos, ''),
                              IF(COALESCE(t.cim, '') = '', '', CONCAT(', ', t.cim))))) AS telephely,
         CONCAT_WS(', ', NULLIF(t.telefon, ''), NULLIF(t.emil, '')) AS telemil
  FROM tulajdonos t;

-- One row per live article meant for the price list, with the net and gross prices of the ten levels.
CREATE OR REPLACE VIEW vw_arlista AS
  SELECT c.cikkszam, c.cikkszam_nev, c.cikkszam_nev2, c.kategoria,
         k.kategoria_nev,
         c.marka, m.marka_nev, c.mert,
         c.kisker_ar, c.kisker_ar * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker,
         c.kisker_ar2, c.kisker_ar2 * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker2,
         c.kisker_ar3, c.kisker_ar3 * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker3,
         c.kisker_ar4, c.kisker_ar4 * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker4,
         c.kisker_ar5, c.kisker_ar5 * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker5,
         c.kisker_ar6, c.kisker_ar6 * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker6,
         c.kisker_ar7, c.kisker_ar7 * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker7,
         c.kisker_ar8, c.kisker_ar8 * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker8,
         c.kisker_ar9, c.kisker_ar9 * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker9,
         c.kisker_ar10, c.kisker_ar10 * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_kisker10,
         c.nyilv_ar, c.nyilv_ar * (1 + COALESCE(c.afakulcs, 0) / 100) AS br_nyilv
  FROM cikkszam c
  LEFT JOIN kategoria k ON k.kategoria = c.kategoria
  LEFT JOIN marka m ON m.marka = c.marka
  WHERE c.torolve = 'N' AND c.arlistaba = 'I';
