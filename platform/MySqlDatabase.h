#pragma once
#include <QObject>
#include <QSqlDatabase>
#include <QString>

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

    // Opens a throw-away connection; false with the client's message on failure.
    static bool TestConnection(const TConnParams &p, QString *error, int timeoutSeconds = 30);

signals:
    void Reconnected();

private:
    void applySessionSettings();
    QString m_name;
};

// The main connection of the running program (owned by its main window; tests set their own).
TMySQLDatabase *MainConnection();
void SetMainConnection(TMySQLDatabase *db);
