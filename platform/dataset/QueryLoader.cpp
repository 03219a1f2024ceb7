/*
 * Each load gets a ticket from a rising counter, and the worker thread runs its statement only
 * while that ticket is the newest for its dataset. Load queues a job under the shared mutex and
 * wakes run(), which reads the rows and posts deliver() or fail() back as a queued call. The
 * ticket is checked when a job is taken, before a result is posted and again on arrival, so a
 * replaced load can't reach its target late. runKiller() does the same check before it stops a
 * statement. m_wanted needs no lock because the two worker threads never touch it.
 */
#include "platform/dataset/QueryLoader.h"
#include "platform/AppError.h"
#include "platform/Application.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include <QCoreApplication>
#include <QMutex>
#include <QSqlQuery>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <deque>

namespace {
// The server's codes for a stopped statement and for a connection it dropped.
constexpr int QueryInterrupted = 1317;

TConnParams paramsOf(const TMySQLDatabase &db)
{
    return {db.DatabaseName, db.Host, db.Port, db.UserName, db.UserPassword, db.Timeout, db.Bulk};
}

// Bulk is left out on purpose of the comparison's use: it does not change which server is reached,
// so a difference there keeps the open connection.
bool sameServer(const TConnParams &a, const TConnParams &b)
{
    return a.database == b.database && a.host == b.host && a.port == b.port && a.user == b.user &&
           a.password == b.password && a.timeout == b.timeout;
}

// Trailing semicolons must go first, or the LIMIT would stand after the end of the statement:
// "SELECT 1 ; ;" with 50 rows becomes "SELECT 1 LIMIT 50".
QString limited(QString sql, int rows)
{
    sql = sql.trimmed();
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    return sql + QStringLiteral(" LIMIT ") + QString::number(rows);
}
} // namespace

struct TQueryLoader::TShared {
    struct TJob {
        const TDataSet *Key = nullptr;
        quint64 Ticket = 0;
        QString Sql;
        int FirstRows = 0;
    };
    QMutex Mutex;
    QWaitCondition Wake;
    std::deque<TJob> Jobs;
    // The newest ticket of each dataset. A job whose ticket differs from the entry here is stale,
    // wherever it has got to.
    std::map<const TDataSet *, quint64> Newest;
    // Null while the worker is between jobs, which tells the stopping thread that there is nothing
    // to stop.
    const TDataSet *RunningKey = nullptr;
    quint64 RunningTicket = 0;
    // 0 while the worker has no open connection, so that no KILL goes out with an old id.
    qint64 ConnectionId = 0;
    bool Stop = false;
    // For the stopping thread: a stop asked for, and how to reach the server.
    QWaitCondition KillWake;
    // One flag, not a count: several requests made before the stopping thread wakes become one,
    // which is enough because it looks at the running job afresh.
    bool KillWanted = false;
    TConnParams KillParams;
    std::atomic<int> Killed{0};

    // Under Mutex.
    bool isNewest(const TJob &j) const
    {
        const auto it = Newest.find(j.Key);
        return !Stop && it != Newest.end() && it->second == j.Ticket;
    }
    void dropQueued(const TDataSet *key)
    {
        std::erase_if(Jobs, [key](const TJob &j) { return j.Key == key; });
    }
};

TQueryLoader::TQueryLoader(TMySQLDatabase *like, QObject *parent)
    : QObject(parent), m_like(like), m_shared(std::make_shared<TShared>())
{
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("ListLoader"));
    m_thread->start();
    m_killer = QThread::create([this] { runKiller(); });
    m_killer->setObjectName(QStringLiteral("ListLoaderStop"));
    m_killer->start();
}

TQueryLoader::~TQueryLoader()
{
    {
        QMutexLocker l(&m_shared->Mutex);
        m_shared->Jobs.clear();
        // With no newest ticket left, the running job counts as stale, so the stop asked for below
        // goes through.
        m_shared->Newest.clear();
    }
    // A long statement would keep the worker (and the program's exit) waiting.
    stopStale();
    {
        QMutexLocker l(&m_shared->Mutex);
        m_shared->Stop = true;
        m_shared->Wake.wakeAll();
        m_shared->KillWake.wakeAll();
    }
    // Both threads use this object's members, so they must have ended before anything is deleted.
    m_thread->wait();
    m_killer->wait();
    delete m_thread;
    delete m_killer;
}

int TQueryLoader::KilledCount() const { return m_shared->Killed.load(); }

