#pragma once
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Transaction.h"
#include <memory>

// Makes the next `times` COMMITs of units fail on the server as a cluster node's certification
// failure does (1213, or another lock error): the transaction is still open and the unit rolls it
// back. The hook goes when the scope ends.
struct FailingCommits {
    explicit FailingCommits(int times, int code = 1213)
    {
        auto left = std::make_shared<int>(times);
        SetBeforeCommitHook([left, code](TMySQLDatabase *c) {
            if (*left == 0)
                return;
            --*left;
            c->Exec(QString("SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = %1, MESSAGE_TEXT = 'Deadlock found when trying "
                            "to get lock; try restarting transaction'")
                        .arg(code));
        });
    }
    ~FailingCommits() { SetBeforeCommitHook({}); }
    FailingCommits(const FailingCommits &) = delete;
    FailingCommits &operator=(const FailingCommits &) = delete;
};
