#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QFile;
class QProgressBar;
class TMySQLDatabase;

// How one table's rows are written as INSERT statements.
struct TInsertStyle {
    bool ignore = false;      // INSERT IGNORE
    bool quoteNames = false;  // `table` (`col`,...) instead of table (col,...) in lower case
    QByteArray rowBreak;      // before each row's "("
    QByteArray statementEnd;  // after a statement's last row
    QByteArray statementGap;  // between two statements
    int rowsPerStatement = 0; // 0: no row limit
    qsizetype statementBytes = 0; // a statement ends after the row that reaches this size; 0: no limit
};

// Streams a table's rows (SELECT *) into out as INSERT statements, straight from the client library's
// result and the server's own text of each value: numbers, DECIMALs and dates exactly as stored,
// texts escaped, binary values in hex. Whenever out reaches about chunkBytes, chunkFull(rowsSoFar) is
// called to write it away (it clears out); without it everything stays in out. Returns the row count.
qint64 StreamTableInserts(TMySQLDatabase *db, const QString &table, const TInsertStyle &style, QByteArray &out,
                          const std::function<void(qint64)> &chunkFull = {}, qsizetype chunkBytes = 1 << 20);

// The server's estimate of a table's row count (for progress).
qint64 EstimatedTableRows(TMySQLDatabase *db, const QString &table);

// Writes buf to f and empties it; a failed write is an error.
void WriteDumpChunk(QFile &f, QByteArray &buf);

// Progress of a backup: every table has DumpSlotSteps steps on the bar.
constexpr int DumpSlotSteps = 100;

// While a backup reads, its connection shows times in UTC (the file says so in its first lines), so
// TIMESTAMP values come back unchanged on a server in another time zone. Restores the zone after.
class TDumpTimeZone {
public:
    explicit TDumpTimeZone(TMySQLDatabase *db);
    ~TDumpTimeZone();
    TDumpTimeZone(const TDumpTimeZone &) = delete;
    TDumpTimeZone &operator=(const TDumpTimeZone &) = delete;

private:
    TMySQLDatabase *m_db;
};

// The first lines of a backup file: the texts' character set, key values of 0 kept as they are
// (not taken as "next automatic number"), and UTC times.
QByteArray DumpSessionLines(const QByteArray &lineEnd);

// One table of a backup file: its statements are appended to buf, which goes to f in chunks of about
// 1 MB while bar moves within the table's slot (what is left in buf is the caller's to write).
qint64 DumpTableToFile(TMySQLDatabase *db, const QString &table, const TInsertStyle &style, QFile &f, QByteArray &buf,
                     QProgressBar *bar, int slot);
