#pragma once
#include <QString>
#include <QStringList>

// The mariadb client at its own defaults on the test server, as a user restoring a backup runs it.

// Loads a file into the database (none: the file names its own); false with the client's error text.
bool ClientLoadFile(const QString &database, const QString &file, QString *error, int timeoutMs = -1);

// Rows of a query as "a\tb" lines; a failing query adds its error text to errors (or stderr).
QStringList ClientRows(const QString &sql, QStringList *errors = nullptr);

// What must come back from a backup: every base table with its row count and a checksum of its
// values (invisible columns included), CHECKSUM TABLE where it repeats (it differs between equal
// copies of a table with generated columns), and one line per view, routine, trigger and event.
QStringList DatabaseFingerprint(const QString &db, QStringList *errors = nullptr);

// Lines of one fingerprint that the other lacks: "source: …" for what did not come back, "restored: …"
// for what the source did not have.
QStringList FingerprintDifferences(const QStringList &source, const QStringList &restored);
