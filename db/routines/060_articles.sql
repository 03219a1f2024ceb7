-- Customer and size lists, the numeric value of a code and the server-side code counters.
CREATE OR REPLACE VIEW vw_ugyfel AS
  SELECT u.*,
         CONCAT_WS(' ', NULLIF(u.szla_irsz, ''), NULLIF(u.szla_varos, ''),
                   NULLIF(CONCAT_WS(' ', NULLIF(u.szla_cim, ''), NULLIF(u.szla_kozterulet, ''),
                                    NULLIF(u.szla_hazszam, '')), '')) AS cimstr,
         -- the customer list's debt rule: the unpaid part of finished invoices, a cancelled one and
         -- its cancelling invoice left out together
         COALESCE((SELECT SUM(s.brutto - COALESCE(s.penzfizetve, 0)) FROM szla s
                   WHERE s.ugyfel = u.ugyfel AND s.kesz = 'I' AND s.fizetve = 'N' AND s.storno = 'N'
                     AND s.bejovo = 'N' AND s.szlatip <> 'W'), 0) AS tartozas,
         COALESCE((SELECT SUM(s.brutto - COALESCE(s.penzfizetve, 0)) FROM szla s
                   WHERE s.ugyfel = u.ugyfel AND s.kesz = 'I' AND s.fizetve = 'N' AND s.storno = 'N'
                     AND s.bejovo = 'N' AND s.szlatip <> 'W' AND s.dat_fizhat < CURDATE()), 0) AS lejart,
         COALESCE(k.uzletkoto_nev, '') AS uzletkoto_nev,
         COALESCE(f.fiztip_nev, '') AS fiztip_nev
  FROM ugyfel u
  LEFT JOIN uzletkoto k ON k.uzletkoto = u.uzletkoto
  LEFT JOIN fiztip f ON f.fiztip = u.fiztip
  WHERE u.torolve = 'N';

CREATE OR REPLACE VIEW vw_meret AS
  SELECT m.cikkszam, m.meret, m.vonalkod, m.db, COALESCE(c.cikkszam_nev, '') AS cikkszam_nev
  FROM meret m LEFT JOIN cikkszam c ON c.cikkszam = m.cikkszam;

DELIMITER //
-- The digits of a code as a number (at most 18 of them); the same rule as the stored column
-- cikkszam.kodszam, so the code counter and this function always agree.
CREATE OR REPLACE FUNCTION fn_csakszam(pkod VARCHAR(100)) RETURNS BIGINT
  DETERMINISTIC NO SQL
BEGIN
  IF pkod IS NULL THEN
    RETURN 0;
  END IF;
  RETURN CAST(CONCAT('0', LEFT(REGEXP_REPLACE(pkod, '[^0-9]+', ''), 18)) AS UNSIGNED);
END//

-- The next code of a counter; it never goes below the largest code already stored (rows loaded by
-- imports or typed by hand). Inside the caller's transaction the counter row is locked exclusively
-- before anything is read, so concurrent callers queue on it instead of each taking a shared lock
-- and deadlocking when both try to upgrade it; the largest stored code is read through an index, so
-- the lock is short. Without a transaction the one UPDATE both raises and reads the counter, so the
-- code stays this connection's even though every statement commits on its own.
-- pnev: 'ugyfelkod', 'szallitokod' (suppliers, counted apart), 'autocikkszam' or 'cikkszam<length>' (automatic article codes of that length).
CREATE OR REPLACE PROCEDURE sp_ujkod(IN pnev VARCHAR(30), OUT pkod BIGINT)
BEGIN
  DECLARE stored BIGINT DEFAULT 0;
  DECLARE hossz INT DEFAULT 0;
  -- The loader creates the counters; one it does not know is created here. On an existing row this
  -- takes the exclusive row lock at once (never a gap lock).
  INSERT INTO kodszamlalo (kodszamlalo, ertek) VALUES (pnev, 0) ON DUPLICATE KEY UPDATE ertek = ertek;
  IF pnev = 'ugyfelkod' THEN
    SELECT COALESCE(MAX(ugyfelkod), 0) INTO stored FROM ugyfel;
  ELSEIF pnev = 'szallitokod' THEN
    SELECT COALESCE(MAX(ugyfelkod), 0) INTO stored FROM vw_szallito;
  ELSEIF pnev = 'autocikkszam' THEN
    SELECT COALESCE(MAX(autocikkszam), 0) INTO stored FROM cikkszam;
  ELSEIF pnev LIKE 'cikkszam%' THEN
    SET hossz = CAST(SUBSTRING(pnev, 9) AS UNSIGNED);
    SELECT COALESCE(MAX(kodszam), 0) INTO stored FROM cikkszam WHERE kodhossz = hossz;
  END IF;
  UPDATE kodszamlalo SET ertek = LAST_INSERT_ID(GREATEST(ertek, stored) + 1) WHERE kodszamlalo = pnev;
  SET pkod = LAST_INSERT_ID();
END//
DELIMITER ;
