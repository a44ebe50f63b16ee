/*
 * Draws the catalogue's raster pictures with QPainter and returns them as encoded file bytes.
 * Product and kit photos share a studio backdrop and are stored as JPEG; banners, logos and
 * placeholders are stored as PNG. variant picks the tint, and for kits also the number and kinds
 * of small parts shown. Product and kit shapes go through ShapePainter in its shaded style, while
 * everything else is painted directly here. Every picture leaves through encode.
 */
#include "PictureFactory.h"

#include "ShapePainter.h"

#include <QBuffer>
#include <QFont>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace tools {

namespace {

const QColor kBrand(0, 80, 160);

// Cycles through five tints, so variant 7 gets tints[2]. variant must not be negative, because %
// keeps the sign of a negative operand.
QColor tintFor(int variant)
{
    static const QColor tints[] = {QColor(150, 160, 170), QColor(60, 62, 66), QColor(170, 150, 90),
                                   QColor(120, 130, 150), QColor(40, 70, 120)};
    return tints[variant % 5];
}

void studioBackground(QPainter &p, int size)
{
    // The light centre sits a little above the middle (y = size/2.5) and fades to a grey blue
    // toward the corners.
    QRadialGradient bg(size / 2.0, size / 2.5, size * 0.8);
    bg.setColorAt(0, QColor(255, 255, 255));
    bg.setColorAt(1, QColor(222, 226, 232));
    p.fillRect(0, 0, size, size, bg);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // Translucent floor shadow under the object; for size 400 it spans x 72 to 328 and y 320 to
    // 352.
    p.drawEllipse(QRectF(size * 0.18, size * 0.8, size * 0.64, size * 0.08));
}

} // namespace

// A negative quality leaves the writer's default. The PNG callers omit quality, and the photos
// pass 82.
QByteArray PictureFactory::encode(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QByteArray PictureFactory::productPhoto(ItemShape shape, int variant, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    studioBackground(p, size);
    ShapePainter painter(p, ShapePainter::Style::Shaded, tintFor(variant));
    // The object box is 70% of the side, offset 15% from the left and 12% from the top. Its bottom
    // edge, at 82%, therefore lands on the shadow, which lies between 80% and 88%.
    painter.draw(shape, QRectF(size * 0.15, size * 0.12, size * 0.7, size * 0.7), variant);
    p.end();
    return encode(image, "jpg", 82);
}

QByteArray PictureFactory::kitPhoto(int variant, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    studioBackground(p, size);
    // A bag with the kit's small parts laid out in front of it.
    p.setPen(QPen(QColor(150, 150, 160), 2));
    p.setBrush(QColor(235, 240, 248, 200));
    p.drawRoundedRect(QRectF(size * 0.1, size * 0.08, size * 0.8, size * 0.55), 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(kBrand);
    p.drawRect(QRectF(size * 0.1, size * 0.08, size * 0.8, size * 0.1));
    static const ItemShape small[] = {ItemShape::ORing,  ItemShape::Spring, ItemShape::Diaphragm,
                                      ItemShape::Washer, ItemShape::Piston, ItemShape::Seat};
    // The parts' tint is shifted by one from the product tint of the same variant.
    ShapePainter painter(p, ShapePainter::Style::Shaded, tintFor(variant + 1));
    // Three to five parts. Variant 4 gives 4 parts in slots w = 0.2 × size wide, using small[4],
    // small[5], small[0] and small[1]: Piston, Seat, ORing, Spring. Each shape fills 80% of its
    // slot, with 10% margins.
    const int count = 3 + variant % 3;
    for (int i = 0; i < count; ++i) {
        const double w = size * 0.8 / count;
        painter.draw(small[(variant + i) % 6],
                     QRectF(size * 0.1 + i * w + w * 0.1, size * 0.62, w * 0.8, w * 0.8), variant + i);
    }
    p.end();
    return encode(image, "jpg", 82);
}

QByteArray PictureFactory::banner(int width, int height, const QString &title, const QString &subtitle,
                                  const QColor &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, width, height);
    bg.setColorAt(0, color.lighter(170));
    bg.setColorAt(1, color);
    p.fillRect(image.rect(), bg);
    // Road lines and a stylised wheel give the background its subject.
    p.setPen(QPen(QColor(255, 255, 255, 60), height / 30.0));
    // Six translucent road lines run from the bottom edge toward 45% of the height.
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(width * (0.1 + i * 0.18), height),
                   QPointF(width * (0.45 + i * 0.05), height * 0.45));
    p.setPen(QPen(QColor(255, 255, 255, 90), height / 40.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(width * 0.8, height * 0.4), height * 0.25, height * 0.25);
    p.drawEllipse(QPointF(width * 0.8, height * 0.4), height * 0.1, height * 0.1);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The title size scales with height but never drops below 10 px: a 560-high banner gets 93 px,
    // a 60-high one gets 10.
    f.setPixelSize(std::max(10, height / 6));
    p.setFont(f);
    p.drawText(QRectF(width * 0.05, height * 0.1, width * 0.9, height * 0.4),
               Qt::AlignLeft | Qt::AlignVCenter, title);
    f.setBold(false);
    // The subtitle size has a floor of 8 px: 120/14 gives 8, and 560/14 gives 40.
    f.setPixelSize(std::max(8, height / 14));
    p.setFont(f);
    p.drawText(QRectF(width * 0.05, height * 0.5, width * 0.9, height * 0.3), Qt::AlignLeft | Qt::AlignTop,
               subtitle);
    p.end();
    return encode(image, "png");
}

QByteArray PictureFactory::logo(const QString &subtitle, const QColor &color)
{
    // Fixed transparent ARGB canvas, so the logo can sit on any background; only the subtitle and
    // colour vary.
    QImage image(240, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(6, 8, 44, 44));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(18, 26, 20, 8));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(30);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(58, 2, 180, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TELKA"));
    f.setBold(false);
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRectF(60, 38, 180, 18), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    p.end();
    return encode(image, "png");
}

QByteArray PictureFactory::placeholder(const QString &text)
{
    // Fixed 300 × 300 card with a dashed frame; the text wraps and is centred inside a 240-pixel
    // box.
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(QColor(245, 246, 248));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(190, 195, 205), 3, Qt::DashLine));
    p.drawRoundedRect(QRectF(20, 20, 260, 260), 16, 16);
    p.setPen(QColor(120, 130, 145));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(30, 30, 240, 240), Qt::AlignCenter | Qt::TextWordWrap, text);
    p.end();
    return encode(image, "png");
}

} // namespace tools
