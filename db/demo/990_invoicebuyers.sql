-- Every issued invoice states its buyer as the customer card gave it when it was made, as the invoice
-- editor and the invoicing of delivery notes store it; the demo's hand-written invoices get the same.
UPDATE szla sz JOIN ugyfel u ON u.ugyfel = sz.ugyfel
   SET sz.ugyfel_nev = u.ugyfel_nev, sz.adoszam = COALESCE(u.adoszam, ''), sz.kozadoszam = COALESCE(u.kozadoszam, ''),
       sz.szla_irsz = COALESCE(u.szla_irsz, ''), sz.szla_varos = COALESCE(u.szla_varos, ''),
       sz.szla_kerulet = COALESCE(u.szla_kerulet, ''), sz.szla_cim = COALESCE(u.szla_cim, ''),
       sz.szla_kozterulet = COALESCE(u.szla_kozterulet, ''), sz.szla_hazszam = COALESCE(u.szla_hazszam, ''),
       sz.szla_epulet = COALESCE(u.szla_epulet, ''), sz.szla_lepcsohaz = COALESCE(u.szla_lepcsohaz, ''),
       sz.szla_szint = COALESCE(u.szla_szint, ''), sz.szla_ajto = COALESCE(u.szla_ajto, '')
 WHERE sz.bejovo = 'N' AND sz.ugyfel_nev = '';
