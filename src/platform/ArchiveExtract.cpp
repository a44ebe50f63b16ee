#include "ArchiveExtract.h"

#include <QDir>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace platform {

namespace {

struct ReadCloser
{
    void operator()(archive *a) const { archive_read_free(a); }
};
struct WriteCloser
{
    void operator()(archive *a) const { archive_write_free(a); }
};
using Reader = std::unique_ptr<archive, ReadCloser>;
using Writer = std::unique_ptr<archive, WriteCloser>;

QString archiveError(archive *a)
{
    const char *text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("erro desconhecido");
}

// An entry name any extraction must refuse, wherever it would be written.
bool unsafeName(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return true;
    const QStringList parts =
        QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

bool plainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

ArchiveResult extract(archive *reader, const QString &targetDir, const ArchiveFilter &take,
                      const ArchiveLimits &limits)
{
    ArchiveResult result;
    const auto failure = [&](const QString &why) {
        for (const QString &f : std::as_const(result.files))
            QFile::remove(QDir(targetDir).filePath(f));
        result.files.clear();
        result.ok = false;
        result.error = why;
        return result;
    };

    Writer writer(archive_write_disk_new());
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_UNLINK);
    int entries = 0;
    qint64 total = 0;
    archive_entry *entry = nullptr;
    while (true) {
        const int r = archive_read_next_header(reader, &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN)
            return failure(QStringLiteral("Pacote danificado: %1").arg(archiveError(reader)));
        if (++entries > limits.maxEntries)
            return failure(QStringLiteral("O pacote tem mais de %1 entradas").arg(limits.maxEntries));
        const char *raw = archive_entry_pathname(entry);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        const bool link = archive_entry_symlink(entry) || archive_entry_hardlink(entry) ||
                          archive_entry_filetype(entry) == AE_IFLNK;
        if (name.isEmpty() || unsafeName(name) || link)
            return failure(QStringLiteral("Entrada insegura no pacote: %1").arg(name));
        const QString target = take ? take(name) : QString();
        if (target.isEmpty()) {
            archive_read_data_skip(reader);
            continue;
        }
        if (archive_entry_filetype(entry) != AE_IFREG || !plainFileName(target))
            return failure(QStringLiteral("Entrada inesperada no pacote: %1").arg(name));
        if (result.files.contains(target, Qt::CaseInsensitive))
            return failure(QStringLiteral("Entrada repetida no pacote: %1").arg(name));
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.maxEntryBytes)
            return failure(QStringLiteral("Entrada grande demais no pacote: %1").arg(name));

        const QString path = QDir(targetDir).filePath(target);
        QFile::remove(path);
        archive_entry_set_pathname(entry, QFile::encodeName(path).constData());
        archive_entry_set_perm(entry, 0644);
        if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
            return failure(
                QStringLiteral("Não foi possível gravar %1: %2").arg(path, archiveError(writer.get())));
        result.files << target;
        // Sizes are counted as the data comes out, not as the archive claims.
        qint64 written = 0;
        char buffer[256 * 1024];
        while (true) {
            const la_ssize_t n = archive_read_data(reader, buffer, sizeof buffer);
            if (n == 0)
                break;
            if (n < 0)
                return failure(QStringLiteral("Pacote danificado em %1: %2").arg(name, archiveError(reader)));
            written += n;
            total += n;
            if (written > limits.maxEntryBytes)
                return failure(QStringLiteral("Entrada grande demais no pacote: %1").arg(name));
            if (total > limits.maxTotalBytes)
                return failure(
                    QStringLiteral("O pacote excede o tamanho máximo de %1 bytes").arg(limits.maxTotalBytes));
            if (archive_write_data(writer.get(), buffer, size_t(n)) != n)
                return failure(
                    QStringLiteral("Não foi possível gravar %1: %2").arg(path, archiveError(writer.get())));
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
            return failure(
                QStringLiteral("Não foi possível gravar %1: %2").arg(path, archiveError(writer.get())));
    }
    if (archive_write_close(writer.get()) < ARCHIVE_WARN)
        return failure(
            QStringLiteral("Não foi possível concluir a gravação: %1").arg(archiveError(writer.get())));
    result.ok = true;
    return result;
}

Reader zipReader()
{
    Reader reader(archive_read_new());
    // The seekable reader finds the archive behind a self-extractor stub.
    archive_read_support_format_zip(reader.get());
    return reader;
}

} // namespace

ArchiveResult extractArchive(const QString &archiveFile, const QString &targetDir, const ArchiveFilter &take,
                             const ArchiveLimits &limits)
{
    Reader reader = zipReader();
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archiveFile).constData(), 256 * 1024) !=
        ARCHIVE_OK) {
        ArchiveResult r;
        r.error = QStringLiteral("Pacote ilegível %1: %2").arg(archiveFile, archiveError(reader.get()));
        return r;
    }
    return extract(reader.get(), targetDir, take, limits);
}

ArchiveResult extractArchiveData(const QByteArray &archiveBytes, const QString &targetDir,
                                 const ArchiveFilter &take, const ArchiveLimits &limits)
{
    Reader reader = zipReader();
    if (archive_read_open_memory(reader.get(), archiveBytes.constData(), size_t(archiveBytes.size())) !=
        ARCHIVE_OK) {
        ArchiveResult r;
        r.error = QStringLiteral("Pacote ilegível: %1").arg(archiveError(reader.get()));
        return r;
    }
    return extract(reader.get(), targetDir, take, limits);
}

} // namespace platform
