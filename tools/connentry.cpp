// Writes a connection entry into an INI file's list unless it already holds a usable one.
//   tarnix-connentry INIPATH "database;host;port;user;password;display name"
#include "common/AdatbazisNyit.h"
#include "common/Init.h"
#include "common/Seged.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tarnix-connentry INIPATH ENTRY\n");
        return 2;
    }
    IniPath = args[1];
    QDir().mkpath(QFileInfo(IniPath).absolutePath());
    if (!ReadConnectionList(100).isEmpty())
        return 0;
    QString error;
    if (StoreNewConnectionEntry(IniPath, args[2], &error) < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
