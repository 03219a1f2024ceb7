#pragma once
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

// Connection parameters of one database entry.
struct TConnParams {
    QString database;
    QString host;
    int port = 3306;
    QString user;
    QString password;
    // Seconds to wait for the server when connecting, reading and writing; a server that stops
    // answering gives an error after this time instead of holding the window.
    int timeout = 30;
    // A connection that reads whole tables (backups): to a server on this machine it goes without
    // protocol compression, which there only costs time.
    bool bulk = false;
};

// The program's working MySQL/MariaDB connection. Talks UTF-8 to the server and sets a Hungarian
// collation on the connection after every (re)connect, so comparisons and ORDER BY sort the
// Hungarian way against the latin2 columns.
//
// A connection that the server has closed (restart, KILL, idle time-out) is opened again before the
// next statement, unless a transaction was open on it: then that statement fails, so that no part of
// the transaction is repeated in autocommit mode, and the statement after it reconnects.
class TMySQLDatabase : public QObject {
    Q_OBJECT
public:
    explicit TMySQLDatabase(QObject *parent = nullptr);
    ~TMySQLDatabase() override;

    QString DatabaseName, Host, UserName, UserPassword;
    int Port = 3306;
    // Connect, read and write time-out in seconds.
    int Timeout = 30;
    bool Bulk = false;

    void SetParams(const TConnParams &p);
    // Throws EDatabaseError with the client's message when the server cannot be reached.
    void Open();
    void Close();
    bool Connected() const;
    // Reconnects when the server closed the connection; true when connected afterwards.
    bool EnsureConnected();
    QSqlDatabase Db() const;
    QString ConnectionName() const { return m_name; }

    // Runs one statement and returns the executed query; throws EDatabaseError with the server's
    // message. A statement that lost the connection is sent again after a reconnect only when it
    // only reads; a single autocommit statement that the server ends with a deadlock or cluster
    // conflict (1213) or a lock-wait time-out (1205) is sent again a few times, and after the last
    // try fails with the Hungarian advice of ServerErrorAdvice.
    QSqlQuery Exec(const QString &sql, QSql::NumericalPrecisionPolicy precision = QSql::LowPrecisionDouble);
    // The same for a statement whose "?" marks take values: they travel apart from the text, so
    // neither the error report nor the server's logs of the statement show them (passwords, keys).
    QSqlQuery ExecBound(const QString &sql, const QVariantList &values);
    // True while a transaction is open on the connection (a unit of work or one begun by hand).
    bool InTransaction() const;
    // Set by the unit-of-work runner while it holds a transaction open.
    void SetUnitOfWork(bool on) { m_unitDepth += on ? 1 : -1; }
    int UnitDepth() const { return m_unitDepth; }

    // Error numbers of a connection that is gone (server gone away, lost during a query, ...).
    static bool IsConnectionLost(int code);
    static constexpr int DeadlockCode = 1213;
    static constexpr int LockWaitTimeoutCode = 1205;
    // Errors after which the server has undone the statement (or the whole transaction) and the
    // same work may simply run again: deadlock, cluster conflict, lock-wait time-out.
    static bool IsRetryable(int code) { return code == DeadlockCode || code == LockWaitTimeoutCode; }
    // How often a single statement or a unit of work ended by such an error is sent again.
    static constexpr int DeadlockRetries = 3;
    // A short random pause before such a repetition, longer with each attempt.
    static void DeadlockBackoff(int attempt);

    // A second connection set up like other (server, user, database, time-outs and every connect
    // option), for the thread that calls this. Open() connects it and sets the same session settings.
    static std::unique_ptr<TMySQLDatabase> CloneOf(const TMySQLDatabase &other);
    // The server's id of this connection (for KILL QUERY); 0 when not connected.
    qint64 ConnectionId() const;

    // Opens a throw-away connection; false with the client's message on failure.
    static bool TestConnection(const TConnParams &p, QString *error);

signals:
    // After a lost connection was opened again (the session settings are already applied).
    void Reconnected();

private:
    QSqlDatabase ready(const QString &sql);
    QSqlQuery run(const QString &sql, const QVariantList &values, bool bound, QSql::NumericalPrecisionPolicy precision);
    bool peerClosed() const;
    void reconnect(const QString &sql);
    void applySessionSettings();
    TConnParams params() const;
    QString m_name;
    // The program wants the connection open: a lost one is opened again.
    bool m_wanted = false;
    int m_unitDepth = 0;
};

// The advice the error handler's table gives the user for a server or client error number (lock
// conflicts, lost or unreachable server, too many connections); empty for other numbers.
QString ServerErrorAdvice(int code);

// The main connection of the running program (owned by its main window; tests set their own).
TMySQLDatabase *MainConnection();
void SetMainConnection(TMySQLDatabase *db);
