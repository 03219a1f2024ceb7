#pragma once
#include <QString>

// One FTP server and the folder the files go to (empty: the login folder). host may carry ":port".
struct TFtpTarget {
    QString host;
    QString user;
    QString password;
    QString folder;
};

// Uploads the local file under remoteName into the target's folder, replacing a file of that name.
// TLS is used when the server offers it. False with a message (never naming the password) on failure.
bool FtpUploadFile(const TFtpTarget &target, const QString &localPath, const QString &remoteName, QString &error);
