#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class TDataSet;
class TMySQLDatabase;
class EDatabaseError;

// Reads lists on a worker thread over a connection of its own, set up like the given one, so the
// window keeps taking keys while the server works. Each target dataset has at most one wanted
// load: a newer one, or Cancel, drops the older and stops its statement on the server (KILL QUERY,
// sent by a second worker thread over a connection of its own, so that a server that does not answer
// never holds the window's thread). The rows come back to the loader's thread, where the target
// adopts them as if it had opened itself.
class TQueryLoader : public QObject {
    Q_OBJECT
public:
    struct TRequest {
        QString Sql;
        // More than 0: the statement with a LIMIT of this many rows runs first and is handed over
        // before the whole list, so a window can paint its first rows early. Only for a SELECT
        // without a LIMIT of its own.
        int FirstRows = 0;
        // Runs just before the target takes rows over; whole is false for the first rows.
        std::function<void(bool whole)> Adopting;
        // Runs after the target took rows over.
        std::function<void(bool whole)> Done;
        // The server refused the statement; unset, the error goes to the program's error handler.
        std::function<void(const EDatabaseError &)> Failed;
    };

    explicit TQueryLoader(TMySQLDatabase *like, QObject *parent = nullptr);
    ~TQueryLoader() override;

    void Load(TDataSet *target, TRequest request);
    // Forgets the wanted load of target (and stops it on the server).
    void Cancel(TDataSet *target);
    void CancelAll();
    bool Pending(const TDataSet *target) const { return m_wanted.count(target) > 0; }
    bool Busy() const { return !m_wanted.empty(); }
    // Runs the event loop until every wanted load was handed over or has failed.
    void WaitIdle();
    // Statements stopped on the server so far (for tests and benchmarks).
    int KilledCount() const;

Q_SIGNALS:
    void Idle();

private:
    struct TShared;
    struct TWanted {
        quint64 Ticket = 0;
        QPointer<TDataSet> Target;
        TRequest Request;
    };
    // Asks the stopping thread to stop the worker's statement when no one wants it any more.
    void stopStale();
    void deliver(const TDataSet *key, quint64 ticket, std::shared_ptr<TDataSet> rows, bool whole);
    void fail(const TDataSet *key, quint64 ticket, const QString &message, const QString &sql, int code);
    void finished();
    void run();
    void runKiller();

    TMySQLDatabase *m_like;
    std::shared_ptr<TShared> m_shared;
    std::map<const TDataSet *, TWanted> m_wanted;
    quint64 m_nextTicket = 0;
    class QThread *m_thread = nullptr;
    class QThread *m_killer = nullptr;
};
