-- The demo owner's online-invoice user: the one the local fake tax authority knows.
UPDATE tulajdonos SET nuvec_login = 'mintatechuser01', nuvec_pwd = 'Minta-Jelszo-1',
  nuvec_xmlsign = 'ab-cd12-3456789abcdef1MINTA', nuvec_exchange = '1234MINTAKULCS99'
WHERE COALESCE(nuvec_login, '') = '';
