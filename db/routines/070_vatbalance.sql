-- The VAT balance by month: net, gross and VAT of the issued and of the incoming invoices. Finished invoices only;
-- a cancelled invoice and its reversing invoice both count, so they cancel each other out. A query on
-- one month or a range of months reaches the invoices through the index on the VAT month.
CREATE OR REPLACE VIEW vw_afaegyenleg AS
  SELECT s.afahonap AS honap,
         CAST(SUM(IF(s.bejovo = 'N', s.netto, 0)) AS DOUBLE) AS net_kiadott,
         CAST(SUM(IF(s.bejovo = 'I', s.netto, 0)) AS DOUBLE) AS net_besz,
         CAST(SUM(IF(s.bejovo = 'N', s.brutto, 0)) AS DOUBLE) AS brut_kiadott,
         CAST(SUM(IF(s.bejovo = 'I', s.brutto, 0)) AS DOUBLE) AS brut_besz,
         CAST(SUM(IF(s.bejovo = 'N', s.brutto - s.netto, 0)) AS DOUBLE) AS afa_kiadott,
         CAST(SUM(IF(s.bejovo = 'I', s.brutto - s.netto, 0)) AS DOUBLE) AS afa_besz
  FROM szla s
  WHERE s.kesz = 'I' AND s.afahonap IS NOT NULL
  GROUP BY s.afahonap;
