#include "MySqlDatabase.h"
#include "AppError.h"
#include <QAtomicInt>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <mysql.h>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#endif

namespace {
QAtomicInt counter;
TMySQLDatabase *g_main = nullptr;

QString newConnectionName(const char *prefix)
{
    return QString("%1_%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
}

void configure(QSqlDatabase &db, const TConnParams &p)
{
    db.setDatabaseName(p.database);
    db.setHostName(p.host);
    db.setPort(p.port);
    db.setUserName(p.user);
    db.setPassword(p.password);
    const int t = p.timeout > 0 ? p.timeout : 30;
    const QString host = p.host.trimmed().toLower();
    const bool local = host.isEmpty() || host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") ||
                       host == QLatin1String("::1") || host.startsWith(u'/');
    QString options = QString("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1").arg(t);
    // Compression pays only over a network: on this machine it costs every read its time (a long
    // list about a half more), whether the connection reads whole tables or not.
    if (!local)
        options += QLatin1String(";CLIENT_COMPRESS=1");
    db.setConnectOptions(options);
}

QString clientMessage(const QSqlError &e)
{
    QString m = e.databaseText().trimmed();
    if (m.isEmpty())
        m = e.text().trimmed();
    return m;
}

MYSQL *handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // The driver registers the pointer type under its struct name.
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(h.constData());
}

// True when the peer has closed the socket (or reset it) while we sent nothing: an idle client
// connection receives no data, so end of stream or an error here means the server is gone.
bool socketClosed(my_socket s)
{
#ifdef _WIN32
    WSAPOLLFD p{s, POLLRDNORM, 0};
    if (WSAPoll(&p, 1, 0) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL))
        return true;
    char c;
    return recv(s, &c, 1, MSG_PEEK) <= 0;
#else
    short events = POLLIN;
#ifdef POLLRDHUP
    events |= POLLRDHUP;
#endif
    pollfd p{s, events, 0};
    if (poll(&p, 1, 0) <= 0)
        return false;
    short gone = POLLHUP | POLLERR | POLLNVAL;
#ifdef POLLRDHUP
    gone |= POLLRDHUP;
#endif
    if (p.revents & gone)
        return true;
    char c;
    const ssize_t n = recv(s, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
#endif
}

// Statements that only read and do not depend on the session (its variables, last insert id):
// sending one again on a new connection gives the same answer.
bool repeatable(const QString &sql)
{
    static const QRegularExpression readOnly(
        QStringLiteral("^\\s*(\\(\\s*)*(SELECT|SHOW|DESCRIBE|DESC|EXPLAIN)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression session(QStringLiteral("@|LAST_INSERT_ID|FOUND_ROWS|ROW_COUNT|CONNECTION_ID"),
                                            QRegularExpression::CaseInsensitiveOption);
    return readOnly.match(sql).hasMatch() && !session.match(sql).hasMatch();
}

// A lost connection always reaches the caller as the client's "lost connection" error, so the
// error handling knows it by one number.
[[noreturn]] void raise(const QSqlError &e, const QString &sql)
{
    QString msg = clientMessage(e);
    int code = e.nativeErrorCode().toInt();
    if (TMySQLDatabase::IsConnectionLost(code) && code != 2006 && code != 2013) {
        msg += QStringLiteral(" [%1]").arg(code);
        code = 2013;
    }
    throw EDatabaseError(msg, sql, code);
}
} // namespace

QString ServerErrorAdvice(int code)
{
    switch (code) {
    case 2003: case 2005: case 2006: case 2013:
        return QStringLiteral("Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges.");
    case 1213:
        return QStringLiteral("Adatbázis elérés probléma (1213 - Deadlock found...), a program újraindítása szükséges.");
    case 1040:
        return QStringLiteral("Adatbázis elérés probléma (1040 - Túl sok felhasználói kapcsolat), a program "
                              "újraindítása szükséges.");
    case 1205:
        return QStringLiteral("Adatbázis elérés probléma (1205 - Lock wait timeout exceeded), hívja rendszergazdáját.");
    default:
        return QString();
    }
}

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

void TMySQLDatabase::SetParams(const TConnParams &p)
{
    DatabaseName = p.database;
    Host = p.host;
    Port = p.port;
    UserName = p.user;
    UserPassword = p.password;
    Timeout = p.timeout;
    Bulk = p.bulk;
}

TConnParams TMySQLDatabase::params() const { return {DatabaseName, Host, Port, UserName, UserPassword, Timeout, Bulk}; }

std::unique_ptr<TMySQLDatabase> TMySQLDatabase::CloneOf(const TMySQLDatabase &other)
{
    // Every connect option follows from the parameters, so a copy of them is a copy of the setup.
    auto copy = std::make_unique<TMySQLDatabase>();
    copy->SetParams(other.params());
    return copy;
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

QSqlDatabase TMySQLDatabase::Db() const { return QSqlDatabase::database(m_name, false); }

bool TMySQLDatabase::Connected() const { return Db().isOpen(); }

void TMySQLDatabase::Open()
{
    QSqlDatabase db = Db();
    if (db.isOpen())
        db.close();
    m_wanted = false;
    configure(db, params());
    if (!db.open())
        throw EDatabaseError(clientMessage(db.lastError()), QString(), db.lastError().nativeErrorCode().toInt());
    applySessionSettings();
    m_wanted = true;
}

void TMySQLDatabase::Close()
{
    m_wanted = false;
    Db().close();
}

void TMySQLDatabase::applySessionSettings()
{
    QSqlQuery q(Db());
    q.exec("SET collation_connection = 'utf8mb4_hungarian_ci'");
    // A row lock that is not granted ends as the server's lock-wait error before the read time-out
    // would take it for a lost connection.
    q.exec(QString("SET SESSION innodb_lock_wait_timeout = LEAST(@@innodb_lock_wait_timeout, %1)")
               .arg(qMax(1, Timeout - 5)));
}

bool TMySQLDatabase::IsConnectionLost(int code)
{
    // 2006 gone away, 2013 and 2055 lost during a query, 1927 killed, 1053 shut down,
    // 4031 closed for inactivity.
    return code == 2006 || code == 2013 || code == 2055 || code == 1927 || code == 1053 || code == 4031;
}

bool TMySQLDatabase::InTransaction() const
{
    if (m_unitDepth > 0)
        return true;
    const MYSQL *m = handleOf(Db());
    return m && ((m->server_status & SERVER_STATUS_IN_TRANS) || !(m->server_status & SERVER_STATUS_AUTOCOMMIT));
}

bool TMySQLDatabase::peerClosed() const
{
    MYSQL *m = handleOf(Db());
    // Result sets still waiting on the wire make the socket readable too.
    if (!m || mysql_more_results(m))
        return false;
    const my_socket s = mysql_get_socket(m);
#ifdef _WIN32
    if (s == INVALID_SOCKET)
        return false;
#else
    if (s < 0)
        return false;
#endif
    return socketClosed(s);
}

void TMySQLDatabase::reconnect(const QString &sql)
{
    QSqlDatabase db = Db();
    db.close();
    configure(db, params());
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db.close();
        int code = e.nativeErrorCode().toInt();
        // The MariaDB client gives a refused TCP connection the local-socket number; either way the
        // server cannot be reached.
        if (code == 2002)
            code = 2003;
        throw EDatabaseError(clientMessage(e), sql, code);
    }
    applySessionSettings();
    emit Reconnected();
}

QSqlDatabase TMySQLDatabase::ready(const QString &sql)
{
    QSqlDatabase db = Db();
    if (db.isOpen() && peerClosed()) {
        const bool inTransaction = InTransaction();
        db.close();
        // The server has dropped the open transaction: its remaining statements must not run alone.
        if (inTransaction)
            throw EDatabaseError(QStringLiteral("Megszakadt a kapcsolat az adatbázissal, a megkezdett művelet "
                                                "nem fejeződött be."),
                                 sql, 2013);
    }
    if (!db.isOpen()) {
        if (!m_wanted || m_unitDepth > 0)
            throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), sql, m_wanted ? 2013 : 0);
        reconnect(sql);
    }
    return Db();
}

