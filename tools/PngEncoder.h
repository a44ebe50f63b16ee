#pragma once

#include <QByteArray>

class QImage;

namespace tools {

// Writes 8-bit greyscale PNG files quickly: no row filters and zlib's
// fastest level, which suits line drawings (long runs of white) well and
// takes a fraction of the time of the general-purpose writer.
class PngEncoder
{
public:
    // image must be QImage::Format_Grayscale8.
    static QByteArray encodeGray(const QImage &image);
};

} // namespace tools
