-- Invoices marked as collective although at most one delivery note points at them.
CREATE OR REPLACE VIEW vw_eznemgyujto AS
  SELECT szla.szla FROM szla
  WHERE szla.gyujtoszla = 'I'
    AND (SELECT COUNT(*) FROM mozgas WHERE mozgas.szamla = szla.szla) < 2;
