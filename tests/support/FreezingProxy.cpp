/*
 * Relays bytes between clients and a loopback server port from a single poll loop on its own
 * thread. Other threads steer the loop through atomic flags, followed by a byte in a pipe that
 * ends the wait in poll. Each connection pair carries the freeze count of its creation, which
 * tells after a thaw whether it lived through an outage. The socket lists are local to the loop
 * and need no lock.
 */
#include "FreezingProxy.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {
sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// One send may take part of the data, so it repeats until all is gone. MSG_NOSIGNAL turns a closed
// peer into an error return where SIGPIPE would end the process.
bool writeAll(int fd, const char *p, ssize_t n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, p, size_t(n), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        p += w;
        n -= w;
    }
    return true;
}
} // namespace

FreezingProxy::FreezingProxy(int targetPort) : m_target(targetPort)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port; getsockname reads the choice back into the same
    // structure.
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
        ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len) != 0 ||
        ::pipe(m_wake) != 0)
        throw std::runtime_error("proxy: cannot listen");
    m_port = ntohs(a.sin_port);
    // Started last, because run() uses the listening socket and the pipe at once.
    m_thread = std::thread([this] { run(); });
}

FreezingProxy::~FreezingProxy()
{
    // The flag goes before the wake: a loop woken first could find it unset and sleep again, and
    // join would wait forever. The descriptors are closed after the join since the loop still uses
    // them.
    m_stop = true;
    wake();
    m_thread.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void FreezingProxy::wake()
{
    const char c = 0;
    (void)!::write(m_wake[1], &c, 1);
}

void FreezingProxy::freeze(bool on)
{
    // Counted before the flag is set, and not on a thaw. A pair made at count 0 meets count 1
    // after the outage and is closed, even if the loop slept through a short freeze and thaw;
    // pairs made after the thaw carry 1 and stay.
    if (on)
        ++m_epoch;
    m_frozen = on;
    wake();
}

void FreezingProxy::run()
{
    struct TPair {
        int first, second; // client, server
        int epoch;         // the freeze count when it was made
    };
    std::vector<TPair> pairs;
    std::vector<int> held; // accepted while frozen, never answered
    auto closePair = [&](size_t i) {
        ::close(pairs[i].first);
        ::close(pairs[i].second);
        pairs.erase(pairs.begin() + long(i));
    };
    while (!m_stop) {
        // One reading serves the clean-up and the poll list, so both see the same state within a
        // turn.
        const bool frozen = m_frozen;
        if (!frozen) {
            // Connections that lived through an outage are gone, as after a network failure:
            // nothing sent during it arrives later.
            for (int fd : held)
                ::close(fd);
            held.clear();
            for (size_t i = pairs.size(); i-- > 0;)
                if (pairs[i].epoch != m_epoch)
                    closePair(i);
        }
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        // Frozen pairs stay out of the list; their unread data would make poll return at once,
        // over and over.
        if (!frozen)
            for (const auto &p : pairs) {
                fds.push_back({p.first, POLLIN, 0});
                fds.push_back({p.second, POLLIN, 0});
            }
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents) {
            char buf[64];
            (void)!::read(m_wake[0], buf, sizeof buf);
        }
        if (fds[1].revents & POLLIN) {
            const int c = ::accept(m_listen, nullptr, nullptr);
            if (c >= 0) {
                // Read afresh, as the freeze may have come while poll was waiting.
                if (m_frozen) {
                    held.push_back(c);
                } else {
                    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
                    sockaddr_in a = loopback(m_target);
                    if (s >= 0 && ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
                        // Appended at the end, so pairs already in the poll list keep their index;
                        // the new one has no entry there until the next turn.
                        pairs.push_back({c, s, m_epoch});
                    } else {
                        ::close(c);
                        if (s >= 0)
                            ::close(s);
                    }
                }
            }
        }
        // The first test covers a list built without pairs, the second a freeze that came during
        // the wait; either way nothing is passed on.
        if (frozen || m_frozen)
            continue;
        // The pair sockets follow the first two entries, client then server.
        for (size_t k = 2, i = 0; k + 1 < fds.size(); k += 2, ++i) {
            for (int side = 0; side < 2; ++side) {
                if (!(fds[k + size_t(side)].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const int from = side == 0 ? pairs[i].first : pairs[i].second;
                const int to = side == 0 ? pairs[i].second : pairs[i].first;
                char buf[65536];
                const ssize_t n = ::recv(from, buf, sizeof buf, 0);
                // Zero is an orderly close and a negative result an error; both end the whole
                // pair, as does a failed write to the other side.
                if (n <= 0 || !writeAll(to, buf, n)) {
                    // Marked closed; removed below so the indexes above stay valid.
                    ::shutdown(pairs[i].first, SHUT_RDWR);
                    ::shutdown(pairs[i].second, SHUT_RDWR);
                    // Maps each descriptor to a negative number, 0 included: 7 becomes -8, and the
                    // same formula gives 7 back. The break keeps the other side from using the
                    // marked value.
                    pairs[i].first = -pairs[i].first - 1;
                    break;
                }
            }
        }
        // Runs from the end, because erasing shifts the pairs behind the erased one.
        for (size_t i = pairs.size(); i-- > 0;)
            if (pairs[i].first < 0) {
                pairs[i].first = -pairs[i].first - 1;
                closePair(i);
            }
    }
    for (size_t i = pairs.size(); i-- > 0;)
        closePair(i);
    for (int fd : held)
        ::close(fd);
}
