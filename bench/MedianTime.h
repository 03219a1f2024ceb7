#pragma once
#include "BenchMode.h"
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// Runs f the given number of times (once in a smoke run); the median wall time in milliseconds.
inline double medianMs(int runs, const std::function<void()> &f)
{
    runs = BenchRuns(runs);
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
