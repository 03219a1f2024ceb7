-- Brands and further price levels of the demo articles, the owner's telephone and remarks about a customer.
UPDATE cikkszam SET marka = 'BOSCH' WHERE cikkszam IN ('A001', 'A003', 'A005', 'A007') AND marka IS NULL;
UPDATE cikkszam SET marka = 'MAKITA' WHERE cikkszam IN ('A002', 'A006', 'A010') AND marka IS NULL;
UPDATE cikkszam SET kisker_ar3 = ROUND(kisker_ar * 0.9), kisker_ar10 = ROUND(kisker_ar * 0.8)
  WHERE kisker_ar3 = 0 AND kisker_ar10 = 0;
UPDATE tulajdonos SET telefon = '+36 1 555 0000' WHERE telefon = '';

INSERT IGNORE INTO ugyfel_megjegyzes (ugyfel_megjegyzes, ugyfel, rovid, megjegyzes, datum, felhasznalo) VALUES
  (1, 4, 'Első rendelés', 'Telefonon rendelt, átutalással fizet.', '2024-03-05', 'admin'),
  (2, 4, 'Szállítás', 'Csak délelőtt tudnak átvenni árut.', '2024-05-20', 'admin');
