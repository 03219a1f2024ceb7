-- The datum a modifying document corrects and its correct value.
ALTER TABLE szla
  ADD COLUMN IF NOT EXISTS szlamodadat INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS szlamodadat_nev VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS helyesertek VARCHAR(100) NOT NULL DEFAULT '';
