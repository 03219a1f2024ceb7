#pragma once
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>

// Connection parameters of one database entry.
struct TConnParams {
    QString database;
    QString host;
    int port = 3306;
    QString user;
    QString password;
};

// The program's working MySQL/MariaDB connection. Talks UTF-8 to the server and sets a Hungarian
// collation on the connection after every (re)connect, so comparisons and ORDER BY sort the
// Hungarian way against the latin2 columns.
class TMySQLDatabase : public QObject {
    Q_OBJECT
public:
    explicit TMySQLDatabase(QObject *parent = nullptr);
    ~TMySQLDatabase() override;

    QString DatabaseName, Host, UserName, UserPassword;
    int Port = 3306;
    int ConnectTimeout = 30;

    void SetParams(const TConnParams &p);
    // Throws EDatabaseError with the client's message when the server cannot be reached.
    void Open();
    void Close();
    bool Connected() const;
    // Reconnects when the server closed the connection; true when connected afterwards.
    bool EnsureConnected();
    QSqlDatabase Db() const;
    QString ConnectionName() const { return m_name; }

    // A second connection set up like other (server, user, database and every connect option),
    // for the thread that calls this. Open() connects it and sets the same session settings.
    static std::unique_ptr<TMySQLDatabase> CloneOf(const TMySQLDatabase &other);
    // The server's id of this connection (for KILL QUERY); 0 when not connected.
    qint64 ConnectionId() const;

    // Opens a throw-away connection; false with the client's message on failure.
    static bool TestConnection(const TConnParams &p, QString *error, int timeoutSeconds = 30);

signals:
    void Reconnected();

private:
    struct TCloneTag {};
    TMySQLDatabase(const TMySQLDatabase &other, TCloneTag);
    void applySessionSettings();
    // Sets the connection's parameters from the fields, unless it was cloned with them.
    void prepare(QSqlDatabase &db);
    QString m_name;
    bool m_cloned = false;
};

// The main connection of the running program (owned by its main window; tests set their own).
TMySQLDatabase *MainConnection();
void SetMainConnection(TMySQLDatabase *db);
