/*
 * Writes an 8-bit greyscale PNG by hand. Each image row is prefixed with a zero filter byte, the
 * rows are deflated with qCompress, and the result is wrapped in IHDR, IDAT and IEND chunks, each
 * carrying a CRC over its type and data.
 */
#include "PngEncoder.h"

#include <QImage>
#include <QtEndian>

#include <array>

namespace tools {

namespace {

quint32 crc32(const char *data, qsizetype size, quint32 crc = 0)
{
    // The lookup table is built once, on the first call, by a static initialiser, which C++
    // guarantees is thread-safe.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting before and after the loop gives the usual CRC-32 value, which is the one PNG
    // readers check.
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void chunk(QByteArray &out, const char type[4], const QByteArray &data)
{
    char length[4];
    // The length counts the data only, while the CRC covers the type plus the data. For example,
    // IEND has length 0 and a CRC over its four type bytes alone.
    qToBigEndian<quint32>(quint32(data.size()), length);
    out.append(length, 4);
    QByteArray body(type, 4);
    body += data;
    out += body;
    char crc[4];
    qToBigEndian<quint32>(crc32(body.constData(), body.size()), crc);
    out.append(crc, 4);
}

} // namespace

// The image must hold one byte per pixel, as Grayscale8 does, because w bytes are copied from each
// scanline and any scanline padding is skipped.
QByteArray PngEncoder::encodeGray(const QImage &image)
{
    const int w = image.width(), h = image.height();
    QByteArray raw;
    raw.reserve(qsizetype(w + 1) * h);
    for (int y = 0; y < h; ++y) {
        raw.append('\0'); // filter type: none
        raw.append(reinterpret_cast<const char *>(image.constScanLine(y)), w);
    }
    // Bytes 10 to 12 stay zero: compression method 0, filter method 0, no interlace.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(w), header.data());
    qToBigEndian<quint32>(quint32(h), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 0; // colour type: greyscale
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    // qCompress gives a zlib stream after a four-byte length prefix.
    chunk(png, "IDAT", qCompress(raw, 1).mid(4));
    chunk(png, "IEND", QByteArray());
    return png;
}

} // namespace tools
