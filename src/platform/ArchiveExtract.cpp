/*
 * Extracts chosen entries of a zip archive, given as a file or as bytes in memory, into a folder
 * under limits on entry count, entry size and total size. libarchive reads every header and writes
 * every file. For each entry, the caller's filter maps the entry name to a target file name, and
 * an empty target skips the entry. Data always flow through one sink that enforces the limits.
 * Large, plain deflated entries are inflated by FastInflate with isa-l, using places read once
 * from the central directory through a byte-reader callback. On any failure, every file already
 * written is removed and the result carries the message.
 */
#include "ArchiveExtract.h"

#include <QDir>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>
#include <isa-l/igzip_lib.h>

#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Deleters for unique_ptr, so the reader and writer are freed on every return path.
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

// libarchive may have no message, hence the fallback text.
QString archiveError(archive *a)
{
    const char *text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("erro desconhecido");
}

// An entry name any extraction must refuse, wherever it would be written.
bool unsafeName(const QString &name)
{
    // Rejects absolute names: a leading "/" or "\", or a drive form such as "C:x", where the
    // second character is ':'.
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return true;
    // Backslashes are normalised so that "a\..\b" is caught like "a/../b". Only a whole ".." part
    // counts, so "a..b" passes.
    const QStringList parts =
        QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

// The file's path in the folder. Not QDir::filePath: it takes a name that
// begins with ':' for a resource path and answers the bare name, which
// would be written in the working folder.
QString inside(const QString &folder, const QString &name)
{
    // Plain concatenation. The name must already be a single plain component, as plainFileName
    // checks before this is called.
    return QDir(folder).absolutePath() + QLatin1Char('/') + name;
}

bool plainFileName(const QString &name)
{
    // The target must be one path component: not "." or "..", and with no separator or NUL
    // character.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// Reads bytes of the archive at a position; false when they are not all there.
using ArchiveBytes = std::function<bool(qint64 pos, char *into, qint64 count)>;

// Little-endian. For example, the bytes 0x50 0x4B give 0x4B50.
quint32 le16(const char *p)
{
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8;
}

quint32 le32(const char *p)
{
    // For example, "PK\3\4" reads as 0x04034b50, the local header signature.
    return le16(p) | le16(p + 2) << 16;
}

// Big deflated entries are inflated with a decoder several times faster than
// the one inside libarchive; libarchive still reads every header and decides
// what is taken. The entry's place comes from the central directory, checked
// against its local header, and the inflated bytes against the directory's
// size and CRC. Anything unusual (Zip64, encryption, another method, a
// repeated name) leaves the entry to libarchive.
class FastInflate
{
public:
    // Entries under 64 KiB are never indexed and always go through libarchive.
    static constexpr qint64 kMinBytes = 64 * 1024;

    FastInflate(ArchiveBytes read, qint64 size) : m_read(std::move(read)), m_size(size) {}

    struct Place
    {
        qint64 localHeader = 0;
        qint64 compressed = 0;
        qint64 size = 0;
        quint32 crc = 0;
    };

    // The entry's place when the fast path can take it.
    const Place *find(const QByteArray &name)
    {
        // The directory is read only once. If that read fails, m_places stays empty and every
        // entry falls back to libarchive.
        if (!m_loaded) {
            m_loaded = true;
            loadDirectory();
        }
        const auto it = m_places.find(name.toStdString());
        return it == m_places.end() ? nullptr : &it->second;
    }

    // Inflates the entry, handing each piece to sink (false stops). Empty
    // text when every byte came out and matched, else what was wrong.
    QString inflate(const Place &place, const QByteArray &name,
                    const std::function<bool(const char *, qint64)> &sink)
    {
        char header[30];
        // The fixed local header is 30 bytes and begins with the signature 0x04034b50.
        if (!m_read(place.localHeader, header, sizeof header) || le32(header) != 0x04034b50)
            return QStringLiteral("cabeçalho local ausente");
        const qint64 nameLength = le16(header + 26);
        // The name length is at offset 26 and the extra length at 28. For example, a header at 100
        // with a 10-byte name and 4 extra bytes puts the data at 144.
        const qint64 start = place.localHeader + 30 + nameLength + le16(header + 28);
        QByteArray localName(nameLength, Qt::Uninitialized);
        // The local name must equal the directory's name byte for byte, or the place is not
        // trusted.
        if (!m_read(place.localHeader + 30, localName.data(), nameLength) || localName != name)
            return QStringLiteral("cabeçalho local não confere");
        if (start + place.compressed > m_size)
            return QStringLiteral("dados truncados");

        auto state = std::make_unique<inflate_state>();
        isal_inflate_init(state.get());
        // ISAL_GZIP_NO_HDR inflates raw deflate and keeps a CRC-32 of the output, the same CRC zip
        // stores.
        state->crc_flag = ISAL_GZIP_NO_HDR;
        constexpr qint64 kPiece = 1 << 20;
        std::vector<char> in(kPiece);
        std::vector<char> out(kPiece);
        qint64 read = 0;
        qint64 produced = 0;
        // Input is refilled only once the decoder has used all of it. Each pass empties the output
        // buffer into the sink.
        while (state->block_state != ISAL_BLOCK_FINISH) {
            if (state->avail_in == 0) {
                const qint64 n = std::min(kPiece, place.compressed - read);
                // All the declared compressed bytes were fed, yet the stream has no final block.
                if (n == 0)
                    return QStringLiteral("dados truncados");
                if (!m_read(start + read, in.data(), n))
                    return QStringLiteral("dados ilegíveis");
                read += n;
                state->next_in = reinterpret_cast<uint8_t *>(in.data());
                state->avail_in = uint32_t(n);
            }
            state->next_out = reinterpret_cast<uint8_t *>(out.data());
            state->avail_out = uint32_t(out.size());
            if (isal_inflate(state.get()) < 0)
                return QStringLiteral("dados compactados inválidos");
            const qint64 n = qint64(out.size()) - state->avail_out;
            produced += n;
            // The check runs before the sink sees the piece, so no extra bytes are written.
            if (produced > place.size)
                return QStringLiteral("mais dados que o declarado");
            if (n > 0 && !sink(out.data(), n))
                return QStringLiteral("interrompido");
        }
        if (produced != place.size || state->crc != place.crc)
            return QStringLiteral("CRC ou tamanho não confere");
        return {};
    }

private:
    void loadDirectory()
    {
        // End of central directory: 22 bytes and a comment of up to 64 KiB.
        const qint64 tail = std::min<qint64>(m_size, 22 + 65535);
        QByteArray end(tail, Qt::Uninitialized);
        if (tail < 22 || !m_read(m_size - tail, end.data(), tail))
            return;
        qint64 at = -1;
        // Scans backwards, so the signature nearest the end wins. Each candidate position leaves
        // room for the full 22 bytes.
        for (qint64 i = tail - 22; i >= 0; --i)
            if (le32(end.constData() + i) == 0x06054b50) {
                at = i;
                break;
            }
        if (at < 0)
            return;
        const char *eocd = end.constData() + at;
        // Offsets 10, 12 and 16 hold the entry count, the directory size and the directory offset.
        // Offsets 4 and 6 are disk numbers. The all-ones values mark Zip64, which is left to
        // libarchive, as are directories over 64 MiB.
        const qint64 count = le16(eocd + 10);
        const qint64 cdSize = le32(eocd + 12);
        const qint64 cdOffset = le32(eocd + 16);
        if (le16(eocd + 4) != 0 || le16(eocd + 6) != 0 || count == 0xFFFF || cdSize == 0xFFFFFFFF ||
            cdOffset == 0xFFFFFFFF || cdSize > (qint64(64) << 20))
            return;
        // A self-extractor stub in front shifts every offset by its length.
        const qint64 cdStart = m_size - tail + at - cdSize;
        // The directory really ends where the end record starts. For example, a 1000-byte stub
        // with a stored offset of 5000 and a real start of 6000 gives a shift of 1000, added to
        // every local header offset.
        const qint64 shift = cdStart - cdOffset;
        if (cdStart < 0 || shift < 0)
            return;
        QByteArray cd(cdSize, Qt::Uninitialized);
        if (!m_read(cdStart, cd.data(), cdSize))
            return;
        std::unordered_map<std::string, int> seen;
        qint64 p = 0;
        for (qint64 i = 0; i < count; ++i) {
            // A central header is 46 fixed bytes followed by the name, extra and comment, whose
            // lengths are at offsets 28, 30 and 32.
            if (p + 46 > cdSize || le32(cd.constData() + p) != 0x02014b50)
                return;
            const char *h = cd.constData() + p;
            const qint64 nameLength = le16(h + 28);
            const qint64 next = p + 46 + nameLength + le16(h + 30) + le16(h + 32);
            if (next > cdSize)
                return;
            const std::string name(h + 46, size_t(nameLength));
            Place place;
            // Offsets 16, 20, 24 and 42 hold the CRC, the compressed size, the size and the local
            // header offset.
            place.crc = le32(h + 16);
            place.compressed = le32(h + 20);
            place.size = le32(h + 24);
            place.localHeader = qint64(le32(h + 42)) + shift;
            // Flag bit 0 means encrypted, and method 8 is deflate. All-ones sizes or offsets mean
            // Zip64.
            const bool plain = (le16(h + 8) & 1) == 0 && le16(h + 10) == 8 &&
                               place.compressed != 0xFFFFFFFF && place.size != 0xFFFFFFFF &&
                               le32(h + 42) != 0xFFFFFFFF;
            // A name seen twice is erased and stays out, since its count never returns to 1. For
            // example, a second "a.bin" drops the first one.
            if (++seen[name] == 1 && plain && place.size >= kMinBytes)
                m_places.emplace(name, place);
            else
                m_places.erase(name);
            p = next;
        }
    }

    ArchiveBytes m_read;
    qint64 m_size;
    bool m_loaded = false;
    std::unordered_map<std::string, Place> m_places;
};

ArchiveResult extract(archive *reader, FastInflate &fast, const QString &targetDir, const ArchiveFilter &take,
                      const ArchiveLimits &limits)
{
    ArchiveResult result;
    // Removes every file written so far, then returns the result with ok false and the message.
    const auto failure = [&](const QString &why) {
        for (const QString &f : std::as_const(result.files))
            QFile::remove(inside(targetDir, f));
        result.files.clear();
        result.ok = false;
        result.error = why;
        return result;
    };

    Writer writer(archive_write_disk_new());
    // Besides the checks below, libarchive's own guards refuse ".." paths and writing through
    // links, and an existing file is unlinked before it is written.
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
        // ARCHIVE_WARN passes. Only worse codes fail the extraction.
        if (r < ARCHIVE_WARN)
            return failure(QStringLiteral("Pacote danificado: %1").arg(archiveError(reader)));
        if (++entries > limits.maxEntries)
            return failure(QStringLiteral("O pacote tem mais de %1 entradas").arg(limits.maxEntries));
        const char *raw = archive_entry_pathname(entry);
        const QByteArray rawName(raw ? raw : "");
        const QString name = QString::fromUtf8(rawName);
        const bool link = archive_entry_symlink(entry) || archive_entry_hardlink(entry) ||
                          archive_entry_filetype(entry) == AE_IFLNK;
        // Every entry is checked, including the ones the filter would skip.
        if (name.isEmpty() || unsafeName(name) || link)
            return failure(QStringLiteral("Entrada insegura no pacote: %1").arg(name));
        // Without a filter nothing is taken, and every entry is skipped.
        const QString target = take ? take(name) : QString();
        if (target.isEmpty()) {
            archive_read_data_skip(reader);
            continue;
        }
        if (archive_entry_filetype(entry) != AE_IFREG || !plainFileName(target))
            return failure(QStringLiteral("Entrada inesperada no pacote: %1").arg(name));
        // Targets are compared without case, so "A.TXT" and "a.txt" count as the same file.
        if (result.files.contains(target, Qt::CaseInsensitive))
            return failure(QStringLiteral("Entrada repetida no pacote: %1").arg(name));
        // The declared size allows an early refusal. The sink later checks the bytes that actually
        // come out.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.maxEntryBytes)
            return failure(QStringLiteral("Entrada grande demais no pacote: %1").arg(name));

        const QString path = inside(targetDir, target);
        QFile::remove(path);
        // The archive's own path is replaced by the absolute target, so only the checked name
        // decides where the data lands.
        archive_entry_set_pathname(entry, QFile::encodeName(path).constData());
        archive_entry_set_perm(entry, 0644);
        if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
            return failure(
                QStringLiteral("Não foi possível gravar %1: %2").arg(path, archiveError(writer.get())));
        // The target is recorded before any data is written, so a failure removes a partly written
        // file too.
        result.files << target;
        // Sizes are counted as the data comes out, not as the archive claims.
        qint64 written = 0;
        QString sinkError;
        // The limits are checked in this order: per entry, then total, then the write. A false
        // return stops whichever reader is feeding the sink.
        const auto sink = [&](const char *data, qint64 n) {
            written += n;
            total += n;
            if (written > limits.maxEntryBytes)
                sinkError = QStringLiteral("Entrada grande demais no pacote: %1").arg(name);
            else if (total > limits.maxTotalBytes)
                sinkError =
                    QStringLiteral("O pacote excede o tamanho máximo de %1 bytes").arg(limits.maxTotalBytes);
            else if (archive_write_data(writer.get(), data, size_t(n)) != n)
                sinkError =
                    QStringLiteral("Não foi possível gravar %1: %2").arg(path, archiveError(writer.get()));
            return sinkError.isEmpty();
        };
        // Small entries are not worth reading the central directory for.
        const bool pequena =
            archive_entry_size_is_set(entry) && archive_entry_size(entry) < FastInflate::kMinBytes;
        // Entries with no declared size also try the fast path.
        if (const FastInflate::Place *place = pequena ? nullptr : fast.find(rawName)) {
            const QString damage = fast.inflate(*place, rawName, sink);
            // A refused sink also makes inflate report "interrompido", so the sink's own message
            // is reported first.
            if (!sinkError.isEmpty())
                return failure(sinkError);
            if (!damage.isEmpty())
                return failure(QStringLiteral("Pacote danificado em %1: %2").arg(name, damage));
            // The data are already written, so libarchive's copy of them is skipped.
            archive_read_data_skip(reader);
        } else {
            std::vector<char> buffer(256 * 1024);
            while (true) {
                const la_ssize_t n = archive_read_data(reader, buffer.data(), buffer.size());
                if (n == 0)
                    break;
                if (n < 0)
                    return failure(
                        QStringLiteral("Pacote danificado em %1: %2").arg(name, archiveError(reader)));
                if (!sink(buffer.data(), n))
                    return failure(sinkError);
            }
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
            return failure(
                QStringLiteral("Não foi possível gravar %1: %2").arg(path, archiveError(writer.get())));
    }
    // Closing flushes what the disk writer still holds, and a failure here still removes the
    // files.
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
    // The archive file is read in 256 KiB blocks.
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archiveFile).constData(), 256 * 1024) !=
        ARCHIVE_OK) {
        ArchiveResult r;
        r.error = QStringLiteral("Pacote ilegível %1: %2").arg(archiveFile, archiveError(reader.get()));
        return r;
    }
    // A separate handle for the fast path. If it fails to open, the size is 0, loadDirectory finds
    // no room for the end record, and libarchive handles everything.
    QFile file(archiveFile);
    const bool opened = file.open(QIODevice::ReadOnly);
    FastInflate fast(
        [&file, opened](qint64 pos, char *into, qint64 count) {
            // A short read counts as failure, so FastInflate never works on partial bytes.
            return opened && file.seek(pos) && file.read(into, count) == count;
        },
        opened ? file.size() : 0);
    return extract(reader.get(), fast, targetDir, take, limits);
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
    FastInflate fast(
        [&archiveBytes](qint64 pos, char *into, qint64 count) {
            // Positions outside the buffer read as missing bytes instead of copying past its end.
            if (pos < 0 || count < 0 || pos + count > archiveBytes.size())
                return false;
            std::memcpy(into, archiveBytes.constData() + pos, size_t(count));
            return true;
        },
        archiveBytes.size());
    return extract(reader.get(), fast, targetDir, take, limits);
}

} // namespace platform
