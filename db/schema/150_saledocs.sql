-- The till counts the codes of new suppliers apart from those of customers.
INSERT IGNORE INTO kodszamlalo (kodszamlalo) VALUES ('szallitokod');
