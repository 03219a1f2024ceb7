-- Data of the invoice printouts: the issuer snapshot, the lines with their values, the VAT summary
-- and the packaging-fee rows.
DELIMITER //

-- Every invoice keeps the issuer as it stood when the invoice was made; a row that brings its own
-- snapshot (an import) keeps it.
CREATE OR REPLACE TRIGGER tr_szla_kibocsato_i BEFORE INSERT ON szla FOR EACH ROW
BEGIN
  DECLARE vnev, vbank VARCHAR(150) DEFAULT '';
  DECLARE vcim VARCHAR(200) DEFAULT '';
  DECLARE vadoszam, vkozadoszam, vvallig, vengszam VARCHAR(30) DEFAULT '';
  DECLARE vkata, vegyeni, vam CHAR(1) DEFAULT 'N';
  IF NEW.ttulajdonos = '' THEN
    SELECT t.tulajdonos,
           TRIM(CONCAT(COALESCE(t.irsz, ''), ' ', COALESCE(t.varos, ''),
                       IF(COALESCE(t.cim, '') = '', '', CONCAT(', ', t.cim)))),
           COALESCE(t.adoszam, ''), COALESCE(t.kozadoszam, ''), COALESCE(t.bankszamlaszam, ''),
           COALESCE(t.vallig, ''), COALESCE(t.engszam, '')
      INTO vnev, vcim, vadoszam, vkozadoszam, vbank, vvallig, vengszam
      FROM tulajdonos t ORDER BY t.tulajdonos LIMIT 1;
    SELECT IF(b.kata = 'I', 'I', 'N'), IF(b.egyeni = 'I', 'I', 'N'), IF(b.am = 'I', 'I', 'N')
      INTO vkata, vegyeni, vam
      FROM beallit b ORDER BY b.beallit LIMIT 1;
    SET NEW.ttulajdonos = vnev, NEW.tirszvaroscim = vcim, NEW.tadoszam = vadoszam, NEW.tkozadoszam = vkozadoszam,
        NEW.tbank = vbank, NEW.tvallig = vvallig, NEW.teng_szam = vengszam, NEW.tkata = vkata,
        NEW.tegyeni = vegyeni, NEW.am = IF(NEW.am = 'I' OR vam = 'I', 'I', 'N');
  END IF;
END//
DELIMITER ;

-- Invoice lines with their values: net of the line, its VAT and gross, and the line's own VAT code
-- (a line without one prints under its rate). Amounts are rounded to the invoice currency's
-- decimals (forints whole), as the server's invoicing stores them.
CREATE OR REPLACE VIEW vw_szla_sor_ertek AS
  SELECT s.szla, s.sor, s.cikkszam, s.cikkszam_nev, s.db, s.mert, s.ar, s.afakulcs, s.mozgaz,
         COALESCE(s.vtsz, '') AS vtsz, COALESCE(s.megjegyzes, '') AS megjegyzes, s.afakod,
         CAST(x.n AS DECIMAL(15,2)) AS sornetto,
         CAST(ROUND(x.n * s.afakulcs / 100, x.t) AS DECIMAL(15,2)) AS sorafa,
         CAST(x.n + ROUND(x.n * s.afakulcs / 100, x.t) AS DECIMAL(15,2)) AS sorbrutto
  FROM szla_sor s
  JOIN (SELECT s2.szla, s2.sor, IF(COALESCE(sz.vat, 'HUF') = 'HUF', 0, 2) AS t,
               ROUND(s2.db * s2.ar, IF(COALESCE(sz.vat, 'HUF') = 'HUF', 0, 2)) AS n
          FROM szla_sor s2 LEFT JOIN szla sz ON sz.szla = s2.szla) x ON x.szla = s.szla AND x.sor = s.sor;

-- Packaging-fee rows of an invoice line. The packaging tables come with the product-fee records;
-- until then the view has its columns and no rows.
CREATE OR REPLACE VIEW vw_cikkcsomszla AS
  SELECT CAST(0 AS INT) AS szla, CAST(0 AS INT) AS sor, CAST('' AS CHAR(100)) AS csomanyag_nev,
         CAST(0 AS DECIMAL(15,3)) AS mennyiseg, CAST(0 AS DECIMAL(15,2)) AS termekdij,
         CAST(0 AS DECIMAL(15,2)) AS osszdij
  FROM DUAL WHERE FALSE;

