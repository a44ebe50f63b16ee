/*
 * Draws the repair-kit symbols as vector pictures in a 64-unit square. The kit number picks a
 * shape through the switch and a colour from a ten-entry table, both fixed for that number. Two
 * helpers place regular polygons and a five-point star around the square's centre. The bounding
 * rect is set to the whole square, so a scaled drawing maps the full box even when the shape does
 * not reach its edges.
 */
#include "SimbolosReparo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

constexpr int kLado = 64;

QPolygonF regular(int lados, qreal raio, qreal giro)
{
    QPolygonF p;
    for (int i = 0; i < lados; ++i) {
        // Vertices lie evenly on a circle around the centre, starting at angle giro. Since y grows
        // downward, -π/2 puts the first vertex at the top.
        const qreal a = giro + 2 * M_PI * i / lados;
        p << QPointF(kLado / 2.0 + raio * std::cos(a), kLado / 2.0 + raio * std::sin(a));
    }
    return p;
}

QPolygonF estrela(qreal externo, qreal interno)
{
    QPolygonF p;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36° apart, starting at the top, with even points on the outer radius and odd
        // points on the inner one.
        const qreal a = -M_PI / 2 + M_PI * i / 5;
        const qreal r = i % 2 ? interno : externo;
        p << QPointF(kLado / 2.0 + r * std::cos(a), kLado / 2.0 + r * std::sin(a));
    }
    return p;
}

} // namespace

QPicture SimboloReparo(int n, const QColor &fundo)
{
    QPicture img;
    QPainter p(&img);
    if (fundo.isValid())
        p.fillRect(QRect(0, 0, kLado, kLado), fundo);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes differ first, colours second: a grey print keeps them apart.
    static const QColor cores[kSimbolosReparo] = {
        QColor(16, 89, 167),  QColor(200, 30, 45), QColor(0, 130, 60),  QColor(230, 120, 0),
        QColor(110, 50, 150), QColor(0, 140, 150), QColor(120, 80, 40), QColor(40, 40, 40),
        QColor(190, 0, 120),  QColor(100, 120, 20)};
    // n from 1 to 10 picks entries 0 to 9; n = 0 wraps to the last entry.
    const QColor cor = cores[(n - 1 + kSimbolosReparo) % kSimbolosReparo];
    p.setPen(QPen(cor.darker(130), 3));
    p.setBrush(cor);
    // r is about 26.9 units, which leaves room inside the square for the 3-unit outline.
    const qreal r = kLado * 0.42;
    const QPointF c(kLado / 2.0, kLado / 2.0);
    switch (n) {
    case 1: // disc
        p.drawEllipse(c, r, r);
        break;
    case 2: // square
        p.drawRect(QRectF(c.x() - r * 0.85, c.y() - r * 0.85, r * 1.7, r * 1.7));
        break;
    case 3: // triangle
        // The triangle spans from -1.05r above the centre to +0.525r below it; moving it down
        // 0.15r brings its middle from -0.26r to -0.11r.
        p.drawPolygon(regular(3, r * 1.05, -M_PI / 2).translated(0, r * 0.15));
        break;
    case 4: // diamond
        p.drawPolygon(regular(4, r, -M_PI / 2));
        break;
    case 5: // star
        p.drawPolygon(estrela(r * 1.08, r * 0.45));
        break;
    case 6: // hexagon
        p.drawPolygon(regular(6, r, 0));
        break;
    case 7: // triangle pointing down
        p.drawPolygon(regular(3, r * 1.05, M_PI / 2).translated(0, -r * 0.15));
        break;
    case 8: { // cross
        QPainterPath cruz;
        const qreal b = r * 0.36;
        cruz.addRect(QRectF(c.x() - b, c.y() - r, 2 * b, 2 * r));
        cruz.addRect(QRectF(c.x() - r, c.y() - b, 2 * r, 2 * b));
        // simplified() joins the two overlapping bars into one outline, so the pen strokes no
        // edges inside the cross.
        p.drawPath(cruz.simplified());
        break;
    }
    case 9: // ring
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(cor, r * 0.45));
        p.drawEllipse(c, r * 0.78, r * 0.78);
        break;
    default: // half disc: the left half filled, the ring closed
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(cor, 4));
        p.drawEllipse(c, r * 0.9, r * 0.9);
        p.setBrush(cor);
        // Angles are in sixteenths of a degree: the pie starts at 90° (the top) and sweeps 180°
        // counter-clockwise, filling the left half.
        p.drawPie(QRectF(c.x() - r * 0.9, c.y() - r * 0.9, r * 1.8, r * 1.8), 90 * 16, 180 * 16);
        break;
    }
    p.end();
    img.setBoundingRect(QRect(0, 0, kLado, kLado));
    return img;
}
