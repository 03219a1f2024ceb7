-- Web orders and web reservations not yet acknowledged: "key|kind|text", oldest first.
CREATE OR REPLACE VIEW vw_webjelez AS
SELECT CONCAT(m.mozgas, '|', m.prntip, '|', TRIM(CONCAT(COALESCE(u.ugyfel_nev, ''), ' ',
              COALESCE(m.bizonylat, '')))) AS jelezstr
  FROM mozgas m LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
 WHERE m.adatforras = 'web' AND m.jelezve = 'N' AND m.storno = 'N'
 ORDER BY m.mozgas;

-- Web-shop messages not yet shown.
CREATE OR REPLACE VIEW vw_webuzenet AS
SELECT CONCAT(w.webuzenet, '|U|', TRIM(CONCAT(w.nev, ' ', COALESCE(w.szoveg, '')))) AS jelezstr
  FROM webuzenet w
 WHERE w.jelezve = 'N'
 ORDER BY w.webuzenet;

-- Reported invoices whose processing at the tax authority is not final yet (DONE, ABORTED, ERROR,
-- WARN and INFO are final).
CREATE OR REPLACE VIEW vw_nuvecstatusz AS
SELECT szla, trid
  FROM szla
 WHERE nav1 = 'OK' AND trid <> '' AND (nav2 IS NULL OR nav2 IN ('', 'RECEIVED', 'PROCESSING', 'SAVED'));

DROP FUNCTION IF EXISTS fn_vanmegnuvec;
DELIMITER //
-- The number of invoices marked for the online report whose report does not stand at the
-- authority (fn_nuvecbent): a failed upload leaves its invoice open and marked, and an upload
-- answered without a transaction id or refused in processing must be sent again. An invoice
-- uploaded and still in processing is sent. The rule of fn_nuvecbent is written out in two index
-- ranges: a function call per row made the count at closing read every marked invoice.
CREATE FUNCTION fn_vanmegnuvec() RETURNS INT
READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(*) FROM szla
           WHERE kellnuvec = 'I' AND bejovo = 'N' AND szlatip NOT IN ('A', 'B', 'P')
             AND (nav1 IS NULL OR nav1 <> 'OK'))
       + (SELECT COUNT(*) FROM szla
           WHERE kellnuvec = 'I' AND bejovo = 'N' AND szlatip NOT IN ('A', 'B', 'P')
             AND nav1 = 'OK' AND (nav2 IS NULL OR nav2 <> 'DONE')
             AND (COALESCE(trid, '') = '' OR nav2 IN ('ERROR', 'ABORTED')));
END//
DELIMITER ;
