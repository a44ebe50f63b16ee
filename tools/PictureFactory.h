#pragma once

#include "ItemShape.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace tools {

// Pictures of the demo catalogue other than the exploded figures: product
// and kit photos, family tiles, branding of the home page, news tiles.
class PictureFactory
{
public:
    static QByteArray productPhoto(ItemShape shape, int variant, int size);
    static QByteArray kitPhoto(int variant, int size);
    // A picture with a large caption, for the home page's branding.
    static QByteArray banner(int width, int height, const QString &title, const QString &subtitle,
                             const QColor &color);
    static QByteArray logo(const QString &subtitle, const QColor &color);
    static QByteArray placeholder(const QString &text);

    static QByteArray encode(const QImage &image, const char *format, int quality = -1);
};

} // namespace tools
