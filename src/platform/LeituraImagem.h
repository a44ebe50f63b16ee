#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Pictures from the catalogue's blobs, read no larger than the screen can
// use: a picture with a side beyond maxLado is read scaled down to fit (in
// proportion), so that a huge picture neither holds the window nor takes
// gigabytes. Bytes that are no picture give a null image.
QImage leImagemLimitada(const QByteArray &bytes, int maxLado = 4096);

} // namespace platform
