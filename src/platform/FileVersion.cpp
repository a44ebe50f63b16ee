#include "FileVersion.h"

#include <QFile>

namespace platform {

namespace {

// The version marker every program file of the product carries: a fixed
// prefix, the version and a terminating NUL. The prefix is assembled at run
// time below, so the only place it appears whole in a program file is here.
[[gnu::used]] const char kVersionMarker[] = "@(#)CATALOGO-VERSAO:" CATALOGO_VERSION;

QByteArray markerPrefix()
{
    return QByteArray("@(#)CATALOGO") + QByteArray("-VERSAO:");
}

// "a.b.c.d" of digits at the start of data, or empty.
QString parseVersion(const char *data, qsizetype size)
{
    int parts = 0;
    bool digit = false;
    qsizetype i = 0;
    for (; i < size && i < 64; ++i) {
        const char c = data[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && digit && parts < 3) {
            ++parts;
            digit = false;
        } else {
            break;
        }
    }
    if (parts != 3 || !digit || (i < size && data[i] != '\0'))
        return {};
    return QString::fromLatin1(data, i);
}

} // namespace

QString fileVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = markerPrefix();
    // Read in overlapping chunks so a large program file never sits in memory
    // whole.
    constexpr qint64 kChunk = 1 << 20;
    const qint64 overlap = prefix.size() + 64;
    QByteArray buffer;
    while (true) {
        const QByteArray more = file.read(kChunk);
        if (more.isEmpty() && buffer.size() < prefix.size())
            break;
        buffer += more;
        qsizetype from = 0;
        while (true) {
            const qsizetype at = buffer.indexOf(prefix, from);
            if (at < 0)
                break;
            const qsizetype start = at + prefix.size();
            if (buffer.size() - start < 64 && !more.isEmpty() && !file.atEnd())
                break; // the version may continue in the next chunk
            const QString version = parseVersion(buffer.constData() + start, buffer.size() - start);
            if (!version.isEmpty())
                return version;
            from = at + 1;
        }
        if (more.isEmpty())
            break;
        if (buffer.size() > overlap)
            buffer = buffer.right(overlap);
    }
    return {};
}

QString programVersion()
{
    return QString::fromLatin1(kVersionMarker + markerPrefix().size());
}

} // namespace platform
