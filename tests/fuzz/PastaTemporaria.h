#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdlib>
#include <unistd.h>

// A folder of this fuzz process for the files an input is written to,
// removed when the process ends. In memory when the system offers it:
// every save syncs its file to disk, and on a disk that alone would bound
// the run to a few inputs a second.
inline QString PastaTemporariaFuzz(const char *alvo)
{
    static QString pasta;
    const QFileInfo memoria(QStringLiteral("/dev/shm"));
    const QString base = memoria.isDir() && memoria.isWritable() ? memoria.filePath() : QDir::tempPath();
    pasta = base + QStringLiteral("/fuzz_%1_%2/").arg(QLatin1String(alvo)).arg(getpid());
    QDir().mkpath(pasta);
    std::atexit([] { QDir(pasta).removeRecursively(); });
    return pasta;
}
