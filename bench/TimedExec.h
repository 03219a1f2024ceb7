#pragma once
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>

// Runs one statement (all its result sets) and gives its time in milliseconds; a failure ends the bench.
inline double TimedExec(QSqlQuery &q, const QString &sql)
{
    QElapsedTimer t;
    t.start();
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
    q.finish();
    while (q.nextResult()) {
    }
    return t.nsecsElapsed() / 1e6;
}

// Runs one statement, leaving its rows to read; a failure ends the bench.
inline void ExecOrExit(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
}

// Milliseconds of one run of f.
template <class F> double OnceMs(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}
