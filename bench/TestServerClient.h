#pragma once
#include "ClientTiming.h"
#include "TestDatabase.h"
#include <cstdio>

// The mariadb client's arguments for the test server's database db, ahead of "-e"; over TCP like the
// programs (a socket would make the client's side of a comparison cheaper), compressed when asked.
inline QStringList TestServerClientArgs(const QString &db, bool compressed = false)
{
    QStringList args{"--no-defaults", "--default-character-set=utf8mb4", "-uroot", "--batch"};
    if (compressed)
        args << "--compress";
    args << "-h" << "127.0.0.1" << "-P" << QString::number(TestDatabase::port());
    return args << db;
}

// The client running sql on the test server's database db; the wall time in seconds. A failure is
// told on stderr.
inline double TestServerClientSeconds(const QString &db, const QString &sql, bool compressed = false,
                                      qint64 *bytes = nullptr)
{
    bool ok = false;
    QByteArray error;
    const double s = TimeMariadbClient(TestServerClientArgs(db, compressed) << "-e" << sql, &ok, &error, bytes);
    if (!ok)
        std::fprintf(stderr, "mariadb client failed: %s\n", error.constData());
    return s;
}
