/*
 * Serves canned HTTP replies on the loopback interface from a worker thread, so a caller that
 * blocks its own thread can still be answered. The constructor moves Impl to that thread and has
 * the listening done there; onData then records each request and replies according to the mode.
 * The mutex guards the mode and the request list, which callers and the worker both touch.
 */
#include "FakeRelay.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <stdexcept>

struct TFakeRelay::Impl : QObject {
    QThread thread;
    QTcpServer *server = nullptr;
    quint16 port = 0;
    mutable QMutex mutex;
    Mode mode = Answer;
    QStringList requests;

    void listen(quint16 wanted)
    {
        server = new QTcpServer;
        QObject::connect(server, &QTcpServer::newConnection, server, [this] {
            while (QTcpSocket *s = server->nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onData(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        server->listen(QHostAddress::LocalHost, wanted);
        port = server->serverPort();
    }

    void onData(QTcpSocket *s)
    {
        // A request may arrive in several reads, so the bytes so far are kept on the socket until
        // the blank line that ends the headers.
        QByteArray buf = s->property("buf").toByteArray() + s->readAll();
        s->setProperty("buf", buf);
        if (!buf.contains("\r\n\r\n"))
            return;
        // "GET /manageinvoice.php?a=1 HTTP/1.1" yields the target at index 1; a line without one
        // yields an empty target and so the error page.
        const QList<QByteArray> line = buf.left(buf.indexOf('\r')).split(' ');
        QMutexLocker lock(&mutex);
        requests << QString::fromLatin1(line.value(1));
        if (mode == Silent) {
            s->abort();
            return;
        }
        const bool error = mode == HttpError || !line.value(1).startsWith("/manageinvoice.php?");
        // An error comes as a web server's HTML page with an empty reason phrase.
        const QByteArray body = error ? "<html><body><h1>500</h1></body></html>" : "OK";
        s->write("HTTP/1.1 " + QByteArray(error ? "500 " : "200 OK") + "\r\nContent-Type: " +
                 QByteArray(error ? "text/html" : "text/plain") + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }
};

TFakeRelay::TFakeRelay(quint16 port) : d(new Impl)
{
    d->moveToThread(&d->thread);
    d->thread.start();
    // Blocks until listen() has run on the worker, so the port can be read straight afterwards.
    QMetaObject::invokeMethod(d.get(), [this, port] { d->listen(port); }, Qt::BlockingQueuedConnection);
    if (d->port == 0)
        throw std::runtime_error("the fake relay could not listen");
}

TFakeRelay::~TFakeRelay()
{
    QMetaObject::invokeMethod(
        d.get(),
        [this] {
            // The server and its sockets must die on the thread they live on, and only that thread
            // may hand Impl over to another. This needs the application object to exist still.
            delete d->server;
            d->server = nullptr;
            d->moveToThread(QCoreApplication::instance()->thread());
        },
        Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
}

quint16 TFakeRelay::port() const { return d->port; }
QString TFakeRelay::base() const { return "http://127.0.0.1:" + QString::number(d->port); }

void TFakeRelay::setMode(Mode mode)
{
    QMutexLocker l(&d->mutex);
    d->mode = mode;
}

QStringList TFakeRelay::requests() const
{
    QMutexLocker l(&d->mutex);
    return d->requests;
}
