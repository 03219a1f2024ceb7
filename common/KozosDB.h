#pragma once
#include <QString>
#include <QSqlRecord>
#include <QVariant>

// Single statements and scalar queries on the main connection. Errors raise EDatabaseError
// with the server's message.
void ExecSql(const QString &sql);
QVariant SelectValue(const QString &sql);
QString SelectStr(const QString &sql, const QString &def = QString());
int SelectInt(const QString &sql, int def = 0);
// The first row of a query; an empty record when there is none.
QSqlRecord SelectRecord(const QString &sql);
