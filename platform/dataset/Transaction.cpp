#include "platform/dataset/Transaction.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"

namespace {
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

// Keeps the connection marked as inside a unit while work runs.
struct TUnitMark {
    TMySQLDatabase *db;
    explicit TUnitMark(TMySQLDatabase *d) : db(d) { db->SetUnitOfWork(true); }
    ~TUnitMark() { db->SetUnitOfWork(false); }
};
} // namespace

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
        try {
            TUnitMark mark(db);
            work();
            db->Exec(QStringLiteral("COMMIT"));
            return;
        } catch (const EDatabaseError &e) {
            rollback(db);
            if (e.code() != TMySQLDatabase::DeadlockCode)
                throw;
            if (attempt < TMySQLDatabase::DeadlockRetries) {
                TMySQLDatabase::DeadlockBackoff(attempt);
                continue;
            }
            throw EDatabaseError(QStringLiteral("Az adatbázis ütközés miatt %1 próbálkozás után sem tudta elvégezni "
                                                "a műveletet, semmi nem változott. Próbálja újra! (%2)")
                                     .arg(attempt + 1)
                                     .arg(e.message()),
                                 e.sql(), e.code());
        } catch (...) {
            rollback(db);
            throw;
        }
    }
}
