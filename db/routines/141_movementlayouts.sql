-- Data of the stock-document layouts besides the delivery note: the ship-to note, the 80 mm receipts,
-- the concrete recipe rows and the product detail rows (both from the line article's bill of materials).

CREATE OR REPLACE VIEW vw_szalltermreszlet AS
  SELECT s.mozgas, s.sor, t.sor AS tsor, t.cikk AS cikkszam, c.cikkszam_nev, c.mert, t.db * s.db AS db
  FROM (SELECT mozgas, sor, cikkszam, db FROM mozgas_sorok
        UNION ALL
        SELECT mozgas, sor, cikkszam, db FROM mozgas_sorok1) s
  JOIN termek t ON t.cikkszam = s.cikkszam
  LEFT JOIN cikkszam c ON c.cikkszam = t.cikk;

DELIMITER //
-- The line's lines (booked or not, as the head says).
CREATE OR REPLACE PROCEDURE sp_beton_termek(IN pmozgas INT, IN psor INT)
BEGIN
  SELECT t.cikk AS cikkszam, c.cikkszam_nev, t.db * s.db AS db, sz.szarmazas_nev AS szarmazas, c.mert
  FROM mozgas m
  JOIN (SELECT 'I' AS tabla, mozgas, sor, cikkszam, db FROM mozgas_sorok WHERE mozgas = pmozgas AND sor = psor
        UNION ALL
        SELECT 'N', mozgas, sor, cikkszam, db FROM mozgas_sorok1 WHERE mozgas = pmozgas AND sor = psor) s
    ON s.mozgas = m.mozgas AND s.tabla = IF(m.konyvelve = 'I', 'I', 'N')
  JOIN termek t ON t.cikkszam = s.cikkszam
  LEFT JOIN cikkszam c ON c.cikkszam = t.cikk
  LEFT JOIN szarmazas sz ON sz.szarmazas = c.szarmazas
  WHERE m.mozgas = pmozgas
  ORDER BY t.sor, t.termek;
END//

CREATE OR REPLACE PROCEDURE sp_rpt_bevszall2(IN pmozgas INT)
BEGIN
  SELECT m.mozgas, m.prntip, m.mozgaz, fn_szamszoveg(m.prntip, m.mozgaz) AS mozgazstr, m.konyvelve, m.datum,
         m.felhasznalo, m.atvevo, m.afas, m.bizonylat AS megrendeles, m.pld, m.vat, m.megjegyzes,
         u.ugyfel_nev, u.ugyfelkod,
         fn_cimstr(u.szla_irsz, u.szla_varos, u.szla_kerulet, u.szla_cim, u.szla_kozterulet, u.szla_hazszam,
                   u.szla_epulet, u.szla_lepcsohaz, u.szla_szint, u.szla_ajto, '') AS kozpont,
         -- the document's shipping address, else the customer's own
         IF(uc.ugyfel_cim IS NULL, u.ugyfel_nev, uc.nev) AS cnev,
         IF(uc.ugyfel_cim IS NULL, COALESCE(NULLIF(u.cim_irsz, ''), u.szla_irsz), uc.irsz) AS cirsz,
         IF(uc.ugyfel_cim IS NULL, COALESCE(NULLIF(u.cim_varos, ''), u.szla_varos), uc.varos) AS cvaros,
         IF(uc.ugyfel_cim IS NULL,
            COALESCE(NULLIF(TRIM(CONCAT_WS(' ', NULLIF(u.cim_cim, ''), NULLIF(u.cim_kozterulet, ''),
                                           NULLIF(u.cim_hazszam, ''))), ''),
                     TRIM(CONCAT_WS(' ', NULLIF(u.szla_cim, ''), NULLIF(u.szla_kozterulet, ''),
                                    NULLIF(u.szla_hazszam, '')))),
            TRIM(CONCAT_WS(' ', NULLIF(uc.cim, ''), NULLIF(uc.hazszam, '')))) AS ccim,
         LEFT(CONCAT_WS(', ', NULLIF(u.kapcsolat, ''), NULLIF(u.telefon, ''), NULLIF(u.mobil, '')), 127) AS kapcstelmob,
         p.prntip_nev, p.prntip_nev1, p.prntip_nev2,
         s.sor, s.cikkszam, s.cikkszam_nev, c.mert, s.db, s.ar, s.afakulcs,
         fn_sornetto(s.db, s.ar, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)) AS sornetto,
         fn_sorbrutto(fn_sornetto(s.db, s.ar, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)), s.afakulcs, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)) AS brutto,
         s.megjegyzes AS sormegj
  FROM mozgas m
  JOIN (SELECT 'I' AS tabla, mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes
          FROM mozgas_sorok WHERE mozgas = pmozgas
        UNION ALL
        SELECT 'N', mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes
          FROM mozgas_sorok1 WHERE mozgas = pmozgas) s
    ON s.mozgas = m.mozgas AND s.tabla = IF(m.konyvelve = 'I', 'I', 'N')
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
  LEFT JOIN ugyfel_cim uc ON uc.ugyfel_cim = m.ugyfel_cim
  LEFT JOIN prntip p ON p.prntip = m.prntip
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
  WHERE m.mozgas = pmozgas
  ORDER BY s.sor;
END//

CREATE OR REPLACE PROCEDURE sp_rpt_bevszall80(IN pmozgas INT)
BEGIN
  SELECT fn_szamszoveg(m.prntip, m.mozgaz) AS mozgazstr, m.datum, u.ugyfel_nev,
         COALESCE(NULLIF(fn_cimstr(u.cim_irsz, u.cim_varos, u.cim_kerulet, u.cim_cim, u.cim_kozterulet,
                   u.cim_hazszam, u.cim_epulet, u.cim_lepcsohaz, u.cim_szint, u.cim_ajto, ''), ''),
                  fn_cimstr(u.szla_irsz, u.szla_varos, u.szla_kerulet, u.szla_cim, u.szla_kozterulet,
                   u.szla_hazszam, u.szla_epulet, u.szla_lepcsohaz, u.szla_szint, u.szla_ajto, '')) AS irszvaroscim,
         s.sor, s.cikkszam, s.cikkszam_nev, c.mert, s.db,
         ROUND(s.ar * (1 + s.afakulcs / 100), 2) AS brutear, s.ar AS netear,
         fn_sorbrutto(fn_sornetto(s.db, s.ar, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)), s.afakulcs, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)) AS brutto,
         fn_sornetto(s.db, s.ar, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)) AS netto, m.brutto AS brutossz, m.felhasznalo, s.megjegyzes AS sormegj,
         m.megjegyzes, k.kategoria_nev, c.szin, p.prntip_nev, COALESCE(c.suly, 0) * s.db AS suly, c.vtsz
  FROM mozgas m
  JOIN (SELECT 'I' AS tabla, mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes
          FROM mozgas_sorok WHERE mozgas = pmozgas
        UNION ALL
        SELECT 'N', mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs, megjegyzes
          FROM mozgas_sorok1 WHERE mozgas = pmozgas) s
    ON s.mozgas = m.mozgas AND s.tabla = IF(m.konyvelve = 'I', 'I', 'N')
  LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
  LEFT JOIN prntip p ON p.prntip = m.prntip
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
  LEFT JOIN kategoria k ON k.kategoria = c.kategoria
  WHERE m.mozgas = pmozgas
  ORDER BY s.sor;
END//
DELIMITER ;
