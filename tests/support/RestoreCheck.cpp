/*
 * Loads dumps through the mariadb client and reduces a database to text lines that can be compared
 * with those of its restored copy. DatabaseFingerprint first reads the column list, builds one
 * checksum query per base table from it, then adds CHECKSUM TABLE results and the names of the
 * other objects. The lines leave out the database name, so copies under different names can match.
 * FingerprintDifferences reports what either side lacks.
 */
#include "RestoreCheck.h"
#include "TestDatabase.h"
#include <QMap>
#include <QProcess>
#include <QSet>
#include <cstdio>

namespace {
// The client accepts --no-defaults only as its first option, so callers append to this list.
QStringList clientArgs() { return {"--no-defaults", "-S", TestDatabase::socket(), "-uroot"}; }

// Doubles quotes inside an SQL string: it's becomes 'it''s'.
QString quoted(const QString &name) { return "'" + QString(name).replace("'", "''") + "'"; }
} // namespace

bool ClientLoadFile(const QString &database, const QString &file, QString *error, int timeoutMs)
{
    QProcess p;
    p.setStandardInputFile(file);
    // Without a database argument the client starts with none selected, and the file has to choose
    // one itself.
    p.start("mariadb", clientArgs() + (database.isEmpty() ? QStringList() : QStringList{database}));
    p.waitForFinished(timeoutMs);
    *error = QString::fromUtf8(p.readAllStandardError()).left(2000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList ClientRows(const QString &sql, QStringList *errors)
{
    QProcess p;
    p.start("mariadb", clientArgs() + QStringList{"-N", "-B", "--default-character-set=utf8mb4", "-e", sql});
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString text = QString::fromUtf8(p.readAllStandardError());
        if (errors)
            *errors << text;
        else
            std::fprintf(stderr, "query failed: %s\n", qPrintable(text));
    }
    // Output printed before a failure is still returned, so callers look at the errors as well.
    // Empty lines are dropped, and with them a row holding a single empty string.
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QStringList DatabaseFingerprint(const QString &db, QStringList *errors)
{
    QMap<QString, QStringList> columns;
    QSet<QString> generated;
    // Columns are listed by name because SELECT * leaves out invisible ones; the ordinal order
    // keeps the checksum input the same for equal tables.
    for (const QString &line : ClientRows("SELECT TABLE_NAME, COLUMN_NAME, EXTRA LIKE '%GENERATED%' FROM "
                                          "information_schema.COLUMNS WHERE TABLE_SCHEMA = " + quoted(db) +
                                          " AND TABLE_NAME IN (SELECT TABLE_NAME FROM information_schema.TABLES "
                                          "WHERE TABLE_SCHEMA = " + quoted(db) + " AND TABLE_TYPE = 'BASE TABLE') "
                                          "ORDER BY TABLE_NAME, ORDINAL_POSITION",
                                          errors)) {
        const QStringList f = line.split('\t');
        columns[f[0]] << "`" + f[1] + "`";
        if (f[2] == "1")
            generated << f[0];
    }
    QStringList sums, plain;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // CONCAT_WS skips NULLs, so (NULL, 'a') and ('a', NULL) would both read 'a'. The ISNULL
        // flags, 10 and 01, tell them apart.
        QStringList nulls;
        for (const QString &c : it.value())
            nulls << "ISNULL(" + c + ")";
        // Summing the row checksums makes row order irrelevant, and COALESCE turns the NULL sum of
        // an empty table into 0. The four values are filled in together, so a percent sign in a
        // name is not taken for a place marker.
        sums << QString("SELECT '%1', COUNT(*), COALESCE(SUM(CRC32(CONCAT_WS(0x1f, %3, CONCAT(%4)))), 0) FROM `%2`.`%1`")
                    .arg(it.key(), db, it.value().join(", "), nulls.join(", "));
        if (!generated.contains(it.key()))
            plain << QString("`%2`.`%1`").arg(it.key(), db);
    }
    QStringList out = ClientRows(sums.join(" UNION ALL ") + " ORDER BY 1", errors);
    // The server prefixes each table with its database; with db "shop", "shop.item" becomes
    // "checksum item" before its sum.
    for (QString line : ClientRows("CHECKSUM TABLE " + plain.join(", "), errors))
        out << "checksum " + line.remove(db + ".");
    // These lines hold names and kinds, not definitions.
    out << ClientRows("SELECT CONCAT('view ', TABLE_NAME) FROM information_schema.VIEWS WHERE TABLE_SCHEMA = " +
                          quoted(db) +
                          " UNION ALL SELECT CONCAT(ROUTINE_TYPE, ' ', ROUTINE_NAME) FROM information_schema.ROUTINES "
                          "WHERE ROUTINE_SCHEMA = " + quoted(db) +
                          " UNION ALL SELECT CONCAT('trigger ', TRIGGER_NAME) FROM information_schema.TRIGGERS "
                          "WHERE TRIGGER_SCHEMA = " + quoted(db) +
                          " UNION ALL SELECT CONCAT('event ', EVENT_NAME) FROM information_schema.EVENTS "
                          "WHERE EVENT_SCHEMA = " + quoted(db) + " ORDER BY 1",
                      errors);
    return out;
}

// Compares by membership, so order and repeats do not count. A table whose rows changed appears
// twice, once with its source sums and once with the restored ones.
QStringList FingerprintDifferences(const QStringList &source, const QStringList &restored)
{
    QStringList out;
    for (const QString &line : source)
        if (!restored.contains(line))
            out << "source: " + line;
    for (const QString &line : restored)
        if (!source.contains(line))
            out << "restored: " + line;
    return out;
}
