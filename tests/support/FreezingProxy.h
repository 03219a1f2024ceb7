#pragma once
#include <atomic>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 in front of a local server port. While frozen it passes nothing either
// way and leaves new connections unanswered, like a server that hangs or a network that is gone;
// when it thaws, the connections of before are dropped.
class FreezingProxy {
public:
    explicit FreezingProxy(int targetPort);
    ~FreezingProxy();
    FreezingProxy(const FreezingProxy &) = delete;
    FreezingProxy &operator=(const FreezingProxy &) = delete;

    int port() const { return m_port; }
    void freeze(bool on);

private:
    void run();
    void wake();
    int m_target;
    int m_port = 0;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_frozen{false};
    std::atomic<int> m_epoch{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
