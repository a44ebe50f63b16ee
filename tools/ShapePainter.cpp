/*
 * Draws each ItemShape as a small sketch sized in fractions of the target rectangle, so any rect
 * size keeps the same proportions. draw() saves the painter, runs one private routine per shape,
 * then restores the painter, so pen and brush changes never reach the caller. Most routines build
 * an outline, merge overlapping pieces with simplified(), and hand the result to fillAndOutline.
 * fillAndOutline sets a brush and pen that depend on the style and draws the outline; detail lines
 * drawn afterwards reuse that pen. The painter is held by reference, so it must outlive this
 * object.
 */
#include "ShapePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tools {

// The painter is stored as a reference. tint is read only in the Shaded style.
ShapePainter::ShapePainter(QPainter &painter, Style style, const QColor &tint)
    : m_painter(painter), m_style(style), m_tint(tint)
{
}

// Line style uses a grey diagonal gradient that darkens as shade rises. With shade 1, g is 215, so
// the gradient runs from 237 at the top-left to 185 at the bottom-right; with shade 0.5 the light
// end, 257, is clamped to 255. Shaded style uses a vertical tint gradient. With shade 0.8 the
// stops are lighter(120), lighter(88) and darker(200). Pen width follows the rect width, with a
// minimum of 1. The brush and pen stay set after the call.
void ShapePainter::fillAndOutline(const QPainterPath &path, const QRectF &rect, double shade)
{
    if (m_style == Style::Line) {
        // Light from the upper left: a soft gradient across the part.
        const int g = int(255 - 40 * shade);
        QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
        gradient.setColorAt(0, QColor(std::min(255, g + 22), std::min(255, g + 22), std::min(255, g + 22)));
        gradient.setColorAt(1, QColor(g - 30, g - 30, g - 30));
        m_painter.setBrush(gradient);
        m_painter.setPen(QPen(Qt::black, std::max(1.0, rect.width() / 90.0)));
    } else {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, m_tint.lighter(int(150 * shade)));
        gradient.setColorAt(0.45, m_tint.lighter(int(110 * shade)));
        gradient.setColorAt(1, m_tint.darker(int(160 / shade)));
        m_painter.setBrush(gradient);
        m_painter.setPen(QPen(m_tint.darker(250), std::max(1.0, rect.width() / 120.0)));
    }
    m_painter.drawPath(path);
}

void ShapePainter::draw(ItemShape shape, const QRectF &rect, int variant)
{
    // Saving here lets every routine change pen and brush freely; restore() undoes those changes
    // for the caller.
    m_painter.save();
    switch (shape) {
    case ItemShape::Body:
        body(rect, variant);
        break;
    case ItemShape::Cover:
        cover(rect, variant);
        break;
    case ItemShape::Piston:
        piston(rect, variant);
        break;
    case ItemShape::Spring:
        spring(rect, variant);
        break;
    case ItemShape::ORing:
        // The O-ring thickness cycles with variant: 0 gives 0.14, 1 gives 0.18 and 2 gives 0.22 of
        // the ring's width.
        ring(rect, 0.14 + 0.04 * (variant % 3));
        break;
    case ItemShape::Washer:
        ring(rect, 0.32);
        break;
    case ItemShape::Diaphragm:
        diaphragm(rect);
        break;
    case ItemShape::Screw:
        screw(rect, variant);
        break;
    case ItemShape::Nut:
        nut(rect);
        break;
    case ItemShape::Rod:
        rod(rect);
        break;
    case ItemShape::Seat:
        seat(rect);
        break;
    case ItemShape::Filter:
        filter(rect);
        break;
    case ItemShape::Connector:
        connector(rect, variant);
        break;
    case ItemShape::Lever:
        lever(rect);
        break;
    case ItemShape::Bushing:
        bushing(rect);
        break;
    case ItemShape::Coil:
        coil(rect);
        break;
    case ItemShape::Cable:
        cable(rect, variant);
        break;
    case ItemShape::Sensor:
        sensor(rect);
        break;
    case ItemShape::Gauge:
        gauge(rect);
        break;
    case ItemShape::Chamber:
        chamber(rect, variant);
        break;
    case ItemShape::Housing:
        housing(rect, variant);
        break;
    case ItemShape::SubAssembly:
        subAssembly(rect, variant);
        break;
    case ItemShape::Count:
        break;
    }
    m_painter.restore();
}

