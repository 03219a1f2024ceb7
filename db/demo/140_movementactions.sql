-- Articles of the demo shop with a second VAT rate, and the editor's VAT switch that uses them.
UPDATE cikkszam SET afakod2 = 1, afakulcs2 = 27 WHERE cikkszam = 'A004';
UPDATE cikkszam SET afakod2 = 3, afakulcs2 = 5 WHERE cikkszam = 'A005';
UPDATE beallit SET vanketafakulcs = 'I';
