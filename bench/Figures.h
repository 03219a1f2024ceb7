#pragma once
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <functional>

// One figure a line, "<what>: <value> <unit>" and, where it compares, "ratio <x>".
inline void figure(const QString &what, double value, const char *unit)
{
    std::printf("%s: %.1f %s\n", qPrintable(what), value, unit);
    std::fflush(stdout);
}

inline void figure(const QString &what, double value, const char *unit, double ratio)
{
    std::printf("%s: %.1f %s ratio %.2f\n", qPrintable(what), value, unit, ratio);
    std::fflush(stdout);
}

// Wall time of one run of fn in seconds.
inline double seconds(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e9;
}

inline QString megabytes(const QString &file)
{
    return QString::number(QFileInfo(file).size() / 1048576.0, 'f', 1) + " MB";
}
