#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Facts about the machine the start-up checks look at, each with a way for
// tests to put a known value in its place.
namespace SystemInfo {

// Free bytes of the file system holding path (the program's folder when
// empty, never the folder it was started from); -1 when it cannot be read.
qint64 freeDiskBytes(const QString &path = {});
// Tests: report this figure instead of the real one; nullopt restores it.
void setFreeDiskBytesOverride(std::optional<qint64> bytes);

// Full paths of the programs of the running processes (readable ones).
QStringList runningPrograms();
// Tests: report this list instead of the real one.
void setRunningProgramsOverride(std::optional<QStringList> programs);

// The file whose presence marks a developer's machine.
QString developerMarkerPath();
void setDeveloperMarkerPath(const QString &path);

// No compatibility layers here.
inline bool compatibilityLayer()
{
    return false;
}
// No Windows version code here.
inline int windowsVersionCode()
{
    return 0;
}

} // namespace SystemInfo
} // namespace platform