// Ports alternate sides. Even i goes on the right, shifted to start at the core's right edge; odd
// i goes on the left. Variant 1 gives 3 ports at 1/4, 1/2 and 3/4 of the core height, two on the
// right and one on the left.
void ShapePainter::body(const QRectF &r, int variant)
{
    QPainterPath p;
    const QRectF core = r.adjusted(r.width() * 0.12, r.height() * 0.1, -r.width() * 0.12, -r.height() * 0.1);
    p.addRoundedRect(core, core.width() * 0.08, core.width() * 0.08);
    // Ports on the sides.
    const int ports = 2 + variant % 3;
    for (int i = 0; i < ports; ++i) {
        const double y = core.top() + core.height() * (i + 1) / (ports + 1);
        const QRectF left(r.left(), y - r.height() * 0.06, r.width() * 0.13, r.height() * 0.12);
        p.addRect(i % 2 ? left : left.translated(core.right() - r.left(), 0));
    }
    // Merging the ports and the core into one outline means no seam is stroked where they overlap.
    fillAndOutline(p.simplified(), r);
    m_painter.setBrush(Qt::NoBrush);
    const QPointF c = core.center();
    m_painter.drawEllipse(c, core.width() * 0.18, core.width() * 0.18);
    m_painter.drawEllipse(c, core.width() * 0.07, core.width() * 0.07);
}

void ShapePainter::cover(const QRectF &r, int variant)
{
    QPainterPath p;
    // The rim starts at mid-height and the dome ends at 70%, so the two overlap and merge. Holes
    // are centred in equal slots along the rim, so 3 holes sit at 1/6, 1/2 and 5/6 of its width.
    // The gradient brush is still set, so the holes are filled.
    const QRectF rim(r.left(), r.center().y(), r.width(), r.height() * 0.22);
    const QRectF dome(r.left() + r.width() * 0.15, r.top() + r.height() * 0.2, r.width() * 0.7,
                      r.height() * 0.5);
    p.addRoundedRect(dome, dome.width() * 0.3, dome.height() * 0.4);
    p.addRect(rim);
    fillAndOutline(p.simplified(), r);
    const int holes = 2 + variant % 3;
    for (int i = 0; i < holes; ++i) {
        const double x = rim.left() + rim.width() * (i + 0.5) / holes;
        m_painter.drawEllipse(QPointF(x, rim.center().y()), rim.height() * 0.2, rim.height() * 0.2);
    }
}

void ShapePainter::piston(const QRectF &r, int variant)
{
    QPainterPath p;
    const QRectF head(r.left() + r.width() * 0.1, r.top() + r.height() * 0.15, r.width() * 0.8,
                      r.height() * 0.35);
    const QRectF stem(r.center().x() - r.width() * 0.12, head.bottom(), r.width() * 0.24, r.height() * 0.45);
    p.addRect(head);
    p.addRect(stem);
    fillAndOutline(p.simplified(), r);
    // Grooves split the head into equal bands; 2 grooves lie at 1/3 and 2/3 of its height.
    const int grooves = 1 + variant % 3;
    for (int i = 1; i <= grooves; ++i) {
        const double y = head.top() + head.height() * i / (grooves + 1);
        m_painter.drawLine(QPointF(head.left(), y), QPointF(head.right(), y));
    }
}

