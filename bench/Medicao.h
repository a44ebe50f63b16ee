#pragma once

// Timing and memory helpers the benchmarks share: medians of repeated runs,
// and the process's resident memory.

#include <QElapsedTimer>
#include <QFile>
#include <QVector>

#include <algorithm>
#include <cstring>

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

// VmRSS or VmHWM of this process, in MB.
inline double memoriaMb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.startsWith(campo))
            return linha.mid(qsizetype(std::strlen(campo))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts the peak (VmHWM) afresh from the memory held now.
inline void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