void TQueryLoader::Load(TDataSet *target, TRequest request)
{
    const quint64 ticket = ++m_nextTicket;
    TShared::TJob job{target, ticket, request.Sql, request.FirstRows};
    TWanted &w = m_wanted[target];
    w.Ticket = ticket;
    w.Target = target;
    // The job has copied the SQL by now; moving the request any earlier would leave the job an
    // empty statement.
    w.Request = std::move(request);
    {
        QMutexLocker l(&m_shared->Mutex);
        m_shared->Newest[target] = ticket;
        m_shared->dropQueued(target);
        m_shared->Jobs.push_back(std::move(job));
        m_shared->Wake.wakeOne();
    }
    stopStale();
}

void TQueryLoader::Cancel(TDataSet *target)
{
    // Without a wanted load nothing changes and Idle is not emitted.
    if (!m_wanted.erase(target))
        return;
    {
        QMutexLocker l(&m_shared->Mutex);
        // A ticket that no job carries: if job 7 is running, the entry becomes 8 and job 7 is
        // stale from here on.
        m_shared->Newest[target] = ++m_nextTicket;
        m_shared->dropQueued(target);
    }
    stopStale();
    finished();
}

void TQueryLoader::CancelAll()
{
    while (!m_wanted.empty()) {
        // Taken afresh each round, because Cancel erases the entry.
        const auto it = m_wanted.begin();
        if (it->second.Target)
            Cancel(it->second.Target);
        else
            m_wanted.erase(it);
    }
    finished();
}

void TQueryLoader::stopStale()
{
    QMutexLocker l(&m_shared->Mutex);
    if (!m_shared->RunningKey || !m_like)
        return;
    m_shared->KillWanted = true;
    // The settings are copied here, on the caller's side, so the stopping thread never reads
    // m_like itself. Whether the statement is really stale is left to runKiller().
    m_shared->KillParams = paramsOf(*m_like);
    m_shared->KillWake.wakeOne();
}

// The stopping thread: KILL QUERY for the worker's statement once it is no longer the newest load
// of its list. A stop that still reaches the worker's next statement is undone by the worker,
// which runs that one again.
void TQueryLoader::runKiller()
{
    TShared &s = *m_shared;
    std::unique_ptr<TMySQLDatabase> conn;
    for (;;) {
        qint64 id = 0;
        TConnParams p;
        {
            QMutexLocker l(&s.Mutex);
            while (!s.Stop && !s.KillWanted)
                s.KillWake.wait(&s.Mutex);
            // KillWanted is looked at before Stop, so a stop asked for just before the loader ends
            // is still sent.
            if (!s.KillWanted)
                break;
            s.KillWanted = false;
            // The worker may have finished or gone on to a wanted job since the request, and that
            // one must be left running.
            if (!s.RunningKey || s.ConnectionId == 0 || s.isNewest({s.RunningKey, s.RunningTicket, {}, 0}))
                continue;
            id = s.ConnectionId;
            p = s.KillParams;
        }
        // The mutex is free from here on, as opening a connection or sending the KILL may take
        // long and Load must not wait for it.
        try {
            if (!conn || !conn->Connected() || !sameServer(paramsOf(*conn), p)) {
                conn = std::make_unique<TMySQLDatabase>();
                conn->SetParams(p);
                conn->Open();
            }
            // Counted first, because the worker can see its statement end before Exec returns; a
            // failed KILL takes the count back.
            ++s.Killed;
            try {
                conn->Exec(QStringLiteral("KILL QUERY ") + QString::number(id));
            } catch (...) {
                --s.Killed;
                throw;
            }
        } catch (const std::exception &) {
            // The server did not take it: the worker's own time-out ends the statement.
            conn.reset();
        }
    }
    conn.reset();
}