void ShapePainter::spring(const QRectF &r, int variant)
{
    // The zig-zag runs through 2*turns+1 points that alternate between the 20% and 80% lines, each
    // point centred in an equal band. Variant 0 gives 5 turns and 11 points, the first at 0.5/11
    // of the height. This routine sets its own pen and no brush.
    const int turns = 5 + variant % 5;
    QPainterPath p;
    const double x0 = r.left() + r.width() * 0.2, x1 = r.right() - r.width() * 0.2;
    p.moveTo(r.center().x(), r.top());
    for (int i = 0; i <= turns * 2; ++i) {
        const double y = r.top() + r.height() * (i + 0.5) / (turns * 2 + 1);
        p.lineTo(i % 2 ? x1 : x0, y);
    }
    p.lineTo(r.center().x(), r.bottom());
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(m_style == Style::Line ? QColor(Qt::black) : m_tint.darker(180),
                          std::max(1.5, r.width() / 28.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPath(p);
}

// side is the widest ellipse whose 0.6 height still fits. A 100 by 40 rect gives side = min(100,
// 66.7) = 66.7, so the ellipse is 66.7 by 40. The inner ellipse keeps the same aspect, and
// odd-even filling turns it into the hole.
void ShapePainter::ring(const QRectF &r, double thickness)
{
    // Seen at an angle: as wide as the rect, at most 0.6 of that high.
    const double side = std::min(r.width(), r.height() / 0.6);
    const QRectF sq(r.center().x() - side / 2, r.center().y() - side / 2 * 0.6, side, side * 0.6);
    QPainterPath p;
    p.addEllipse(sq);
    p.addEllipse(
        sq.adjusted(side * thickness, side * thickness * 0.6, -side * thickness, -side * thickness * 0.6));
    p.setFillRule(Qt::OddEvenFill);
    fillAndOutline(p, sq, 0.8);
}

void ShapePainter::diaphragm(const QRectF &r)
{
    QPainterPath p;
    // The disc keeps the full width and the middle 40% of the height.
    const QRectF disc = r.adjusted(0, r.height() * 0.3, 0, -r.height() * 0.3);
    p.addEllipse(disc);
    fillAndOutline(p, disc, 0.7);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(
        disc.adjusted(disc.width() * 0.2, disc.height() * 0.2, -disc.width() * 0.2, -disc.height() * 0.2));
}

void ShapePainter::screw(const QRectF &r, int variant)
{
    QPainterPath p;
    const QRectF head(r.center().x() - r.width() * 0.3, r.top(), r.width() * 0.6, r.height() * 0.22);
    const QRectF shank(r.center().x() - r.width() * 0.13, head.bottom(), r.width() * 0.26, r.height() * 0.74);
    p.addRect(head);
    p.addRect(shank);
    fillAndOutline(p.simplified(), r);
    // The thread lines split the shank into threads+1 equal bands and slant up to the right by 0.3
    // of the shank width. The two vertical lines divide the head into thirds.
    const int threads = 5 + variant % 4;
    for (int i = 1; i <= threads; ++i) {
        const double y = shank.top() + shank.height() * i / (threads + 1);
        m_painter.drawLine(QPointF(shank.left(), y), QPointF(shank.right(), y - shank.width() * 0.3));
    }
    m_painter.drawLine(QPointF(head.left() + head.width() / 3, head.top()),
                       QPointF(head.left() + head.width() / 3, head.bottom()));
    m_painter.drawLine(QPointF(head.right() - head.width() / 3, head.top()),
                       QPointF(head.right() - head.width() / 3, head.bottom()));
}

void ShapePainter::nut(const QRectF &r)
{
    const double side = std::min(r.width(), r.height()) / 2;
    QPolygonF hex;
    for (int i = 0; i < 6; ++i) {
        // Vertices start at 30 degrees and step by 60. With y pointing down, this puts points at
        // the top and bottom and flat sides on the left and right. The hole is 0.45 of the
        // circumradius.
        const double a = M_PI / 3 * i + M_PI / 6;
        hex << r.center() + QPointF(side * std::cos(a), side * std::sin(a));
    }
    QPainterPath p;
    p.addPolygon(hex);
    p.closeSubpath();
    p.addEllipse(r.center(), side * 0.45, side * 0.45);
    p.setFillRule(Qt::OddEvenFill);
    fillAndOutline(p, r);
}

void ShapePainter::rod(const QRectF &r)
{
    QPainterPath p;
    // The shaft is 16% of the width; a round end of 0.9 shaft widths is centred one shaft width
    // below its top.
    const QRectF shaft(r.center().x() - r.width() * 0.08, r.top(), r.width() * 0.16, r.height());
    p.addRoundedRect(shaft, shaft.width() * 0.4, shaft.width() * 0.4);
    p.addEllipse(QPointF(shaft.center().x(), shaft.top() + shaft.width()), shaft.width() * 0.9,
                 shaft.width() * 0.9);
    fillAndOutline(p.simplified(), r);
}

void ShapePainter::seat(const QRectF &r)
{
    QPolygonF trapezoid;
    trapezoid << QPointF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.25)
              << QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.25)
              << QPointF(r.right() - r.width() * 0.05, r.bottom() - r.height() * 0.25)
              << QPointF(r.left() + r.width() * 0.05, r.bottom() - r.height() * 0.25);
    QPainterPath p;
    p.addPolygon(trapezoid);
    p.closeSubpath();
    fillAndOutline(p, r);
    // This stem runs from the top of r down to the trapezoid's narrow top edge, which sits at 25%
    // of the height.
    m_painter.drawLine(QPointF(r.center().x(), r.top()),
                       QPointF(r.center().x(), r.top() + r.height() * 0.25));
}

void ShapePainter::filter(const QRectF &r)
{
    QPainterPath p;
    const QRectF can = r.adjusted(r.width() * 0.15, 0, -r.width() * 0.15, 0);
    p.addRoundedRect(can, can.width() * 0.15, can.width() * 0.15);
    // The gradient is laid across r, not across the can; the seven lines divide the can into
    // eighths.
    fillAndOutline(p, r, 0.9);
    m_painter.setBrush(Qt::NoBrush);
    for (int i = 1; i < 8; ++i) {
        const double y = can.top() + can.height() * i / 8;
        m_painter.drawLine(QPointF(can.left(), y), QPointF(can.right(), y));
    }
}

