#pragma once
#include "platform/MySqlDatabase.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh database made from db/ on the private test server, dropped again at the end. A demo
// database has online invoicing set up as a new local demo has: curl, a work folder of its own, and
// requests addressed to a closed local port, so that no test ever reaches the tax authority.
class TestDatabase {
public:
    explicit TestDatabase(bool demo = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString name() const { return m_name; }
    TConnParams params() const;
    // A plain connection entry for this database.
    QString entry(const QString &displayName = "Teszt") const;
    // Runs SQL through the mariadb client (several statements allowed); fails the test on error.
    void exec(const QString &sql) const;
    // A main connection to this database, installed as the program's main connection.
    TMySQLDatabase *openMain();

    // The db/ folder the databases are made from.
    static QString dbDir();
    static int port();
    static QString socket();

private:
    QString m_name;
    std::unique_ptr<TMySQLDatabase> m_main;
    // The demo's online-invoice work folder.
    std::unique_ptr<QTemporaryDir> m_navWork;
};
