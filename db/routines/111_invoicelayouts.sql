-- Modifying documents (type X) with the datum each corrects: one row per corrected datum.
CREATE OR REPLACE VIEW vw_szlamodosit AS
  SELECT sz.szla, sz.szlastr, COALESCE(NULLIF(sz.eredetistr, ''), e.szlastr, '') AS eredetistr,
         sz.ttulajdonos, sz.tirszvaroscim AS tcimstr, sz.tadoszam,
         COALESCE(u.ugyfel_nev, '') AS ugyfel_nev,
         TRIM(CONCAT(COALESCE(u.szla_irsz, ''), ' ', COALESCE(u.szla_varos, ''),
                     IF(TRIM(CONCAT(COALESCE(u.szla_cim, ''), ' ', COALESCE(u.szla_kozterulet, ''), ' ',
                                    COALESCE(u.szla_hazszam, ''))) = '', '',
                        CONCAT(', ', TRIM(CONCAT(COALESCE(u.szla_cim, ''), ' ', COALESCE(u.szla_kozterulet, ''),
                                                 ' ', COALESCE(u.szla_hazszam, ''))))))) AS cimstr,
         COALESCE(u.adoszam, '') AS adoszam, sz.szlamodadat, sz.szlamodadat_nev, sz.helyesertek,
         COALESCE(st.szlatip_nev, '') AS szlatip_nev, sz.dat_kiadva, COALESCE(u.kozadoszam, '') AS kozadoszam,
         sz.dat_szallhat, sz.fiztip, sz.dat_fizhat,
         u.szla_irsz, u.szla_varos, u.szla_cim, u.szla_kozterulet, u.szla_kerulet, u.szla_hazszam, u.szla_epulet,
         u.szla_lepcsohaz, u.szla_szint, u.szla_ajto, u.szla_hrsz, sz.kesz, COALESCE(sz.megjegyzes, '') AS megjegyzes
  FROM szla sz
  LEFT JOIN szla e ON e.szla = sz.eredeti
  LEFT JOIN szlatip st ON st.szlatip = sz.szlatip
  LEFT JOIN ugyfel u ON u.ugyfel = sz.ugyfel
  WHERE sz.szlatip = 'X';
