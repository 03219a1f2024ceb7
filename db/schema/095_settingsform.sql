-- Settings row columns that only the settings dialog edits.
ALTER TABLE beallit
  ADD COLUMN IF NOT EXISTS penzforgelsz CHAR(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS lehetnegativszla CHAR(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS nem_jov_eng_keresk_szla CHAR(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS jov_eng_keresk_szla CHAR(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS termdijszoveg1 TEXT DEFAULT '',
  ADD COLUMN IF NOT EXISTS termdijszoveg2 TEXT DEFAULT '',
  ADD COLUMN IF NOT EXISTS eprszoveg1 TEXT DEFAULT '',
  ADD COLUMN IF NOT EXISTS eprszoveg2 TEXT DEFAULT '',
  ADD COLUMN IF NOT EXISTS vanpgep CHAR(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS micramodem CHAR(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS curlindit TEXT DEFAULT '',
  ADD COLUMN IF NOT EXISTS ekaersimple CHAR(1) DEFAULT 'N';
