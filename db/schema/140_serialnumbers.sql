-- Serial (production) numbers of the lines of booked stock documents; written only by sp_gyszam_add
-- and sp_gyszam_del.
CREATE TABLE IF NOT EXISTS mozgas_sorok_gyszam (
  mozgas INT NOT NULL,
  sor INT NOT NULL,
  gyszam VARCHAR(60) NOT NULL,
  PRIMARY KEY (mozgas, sor, gyszam),
  KEY gyszam (gyszam)
) ENGINE=InnoDB;
