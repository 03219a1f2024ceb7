/*
 * Plays an FTP and an HTTP server on loopback sockets so that tests can upload files and see what
 * was asked for. The constructor opens both listeners and starts one thread for each; a thread
 * accepts a connection, serves it to its end and then takes the next. Sessions record into the
 * shared Impl under its mutex, and the getters return copies taken under the same lock. The
 * destructor must wake and join both threads before Impl goes away.
 */
#include "FakeDocStore.h"
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
// Port 0 lets the system pick a free port, which getsockname then reads back into port. The caller
// owns the returned socket.
int listenLocal(quint16 &port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(s, 8);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    port = ntohs(a.sin_port);
    return s;
}

// MSG_NOSIGNAL makes a write to a closed connection fail quietly; SIGPIPE would otherwise end the
// test program.
void sendText(int fd, const QByteArray &text)
{
    ::send(fd, text.constData(), size_t(text.size()), MSG_NOSIGNAL);
}

// Reads byte by byte so that nothing after the newline is consumed. Returns false when the peer
// closes or the read fails, even if part of a line arrived.
bool readLine(int fd, QByteArray &line)
{
    line.clear();
    char c;
    while (::recv(fd, &c, 1, 0) == 1) {
        if (c == '\n')
            return true;
        if (c != '\r')
            line += c;
    }
    return false;
}
} // namespace

struct TFakeDocStore::Impl {
    QString user, password;
    int ftpSock = -1, httpSock = -1;
    quint16 ftpPort = 0, httpPort = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> httpFailing{false};
    // Guards files, uploads, http and commands. The account and ports need no lock because they
    // are set before the threads start.
    mutable std::mutex m;
    QMap<QString, QByteArray> files;
    int uploads = 0;
    QStringList http, commands;
    std::thread ftpThread, httpThread;

    void ftpSession(int fd)
    {
        sendText(fd, "220 fake store\r\n");
        QString cwd;
        bool loggedIn = false;
        QString givenUser;
        int passive = -1;
        QByteArray line;
        while (readLine(fd, line)) {
            {
                std::lock_guard<std::mutex> g(m);
                commands << QString::fromUtf8(line);
            }
            const int sp = line.indexOf(' ');
            const QByteArray cmd = (sp < 0 ? line : line.left(sp)).toUpper();
            const QString arg = sp < 0 ? QString() : QString::fromUtf8(line.mid(sp + 1));
            // Answered ahead of the login check, so a client that tries TLS first learns at once
            // that it must go on in plain text.
            if (cmd == "AUTH") {
                sendText(fd, "500 no TLS here\r\n");
            } else if (cmd == "USER") {
                givenUser = arg;
                sendText(fd, "331 password please\r\n");
            } else if (cmd == "PASS") {
                loggedIn = givenUser == user && arg == password;
                sendText(fd, loggedIn ? "230 welcome\r\n" : "530 login incorrect\r\n");
            } else if (!loggedIn && cmd != "QUIT") {
                sendText(fd, "530 not logged in\r\n");
            } else if (cmd == "PWD") {
                sendText(fd, "257 \"/\"\r\n");
            } else if (cmd == "CWD") {
                // Folders add up: CWD a, then CWD b gives "a/b". No folder has to exist
                // beforehand.
                cwd = cwd.isEmpty() ? arg : cwd + u'/' + arg;
                sendText(fd, "250 ok\r\n");
            } else if (cmd == "TYPE") {
                sendText(fd, "200 ok\r\n");
            } else if (cmd == "EPSV") {
                quint16 p = 0;
                // The listener is open before its port is announced, so the client may connect
                // before STOR accepts.
                passive = listenLocal(p);
                sendText(fd, QByteArray("229 Entering Extended Passive Mode (|||") + QByteArray::number(p) + "|)\r\n");
            } else if (cmd == "PASV") {
                quint16 p = 0;
                passive = listenLocal(p);
                // The port travels as two bytes: 50000 is sent as 195,80, since 195 * 256 + 80 =
                // 50000.
                sendText(fd, QByteArray("227 Entering Passive Mode (127,0,0,1,") + QByteArray::number(p / 256) + ',' +
                                 QByteArray::number(p % 256) + ")\r\n");
            } else if (cmd == "STOR" && passive >= 0) {
                sendText(fd, "150 go\r\n");
                const int data = ::accept(passive, nullptr, nullptr);
                QByteArray content;
                char buf[4096];
                ssize_t n;
                // The client marks the end of the file by closing the data connection.
                while ((n = ::recv(data, buf, sizeof buf, 0)) > 0)
                    content.append(buf, int(n));
                ::close(data);
                ::close(passive);
                passive = -1;
                {
                    // Locked only once the content is complete, so files() cannot show half a
                    // file. A repeated path replaces the content but still counts as an upload.
                    std::lock_guard<std::mutex> g(m);
                    files[cwd.isEmpty() ? arg : cwd + u'/' + arg] = content;
                    ++uploads;
                }
                // Sent after storing, so a client that has read 226 will find its file in files().
                sendText(fd, "226 stored\r\n");
            } else if (cmd == "QUIT") {
                sendText(fd, "221 bye\r\n");
                break;
            } else {
                sendText(fd, "502 not here\r\n");
            }
        }
        ::close(fd);
    }

