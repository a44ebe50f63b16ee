#pragma once

// Timing helpers the benchmarks share: medians of repeated runs.

#include <QElapsedTimer>
#include <QVector>

#include <algorithm>

inline double mediana(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v[v.size() / 2];
}

// Median of vezes runs of f, in milliseconds.
template <typename F> double medeMs(int vezes, F &&f)
{
    QVector<double> t;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer e;
        e.start();
        f();
        t << double(e.nsecsElapsed()) / 1e6;
    }
    return mediana(t);
}
