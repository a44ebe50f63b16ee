#pragma once

#include <QString>

namespace db {

// Settings of the in-process database engine. Several copies of the program
// may open the same file; the engine allows that only when every process runs
// it as SuperClassic and all of them share one lock directory. Both are
// fixed here, before the engine is first used.
class EmbeddedEngine
{
public:
    // Writes <rootDir>/firebird.conf when it is missing or lacks the
    // settings, points the engine at it and at <lockDir>, which must be
    // writable by every user of the installation. Throws DatabaseError with
    // a readable message when that cannot be arranged; call it once per
    // process before the first connection.
    static void configure(const QString &rootDir, const QString &lockDir);

    // The lock directory the installation at rootDir uses.
    static QString defaultLockDir(const QString &rootDir);

    static bool isConfigured();
    static QString lockDir();

    // Removes from lockDir the per-process trace files ("fb_trace_XXXXXX")
    // of engine users that died without cleaning up: those older than a
    // minute that no process has open. configure does it; returns how many
    // went.
    static int removeOrphanTraceFiles(const QString &lockDir);

    // Text of the engine configuration the program writes.
    static QString configText(const QString &rootDir);
};

} // namespace db