DELIMITER //
-- One row per invoice line (one row with empty line columns for an invoice without lines); the
-- issuer snapshot, buyer and head columns repeat on every row.
CREATE OR REPLACE PROCEDURE sp_rpt_szla(IN pszla INT)
BEGIN
  SELECT sz.szla, sz.szlatip, sz.betujel, sz.szlaszam, sz.szlastr, sz.szlastr AS pdftitle,
         COALESCE(st.szlatip_nev, '') AS szlatip_nev,
         IF(COALESCE(e.szlastr, sz.eredetistr, '') = '', '',
            CONCAT('Eredeti számla: ', COALESCE(e.szlastr, sz.eredetistr))) AS eredetistr2,
         COALESCE(NULLIF(sz.eredetistr, ''), e.szlastr, '') AS eredetistr,
         COALESCE(fh.felhasznalo_nev, sz.felhasznalo, '') AS alkalmazott_nev,
         sz.dat_kiadva, sz.dat_szallhat, sz.dat_fizhat, sz.fiztip, COALESCE(f.fiztip_nev, '') AS fiztip_nev,
         COALESCE(f.kellkerek, 'N') AS kellkerek, COALESCE(f.csekkes, 'N') AS csekkes,
         sz.vat, sz.vatszorzo, sz.gyujtoszla, sz.storno, sz.kesz, sz.am, sz.fa, sz.afas, sz.orszag,
         COALESCE(sz.megjegyzes, '') AS megjegyzes, sz.termdijas,
         IF(sz.termdijas = 'I', COALESCE(b.termdijszoveg1, ''), '') AS termdijszoveg,
         IF(sz.termdijas = 'I', COALESCE(b.eprszoveg1, ''), '') AS eprszoveg,
         COALESCE(sz.nyomtatva, 0) AS nyomtatva,
         (SELECT COALESCE(GROUP_CONCAT(fn_szamszoveg(m.prntip, m.mozgaz) ORDER BY m.mozgaz SEPARATOR ', '), '')
            FROM mozgas m WHERE m.szamla = sz.szla) AS mozgaz,
         sz.ttulajdonos, sz.tirszvaroscim, sz.tadoszam, sz.tkozadoszam, sz.tbank, sz.tvallig, sz.teng_szam,
         sz.tkata, sz.tegyeni,
         sz.ugyfel, COALESCE(u.ugyfel_nev, '') AS ugyfel_nev, COALESCE(u.ugyfelkod, '') AS ugyfelkod,
         TRIM(CONCAT(COALESCE(u.szla_irsz, ''), ' ', COALESCE(u.szla_varos, ''),
                     IF(TRIM(CONCAT(COALESCE(u.szla_cim, ''), ' ', COALESCE(u.szla_kozterulet, ''), ' ',
                                    COALESCE(u.szla_hazszam, ''))) = '', '',
                        CONCAT(', ', TRIM(CONCAT(COALESCE(u.szla_cim, ''), ' ', COALESCE(u.szla_kozterulet, ''),
                                                 ' ', COALESCE(u.szla_hazszam, ''))))))) AS irszvaroscim,
         COALESCE(u.adoszam, '') AS adoszam, COALESCE(u.kozadoszam, '') AS kozadoszam,
         CONCAT_WS(' / ', NULLIF(COALESCE(u.adoszam, ''), ''), NULLIF(COALESCE(u.kozadoszam, ''), '')) AS adoszamstr,
         COALESCE(u.bankszamla, '') AS bankszamla, '' AS swiftiban, COALESCE(u.kedvezmeny, 0) AS kedvezmeny,
         COALESCE(u.eng_szam, '') AS eng_szam, COALESCE(u.nyelv, 0) AS nyelv,
         COALESCE(NULLIF(sz.kapcsolat, ''), u.kapcsolat, '') AS kapcsstr,
         s.sor, s.cikkszam, COALESCE(c.termekszam, '') AS termekszam, s.mozgaz AS smozgaz,
         COALESCE(s.cikkszam_nev, '') AS cikkszam_nev, COALESCE(s.mert, '') AS mert,
         COALESCE(NULLIF(s.vtsz, ''), c.vtsz, '') AS vtsz, COALESCE(c.kodtipus, '') AS kodtipus,
         s.db, s.ar AS egysar, s.sornetto, s.afakulcs, s.sorafa, s.sorbrutto, s.megjegyzes AS sormegj,
         IF(COALESCE(s.mozgaz, 0) = 0, '', CAST(s.mozgaz AS CHAR)) AS smozgazstr
  FROM szla sz
  LEFT JOIN szlatip st ON st.szlatip = sz.szlatip
  LEFT JOIN szla e ON e.szla = sz.eredeti
  LEFT JOIN fiztip f ON f.fiztip = sz.fiztip
  LEFT JOIN felhasznalo fh ON fh.felhasznalo = sz.felhasznalo
  LEFT JOIN ugyfel u ON u.ugyfel = sz.ugyfel
  LEFT JOIN vw_szla_sor_ertek s ON s.szla = sz.szla
  LEFT JOIN cikkszam c ON c.cikkszam = s.cikkszam
  LEFT JOIN (SELECT * FROM beallit ORDER BY beallit LIMIT 1) b ON TRUE
  WHERE sz.szla = pszla
  ORDER BY s.sor;
END//

-- One row per VAT code of an invoice with the invoice's totals and its VAT in forints repeated.
CREATE OR REPLACE PROCEDURE sp_szlaossz(IN pszla INT)
BEGIN
  SELECT k.afakod, k.afakulcs,
         COALESCE(a.afakod_nev, CONCAT(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM k.afakulcs)), '%')) AS afakod_nev,
         k.netto, k.afa, k.brutto,
         ROUND(t.szlaafa * COALESCE(sz.vatszorzo, 1), 0) AS afaft,
         t.szlanetto, t.szlaafa, t.szlabrutto
  FROM (SELECT afakod, afakulcs, SUM(sornetto) AS netto, SUM(sorafa) AS afa, SUM(sorbrutto) AS brutto
          FROM vw_szla_sor_ertek WHERE szla = pszla GROUP BY afakod, afakulcs) k
  JOIN (SELECT SUM(sornetto) AS szlanetto, SUM(sorafa) AS szlaafa, SUM(sorbrutto) AS szlabrutto
          FROM vw_szla_sor_ertek WHERE szla = pszla) t
  JOIN szla sz ON sz.szla = pszla
  LEFT JOIN afakod a ON a.afakod = k.afakod
  ORDER BY k.afakulcs DESC, k.afakod;
END//
DELIMITER ;
