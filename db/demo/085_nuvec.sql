-- The demo owner's online-invoice user: the one the local fake tax authority knows.
UPDATE tulajdonos SET nuvec_login = 'mintatechuser01', nuvec_pwd = 'Minta-Jelszo-1',
  nuvec_xmlsign = 'ab-cd12-3456789abcdef1MINTA', nuvec_exchange = '1234MINTAKULCS99'
WHERE COALESCE(nuvec_login, '') = '';

-- Invoice 2 was accepted by the tax authority and waits for its processing result: the status
-- polling asks for it by its transaction id.
UPDATE szla SET trid = 'DEMO00000000000002' WHERE szla = 2 AND nav1 = 'OK' AND trid = '';
