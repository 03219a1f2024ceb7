-- The questions at closing count unbooked documents of the last week and unfinished invoices of the
-- last month; these keep the counts to the few open rows on a large file.
ALTER TABLE mozgas ADD INDEX IF NOT EXISTS konyvelve (konyvelve, prntip, datum);
ALTER TABLE szla ADD INDEX IF NOT EXISTS kesz (kesz, dat_kiadva);
ALTER TABLE szla ADD INDEX IF NOT EXISTS kellnuvec (kellnuvec, nav1, nav2);