    void httpSession(int fd)
    {
        QByteArray line;
        if (readLine(fd, line)) {
            const QList<QByteArray> parts = line.split(' ');
            {
                std::lock_guard<std::mutex> g(m);
                http << QString::fromUtf8(parts.value(1));
            }
            // Skips the headers up to the blank line; a request body is not read.
            while (readLine(fd, line) && !line.isEmpty()) {
            }
            sendText(fd, httpFailing ? "HTTP/1.1 500 Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                                     : "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
        }
        ::close(fd);
    }

    void serve(int sock, bool ftp)
    {
        while (!stop) {
            const int fd = ::accept(sock, nullptr, nullptr);
            // The destructor's shutdown makes accept return, and this check then ends the thread.
            if (fd < 0 || stop) {
                if (fd >= 0)
                    ::close(fd);
                break;
            }
            ftp ? ftpSession(fd) : httpSession(fd);
        }
    }
};

TFakeDocStore::TFakeDocStore(const QString &user, const QString &password) : d(std::make_unique<Impl>())
{
    d->user = user;
    d->password = password;
    d->ftpSock = listenLocal(d->ftpPort);
    d->httpSock = listenLocal(d->httpPort);
    d->ftpThread = std::thread([this] { d->serve(d->ftpSock, true); });
    d->httpThread = std::thread([this] { d->serve(d->httpSock, false); });
}

TFakeDocStore::~TFakeDocStore()
{
    // Set before the shutdown so that a woken thread sees it. The joins also wait for a running
    // session, so clients must have disconnected by then.
    d->stop = true;
    ::shutdown(d->ftpSock, SHUT_RDWR);
    ::shutdown(d->httpSock, SHUT_RDWR);
    ::close(d->ftpSock);
    ::close(d->httpSock);
    d->ftpThread.join();
    d->httpThread.join();
}

quint16 TFakeDocStore::ftpPort() const { return d->ftpPort; }
quint16 TFakeDocStore::httpPort() const { return d->httpPort; }

QMap<QString, QByteArray> TFakeDocStore::files() const
{
    std::lock_guard<std::mutex> g(d->m);
    return d->files;
}

int TFakeDocStore::uploads() const
{
    std::lock_guard<std::mutex> g(d->m);
    return d->uploads;
}

QStringList TFakeDocStore::httpRequests() const
{
    std::lock_guard<std::mutex> g(d->m);
    return d->http;
}

void TFakeDocStore::setHttpFailing(bool failing) { d->httpFailing = failing; }

QStringList TFakeDocStore::ftpCommands() const
{
    std::lock_guard<std::mutex> g(d->m);
    return d->commands;
}
