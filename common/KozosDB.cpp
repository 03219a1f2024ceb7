#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include <QSqlError>
#include <QSqlQuery>

namespace {
QSqlQuery run(const QString &sql)
{
    TMySQLDatabase *db = MainConnection();
    if (!db || !db->Connected())
        throw EDatabaseError("Nincs adatbázis kapcsolat.", sql);
    LastSql = sql;
    QSqlQuery q(db->Db());
    if (!q.exec(sql)) {
        const QSqlError e = q.lastError();
        throw EDatabaseError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), sql,
                             e.nativeErrorCode().toInt());
    }
    return q;
}
} // namespace

void ExecSql(const QString &sql) { run(sql); }

QVariant SelectValue(const QString &sql)
{
    QSqlQuery q = run(sql);
    return q.next() ? q.value(0) : QVariant();
}

QString SelectStr(const QString &sql, const QString &def)
{
    const QVariant v = SelectValue(sql);
    return v.isNull() ? def : v.toString();
}

int SelectInt(const QString &sql, int def)
{
    const QVariant v = SelectValue(sql);
    bool ok = false;
    const int i = v.toInt(&ok);
    return v.isNull() || !ok ? def : i;
}

QSqlRecord SelectRecord(const QString &sql)
{
    QSqlQuery q = run(sql);
    return q.next() ? q.record() : QSqlRecord();
}
