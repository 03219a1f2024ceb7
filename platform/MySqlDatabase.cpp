#include "MySqlDatabase.h"
#include "AppError.h"
#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QAtomicInt counter;
TMySQLDatabase *g_main = nullptr;

QString newConnectionName(const char *prefix)
{
    return QString("%1_%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
}

void configure(QSqlDatabase &db, const TConnParams &p, int timeout)
{
    db.setDatabaseName(p.database);
    db.setHostName(p.host);
    db.setPort(p.port);
    db.setUserName(p.user);
    db.setPassword(p.password);
    db.setConnectOptions(QString("MYSQL_OPT_CONNECT_TIMEOUT=%1;CLIENT_COMPRESS=1").arg(timeout));
}

QString clientMessage(const QSqlError &e)
{
    QString m = e.databaseText().trimmed();
    if (m.isEmpty())
        m = e.text().trimmed();
    return m;
}
} // namespace

TMySQLDatabase *MainConnection() { return g_main; }
void SetMainConnection(TMySQLDatabase *db) { g_main = db; }

TMySQLDatabase::TMySQLDatabase(QObject *parent) : QObject(parent), m_name(newConnectionName("main"))
{
    QSqlDatabase::addDatabase("QMYSQL", m_name);
}

TMySQLDatabase::~TMySQLDatabase()
{
    if (g_main == this)
        g_main = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

TMySQLDatabase::TMySQLDatabase(const TMySQLDatabase &other, TCloneTag)
    : QObject(nullptr), DatabaseName(other.DatabaseName), Host(other.Host), UserName(other.UserName),
      UserPassword(other.UserPassword), Port(other.Port), ConnectTimeout(other.ConnectTimeout),
      m_name(newConnectionName("clone")), m_cloned(true)
{
    // The thread-safe clone: the copy belongs to the calling thread.
    QSqlDatabase::cloneDatabase(other.ConnectionName(), m_name);
}

std::unique_ptr<TMySQLDatabase> TMySQLDatabase::CloneOf(const TMySQLDatabase &other)
{
    return std::unique_ptr<TMySQLDatabase>(new TMySQLDatabase(other, TCloneTag{}));
}

qint64 TMySQLDatabase::ConnectionId() const
{
    if (!Connected())
        return 0;
    QSqlQuery q(Db());
    if (!q.exec("SELECT CONNECTION_ID()") || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

void TMySQLDatabase::prepare(QSqlDatabase &db)
{
    if (!m_cloned)
        configure(db, {DatabaseName, Host, Port, UserName, UserPassword}, ConnectTimeout);
}

void TMySQLDatabase::SetParams(const TConnParams &p)
{
    DatabaseName = p.database;
    Host = p.host;
    Port = p.port;
    UserName = p.user;
    UserPassword = p.password;
}

QSqlDatabase TMySQLDatabase::Db() const { return QSqlDatabase::database(m_name, false); }

bool TMySQLDatabase::Connected() const { return Db().isOpen(); }

void TMySQLDatabase::Open()
{
    QSqlDatabase db = Db();
    if (db.isOpen())
        db.close();
    prepare(db);
    if (!db.open())
        throw EDatabaseError(clientMessage(db.lastError()), QString(), db.lastError().nativeErrorCode().toInt());
    applySessionSettings();
}

void TMySQLDatabase::Close() { Db().close(); }

void TMySQLDatabase::applySessionSettings()
{
    QSqlQuery q(Db());
    q.exec("SET collation_connection = 'utf8mb4_hungarian_ci'");
}

bool TMySQLDatabase::EnsureConnected()
{
    QSqlDatabase db = Db();
    if (db.isOpen()) {
        QSqlQuery q(db);
        if (q.exec("SELECT 1"))
            return true;
        const int code = q.lastError().nativeErrorCode().toInt();
        // 2006: server has gone away, 2013: lost connection during query.
        if (code != 2006 && code != 2013)
            return true;
        db.close();
    }
    prepare(db);
    if (!db.open())
        return false;
    applySessionSettings();
    emit Reconnected();
    return true;
}

bool TMySQLDatabase::TestConnection(const TConnParams &p, QString *error, int timeoutSeconds)
{
    const QString name = newConnectionName("test");
    bool ok;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
        configure(db, p, timeoutSeconds);
        ok = db.open();
        if (!ok && error)
            *error = clientMessage(db.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