void ShapePainter::connector(const QRectF &r, int variant)
{
    QPainterPath p;
    const QRectF plug(r.left() + r.width() * 0.2, r.top() + r.height() * 0.2, r.width() * 0.6,
                      r.height() * 0.45);
    p.addRoundedRect(plug, plug.width() * 0.1, plug.width() * 0.1);
    const QRectF neck(r.center().x() - r.width() * 0.12, plug.bottom(), r.width() * 0.24, r.height() * 0.3);
    p.addRect(neck);
    fillAndOutline(p.simplified(), r);
    // Pins rise 15% of r's height above the plug, each centred in an equal slot; variant 3 gives 5
    // pins.
    const int pins = 2 + variant % 4;
    for (int i = 0; i < pins; ++i) {
        const double x = plug.left() + plug.width() * (i + 0.5) / pins;
        m_painter.drawLine(QPointF(x, plug.top()), QPointF(x, plug.top() - r.height() * 0.15));
    }
}

void ShapePainter::lever(const QRectF &r)
{
    QPainterPath p;
    p.moveTo(r.left() + r.width() * 0.15, r.bottom() - r.height() * 0.15);
    p.lineTo(r.right() - r.width() * 0.25, r.top() + r.height() * 0.1);
    p.lineTo(r.right() - r.width() * 0.1, r.top() + r.height() * 0.25);
    p.lineTo(r.left() + r.width() * 0.3, r.bottom());
    p.closeSubpath();
    p.addEllipse(QPointF(r.left() + r.width() * 0.22, r.bottom() - r.height() * 0.1), r.width() * 0.14,
                 r.width() * 0.14);
    fillAndOutline(p.simplified(), r);
    // The gradient brush is still set, so the small pivot circle is drawn filled.
    m_painter.drawEllipse(QPointF(r.left() + r.width() * 0.22, r.bottom() - r.height() * 0.1),
                          r.width() * 0.06, r.width() * 0.06);
}

void ShapePainter::bushing(const QRectF &r)
{
    QPainterPath p;
    const QRectF tube =
        r.adjusted(r.width() * 0.25, r.height() * 0.15, -r.width() * 0.25, -r.height() * 0.15);
    p.addRect(tube);
    fillAndOutline(p, r, 0.8);
    // The white ellipse is centred on the tube's top edge, which shows the open end.
    m_painter.setBrush(Qt::white);
    m_painter.drawEllipse(
        QRectF(tube.left(), tube.top() - tube.width() * 0.2, tube.width(), tube.width() * 0.4));
}

void ShapePainter::coil(const QRectF &r)
{
    QPainterPath p;
    const QRectF can = r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1);
    p.addRect(can);
    fillAndOutline(p, r, 0.9);
    for (int i = 1; i < 10; ++i) {
        const double y = can.top() + can.height() * i / 10;
        m_painter.drawLine(QPointF(can.left() + can.width() * 0.15, y),
                           QPointF(can.right() - can.width() * 0.15, y));
    }
}

void ShapePainter::cable(const QRectF &r, int variant)
{
    QPainterPath p;
    p.moveTo(r.left() + r.width() * 0.1, r.center().y());
    // The swing is 20% to 30% of the height, by variant. The plugs are drawn after the curve so
    // they cover its ends. The second plug uses variant+1 so the two differ: variant 0 gives 2 and
    // 3 pins.
    const double amp = r.height() * (0.2 + 0.05 * (variant % 3));
    p.cubicTo(QPointF(r.left() + r.width() * 0.35, r.center().y() - amp),
              QPointF(r.right() - r.width() * 0.35, r.center().y() + amp),
              QPointF(r.right() - r.width() * 0.1, r.center().y()));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(m_style == Style::Line ? QColor(Qt::black) : QColor(40, 40, 40),
                          std::max(2.0, r.height() / 14.0), Qt::SolidLine, Qt::RoundCap));
    m_painter.drawPath(p);
    connector(QRectF(r.left(), r.center().y() - r.height() * 0.15, r.width() * 0.2, r.height() * 0.3),
              variant);
    connector(QRectF(r.right() - r.width() * 0.2, r.center().y() - r.height() * 0.15, r.width() * 0.2,
                     r.height() * 0.3),
              variant + 1);
}

