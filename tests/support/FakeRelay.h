#pragma once
#include <QString>
#include <QStringList>
#include <memory>

// A local stand-in for the maker's relay service: plain HTTP on 127.0.0.1, GET
// /manageinvoice.php?... answered with a short text (HttpError: an HTML page with status 500 and an
// empty reason phrase). Runs on a thread of its own.
class TFakeRelay {
public:
    enum Mode { Answer, HttpError, Silent };
    explicit TFakeRelay(quint16 port = 0);
    ~TFakeRelay();
    quint16 port() const;
    // "http://127.0.0.1:<port>", the value of beallit.nuvecserver_lnk.
    QString base() const;
    void setMode(Mode mode);
    // The request targets received (path and query, as sent).
    QStringList requests() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
