#pragma once
#include <functional>

class TMySQLDatabase;

// Runs work as one transaction on the connection (the main connection when db is null): the
// statements that work sends are committed together or not at all. When the server ends the
// transaction with a deadlock or a cluster conflict (1213), everything is rolled back and work runs
// again from the start, a few times after a short random pause; after that the error reaches the
// caller with the same number. Any other error rolls back and reaches the caller unchanged.
//
// work may run more than once: it must begin from the same state each time (read what it needs
// inside, keep no half-made results outside) and let database errors pass. A call inside a running
// unit joins it, so the outer unit repeats the whole.
void RunInTransaction(const std::function<void()> &work, TMySQLDatabase *db = nullptr);