void ShapePainter::sensor(const QRectF &r)
{
    QPainterPath p;
    const QRectF barrel(r.left() + r.width() * 0.35, r.top(), r.width() * 0.3, r.height() * 0.6);
    p.addRoundedRect(barrel, barrel.width() * 0.2, barrel.width() * 0.2);
    p.addRect(
        QRectF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.5, r.width() * 0.5, r.height() * 0.12));
    fillAndOutline(p.simplified(), r);
    m_painter.setBrush(Qt::NoBrush);
    // The lead is black in both styles and curves from under the flange to the right edge.
    m_painter.setPen(QPen(Qt::black, std::max(1.5, r.width() / 40.0)));
    QPainterPath lead;
    lead.moveTo(r.center().x(), r.top() + r.height() * 0.62);
    lead.quadTo(QPointF(r.center().x(), r.bottom()), QPointF(r.right(), r.bottom() - r.height() * 0.05));
    m_painter.drawPath(lead);
}

void ShapePainter::gauge(const QRectF &r)
{
    const double radius = std::min(r.width(), r.height()) * 0.45;
    QPainterPath p;
    p.addEllipse(r.center(), radius, radius);
    fillAndOutline(p, r, 0.5);
    m_painter.setBrush(Qt::white);
    m_painter.drawEllipse(r.center(), radius * 0.8, radius * 0.8);
    // The nine ticks span 270 degrees, from 0.75π to 2.25π. With y pointing down, this runs from
    // the lower left over the top to the lower right, leaving the bottom open.
    for (int i = 0; i <= 8; ++i) {
        const double a = M_PI * (0.75 + 1.5 * i / 8);
        m_painter.drawLine(r.center() + QPointF(std::cos(a), std::sin(a)) * radius * 0.8,
                           r.center() + QPointF(std::cos(a), std::sin(a)) * radius * 0.65);
    }
    m_painter.setPen(QPen(QColor(180, 30, 30), std::max(1.5, radius / 20)));
    m_painter.drawLine(r.center(), r.center() + QPointF(radius * 0.5, -radius * 0.45));
}

void ShapePainter::chamber(const QRectF &r, int variant)
{
    QPainterPath p;
    const QRectF front(r.left() + r.width() * 0.05, r.top() + r.height() * 0.15, r.width() * 0.55,
                       r.height() * 0.7);
    p.addEllipse(front);
    // An odd variant adds a second ellipse, shifted right by 20% of the width.
    if (variant % 2)
        p.addEllipse(front.translated(r.width() * 0.2, 0));
    p.addRect(
        QRectF(front.center().x(), r.center().y() - r.height() * 0.05, r.width() * 0.55, r.height() * 0.1));
    fillAndOutline(p.simplified(), r);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLine(QPointF(front.center().x(), front.top()), QPointF(front.center().x(), front.bottom()));
}

void ShapePainter::housing(const QRectF &r, int variant)
{
    QPainterPath p;
    const QRectF box = r.adjusted(r.width() * 0.05, r.height() * 0.15, -r.width() * 0.05, -r.height() * 0.15);
    p.addRoundedRect(box, box.width() * 0.05, box.width() * 0.05);
    fillAndOutline(p, r, 0.9);
    m_painter.setBrush(Qt::NoBrush);
    // Fin lines divide the box evenly. The connector starts 12% of r's height above the box top,
    // so it straddles that edge.
    const int fins = 3 + variant % 5;
    for (int i = 1; i <= fins; ++i) {
        const double x = box.left() + box.width() * i / (fins + 1);
        m_painter.drawLine(QPointF(x, box.top() + box.height() * 0.15),
                           QPointF(x, box.bottom() - box.height() * 0.15));
    }
    connector(QRectF(box.right() - box.width() * 0.25, box.top() - r.height() * 0.12, box.width() * 0.2,
                     r.height() * 0.25),
              variant);
}

void ShapePainter::subAssembly(const QRectF &r, int variant)
{
    // The three pieces are called directly rather than through draw(), so they share the one save
    // and restore around this call.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    m_painter.drawRoundedRect(r, r.width() * 0.08, r.width() * 0.08);
    const double w = r.width() / 3, h = r.height();
    body(QRectF(r.left() + w * 0.1, r.top() + h * 0.2, w * 1.3, h * 0.6), variant);
    spring(QRectF(r.left() + w * 1.5, r.top() + h * 0.25, w * 0.6, h * 0.5), variant);
    cover(QRectF(r.left() + w * 2.1, r.top() + h * 0.25, w * 0.8, h * 0.5), variant);
}

} // namespace tools
