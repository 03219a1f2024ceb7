-- The demo loaded its incoming invoices ten days ago: "Betöltés" fetches the days since.
UPDATE beallit SET szlabetoltve = CURDATE() - INTERVAL 10 DAY WHERE szlabetoltve IS NULL;
