#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

// A local stand-in for the document store: a plain FTP server (login, folders, passive upload) and
// the HTTP server of its scripts, both on 127.0.0.1 and on threads of their own, so that a caller may
// block while curl or the download talks to them.
class TFakeDocStore {
public:
    TFakeDocStore(const QString &user, const QString &password);
    ~TFakeDocStore();
    quint16 ftpPort() const;
    quint16 httpPort() const;
    // Stored files by their path ("folder/name") and their contents.
    QMap<QString, QByteArray> files() const;
    int uploads() const;
    // Request targets the HTTP server received ("/path?query").
    QStringList httpRequests() const;
    // The HTTP server answers 500 from now on.
    void setHttpFailing(bool failing);
    // Every command line the FTP server received (the password line included).
    QStringList ftpCommands() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
