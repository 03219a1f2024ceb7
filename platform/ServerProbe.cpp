/*
 * Keeps one worker thread that sends SELECT 1 on its own connection and reports the result to the
 * asking thread. WhenAnswering files the tick under its name and, if no question is open, copies
 * the connection parameters into TShared and wakes run; the result comes back as a queued call to
 * answered, which settles all waiting ticks together. Mutex guards TShared, but m_waiting has no
 * lock, so WhenAnswering must be called on the thread this object lives in.
 */
#include "platform/ServerProbe.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

struct TServerProbe::TShared {
    QMutex Mutex;
    QWaitCondition Wake;
    bool Asked = false;
    bool Stop = false;
    TConnParams Params;
};

namespace {
TConnParams paramsOf(const TMySQLDatabase &db)
{
    return {db.DatabaseName, db.Host, db.Port, db.UserName, db.UserPassword, db.Timeout, db.Bulk};
}

// Bulk is left out of the comparison, so a change in it alone keeps the open connection.
bool sameServer(const TConnParams &a, const TConnParams &b)
{
    return a.database == b.database && a.host == b.host && a.port == b.port && a.user == b.user &&
           a.password == b.password && a.timeout == b.timeout;
}
} // namespace

TServerProbe::TServerProbe(TMySQLDatabase *like, QObject *parent)
    : QObject(parent), m_like(like), m_shared(std::make_shared<TShared>())
{
}

TServerProbe::~TServerProbe()
{
    if (!m_thread)
        return;
    {
        QMutexLocker l(&m_shared->Mutex);
        m_shared->Stop = true;
        m_shared->Wake.wakeAll();
    }
    // A question still on its way to a frozen server is left to its own time-out: the window's
    // going does not wait for it.
    if (!m_thread->wait(200)) {
        QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        m_thread = nullptr;
        return;
    }
    delete m_thread;
}

void TServerProbe::WhenAnswering(const QString &name, std::function<void()> then, std::function<void()> skipped)
{
    // Read before the tick is filed, because the new entry itself makes Asking true.
    const bool asking = Asking();
    m_waiting[name] = TTick{std::move(then), std::move(skipped)};
    if (asking)
        return;
    if (!m_thread) {
        // The worker uses this object only while it lives (see run), so it may outlive it.
        m_thread = QThread::create([shared = m_shared, self = this] { run(shared, self); });
        m_thread->setObjectName(QStringLiteral("ServerProbe"));
        m_thread->start();
    }
    QMutexLocker l(&m_shared->Mutex);
    m_shared->Params = paramsOf(*m_like);
    m_shared->Asked = true;
    m_shared->Wake.wakeOne();
}

void TServerProbe::answered(bool ok)
{
    m_away = !ok;
    std::map<QString, TTick> ticks;
    // Emptied before the callbacks run, so a callback may call WhenAnswering again: it finds no
    // open question and starts a new one.
    ticks.swap(m_waiting);
    for (auto &[name, tick] : ticks) {
        const std::function<void()> &fn = ok ? tick.Then : tick.Skipped;
        if (fn)
            fn();
    }
}

void TServerProbe::run(std::shared_ptr<TShared> shared, TServerProbe *self)
{
    TShared &s = *shared;
    std::unique_ptr<TMySQLDatabase> conn;
    for (;;) {
        TConnParams p;
        {
            QMutexLocker l(&s.Mutex);
            // The flag is tested before each wait, so a question asked while the worker was busy
            // is not lost and a spurious wake-up does no harm.
            while (!s.Stop && !s.Asked)
                s.Wake.wait(&s.Mutex);
            if (s.Stop)
                break;
            s.Asked = false;
            p = s.Params;
        }
        bool ok = true;
        try {
            if (!conn || !conn->Connected() || !sameServer(paramsOf(*conn), p)) {
                conn = std::make_unique<TMySQLDatabase>();
                conn->SetParams(p);
                conn->Open();
            }
            conn->Exec(QStringLiteral("SELECT 1"));
        } catch (const std::exception &) {
            // Any failure drops the connection, so the next question begins with a fresh one.
            ok = false;
            conn.reset();
        }
        QMutexLocker l(&s.Mutex);
        if (s.Stop)
            break;
        // Under the lock: the destructor sets Stop under it before this object goes.
        QMetaObject::invokeMethod(self, [self, ok] { self->answered(ok); }, Qt::QueuedConnection);
    }
    conn.reset();
}
