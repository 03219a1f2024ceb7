-- Settings of the demo shop: logins off, Hungarian defaults, no outside services.
UPDATE beallit SET
  letolteslink = 'https://letoltes.minta.example/tarnix/{ev}/tarnix_setup.exe',
  letoltesjelszo = '',
  alapfiztip = 1, alapafakod = 1, alapafa = 27, vat = 'HUF', alaporszag = 'HU', alapvaros = 'Budapest',
  def_maganszemely = 'N', nettoalap = 'I', lehetnegativ = 'I', vanbelep = 'N',
  szlapld = 2, szallpld = 1, szlabetu = 'A', szlaindul = 1, alapszallhat = 8,
  formatdb = '### ### ##0.00', formatft = '### ### ##0', formatvat = '### ### ##0.00',
  adoszammaszk = '00000000-0-00;1;_', bankmaszk = '00000000-00000000-00000000;1;_',
  m1 = 'termekszam', m2 = 'db', m3 = 'mert', m4 = 'kisker_ar', m5 = 'kategoria',
  mnevszin = 'Szín', mnevszinkod = 'Színkód',
  vanmeret = 'I', vanszallmod = 'I', vansokcim = 'I', vanorszag = 'I', vanafa0 = 'I', vanafa1 = 'I',
  vanafa2 = 'I', nyomtatokerdezszla = 'I', vankilepkerdez = 'I', vankilepkerdezszla = 'I',
  gyorsugyfel = 2
WHERE beallit = 1;
