#pragma once

#include "ItemShape.h"

#include <QColor>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace tools {

// Draws one mechanical or electrical item as a simple technical sketch,
// used by the exploded figures (line style) and the product photos (shaded).
class ShapePainter
{
public:
    enum class Style
    {
        Line,
        Shaded
    };

    ShapePainter(QPainter &painter, Style style, const QColor &tint = QColor(150, 160, 170));
    // Draws the shape inside rect; variant changes proportions and details.
    void draw(ItemShape shape, const QRectF &rect, int variant = 0);

private:
    void fillAndOutline(const QPainterPath &path, const QRectF &rect, double shade = 1.0);
    void body(const QRectF &r, int variant);
    void cover(const QRectF &r, int variant);
    void piston(const QRectF &r, int variant);
    void spring(const QRectF &r, int variant);
    void ring(const QRectF &r, double thickness);
    void diaphragm(const QRectF &r);
    void screw(const QRectF &r, int variant);
    void nut(const QRectF &r);
    void rod(const QRectF &r);
    void seat(const QRectF &r);
    void filter(const QRectF &r);
    void connector(const QRectF &r, int variant);
    void lever(const QRectF &r);
    void bushing(const QRectF &r);
    void coil(const QRectF &r);
    void cable(const QRectF &r, int variant);
    void sensor(const QRectF &r);
    void gauge(const QRectF &r);
    void chamber(const QRectF &r, int variant);
    void housing(const QRectF &r, int variant);
    void subAssembly(const QRectF &r, int variant);

    QPainter &m_painter;
    Style m_style;
    QColor m_tint;
};

} // namespace tools