QSqlQuery TMySQLDatabase::Exec(const QString &sql, QSql::NumericalPrecisionPolicy precision)
{
    return run(sql, {}, false, precision);
}

QSqlQuery TMySQLDatabase::ExecBound(const QString &sql, const QVariantList &values)
{
    return run(sql, values, true, QSql::LowPrecisionDouble);
}

QSqlQuery TMySQLDatabase::run(const QString &sql, const QVariantList &values, bool bound,
                              QSql::NumericalPrecisionPolicy precision)
{
    for (int attempt = 0;; ++attempt) {
        QSqlDatabase db = ready(sql);
        const bool single = !InTransaction();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(precision);
        QElapsedTimer sent;
        sent.start();
        bool ok;
        if (bound) {
            ok = q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            ok = ok && q.exec();
        } else {
            ok = q.exec(sql);
        }
        if (ok)
            return q;
        const QSqlError e = q.lastError();
        const int code = e.nativeErrorCode().toInt();
        q.finish();
        if (IsConnectionLost(code)) {
            // Closed, so that the next statement opens it again.
            q = QSqlQuery();
            db.close();
            // A read that failed at once (not by the time-out) is asked again on a new connection.
            if (single && attempt == 0 && repeatable(sql) && sent.elapsed() < qint64(Timeout) * 500)
                continue;
        } else if (IsRetryable(code) && single) {
            // A procedure that began its own transaction may have left it open without a handler.
            if (InTransaction())
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            if (attempt < DeadlockRetries) {
                DeadlockBackoff(attempt);
                continue;
            }
            throw EDatabaseError(ServerErrorAdvice(code), sql, code);
        }
        raise(e, sql);
    }
}

void TMySQLDatabase::DeadlockBackoff(int attempt)
{
    QThread::msleep(unsigned(QRandomGenerator::global()->bounded(10, 60) * (attempt + 1)));
}

bool TMySQLDatabase::EnsureConnected()
{
    if (!m_wanted)
        return false;
    try {
        Exec(QStringLiteral("SELECT 1"));
        return true;
    } catch (const EAppError &) {
        return false;
    }
}

bool TMySQLDatabase::TestConnection(const TConnParams &p, QString *error)
{
    const QString name = newConnectionName("test");
    bool ok;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
        configure(db, p);
        ok = db.open();
        if (!ok && error)
            *error = clientMessage(db.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
