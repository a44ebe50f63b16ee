/*
 * Each query returns its test override when one is set and reads the system otherwise. The
 * overrides and the marker path are namespace-scope globals shared by every caller, with no
 * locking.
 */
#include "SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform::SystemInfo {

namespace {
std::optional<qint64> g_freeBytes;
std::optional<QStringList> g_programs;
QString g_markerPath = QStringLiteral("/PQ-DESENV.TXT");
} // namespace

qint64 freeDiskBytes(const QString &path)
{
    if (g_freeBytes)
        return *g_freeBytes;
    QStorageInfo info(path.isEmpty() ? QCoreApplication::applicationDirPath() : path);
    if (!info.isValid())
        return -1;
    return info.bytesAvailable();
}

void setFreeDiskBytesOverride(std::optional<qint64> bytes)
{
    g_freeBytes = bytes;
}

QStringList runningPrograms()
{
    if (g_programs)
        return *g_programs;
    QStringList out;
    // Each numeric entry of /proc is a process, and its exe link gives the program's path; links
    // that cannot be read (other users' processes, kernel threads) give an empty target and are
    // skipped.
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric)
            continue;
        const QString exe =
            QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")).symLinkTarget();
        if (!exe.isEmpty())
            out << exe;
    }
    return out;
}

void setRunningProgramsOverride(std::optional<QStringList> programs)
{
    g_programs = std::move(programs);
}

QString developerMarkerPath()
{
    return g_markerPath;
}
void setDeveloperMarkerPath(const QString &path)
{
    g_markerPath = path;
}

} // namespace platform::SystemInfo
