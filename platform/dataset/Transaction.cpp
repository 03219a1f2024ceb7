#include "platform/dataset/Transaction.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include <vector>

namespace {
struct TUnit {
    TMySQLDatabase *db = nullptr;
    unsigned long long id = 0;
    std::vector<std::function<void()>> undos;
};
thread_local TUnit *t_unit = nullptr;
thread_local unsigned long long t_lastId = 0;
std::function<void(TMySQLDatabase *)> g_beforeCommit;

void rollback(TMySQLDatabase *db)
{
    // A lost connection has taken the transaction with it.
    if (!db->Connected())
        return;
    try {
        db->Exec(QStringLiteral("ROLLBACK"));
    } catch (const EAppError &) {
    }
}

// Puts back what the unit changed in memory, newest first.
void undoAll(TUnit &unit)
{
    std::vector<std::function<void()>> undos;
    undos.swap(unit.undos);
    for (auto it = undos.rbegin(); it != undos.rend(); ++it) {
        // The error that ended the unit is the one the caller must see.
        try {
            (*it)();
        } catch (...) {
        }
    }
}

// Keeps the connection marked as inside a unit, and the unit known to this thread, while work runs;
// a unit on another connection inside it hands the thread back to the outer one when it ends.
struct TUnitMark {
    TMySQLDatabase *db;
    TUnit *outer;
    TUnitMark(TMySQLDatabase *d, TUnit &unit) : db(d), outer(t_unit)
    {
        db->SetUnitOfWork(true);
        t_unit = &unit;
    }
    ~TUnitMark()
    {
        db->SetUnitOfWork(false);
        t_unit = outer;
    }
};
} // namespace

TMySQLDatabase *RunningUnitConnection() { return t_unit ? t_unit->db : nullptr; }

unsigned long long RunningUnitId() { return t_unit ? t_unit->id : 0; }

void OnUnitRollback(std::function<void()> undo)
{
    if (t_unit)
        t_unit->undos.push_back(std::move(undo));
}

void SetBeforeCommitHook(std::function<void(TMySQLDatabase *)> hook) { g_beforeCommit = std::move(hook); }

void RunInTransaction(const std::function<void()> &work, TMySQLDatabase *db)
{
    if (!db)
        db = MainConnection();
    if (!db)
        throw EDatabaseError(QStringLiteral("Nincs adatbázis kapcsolat."), QString());
    if (db->UnitDepth() > 0) {
        work();
        return;
    }
    for (int attempt = 0;; ++attempt) {
        db->Exec(QStringLiteral("START TRANSACTION"));
        TUnit unit;
        unit.db = db;
        unit.id = ++t_lastId;
        try {
            {
                TUnitMark mark(db, unit);
                work();
                if (g_beforeCommit)
                    g_beforeCommit(db);
                db->Exec(QStringLiteral("COMMIT"));
            }
            return;
        } catch (const EDatabaseError &e) {
            rollback(db);
            undoAll(unit);
            if (!TMySQLDatabase::IsRetryable(e.code()))
                throw;
            if (attempt < TMySQLDatabase::DeadlockRetries) {
                TMySQLDatabase::DeadlockBackoff(attempt);
                continue;
            }
            throw EDatabaseError(ServerErrorAdvice(e.code()), e.sql(), e.code());
        } catch (...) {
            rollback(db);
            undoAll(unit);
            throw;
        }
    }
}
