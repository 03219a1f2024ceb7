-- Data of the stock-document printouts: one row per line with the head, the customer and the kind
-- names repeated on every row. The lines come from the table that matches the head's konyvelve.
DELIMITER //
CREATE OR REPLACE PROCEDURE sp_rpt_bevszall(IN pmozgas INT)
BEGIN
  SELECT m.mozgas, m.prntip, m.mozgaz, fn_szamszoveg(m.prntip, m.mozgaz) AS mozgazstr, m.konyvelve, m.storno,
         m.datum, m.szallhat, m.dat_elszamol, m.dat_fizhat, m.felhasznalo, m.atvevo, m.szallmod, m.rendszam,
         m.afas, m.bizonylat, m.pld, m.vat, m.brutto, m.arajanlat, m.munkaszam, ms.munkaszam_nev, m.megjegyzes,
         m.hiba, f.fiztip_nev, m.ar AS netosszft,
         u.ugyfel_nev, u.ugyfelkod,
         -- the document's shipping address, else the customer's own, else the head office
         COALESCE(NULLIF(IF(uc.ugyfel_cim IS NULL,
            TRIM(CONCAT_WS(' ', NULLIF(u.cim_irsz, ''), NULLIF(u.cim_varos, ''), NULLIF(u.cim_cim, ''),
                           NULLIF(u.cim_kozterulet, ''), NULLIF(u.cim_hazszam, ''))),
            TRIM(CONCAT_WS(' ', NULLIF(uc.nev, ''), NULLIF(uc.irsz, ''), NULLIF(uc.varos, ''),
                           NULLIF(uc.cim, ''), NULLIF(uc.hazszam, '')))), ''),
                  TRIM(CONCAT_WS(' ', NULLIF(u.szla_irsz, ''), NULLIF(u.szla_varos, ''), NULLIF(u.szla_cim, ''),
                                 NULLIF(u.szla_kozterulet, ''), NULLIF(u.szla_hazszam, '')))) AS telephely,
         TRIM(CONCAT_WS(' ', NULLIF(u.szla_irsz, ''), NULLIF(u.szla_varos, ''), NULLIF(u.szla_cim, ''),
                        NULLIF(u.szla_kozterulet, ''), NULLIF(u.szla_hazszam, ''))) AS kozpont,
         u.kapcsolat,
         LEFT(CONCAT_WS(', ', NULLIF(u.kapcsolat, ''), NULLIF(u.telefon, ''), NULLIF(u.emil, '')), 127) AS kapcs,
         u.telefon, u.fax, COALESCE(u.kedvezmeny, 0) AS kedvezmeny, COALESCE(u.pont, 0) AS osszpont,
         CAST(0 AS DOUBLE) AS pontmost, u.eng_szam, u.maganszemely, u.adoazon, u.szigszam,
         p.prntip_nev, p.prntip_nev1, p.prntip_nev2,
         s.sor, s.cikkszam, s.cikkszam_nev, c.termekszam, c.mert, c.vtsz, k.kategoria_nev, sz.szarmazas_nev,
         s.db, s.ar AS sorar, ROUND(s.ar * (1 + s.afakulcs / 100), 2) AS bear,
         -- line amounts by the rule the head totals are the sums of
         fn_sornetto(s.db, s.ar, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)) AS netto, s.afakulcs,
         fn_sorbrutto(fn_sornetto(s.db, s.ar, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)), s.afakulcs, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2))
           - fn_sornetto(s.db, s.ar, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)) AS afa,
         fn_sorbrutto(fn_sornetto(s.db, s.ar, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)), s.afakulcs, IF(COALESCE(NULLIF(m.vat, ''), 'HUF') = 'HUF', 0, 2)) AS sorbrutto,
         COALESCE(c.suly, 0) * s.db AS suly, s.megjegyzes AS sormegj,
         m.bet1622, m.betejjel, m.betteli, m.betallas, m.betvissza, m.betelment, m.beterkezes, m.beturitkezd,
         m.beturitvege, m.betuzbevissza, m.betviz, m.betbedolgozhato, m.onsuly, m.ekaer, m.ar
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
  LEFT JOIN fiztip f ON f.fiztip = COALESCE(m.fiztip, u.fiztip)
  LEFT JOIN munkaszam ms ON ms.munkaszam = m.munkaszam
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
  LEFT JOIN kategoria k ON k.kategoria = c.kategoria
  LEFT JOIN szarmazas sz ON sz.szarmazas = c.szarmazas
  WHERE m.mozgas = pmozgas
  ORDER BY s.sor;
END//
DELIMITER ;