// Results arrive as queued calls, so this must run on the loader's own thread and keep handling
// events, or Busy() would never turn false.
void TQueryLoader::WaitIdle()
{
    while (Busy())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TQueryLoader::finished()
{
    if (m_wanted.empty())
        Q_EMIT Idle();
}

void TQueryLoader::deliver(const TDataSet *key, quint64 ticket, std::shared_ptr<TDataSet> rows, bool whole)
{
    const auto it = m_wanted.find(key);
    // A newer Load or a Cancel came after the worker had posted these rows.
    if (it == m_wanted.end() || it->second.Ticket != ticket)
        return;
    // Copies, since the callbacks below may call Load or Cancel and so change or erase the entry.
    const QPointer<TDataSet> target = it->second.Target;
    const TRequest request = it->second.Request;
    // Erased before the callbacks run, so a new load of the same target started in Done is not
    // erased with the old one.
    if (whole)
        m_wanted.erase(it);
    if (target) {
        if (request.Adopting)
            request.Adopting(whole);
        target->AdoptFrom(*rows);
        rows.reset();
        // Adopting the first rows can itself lead to a new load or a Cancel, and then Done of the
        // old request is not called. For the whole list the entry is already gone, so Done runs
        // regardless.
        const auto now = m_wanted.find(key);
        const bool stillWanted = whole || (now != m_wanted.end() && now->second.Ticket == ticket);
        if (stillWanted && request.Done)
            request.Done(whole);
    }
    if (whole)
        finished();
}

void TQueryLoader::fail(const TDataSet *key, quint64 ticket, const QString &message, const QString &sql, int code)
{
    const auto it = m_wanted.find(key);
    if (it == m_wanted.end() || it->second.Ticket != ticket)
        return;
    const TRequest request = it->second.Request;
    // Erased before the handler runs, so the handler can load the same target again.
    m_wanted.erase(it);
    const EDatabaseError error(message, sql, code);
    if (request.Failed)
        request.Failed(error);
    else
        GuardedCall([&error] { throw error; });
    finished();
}

// The worker: one statement at a time, the newest wanted load of each list only.
void TQueryLoader::run()
{
    TShared &s = *m_shared;
    QThread *home = thread();
    std::unique_ptr<TMySQLDatabase> conn;
    auto connect = [&] {
        conn.reset();
        {
            QMutexLocker l(&s.Mutex);
            // While the new connection opens, the stopping thread finds 0 and sends nothing.
            s.ConnectionId = 0;
        }
        conn = TMySQLDatabase::CloneOf(*m_like);
        conn->Open();
        const qint64 id = conn->ConnectionId();
        QMutexLocker l(&s.Mutex);
        s.ConnectionId = id;
    };
    for (;;) {
        TShared::TJob job;
        {
            QMutexLocker l(&s.Mutex);
            while (!s.Stop && s.Jobs.empty())
                s.Wake.wait(&s.Mutex);
            if (s.Stop)
                break;
            job = std::move(s.Jobs.front());
            s.Jobs.pop_front();
            if (!s.isNewest(job))
                continue;
            // Set under the same lock as the check above, so the stopping thread never sees a
            // half-started job.
            s.RunningKey = job.Key;
            s.RunningTicket = job.Ticket;
        }
        auto wanted = [&] {
            QMutexLocker l(&s.Mutex);
            return s.isNewest(job);
        };
        auto read = [&](const QString &sql) {
            for (int attempt = 0;; ++attempt) {
                auto q = std::make_shared<TQuery>(nullptr, conn.get());
                q->SQL = QStringList{sql};
                try {
                    q->Open();
                    // An interruption while the job is still wanted was meant for an earlier
                    // statement, so it is asked again. Attempts 0 to 3 may be repeated and the
                    // fifth failure is thrown.
                    return std::shared_ptr<TDataSet>(q);
                } catch (const EDatabaseError &e) {
                    // A dropped connection was already asked again by the connection itself (never
                    // after a time-out). A stop meant for the statement before may reach this one,
                    // and more than one such stop can be on its way.
                    if (attempt > 3 || e.code() != QueryInterrupted || !wanted())
                        throw;
                }
            }
        };
        auto post = [&](std::shared_ptr<TDataSet> rows, bool whole) {
            // Qt lets an object be pushed to another thread only from the one it lives in, so this
            // happens here and not in deliver().
            rows->moveToThread(home);
            QMetaObject::invokeMethod(
                this, [this, key = job.Key, ticket = job.Ticket, rows, whole] { deliver(key, ticket, rows, whole); },
                Qt::QueuedConnection);
        };
        try {
            if (!conn || !conn->Connected() || conn->DatabaseName != m_like->DatabaseName || conn->Host != m_like->Host ||
                conn->Port != m_like->Port || conn->UserName != m_like->UserName)
                connect();
            // With FirstRows at 50 the server gets two statements, first with LIMIT 50 and then in
            // full, and deliver() is called with whole false and then true.
            if (job.FirstRows > 0) {
                auto first = read(limited(job.Sql, job.FirstRows));
                if (wanted())
                    post(std::move(first), false);
            }
            if (wanted())
                post(read(job.Sql), true);
        } catch (const EAppError &e) {
            const auto *db = dynamic_cast<const EDatabaseError *>(&e);
            const QString sql = db ? db->sql() : job.Sql;
            const int code = db ? db->code() : 0;
            // A statement stopped as stale also ends here with an error, which is dropped because
            // no one waits for it.
            if (wanted())
                QMetaObject::invokeMethod(
                    this,
                    [this, key = job.Key, ticket = job.Ticket, message = e.message(), sql, code] {
                        fail(key, ticket, message, sql, code);
                    },
                    Qt::QueuedConnection);
        }
        // Reached after success and failure alike, so a later stop request finds no job to kill.
        QMutexLocker l(&s.Mutex);
        s.RunningKey = nullptr;
        s.RunningTicket = 0;
    }
    conn.reset();
}
