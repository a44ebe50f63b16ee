#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Caps on what one archive may unpack, so a damaged or hostile package
// cannot fill the disk or the folder.
struct ArchiveLimits
{
    int maxEntries = 100000;
    qint64 maxEntryBytes = qint64(8) << 30;
    qint64 maxTotalBytes = qint64(16) << 30;
};

struct ArchiveResult
{
    bool ok = false;
    QString error;
    // Names of the files written, in archive order.
    QStringList files;
};

// Answers the name a taken entry is written under (a plain file name), or
// empty text to leave the entry in the archive.
using ArchiveFilter = std::function<QString(const QString &entryName)>;

// Reads a zip archive (also one behind a self-extractor stub) and writes the
// entries the filter takes into targetDir, which must exist. The archive is
// refused as a whole, and whatever it wrote removed, when any entry has an
// absolute name, a ".." part or is a link, when a taken entry is not a plain
// file, or when the caps are exceeded.
ArchiveResult extractArchive(const QString &archiveFile, const QString &targetDir, const ArchiveFilter &take,
                             const ArchiveLimits &limits = {});
// The same for an archive held in memory.
ArchiveResult extractArchiveData(const QByteArray &archive, const QString &targetDir,
                                 const ArchiveFilter &take, const ArchiveLimits &limits = {});

} // namespace platform
