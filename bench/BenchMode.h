#pragma once
#include <QtGlobal>

// TARNIX_BENCH_SMOKE=1 (as CI runs them): every benchmark runs on small data, each step once, so
// that one which no longer runs to its end fails the build; its figures then mean nothing and no
// goal is judged on them.
inline bool BenchSmoke() { return qEnvironmentVariableIntValue("TARNIX_BENCH_SMOKE") != 0; }
// The data size of a full run, or the small one of a smoke run.
inline int BenchSize(int full, int smoke) { return BenchSmoke() ? smoke : full; }
// How often a step is repeated for its figure.
inline int BenchRuns(int full) { return BenchSmoke() ? 1 : full; }
