#pragma once
#include <QString>
#include <QVariant>

class TMySQLDatabase;

// The server converts text into each column's character set and puts "?" in place of a character
// that the set lacks; rows are checked before they are written so that nothing is lost that way.

// The position of the first character of text that the character set (the server's own name:
// "latin2", "utf8mb3", "utf8mb4", ...) cannot hold; -1 when it holds them all. A set that the
// program has no converter for is not checked.
qsizetype FirstUnstorableChar(const QString &text, const QString &charset);

// The character set of a column as the server reports it; empty for a column that holds no text and
// for a table or column that the server does not know. Read once per table and connection
// (db null: the main connection).
QString ColumnCharset(TMySQLDatabase *db, const QString &table, const QString &column);

// True when the database's own character set (its text columns') holds every character of the text.
// A text it cannot hold never reaches the server in a comparison: the server would refuse the
// statement ("Illegal mix of collations") instead of finding nothing. Read once per connection
// (db null: the main connection); without a connection nothing is refused.
bool DatabaseHoldsText(const QString &text, TMySQLDatabase *db = nullptr);

// Throws EAppError naming the field (label, else the column) and the character when a text value
// does not fit its column. Other values and unknown columns pass.
void CheckStorableText(TMySQLDatabase *db, const QString &table, const QString &column, const QVariant &value,
                       const QString &label = QString());
