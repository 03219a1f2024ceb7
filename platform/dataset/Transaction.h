#pragma once
#include <functional>

class TMySQLDatabase;

// Runs work as one transaction on the connection (the main connection when db is null): the
// statements that work sends are committed together or not at all. When the server ends the
// transaction with a deadlock or a cluster conflict (1213) or a lock-wait time-out (1205), also at
// COMMIT, everything is rolled back and work runs again from the start, a few times after a short
// random pause; after that the error reaches the caller with the same number and the Hungarian
// advice of ServerErrorAdvice as its message. Any other error rolls back and reaches the caller
// unchanged.
//
// work may run more than once: it must begin from the same state each time (read what it needs
// inside, keep no half-made results outside) and let database errors pass. Datasets take care of
// themselves: whatever work changed in them (values set, rows posted or deleted) is put back as it
// was before the transaction whenever it is rolled back, so a number taken inside is forgotten
// with it and a posted row counts only once COMMIT succeeds. A call inside a running unit joins it,
// so the outer unit repeats the whole.
void RunInTransaction(const std::function<void()> &work, TMySQLDatabase *db = nullptr);

// The connection of the unit running on this thread, null outside one.
TMySQLDatabase *RunningUnitConnection();
// An id of the unit running on this thread (0 outside one); each unit and each retry has another.
unsigned long long RunningUnitId();
// Registers how to put back a change made in memory inside the running unit: the undos run in
// reverse order when the unit is rolled back and are dropped when it commits. Ignored outside a unit.
void OnUnitRollback(std::function<void()> undo);

// Tests: called on the unit's connection just before its COMMIT (a thrown database error there
// fails the COMMIT as a cluster conflict would). Empty: none.
void SetBeforeCommitHook(std::function<void(TMySQLDatabase *)> hook);
