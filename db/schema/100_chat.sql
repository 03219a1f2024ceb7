-- Palvo's messages between users. The server stamps every row and starts it unread.
CREATE TABLE IF NOT EXISTS chat (
  chat INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  felh1 VARCHAR(15) NOT NULL DEFAULT '',
  felh2 VARCHAR(15) NOT NULL DEFAULT '',
  szoveg LONGTEXT,
  olvasva CHAR(1) NOT NULL DEFAULT 'N',
  rogzitve DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  -- the unread poll: recipient, unread, senders in order
  KEY chat_olvasatlan (felh2, olvasva, felh1),
  -- one conversation's rows
  KEY chat_par (felh1, felh2, chat)
) ENGINE=InnoDB;

-- One-use start tokens that Tarnix leaves for the Palvo it starts: only the token's digest is kept,
-- with its user and a short expiry; Palvo deletes the row when it takes the token.
CREATE TABLE IF NOT EXISTS chat_indito (
  kivonat CHAR(128) NOT NULL PRIMARY KEY,
  felhasznalo VARCHAR(15) NOT NULL,
  lejar DATETIME NOT NULL,
  KEY lejar (lejar)
) ENGINE=InnoDB;
