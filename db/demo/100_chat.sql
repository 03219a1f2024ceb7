-- A short conversation between admin and olvaso: yesterday's and today's messages, admin's newest
-- one still unread, and an older unread one from olvaso.
INSERT IGNORE INTO chat (chat, felh1, felh2, szoveg, olvasva, rogzitve) VALUES
  (1, 'olvaso', 'admin', 'Kérem a múlt heti szállítás számláját.', 'N', NOW() - INTERVAL 5 DAY),
  (2, 'admin', 'olvaso', 'Jó reggelt! Ma délután leltár lesz.', 'I', NOW() - INTERVAL 1 DAY),
  (3, 'olvaso', 'admin', 'Rendben, ott leszek.', 'I', NOW() - INTERVAL 1 DAY + INTERVAL 5 MINUTE),
  (4, 'olvaso', 'admin', 'A raktárban kevés a címke.', 'I', NOW() - INTERVAL 1 HOUR),
  (5, 'admin', 'olvaso', 'Rendelek holnapra.', 'N', NOW() - INTERVAL 30 MINUTE);
